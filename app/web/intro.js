// The page around the intro. The setup dialog is in the HTML from its first
// bytes; this script fetches the program (compiled while it streams in) and
// then the seven modules while the read-me is read, all of them carried
// gzipped and unpacked here, so that whatever the host does little crosses
// the wire. Start plays the intro at once, or after a bar that shows what
// is still coming. Around the program: the picture's whole-number scaling,
// the touch controls, the message boxes, the browser's full screen, the
// keys the browser keeps and the closing words. The program (mini-intro.js)
// draws, plays and keeps time; it calls the Module.intro* functions below,
// and the page answers through the functions it exports.
//
// The one-file page (mini-intro.html) carries the program and the modules
// inside itself as base64 in <script type="application/octet-stream">
// elements named after the files; this script takes them from there. The
// folder's page keeps its files for a visit without the network (sw.js).
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const show = (element, on) => { element.hidden = !on; };

  // The program's own facts, written into the page when it was built.
  const facts = document.body.dataset;
  const kTrackFiles = facts.tracks.split(" ");
  const kWidth = Number(facts.width), kHeight = Number(facts.height); // the picture, in its own pixels
  const kEscapeKey = Number(facts.escape);
  const kTitle = facts.title;
  // The packed files' bytes in all, written when the page was packed.
  const kBytesAll = Number(facts.bytes) || 0;
  const kProgram = "mini-intro.wasm";
  // The desktop's dialog with its caption (20) and border (1 each side), in CSS pixels.
  const [kDialogWidth, kDialogHeight] = facts.dialog.split(" ").map((n, i) => Number(n) + (i ? 22 : 2));
  const kBannerWidth = Number(facts.banner); // the banner, in its own pixels

  let started = false;   // Start was pressed
  let running = false;   // the intro's canvas is up
  let ended = false;     // the program has ended
  const boxes = [];      // boxes waiting their turn: [caption, text]
  let boxOpen = false;

  // --- fetching: the program first, then the modules ----------------------

  let bytesIn = 0; // of the packed files, as they arrive

  // A stream that counts what passes through it, and says when it is done.
  function counted(done = () => {}) {
    return new TransformStream({
      transform(chunk, controller) {
        bytesIn += chunk.byteLength;
        progressChanged();
        controller.enqueue(chunk);
      },
      flush: done,
    });
  }

  // The next task, soon even in a hidden tab (where timers wait a second).
  const nextTask = (() => {
    const channel = new MessageChannel();
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()();
    return () => new Promise((resolve) => { waiting.push(resolve); channel.port2.postMessage(0); });
  })();

  // Hands bytes on a piece at a time, one piece a task, so that unpacking
  // them never holds the page for long: the dialog stays responsive while
  // everything arrives, however fast it comes.
  const kPieceBytes = 16384;
  function inPieces() {
    return new TransformStream({
      async transform(chunk, controller) {
        for (let at = 0; at < chunk.byteLength; at += kPieceBytes) {
          controller.enqueue(chunk.subarray(at, at + kPieceBytes));
          await nextTask();
        }
      },
    });
  }

  const gunzip = (stream) => stream.pipeThrough(inPieces()).pipeThrough(new DecompressionStream("gzip"));

  // The packed file carried inside the page, as a stream of its gzip bytes.
  function carried(name) {
    const element = document.querySelector(`script[type="application/octet-stream"][data-file="${name}.gz"]`);
    if (!element) return null;
    const text = atob(element.textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return new Blob([bytes]).stream();
  }

  // The dialog is painted before anything else is asked for: nothing of the
  // program shares the line with the page's own first bytes. (A hidden tab
  // paints no frames; it starts after half a second.)
  const painted = new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(resolve, 0));
    setTimeout(resolve, 500);
  });

  // Served from a host, what the page fetches goes into the cache its
  // service worker keeps (named by the build), so that a visit without the
  // network finds it and the worker need not fetch it a second time.
  const kCacheName = facts.cache;
  const keeping = [];
  const canKeep = /^https?:$/.test(location.protocol) && "caches" in window && !!kCacheName;
  async function fetchKept(file) {
    await painted;
    const response = await fetch(file);
    if (response.ok && canKeep) {
      const copy = response.clone();
      keeping.push(caches.open(kCacheName).then((cache) => cache.put(file, copy)).catch(() => {}));
    }
    return response;
  }

  // `name` as packed, a stream carried inside the page or fetched (and
  // counted); null when it is not there. `arrived` is called once its last
  // byte is in, or at once when it is not there.
  async function packedSource(name, arrived = () => {}) {
    const inside = carried(name);
    if (inside) {
      arrived();
      return inside;
    }
    const response = await fetchKept(name + ".gz").catch((e) => {
      arrived();
      throw e;
    });
    if (!response.ok) {
      arrived();
      return null;
    }
    return response.body.pipeThrough(counted(arrived));
  }

  // A part of the program, unpacked as it arrives.
  async function programPart(name, arrived) {
    const source = await packedSource(name, arrived);
    if (!source) throw new Error(name + " is missing");
    return gunzip(source);
  }

  // Opened from disk, the folder's page may fetch nothing: the same page in
  // one file, which carries everything, lies beside it.
  if (location.protocol === "file:" && !facts.oneFile) {
    location.replace("mini-intro.html");
    return;
  }

  // The program: compiled while it streams in.
  let programArrived;
  const programIn = new Promise((resolve) => { programArrived = resolve; });
  const program = (async () => {
    const response = new Response(await programPart(kProgram, programArrived),
                                  { headers: { "Content-Type": "application/wasm" } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  })();

  // A module's bytes, or null when it is not there. A module that cannot be
  // unpacked is handed over as it came, for the program to judge.
  async function fetchModule(name) {
    try {
      const source = await packedSource(name);
      if (!source) return null;
      const raw = new Uint8Array(await new Response(source).arrayBuffer());
      try {
        return new Uint8Array(await new Response(gunzip(new Blob([raw]).stream())).arrayBuffer());
      } catch (e) {
        return raw;
      }
    } catch (e) {
      return null; // not there or not readable: the program says so in its box
    }
  }

  // The modules once the program's bytes are in (it compiles meanwhile), so
  // the two never share the line. Each is asked for in a task of its own:
  // making a request costs the page a few milliseconds.
  const modules = programIn.then(async () => {
    const fetches = [];
    for (const name of kTrackFiles) {
      fetches.push(fetchModule(name));
      await nextTask();
    }
    return Promise.all(fetches);
  });

  // --- the program's side -------------------------------------------------

  const Module = (window.Module = window.Module || {});
  Module.canvas = $("canvas");
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.instantiateWasm = (imports, receive) => {
    program.then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled)))
      .catch(trouble);
    return {};
  };
  const runtime = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
  const ready = Promise.all([runtime, modules]);
  // Marks for measuring (tools/web/phone.mjs): everything in, and Start.
  let isReady = false;
  ready.then(() => {
    isReady = true;
    performance.mark("intro-ready");
  }, () => {});

  // The program's script, unpacked, runs from a blob of the page's own
  // making once the page has set up Module.
  async function loadProgramScript() {
    if (facts.oneFile) return; // the one-file page runs it itself, after this script
    const script = document.createElement("script");
    const text = new Response(await programPart("mini-intro.js"), { headers: { "Content-Type": "text/javascript" } });
    script.src = URL.createObjectURL(await text.blob());
    script.onerror = () => trouble(new Error("mini-intro.js did not run"));
    document.body.appendChild(script);
  }

  // --- when the page cannot get what it needs -----------------------------

  function trouble(error) {
    if (ended) return;
    ended = true;
    console.warn(error);
    for (const id of ["setup", "stage", "progress", "touch", "box-shade"]) show($(id), false);
    $("trouble-ru").textContent = facts.oneFile
      ? "Этот браузер не смог запустить интро. Открой файл в свежем Chrome, Firefox или Safari."
      : "Интро не загрузилось. Проверь соединение и обнови страницу.";
    $("trouble-en").textContent = facts.oneFile
      ? "This browser could not start the intro. Open the file in a recent Chrome, Firefox or Safari."
      : "The intro did not load. Check the connection and reload the page.";
    show($("trouble"), true);
  }
  program.catch(trouble);

  // --- the program's calls ------------------------------------------------

  Module.introShow = function () {
    running = true;
    show($("stage"), true);
    show($("touch"), touchDevice());
    layout();
    reportActive();
  };

  Module.introBox = function (caption, text) {
    boxes.push([caption, text]);
    if (!boxOpen) nextBox();
  };

  // Where the browser has no full screen for a page (an iPhone), the
  // picture fills the page instead.
  const canFullScreen = !!document.documentElement.requestFullscreen;
  let pageFull = false;
  const fullScreen = () => !!document.fullscreenElement || pageFull;

  Module.introFullScreen = function (on) {
    const root = document.documentElement;
    if (!canFullScreen) {
      pageFull = on;
      root.classList.toggle("page-full", on);
      setTimeout(fullScreenChanged, 0);
    } else if (on && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: "hide" }).catch(() => fullScreenChanged());
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => fullScreenChanged());
    }
  };

  Module.introEnded = function () {
    running = false;
    ended = true;
    releaseAllTouches();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    pageFull = false;
    document.documentElement.classList.remove("page-full", "playing");
    show($("stage"), false);
    show($("touch"), false);
    show($("ended"), true);
    document.title = kTitle;
    $("again").focus();
  };

  // --- the setup dialog ---------------------------------------------------

  async function start() {
    if (started || ended) return;
    started = true;
    // An iPhone's silent switch mutes a page's sound unless it asks to play.
    if (navigator.audioSession) {
      try { navigator.audioSession.type = "playback"; } catch (e) { /* not here */ }
    }
    // The click is what lets the page play sound: the program's audio
    // output is made now, inside it, and SDL takes it up when it opens.
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (AudioContextType) {
      Module.SDL2 = Module.SDL2 || {};
      if (!Module.SDL2.audioContext) Module.SDL2.audioContext = new AudioContextType();
      Module.SDL2.audioContext.resume().catch(() => {});
    }
    show($("setup"), false);
    document.documentElement.classList.add("playing");
    if (!isReady) {
      show($("progress"), true);
      layout();
      progressChanged();
    }
    const [, tracks] = await ready;
    show($("progress"), false);
    if (ended) return;
    // The modules go into the program's current folder; one that did not
    // come is missing there, as beside the program.
    const folder = Module.FS.cwd().replace(/\/$/, "");
    tracks.forEach((bytes, i) => { if (bytes) Module.FS.writeFile(folder + "/" + kTrackFiles[i], bytes); });
    performance.mark("intro-start");
    Module._intro_web_start();
    performance.mark("intro-started");
  }

  function progressChanged() {
    if ($("progress").hidden) return;
    const share = kBytesAll > 0 ? Math.min(100, Math.round(100 * bytesIn / kBytesAll)) : 0;
    $("progress-fill").style.width = share + "%";
    $("progress-bar").setAttribute("aria-valuenow", String(share));
  }

  function cancel() {
    if (started || ended) return;
    ended = true;
    show($("setup"), false);
    show($("cancelled"), true);
    document.title = kTitle;
    $("reopen").focus();
  }

  $("start").addEventListener("click", start);
  $("cancel").addEventListener("click", cancel);
  $("again").addEventListener("click", () => location.reload());
  $("reopen").addEventListener("click", () => location.reload());

  // --- message boxes ------------------------------------------------------

  function nextBox() {
    const next = boxes.shift();
    boxOpen = next !== undefined;
    show($("box-shade"), boxOpen);
    if (!boxOpen) return;
    $("box-caption").textContent = next[0];
    $("box-text").textContent = next[1];
    layout();
    $("box-ok").focus();
  }

  function dismissBox() {
    if (!boxOpen) return;
    nextBox();
    Module._intro_web_box_dismissed();
  }
  $("box-ok").addEventListener("click", dismissBox);

  // --- keys ---------------------------------------------------------------

  // The keys the intro uses; every other key, and any with Ctrl or the
  // command key, is the browser's (F5, F11, Ctrl+R, Ctrl+W, ...) and never
  // reaches the program, which would take it from the browser.
  const kIntroKeys = new Set([
    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "KeyW", "KeyA", "KeyS", "KeyD",
    "Numpad8", "Numpad4", "Numpad6", "Numpad2", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5",
    "Digit6", "Digit7", "Space", "Enter", "NumpadEnter", "Escape", "AltLeft", "AltRight",
  ]);
  const introKey = (event) => kIntroKeys.has(event.code) && !event.ctrlKey && !event.metaKey;

  // Keys go to the box while one is open, and never reach the intro then;
  // in the dialog Enter starts from anywhere and Esc does nothing.
  function keyDown(event) {
    if (boxOpen) {
      if (event.key === "Enter" || event.key === "Escape" || event.key === " ") {
        event.preventDefault();
        if (!event.repeat) dismissBox();
      }
      event.stopImmediatePropagation();
      return;
    }
    if (!$("setup").hidden) {
      if (event.key === "Enter" && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        if (!event.repeat) (document.activeElement === $("cancel") ? cancel : start)();
      } else if (event.key === "Escape") {
        event.preventDefault();
      }
      return;
    }
    if (!introKey(event)) event.stopImmediatePropagation();
  }
  window.addEventListener("keydown", keyDown, true);
  window.addEventListener("keyup", (event) => {
    if (boxOpen || !introKey(event)) event.stopImmediatePropagation();
  }, true);

  // --- the browser's full screen and the page's activation ----------------

  function fullScreenChanged() {
    layout();
    if (Module._intro_web_full_screen_changed) Module._intro_web_full_screen_changed(fullScreen() ? 1 : 0);
  }
  document.addEventListener("fullscreenchange", fullScreenChanged);
  document.addEventListener("fullscreenerror", fullScreenChanged);
  $("full-screen").addEventListener("click", () => {
    if (running) Module._intro_web_switch_full_screen();
  });
  $("end").addEventListener("click", () => {
    if (running) Module._intro_web_key(kEscapeKey);
  });

  // The window's activation: the page shown and focused. The caption says
  // so at once, from the event itself; the program writes the same.
  function reportActive() {
    if (!running) return;
    const active = !document.hidden && document.hasFocus();
    if (!active) releaseAllTouches();
    document.title = active ? kTitle : kTitle + facts.pause;
    Module._intro_web_active(active ? 1 : 0);
  }
  window.addEventListener("focus", reportActive);
  window.addEventListener("blur", reportActive);
  document.addEventListener("visibilitychange", reportActive);

  // --- layout -------------------------------------------------------------

  function touchDevice() {
    return (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window;
  }

  const phoneQuery = window.matchMedia("(max-width: 600px), (pointer: coarse)");

  // The picture at the largest whole number of device pixels per pixel that
  // fits `area`, centred in it: every pixel square and sharp.
  function placePicture(area) {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(area.width * ratio / kWidth, area.height * ratio / kHeight)));
    const width = kWidth * factor / ratio, height = kHeight * factor / ratio;
    const left = Math.round((area.left + (area.width - width) / 2) * ratio) / ratio;
    const top = Math.round((area.top + (area.height - height) / 2) * ratio) / ratio;
    const style = document.documentElement.style;
    style.setProperty("--picture-width", width + "px");
    style.setProperty("--picture-height", height + "px");
    style.setProperty("--picture-left", left + "px");
    style.setProperty("--picture-top", top + "px");
    return { left, top, width, height };
  }

  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    const ratio = window.devicePixelRatio || 1;
    const style = document.documentElement.style;
    // The desktop's dialog, enlarged by whole numbers where the screen is
    // big enough; on a phone it fills the width and the banner grows by
    // whole device pixels.
    const zoom = Math.max(1, Math.floor(Math.min(w / kDialogWidth, h / kDialogHeight) * 0.75));
    style.setProperty("--zoom", String(Math.min(zoom, 4)));
    const bannerRoom = Math.min(w - 32, 600);
    const bannerFactor = Math.max(1, Math.floor(bannerRoom * ratio / kBannerWidth));
    style.setProperty("--banner-width", (kBannerWidth * bannerFactor / ratio) + "px");

    const touch = $("touch");
    if (touch.hidden || pageFull) {
      placePicture({ left: 0, top: 0, width: w, height: h });
      touch.classList.toggle("over", pageFull);
      return;
    }
    // Touch controls: CSS places the pad and the buttons for the screen's
    // orientation; the picture takes the room they leave, at a whole
    // number of device pixels, or the whole page with the controls over it.
    const area = $("picture-area").getBoundingClientRect();
    const fits = area.width * ratio >= kWidth && area.height * ratio >= kHeight;
    placePicture(fits ? area : { left: 0, top: 0, width: w, height: h });
    touch.classList.toggle("over", !fits);
  }
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  phoneQuery.addEventListener("change", layout);

  // --- touch controls -----------------------------------------------------

  // Each pointer holds the control under it, and moves from one to the
  // next as it slides; two fingers on the pad make a diagonal.
  const held = new Map(); // pointer id -> the control it holds

  function controlAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element && element.closest ? element.closest(".arrow, .track[data-key]") : null;
  }

  function hold(pointer, control) {
    const before = held.get(pointer) || null;
    if (before === control) return;
    if (before) {
      held.delete(pointer);
      Module._intro_web_touch_key(Number(before.dataset.key), 0);
      if (![...held.values()].includes(before)) before.classList.remove("held");
    }
    if (control) {
      held.set(pointer, control);
      control.classList.add("held");
      Module._intro_web_touch_key(Number(control.dataset.key), 1);
    }
  }

  function releaseAllTouches() {
    for (const pointer of [...held.keys()]) hold(pointer, null);
  }

  const touchArea = $("touch");
  touchArea.addEventListener("pointerdown", (event) => {
    if (!running) return;
    const control = controlAt(event.clientX, event.clientY);
    if (!control) return; // the full-screen and end buttons: clicks of their own
    event.preventDefault();
    hold(event.pointerId, control);
  });
  touchArea.addEventListener("pointermove", (event) => {
    if (!held.has(event.pointerId)) return;
    event.preventDefault();
    hold(event.pointerId, controlAt(event.clientX, event.clientY));
  });
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    touchArea.addEventListener(type, (event) => hold(event.pointerId, null));
  }
  // While the intro plays, a long press on a button opens no menu and no
  // gesture zooms or scrolls the page; the dialog and the closing words
  // zoom as any page does.
  document.addEventListener("contextmenu", (event) => { if (running) event.preventDefault(); });
  for (const type of ["gesturestart", "gesturechange", "dblclick", "touchmove"]) {
    document.addEventListener(type, (event) => { if (running) event.preventDefault(); }, { passive: false });
  }

  layout();
  loadProgramScript().catch(trouble);
  // Served from a host: the page's files kept for a visit without the
  // network, and the page installable. The worker comes once everything is
  // in and kept, so that it fetches only the few small files left.
  if (canKeep && !facts.oneFile && "serviceWorker" in navigator) {
    ready.then(() => Promise.all(keeping))
      .then(() => navigator.serviceWorker.register("sw.js"))
      .catch((e) => console.warn(e));
  }
})();
