// Put into the intro's page ahead of its own scripts (the harness's server
// adds it to every HTML page it serves; after load it works as well, as long
// as it comes before Start). Everything it learns is in window.__hooks:
//   sound     what reaches an audio output, through a tap put between the
//             page's nodes and the destination (AudioNode.prototype.connect):
//             16-bit stereo chunks at the context's rate while `keep` is
//             set, the frames counted and the last loud one;
//   pictures  every putImageData on #canvas (SDL's software renderer draws
//             the picture so): the count, the time of the first and of the
//             first not all black, and with `recordMs` set each picture's
//             time and animation frame for that long after the first lit one;
//   boxes     each message box shown, [caption, text];
//   errors, said  uncaught errors and what the page wrote to its console;
//   gamepad   with ?gamepad in this script's address, a game controller as
//             the Gamepad API reports one, moved by the test.
"use strict";
(function () {
  if (window.__hooks) return;
  const options = new URL(document.currentScript ? document.currentScript.src : location.href).searchParams;
  const hooks = (window.__hooks = { errors: [], said: [], boxes: [] });

  hooks.base64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };

  // --- errors and the console --------------------------------------------
  const kSaidKept = 200;
  window.addEventListener("error", (event) => {
    hooks.errors.push(`${event.message} (${event.filename}:${event.lineno})`);
  });
  window.addEventListener("unhandledrejection", (event) => {
    hooks.errors.push(`unhandled rejection: ${event.reason && event.reason.stack ? event.reason.stack : event.reason}`);
  });
  for (const level of ["log", "info", "warn", "error"]) {
    const original = console[level];
    console[level] = function (...args) {
      hooks.said.push(`${level}: ${args.map(String).join(" ")}`);
      if (hooks.said.length > kSaidKept) hooks.said.shift();
      return original.apply(this, args);
    };
  }

  // --- the sound ---------------------------------------------------------
  const tap = (hooks.sound = { chunks: [], frames: 0, keep: true, rate: 0, context: null, lastLoudFrame: -1 });
  const kLoud = 16; // a sample this far from zero is heard
  const connect = AudioNode.prototype.connect;
  let node = null;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    if (!node || node.context !== target.context) {
      node = target.context.createScriptProcessor(1024, 2, 2);
      tap.context = target.context;
      tap.rate = target.context.sampleRate;
      node.onaudioprocess = (event) => {
        const input = event.inputBuffer;
        const count = input.length;
        const chunk = new Int16Array(2 * count);
        let loud = false;
        for (let channel = 0; channel < 2; channel++) {
          const samples = input.getChannelData(Math.min(channel, input.numberOfChannels - 1));
          event.outputBuffer.getChannelData(channel).set(samples);
          for (let i = 0; i < count; i++) {
            const value = Math.max(-32768, Math.min(32767, Math.round(samples[i] * 32768)));
            chunk[2 * i + channel] = value;
            if (Math.abs(value) > kLoud) loud = true;
          }
        }
        if (tap.keep) tap.chunks.push(chunk);
        tap.frames += count;
        if (loud) tap.lastLoudFrame = tap.frames;
      };
      connect.call(node, target);
    }
    return connect.call(this, node, ...rest);
  };

  // --- the pictures ------------------------------------------------------
  const pictures = (hooks.pictures = { count: 0, first: null, firstLit: null, recordMs: 0, times: [], frames: [] });
  let animationFrame = 0;
  const recording = (now) => pictures.firstLit !== null && now - pictures.firstLit <= pictures.recordMs;
  const black = (image) => {
    const d = image.data;
    for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) return false;
    return true;
  };
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = putImageData.call(this, image, ...rest);
    if (!this.canvas || this.canvas.id !== "canvas") return result;
    const now = performance.now();
    pictures.count++;
    if (pictures.first === null) pictures.first = now;
    if (pictures.firstLit === null && !black(image)) pictures.firstLit = now;
    if (recording(now)) pictures.times.push([now, animationFrame]);
    return result;
  };
  // The browser's animation frames, counted and (while recording) timed.
  hooks.countAnimationFrames = () => {
    const tick = (time) => {
      animationFrame++;
      if (recording(performance.now())) pictures.frames.push(time);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  };

  // --- a game controller -------------------------------------------------
  if (options.has("gamepad")) {
    const pad = {
      id: "test pad",
      index: 0,
      connected: true,
      mapping: "standard",
      timestamp: 1,
      axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    hooks.gamepad = pad;
    navigator.getGamepads = () => [pad];
  }

  // --- the boxes ---------------------------------------------------------
  const watchBoxes = () => {
    const caption = document.getElementById("box-caption");
    if (!caption) return;
    new MutationObserver(() => {
      hooks.boxes.push([caption.textContent, document.getElementById("box-text").textContent]);
    }).observe(caption, { childList: true });
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", watchBoxes);
  else watchBoxes();
})();
