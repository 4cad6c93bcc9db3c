// The page around the intro: the setup dialog, the seven modules fetched at
// Start into the program's current folder, the picture's whole-number
// scaling, the touch controls, the message boxes, the browser's full screen
// and the closing words. The program itself (mini-intro.js) draws, plays and
// keeps time; it calls the Module.intro* functions below, and the page
// answers through the functions it exports.
"use strict";

(function () {
  const kTrackFiles = ["qzmus1.xm", "qzmus2.xm", "qzmus3.xm", "qzmus4.xm", "qzmus5.xm", "qzmus6.xm", "qzmus7.xm"];
  const kWidth = 320, kHeight = 240; // the picture, in its own pixels
  const kDialogWidth = 212, kDialogHeight = 215; // the dialog with its caption and border, in CSS pixels

  const $ = (id) => document.getElementById(id);
  const show = (element, on) => { element.hidden = !on; };

  let started = false;   // Start was pressed
  let running = false;   // the intro's canvas is up
  const boxes = [];      // boxes waiting their turn: [caption, text]
  let boxOpen = false;

  // --- the program's side -------------------------------------------------

  const Module = (window.Module = window.Module || {});
  Module.canvas = $("canvas");
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  Module.onRuntimeInitialized = function () {
    $("setup-caption").textContent = Module.UTF8ToString(Module._intro_web_setup_caption());
    $("start").textContent = Module.UTF8ToString(Module._intro_web_start_label());
    $("cancel").textContent = Module.UTF8ToString(Module._intro_web_cancel_label());
    $("readme").textContent = Module.UTF8ToString(Module._intro_web_readme());
    document.title = $("setup-caption").textContent;
    show($("loading"), false);
    show($("setup"), true);
    layout();
    $("start").focus();
  };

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

  Module.introFullScreen = function (on) {
    const root = document.documentElement;
    if (on && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: "hide" }).catch(() => fullScreenChanged());
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => fullScreenChanged());
    } else if (on && !root.requestFullscreen) {
      setTimeout(fullScreenChanged, 0); // no full screen here: the intro goes back to its window
    }
  };

  Module.introEnded = function () {
    running = false;
    releaseAllTouches();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    show($("stage"), false);
    show($("touch"), false);
    show($("ended"), true);
    document.title = Module.UTF8ToString(Module._intro_web_title());
    $("again").focus();
  };

  // --- the setup dialog ---------------------------------------------------

  async function start() {
    if (started) return;
    started = true;
    // The click is what lets the page play sound: the program's audio
    // output is made now, inside it, and SDL takes it up when it opens.
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (AudioContextType) {
      Module.SDL2 = Module.SDL2 || {};
      if (!Module.SDL2.audioContext) Module.SDL2.audioContext = new AudioContextType();
      Module.SDL2.audioContext.resume().catch(() => {});
    }
    show($("setup"), false);
    // The modules beside this page go into the program's current folder; a
    // module that does not come is missing there, as beside the program.
    const folder = Module.FS.cwd();
    await Promise.all(kTrackFiles.map(async (name) => {
      try {
        const response = await fetch(name, { cache: "no-cache" });
        if (!response.ok) return;
        const bytes = new Uint8Array(await response.arrayBuffer());
        Module.FS.writeFile(folder.replace(/\/$/, "") + "/" + name, bytes);
      } catch (e) {
        // Not there or not readable: the program says so in its box.
      }
    }));
    Module._intro_web_start();
  }

  function cancel() {
    show($("setup"), false);
    show($("cancelled"), true);
    document.title = Module.UTF8ToString(Module._intro_web_title());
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

  // Keys go to the box while one is open, and never reach the intro then;
  // in the dialog Enter starts from anywhere and Esc does nothing.
  document.addEventListener("keydown", (event) => {
    if (boxOpen) {
      if (event.key === "Enter" || event.key === "Escape" || event.key === " ") {
        event.preventDefault();
        if (!event.repeat) dismissBox();
      }
      event.stopImmediatePropagation();
      return;
    }
    if (!$("setup").hidden) {
      if (event.key === "Enter") {
        event.preventDefault();
        if (!event.repeat) (document.activeElement === $("cancel") ? cancel : start)();
      } else if (event.key === "Escape") {
        event.preventDefault();
      }
    }
  }, true);

  // --- the browser's full screen and the page's activation ----------------

  function fullScreenChanged() {
    layout();
    if (Module._intro_web_full_screen_changed) Module._intro_web_full_screen_changed(document.fullscreenElement ? 1 : 0);
  }
  document.addEventListener("fullscreenchange", fullScreenChanged);
  document.addEventListener("fullscreenerror", fullScreenChanged);
  $("full-screen").addEventListener("click", () => {
    if (running) Module._intro_web_switch_full_screen();
  });

  // The window's activation: the page shown and focused.
  function reportActive() {
    if (!running) return;
    const active = !document.hidden && document.hasFocus();
    if (!active) releaseAllTouches();
    Module._intro_web_active(active ? 1 : 0);
  }
  window.addEventListener("focus", reportActive);
  window.addEventListener("blur", reportActive);
  document.addEventListener("visibilitychange", reportActive);

  // --- layout -------------------------------------------------------------

  function touchDevice() {
    return (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window;
  }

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
    const style = document.documentElement.style;
    // Dialogs: enlarged by whole numbers where the screen is big enough.
    const zoom = Math.max(1, Math.floor(Math.min(w / kDialogWidth, h / kDialogHeight) * 0.75));
    style.setProperty("--zoom", String(Math.min(zoom, 4)));

    const touch = $("touch");
    if (touch.hidden) {
      placePicture({ left: 0, top: 0, width: w, height: h });
      return;
    }
    // Touch controls: a pad of about a thumb's reach, seven track buttons
    // and the full-screen one.
    const pad = Math.round(Math.min(180, Math.max(110, Math.min(w, h) * 0.36)));
    const track = Math.round(Math.min(56, Math.max(38, pad / 3.2)));
    const gap = 6, margin = 12;
    style.setProperty("--pad", pad + "px");
    style.setProperty("--track", track + "px");
    const padStyle = $("pad").style, tracksStyle = $("tracks").style;
    touch.classList.remove("over");
    if (w >= h) {
      // Landscape: the pad on the left, the buttons in two columns on the
      // right, the picture between them if it fits there at 1x or more.
      style.setProperty("--track-columns", "2");
      const side = Math.max(pad, 2 * track + gap) + 2 * margin;
      const between = { left: side, top: 0, width: w - 2 * side, height: h };
      const beside = between.width * (window.devicePixelRatio || 1) >= kWidth;
      placePicture(beside ? between : { left: 0, top: 0, width: w, height: h });
      touch.classList.toggle("over", !beside);
      padStyle.left = margin + "px";
      padStyle.top = Math.round((h - pad) / 2) + "px";
      tracksStyle.left = (w - margin - (2 * track + gap)) + "px";
      tracksStyle.top = Math.round((h - (4 * track + 3 * gap)) / 2) + "px";
    } else {
      // Portrait: the picture on top, the pad and the buttons below it.
      style.setProperty("--track-columns", "4");
      const below = pad + 2 * margin;
      const above = { left: 0, top: 0, width: w, height: h - below };
      const fits = above.height * (window.devicePixelRatio || 1) >= kHeight;
      const picture = placePicture(fits ? above : { left: 0, top: 0, width: w, height: h });
      touch.classList.toggle("over", !fits);
      const top = fits ? Math.max(picture.top + picture.height + margin, h - below + margin) : h - pad - margin;
      padStyle.left = margin + "px";
      padStyle.top = top + "px";
      tracksStyle.left = (w - margin - (4 * track + 3 * gap)) + "px";
      tracksStyle.top = (top + Math.round((pad - (2 * track + gap)) / 2)) + "px";
    }
  }
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);

  // --- touch controls -----------------------------------------------------

  // Each pointer holds the control under it, and moves from one to the
  // next as it slides; two fingers on the pad make a diagonal.
  const held = new Map(); // pointer id -> the control it holds

  function controlAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element && element.closest ? element.closest(".arrow, .track") : null;
  }

  function hold(pointer, control) {
    const before = held.get(pointer) || null;
    if (before === control) return;
    if (before) {
      held.delete(pointer);
      if (before.dataset.key) Module._intro_web_touch_key(Number(before.dataset.key), 0);
      if (![...held.values()].includes(before)) before.classList.remove("held");
    }
    if (control) {
      held.set(pointer, control);
      control.classList.add("held");
      if (control.dataset.key) Module._intro_web_touch_key(Number(control.dataset.key), 1);
    }
  }

  function releaseAllTouches() {
    for (const pointer of [...held.keys()]) hold(pointer, null);
  }

  const touchArea = $("touch");
  touchArea.addEventListener("pointerdown", (event) => {
    if (!running) return;
    event.preventDefault();
    const control = controlAt(event.clientX, event.clientY);
    if (control && control.id === "full-screen") return; // a click of its own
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
  // A long press on a button opens no menu, and no gesture zooms the page.
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  for (const type of ["gesturestart", "gesturechange", "dblclick"]) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
  document.addEventListener("touchmove", (event) => {
    if (!event.target.closest || !event.target.closest("#readme")) event.preventDefault();
  }, { passive: false });

  layout();
})();
