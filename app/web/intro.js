// The page around the intro. The setup dialog is in the HTML from its first
// bytes; once it is painted, this script fetches the program (compiled
// while it streams in) and then the seven modules while the read-me is
// read. They are carried gzipped and unpacked here, so that whatever the
// host does little crosses the wire; a host that unpacks them on the way
// (as one that labels .gz files gzip-encoded does) is fine too. A line that
// breaks is asked again, from where it stopped. Start plays the intro at
// once, or after a bar that shows what is still coming. Around the program:
// the picture's whole-number scaling, the touch controls, the message
// boxes, the browser's full screen, the keys the browser keeps and the
// closing words. The program (mini-intro.js) draws, plays and keeps time;
// it calls the Module.intro* functions below, and the page answers through
// the functions it exports.
//
// The one-file page (mini-intro.html) carries the program and the modules
// inside itself as base64 in <script type="application/octet-stream">
// elements named after the files; this script takes them from there. The
// folder's page keeps its files for a visit without the network (sw.js).
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const show = (element, on) => { element.hidden = !on; };

  // The program's own facts, written into the page when it was built.
  const facts = document.body.dataset;
  const kTrackFiles = facts.tracks.split(" ");
  const kWidth = Number(facts.width), kHeight = Number(facts.height); // the picture, in its own pixels
  const kEscapeKey = Number(facts.escape);
  const kTitle = facts.title;
  // The packed files: name -> [its file in the folder, packed bytes, bytes].
  const kPacked = JSON.parse(facts.files || "{}");
  const kProgram = "mini-intro.wasm", kProgramScript = "mini-intro.js";
  // The desktop's dialog with its caption (20) and border (1 each side), in CSS pixels.
  const [kDialogWidth, kDialogHeight] = facts.dialog.split(" ").map((n, i) => Number(n) + (i ? 22 : 2));
  const kBannerWidth = Number(facts.banner), kBannerHeight = Number($("banner").getAttribute("height")); // its own pixels

  // --- the page's states ------------------------------------------------------

  const State = Object.freeze({
    dialog: "dialog", // the setup dialog; the files come meanwhile
    loading: "loading", // Start was pressed: a bar until everything is in
    stalled: "stalled", // Start was pressed and nothing more comes: a box with «Повторить»
    playing: "playing", // the program runs: its start-up boxes, then its picture
    box: "box", // one of the program's boxes is open; the intro waits
    ended: "ended", // the intro ended: the closing words
    cancelled: "cancelled", // Cancel: the closing words
    broken: "broken", // this browser cannot run the intro
  });
  let state = State.dialog;
  let canvasUp = false; // the intro's picture is on the page (under a box, too)

  function enter(next) {
    state = next;
    show($("setup"), state === State.dialog);
    show($("progress"), state === State.loading || state === State.stalled);
    show($("line-shade"), state === State.stalled);
    show($("box-shade"), state === State.box);
    show($("stage"), canvasUp);
    show($("touch"), canvasUp && touchDevice());
    show($("ended"), state === State.ended);
    show($("cancelled"), state === State.cancelled);
    show($("trouble"), state === State.broken);
    document.documentElement.classList.toggle("playing", [State.loading, State.stalled, State.playing,
      State.box].includes(state));
    if ([State.ended, State.cancelled, State.broken].includes(state)) document.title = kTitle;
    layout();
  }

  // --- the line: each file asked for until all of it is in --------------------

  const kQuickTries = 4; // a failing file is tried this often before she is told, if she waits
  const kFirstPauseMs = 1000; // before the second try; doubled before each one after it
  const kQuietRetryMs = 30000; // after the quick tries, it is tried again this often on its own
  const kSilenceMs = 20000; // no byte for this long on an open answer: the connection is dead

  // What keeps a file from coming: the line ("line", or "offline" while the
  // browser says so) or the host ("host", with the answer it gave).
  class LineTrouble extends Error {
    constructor(kind, file, status = 0) {
      super(`${file}: ${kind}${status ? ` ${status}` : ""}`);
      this.kind = kind;
      this.file = file;
      this.status = status;
    }
  }
  // The host has no such file (a module that is not there).
  class Missing extends Error {}

  const troubles = new Map(); // packed file's name -> the LineTrouble that holds it up now
  function troubleChanged(name, trouble) {
    if (trouble) troubles.set(name, trouble);
    else troubles.delete(name);
    if (state === State.loading && troubles.size > 0) showStalled();
    else if (state === State.stalled && troubles.size === 0) enter(State.loading);
    else if (state === State.stalled) showStalled();
  }

  // «Повторить», or the browser back online: every file waiting tries now.
  let retryNow;
  let retrySignal = new Promise((resolve) => { retryNow = resolve; });
  function retry() {
    const fire = retryNow;
    retrySignal = new Promise((resolve) => { retryNow = resolve; });
    fire();
  }
  window.addEventListener("online", retry);

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // The next task, soon even in a hidden tab (where timers wait a second).
  const nextTask = (() => {
    const channel = new MessageChannel();
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()();
    return () => new Promise((resolve) => { waiting.push(resolve); channel.port2.postMessage(0); });
  })();

  // The dialog is painted before anything else is asked for: nothing of the
  // program shares the line with the page's own first bytes, and nothing of
  // it is asked for before the dialog's largest paint. Where the browser
  // tells when the banner and the read-me reached the screen (their
  // elementtiming), that is when; elsewhere two frames after the banner is
  // in. A hidden tab paints nothing; it starts at once.
  const kPaintedAtMostMs = 3000;
  const painted = new Promise((resolve) => {
    const go = () => setTimeout(resolve, 0);
    if (document.hidden) return go();
    setTimeout(go, kPaintedAtMostMs);
    if (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes?.includes("element")) {
      const seen = new Set();
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) seen.add(entry.identifier);
        if (seen.has("banner") && seen.has("readme")) go();
      }).observe({ type: "element", buffered: true });
      return;
    }
    const afterLoad = async () => {
      await $("banner").decode().catch(() => {});
      requestAnimationFrame(() => requestAnimationFrame(go));
    };
    if (document.readyState === "complete") afterLoad();
    else window.addEventListener("load", afterLoad, { once: true });
  });

  // Served from a host, what the page fetches goes into the cache its
  // service worker keeps (named by the build), so that a visit without the
  // network finds it and the worker need not fetch it a second time; what
  // came in pieces the worker fetches itself.
  const kCacheName = facts.cache;
  const keeping = [];
  const canKeep = /^https?:$/.test(location.protocol) && "caches" in window && !!kCacheName;
  function keep(file, response) {
    keeping.push(caches.open(kCacheName).then((cache) => cache.put(file, response)).catch(() => {}));
  }

  // Of the packed files, what has come and what is to come, for the bar.
  const progress = new Map(); // name -> { got, of }
  function counted(name, bytes) {
    const entry = progress.get(name);
    entry.got += bytes;
    progressChanged();
  }

  // The bytes of packed file `name` as the host sends them, however often
  // the line breaks. Each failed answer is asked again, from the byte where
  // it stopped (a Range request) where the host answers so, else from the
  // start with what came already passed over; the files' names carry their
  // content's hash, so the bytes are the same each time. A file the host
  // does not have ends the stream, empty, when `missingEnds` (`missing()`
  // then says so), and is asked again otherwise (a host still being
  // filled). `arrived` is called once the last byte is in, or once it is
  // known never to come. Gives the stream and `packed`, which tells from the
  // first bytes whether they are gzip's (false when none come).
  function lineStream(name, { missingEnds = false, arrived = () => {} } = {}) {
    const [file, packedBytes, plainBytes] = kPacked[name];
    progress.set(name, { got: 0, of: packedBytes });
    let got = 0; // bytes handed on
    let ranges = true; // whether to ask for the rest alone
    let validator = null; // the first answer's ETag or Last-Modified, for If-Range
    let reader = null;
    let skip = 0; // bytes of the answer in hand that were handed on already
    let abort = null;
    let failures = 0;
    let packedKnown;
    const packed = new Promise((resolve) => { packedKnown = resolve; });
    let notThere = false; // the host has no such file

    async function ask() {
      await painted;
      const headers = {};
      if (got > 0 && ranges) {
        headers.Range = `bytes=${got}-`;
        if (validator) headers["If-Range"] = validator;
      }
      abort = new AbortController();
      const timer = setTimeout(() => abort.abort(), kSilenceMs);
      let response;
      try {
        response = await fetch(file, { headers, signal: abort.signal });
      } finally {
        clearTimeout(timer);
      }
      if ((response.status === 404 || response.status === 410) && missingEnds) throw new Missing(file);
      if (!response.ok) throw new LineTrouble("host", name, response.status);
      if (got === 0) {
        // A host that encodes what it sends counts its ranges in the encoded
        // bytes, which the page never sees: from the start, then.
        ranges = !response.headers.get("Content-Encoding");
        const etag = response.headers.get("ETag");
        validator = etag && !etag.startsWith("W/") ? etag : response.headers.get("Last-Modified");
      }
      skip = got;
      if (response.status === 206) {
        const from = /^bytes (\d+)-/.exec(response.headers.get("Content-Range") || "");
        if (!from || Number(from[1]) !== got) {
          ranges = false;
          response.body?.cancel().catch(() => {});
          throw new LineTrouble("line", name);
        }
        skip = 0;
      }
      // An answer that breaks is not kept: the cache takes a file whole or not at all.
      if (got === 0 && canKeep && response.status === 200) keep(file, response.clone());
      reader = response.body.getReader();
    }

    // The next piece of the answer in hand, or null at its end; an answer
    // silent for too long is given up.
    async function read() {
      const timer = setTimeout(() => abort.abort(), kSilenceMs);
      try {
        const { done, value } = await reader.read();
        return done ? null : value;
      } finally {
        clearTimeout(timer);
      }
    }

    // After a failed try: a pause that grows, or, after the quick tries
    // (or at once while the browser is offline), she is told if she waits,
    // and the next try comes on «Повторить», back online, or in a while.
    async function pauseAfter(error) {
      reader = null;
      failures += 1;
      const offline = navigator.onLine === false;
      if (!offline && failures < kQuickTries) {
        await sleep(kFirstPauseMs * 2 ** (failures - 1));
        return;
      }
      const trouble = error instanceof LineTrouble && error.kind === "host"
        ? error
        : new LineTrouble(offline ? "offline" : "line", name);
      troubleChanged(name, trouble);
      await Promise.race([retrySignal, sleep(offline ? 24 * 3600 * 1000 : kQuietRetryMs)]);
    }

    // Everything that comes is taken at once, whether or not the reader
    // wants it yet: what a broken answer brought before it broke is kept.
    let cancelled = false;
    async function pump(controller) {
      while (!cancelled) {
        try {
          if (!reader) await ask();
          const piece = await read();
          if (piece === null) {
            if (failures > 0) troubleChanged(name, null);
            packedKnown(false);
            arrived();
            controller.close();
            return;
          }
          const fresh = skip >= piece.byteLength ? null : piece.subarray(skip);
          skip = Math.max(0, skip - piece.byteLength);
          if (!fresh) continue;
          if (got === 0) {
            // Unpacked on the way, it comes at its unpacked size.
            const gzip = fresh[0] === 0x1f && fresh[1] === 0x8b;
            progress.get(name).of = gzip ? packedBytes : plainBytes;
            packedKnown(gzip);
          }
          got += fresh.byteLength;
          counted(name, fresh.byteLength);
          if (failures > 0) {
            failures = 0;
            troubleChanged(name, null);
          }
          controller.enqueue(fresh);
        } catch (error) {
          if (error instanceof Missing) {
            notThere = true;
            packedKnown(false);
            arrived();
            controller.close();
            return;
          }
          if (!cancelled) await pauseAfter(error);
        }
      }
    }

    const stream = new ReadableStream({
      start(controller) {
        pump(controller);
      },
      cancel() {
        cancelled = true;
        abort?.abort();
      },
    });
    return { stream, packed, missing: () => notThere };
  }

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
  const isGzip = (bytes) => bytes[0] === 0x1f && bytes[1] === 0x8b;

  // The packed file carried inside the one-file page, as a stream of its
  // gzip bytes; null in the folder's page.
  function carried(name) {
    const element = document.querySelector(`script[type="application/octet-stream"][data-file="${name}"]`);
    if (!element) return null;
    const text = atob(element.textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return new Blob([bytes]).stream();
  }

  // Packed file `name`'s own bytes as a stream, from inside the page or
  // from the host: unpacked when they start with gzip's magic bytes, as
  // they came otherwise (the host unpacked them on the way).
  async function packedFile(name, options = {}) {
    const inside = carried(name);
    if (inside) {
      options.arrived?.();
      return gunzip(inside);
    }
    const { stream, packed } = lineStream(name, options);
    return (await packed) ? gunzip(stream) : stream;
  }

  // Opened from disk, the folder's page may fetch nothing: the same page in
  // one file, which carries everything, lies beside it.
  if (location.protocol === "file:" && !facts.oneFile) {
    location.replace("mini-intro.html");
    return;
  }

  // What came is not the intro (the host sent another page in its place,
  // say): only a fresh load can help, and «Повторить» makes one.
  let notTheIntro = null; // the file that was not what it should be
  function wrongContent(file, error) {
    console.warn(error);
    if (notTheIntro || state === State.ended || state === State.broken) return;
    notTheIntro = file;
    if (state === State.loading || state === State.stalled) showStalled();
  }

  // This browser cannot run the intro: the page says which can.
  function browserCannot(error) {
    console.warn(error);
    if (state === State.ended || state === State.cancelled) return;
    canvasUp = false;
    $("trouble-ru").textContent = facts.oneFile
      ? "Этот браузер не смог запустить интро. Открой файл в свежей версии Chrome, Firefox или Safari."
      : "Этот браузер не смог запустить интро. Открой страницу в свежей версии Chrome, Firefox или Safari.";
    $("trouble-en").textContent = facts.oneFile
      ? "This browser could not start the intro. Open the file in a recent Chrome, Firefox or Safari."
      : "This browser could not start the intro. Open the page in a recent Chrome, Firefox or Safari.";
    enter(State.broken);
  }

  if (!window.WebAssembly || !window.DecompressionStream || !window.ReadableStream) {
    browserCannot(new Error("no WebAssembly, DecompressionStream or ReadableStream"));
    return;
  }

  // The program: compiled while it streams in. The modules wait for its
  // last byte (it compiles meanwhile), so the two never share the line.
  let programArrived;
  const programIn = new Promise((resolve) => { programArrived = resolve; });
  const program = (async () => {
    const source = await packedFile(kProgram, { arrived: programArrived });
    const response = new Response(source, { headers: { "Content-Type": "application/wasm" } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  })();
  program.catch((error) => wrongContent(kProgram, error));

  // A module's bytes, or null when it is not there. A module that cannot be
  // unpacked is handed over as it came, for the program to judge.
  async function fetchModule(name) {
    const bytes = async (stream) => new Uint8Array(await new Response(stream).arrayBuffer());
    const inside = carried(name);
    const line = inside ? null : lineStream(name, { missingEnds: true });
    const raw = await bytes(inside || line.stream);
    if (line?.missing()) return null; // the program says so in its box
    try {
      return isGzip(raw) ? await bytes(gunzip(new Blob([raw]).stream())) : raw;
    } catch {
      return raw;
    }
  }

  // Each module is asked for in a task of its own: making a request costs
  // the page a few milliseconds.
  const modules = programIn.then(async () => {
    const fetches = [];
    for (const name of kTrackFiles) {
      fetches.push(fetchModule(name));
      await nextTask();
    }
    return Promise.all(fetches);
  });

  // --- the program's side -------------------------------------------------

  const Module = window.Module || {};
  window.Module = Module;
  Module.canvas = $("canvas");
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.instantiateWasm = (imports, receive) => {
    program.then((compiled) => WebAssembly.instantiate(compiled, imports)
      .then((instance) => receive(instance, compiled), browserCannot), () => {});
    return {};
  };
  let runtimeUp = false; // the program's functions can be called
  const runtime = new Promise((resolve) => {
    Module.onRuntimeInitialized = () => {
      runtimeUp = true;
      resolve();
    };
  });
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
    const source = await packedFile(kProgramScript);
    const text = await new Response(source).blob();
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
    script.onerror = () => wrongContent(kProgramScript, new Error("mini-intro.js did not run"));
    document.body.appendChild(script);
  }

  // --- when nothing more comes, once she is waiting --------------------------

  // The box says what holds the intro up, Russian first: the line, the
  // browser offline, the host's answer, or something that is not the intro.
  function showStalled() {
    const [trouble] = troubles.values();
    let ru, en;
    if (notTheIntro) {
      ru = `Сайт прислал вместо файла интро (${notTheIntro}) что-то другое. Связь в порядке, дело в сайте: ` +
        "«Повторить» загрузит страницу заново; если не поможет, напиши тому, кто прислал ссылку.";
      en = `The site sent something else in place of the intro's file (${notTheIntro}). The connection is fine; ` +
        "it is the site. Try again loads the page afresh; if that does not help, tell whoever sent the link.";
    } else if (trouble?.kind === "host") {
      ru = `Сайт, где лежит интро, не отдал файл ${trouble.file} (ответ ${trouble.status}). Связь в порядке, ` +
        "дело в сайте: попробуй чуть позже или напиши тому, кто прислал ссылку.";
      en = `The site that holds the intro did not send ${trouble.file} (answer ${trouble.status}). The ` +
        "connection is fine; it is the site. Try again a little later, or tell whoever sent the link.";
    } else if (trouble?.kind === "offline") {
      ru = "Нет связи с интернетом. Интро догрузится само, как только связь вернётся.";
      en = "No connection to the internet. The intro goes on loading by itself once it is back.";
    } else {
      ru = "Связь прервалась, и интро загрузилось не до конца. Оно попробует ещё раз само, " +
        "а «Повторить» — сразу.";
      en = "The connection broke before the intro was all in. It tries again by itself; Try again tries now.";
    }
    $("line-text-ru").textContent = ru;
    $("line-text-en").textContent = en;
    if (state !== State.stalled) {
      enter(State.stalled);
      $("line-retry").focus();
    }
  }

  $("line-retry").addEventListener("click", () => {
    if (state !== State.stalled) return;
    if (notTheIntro) {
      location.reload();
      return;
    }
    enter(State.loading);
    retry();
  });

  // --- the program's calls ------------------------------------------------

  Module.introShow = () => {
    canvasUp = true;
    enter(state === State.box ? State.box : State.playing);
    reportActive();
  };

  const boxes = []; // boxes waiting their turn: [caption, text]
  Module.introBox = (caption, text) => {
    boxes.push([caption, text]);
    if (state !== State.box) nextBox();
  };

  // Where the browser has no full screen for a page (an iPhone), the
  // picture fills the page instead.
  const canFullScreen = !!document.documentElement.requestFullscreen;
  let pageFull = false;
  const fullScreen = () => !!document.fullscreenElement || pageFull;

  Module.introFullScreen = (on) => {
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

  Module.introEnded = () => {
    canvasUp = false;
    releaseAllTouches();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    pageFull = false;
    document.documentElement.classList.remove("page-full");
    enter(State.ended);
    $("again").focus();
  };

  // --- the setup dialog ---------------------------------------------------

  async function start() {
    if (state !== State.dialog) return;
    // An iPhone's silent switch mutes a page's sound unless it asks to play.
    if (navigator.audioSession) {
      try { navigator.audioSession.type = "playback"; } catch { /* not here */ }
    }
    // The click is what lets the page play sound: the program's audio
    // output is made now, inside it, and SDL takes it up when it opens.
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (AudioContextType) {
      Module.SDL2 = Module.SDL2 || {};
      if (!Module.SDL2.audioContext) Module.SDL2.audioContext = new AudioContextType();
      Module.SDL2.audioContext.resume().catch(() => {});
    }
    if (isReady) {
      enter(State.playing);
    } else {
      enter(State.loading);
      progressChanged();
      if (troubles.size > 0 || notTheIntro) showStalled();
    }
    const [, tracks] = await ready;
    if (state === State.broken) return;
    enter(State.playing);
    // The modules go into the program's current folder; one that did not
    // come is missing there, as beside the program.
    const folder = Module.FS.cwd().replace(/\/$/, "");
    tracks.forEach((bytes, i) => { if (bytes) Module.FS.writeFile(`${folder}/${kTrackFiles[i]}`, bytes); });
    performance.mark("intro-start");
    Module._intro_web_start();
    performance.mark("intro-started");
  }

  function progressChanged() {
    if (state !== State.loading && state !== State.stalled) return;
    let got = 0, of = 0;
    for (const entry of progress.values()) {
      got += Math.min(entry.got, entry.of);
      of += entry.of;
    }
    for (const name of Object.keys(kPacked)) if (!progress.has(name)) of += kPacked[name][1];
    const share = of > 0 ? Math.min(100, Math.round(100 * got / of)) : 0;
    $("progress-fill").style.width = `${share}%`;
    $("progress-bar").setAttribute("aria-valuenow", String(share));
  }

  function cancel() {
    if (state !== State.dialog) return;
    enter(State.cancelled);
    $("reopen").focus();
  }

  $("start").addEventListener("click", start);
  $("cancel").addEventListener("click", cancel);
  $("again").addEventListener("click", () => location.reload());
  $("reopen").addEventListener("click", () => location.reload());

  // --- message boxes ------------------------------------------------------

  function nextBox() {
    const next = boxes.shift();
    if (next === undefined) {
      enter(State.playing);
      return;
    }
    $("box-caption").textContent = next[0];
    $("box-text").textContent = next[1];
    enter(State.box);
    $("box-ok").focus();
  }

  function dismissBox() {
    if (state !== State.box) return;
    nextBox();
    Module._intro_web_box_dismissed();
  }
  $("box-ok").addEventListener("click", dismissBox);

  // --- keys ---------------------------------------------------------------

  // The keys the intro uses (the program's virtual-key codes, from the
  // facts) by the browser's names for them, Alt beside them for Alt+Enter;
  // every other key, and any pressed with Ctrl or the command key, is the
  // browser's (F5, F11, Ctrl+R, Ctrl+W, ...) and never reaches the program,
  // which would take it from the browser. Every release of an intro key
  // reaches it, whatever is held and whatever is open, so that no key stays
  // down in the intro.
  function keyNames(code) {
    const named = { 13: ["Enter", "NumpadEnter"], 27: ["Escape"], 32: ["Space"], 37: ["ArrowLeft"],
      38: ["ArrowUp"], 39: ["ArrowRight"], 40: ["ArrowDown"] };
    if (named[code]) return named[code];
    if (code >= 48 && code <= 57) return [`Digit${code - 48}`];
    if (code >= 65 && code <= 90) return [`Key${String.fromCharCode(code)}`];
    if (code >= 96 && code <= 105) return [`Numpad${code - 96}`];
    throw new Error(`no browser name for the intro's key ${code}`);
  }
  const kIntroKeys = new Set(["AltLeft", "AltRight", ...facts.keys.split(" ").flatMap((code) => keyNames(Number(code)))]);
  const introKey = (event) => kIntroKeys.has(event.code) && !event.ctrlKey && !event.metaKey;

  // Keys go to a box while one is open, and never press anything in the
  // intro then; in the dialog Enter starts from anywhere and Esc does
  // nothing.
  function keyDown(event) {
    if (state === State.box || state === State.stalled) {
      if (event.key === "Enter" || event.key === "Escape" || event.key === " ") {
        event.preventDefault();
        if (event.repeat) {
          // held from before the box
        } else if (state === State.box) {
          dismissBox();
        } else {
          $("line-retry").click();
        }
      }
      event.stopImmediatePropagation();
      return;
    }
    if (state === State.dialog) {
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
    if (!kIntroKeys.has(event.code)) event.stopImmediatePropagation();
  }, true);

  // --- the browser's full screen and the page's activation ----------------

  function fullScreenChanged() {
    layout();
    if (runtimeUp) Module._intro_web_full_screen_changed(fullScreen() ? 1 : 0);
  }
  document.addEventListener("fullscreenchange", fullScreenChanged);
  document.addEventListener("fullscreenerror", fullScreenChanged);
  $("full-screen").addEventListener("click", () => {
    if (state === State.playing) Module._intro_web_switch_full_screen();
  });
  $("end").addEventListener("click", () => {
    if (state === State.playing) Module._intro_web_key(kEscapeKey);
  });

  // The window's activation: the page shown and focused. The caption says
  // so at once, from the event itself; the program writes the same. Going
  // away lets go of every key and touch: their releases never come.
  function reportActive() {
    const active = !document.hidden && document.hasFocus();
    if (!active) releaseAllTouches();
    if (runtimeUp) Module._intro_web_active(active ? 1 : 0);
    if (!canvasUp || state === State.ended) return;
    document.title = active ? kTitle : kTitle + facts.pause;
  }
  window.addEventListener("focus", reportActive);
  window.addEventListener("blur", reportActive);
  document.addEventListener("visibilitychange", reportActive);

  // --- layout -------------------------------------------------------------

  function touchDevice() {
    return (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window;
  }

  // The style says which of its layouts the dialog has (--dialog: desktop,
  // upright or sideways), so the breakpoints are written there alone.
  const dialogLayout = () => getComputedStyle(document.documentElement).getPropertyValue("--dialog").trim();

  // The picture at the largest whole number of device pixels per pixel that
  // fits `area`, centred in it: every pixel square and sharp.
  function placePicture(area) {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(area.width * ratio / kWidth, area.height * ratio / kHeight)));
    const width = kWidth * factor / ratio, height = kHeight * factor / ratio;
    const left = Math.round((area.left + (area.width - width) / 2) * ratio) / ratio;
    const top = Math.round((area.top + (area.height - height) / 2) * ratio) / ratio;
    const style = document.documentElement.style;
    style.setProperty("--picture-width", `${width}px`);
    style.setProperty("--picture-height", `${height}px`);
    style.setProperty("--picture-left", `${left}px`);
    style.setProperty("--picture-top", `${top}px`);
    return { left, top, width, height };
  }

  // The dialog: on a desktop the desktop's, enlarged by whole numbers where
  // the screen is big enough; on a phone it fills the screen and the banner
  // grows by whole device pixels as far as its place allows.
  function placeDialog() {
    const w = window.innerWidth, h = window.innerHeight;
    const ratio = window.devicePixelRatio || 1;
    const style = document.documentElement.style;
    const zoom = Math.max(1, Math.floor(Math.min(w / kDialogWidth, h / kDialogHeight) * 0.75));
    style.setProperty("--zoom", String(Math.min(zoom, 4)));
    if (dialogLayout() === "desktop") return;
    const place = $("banner-place");
    const room = {
      width: place.clientWidth,
      height: dialogLayout() === "sideways" ? place.clientHeight : h / 4,
    };
    const factor = Math.max(1, Math.floor(Math.min(room.width * ratio / kBannerWidth,
      room.height * ratio / kBannerHeight)));
    style.setProperty("--banner-width", `${kBannerWidth * factor / ratio}px`);
  }

  // The page is laid out once a frame, just before the browser lays it out
  // itself: what is measured then costs nothing more, and no script task
  // grows by a layout of its own.
  let layoutAsked = false;
  function layout() {
    if (layoutAsked) return;
    layoutAsked = true;
    requestAnimationFrame(() => {
      layoutAsked = false;
      layoutNow();
    });
  }

  function layoutNow() {
    if (state === State.dialog) placeDialog();
    const w = window.innerWidth, h = window.innerHeight;
    const ratio = window.devicePixelRatio || 1;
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

  // --- touch controls -----------------------------------------------------

  // Each pointer holds the control under it, and moves from one to the
  // next as it slides; two fingers on the pad make a diagonal.
  const held = new Map(); // pointer id -> the control it holds

  function controlAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element?.closest ? element.closest(".arrow, .track[data-key]") : null;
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
    if (state !== State.playing) return;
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
  const playing = () => state === State.playing || state === State.box;
  document.addEventListener("contextmenu", (event) => { if (playing()) event.preventDefault(); });
  for (const type of ["gesturestart", "gesturechange", "dblclick", "touchmove"]) {
    document.addEventListener(type, (event) => { if (playing()) event.preventDefault(); }, { passive: false });
  }

  // Start has the focus from the first moment, as on the desktop: the
  // page's HTML says so (autofocus).
  enter(State.dialog);
  loadProgramScript().catch((error) => wrongContent(kProgramScript, error));
  // Served from a host: the page's files kept for a visit without the
  // network, and the page installable. The worker comes once everything is
  // in and kept, so that it fetches only the few small files left.
  if (canKeep && !facts.oneFile && "serviceWorker" in navigator) {
    ready.then(() => Promise.all(keeping))
      .then(() => navigator.serviceWorker.register("sw.js"))
      .catch((e) => console.warn(e));
  }
})();
