// Put into the intro's page ahead of its own scripts (the harness's server
// adds it to every HTML page it serves; after load it works as well, as long
// as it comes before Start). Everything it learns is in window.__hooks:
//   sound     the audio output's rate and context, and two records of 16-bit
//             stereo chunks at that rate (kept while `keep` is set, the
//             frames counted and the last loud one): `output`, what reaches
//             the destination, and `made`, what the page's sound node made
//             (AudioNode.prototype.connect is where both are caught), and
//             music(), the one to judge the music by;
//   pictures  every putImageData on #canvas (the program puts each picture
//             there so): the count, the time of the first and of the
//             first not all black, and with `recordMs` set each picture's
//             time and animation frame for that long after the first lit one;
//   boxes     each message box shown, [caption, text];
//   errors, said  uncaught errors and what the page wrote to its console;
//   keys      the last key-down events as the window saw them first, ahead
//             of the page's own listeners (whether the page kept one from
//             the browser shows afterwards in its defaultPrevented);
//   violations  every breach of the page's Content-Security-Policy;
//   gamepad   with ?gamepad in this script's address, a game controller as
//             the Gamepad API reports one, moved by the test.
"use strict";
(() => {
  if (window.__hooks) return;
  const options = new URL(document.currentScript ? document.currentScript.src : location.href).searchParams;
  const hooks = { errors: [], said: [], boxes: [] };
  window.__hooks = hooks;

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
    hooks.errors.push(`unhandled rejection: ${event.reason?.stack ? event.reason.stack : event.reason}`);
  });
  for (const level of ["log", "info", "warn", "error"]) {
    const original = console[level];
    console[level] = function (...args) {
      hooks.said.push(`${level}: ${args.map(String).join(" ")}`);
      if (hooks.said.length > kSaidKept) hooks.said.shift();
      return original.apply(this, args);
    };
  }

  // --- keys and the page's policy ---------------------------------------
  hooks.keys = [];
  window.addEventListener("keydown", (event) => {
    hooks.keys.push(event);
    if (hooks.keys.length > 50) hooks.keys.shift();
  }, true);
  hooks.violations = [];
  window.addEventListener("securitypolicyviolation", (event) => {
    hooks.violations.push(`${event.violatedDirective}: ${event.blockedURI || "inline"}`);
  });
  // What the page asked for, from anywhere, that is not its own.
  hooks.foreign = () => {
    const own = location.protocol === "file:" ? "file://" : `${location.origin}/`;
    const names = performance.getEntriesByType("resource").map((entry) => entry.name);
    return names.filter((name) => !name.startsWith(own) && !/^(blob|data):/.test(name));
  };

  // --- the sound ---------------------------------------------------------
  // Two records: `output`, what reaches the audio output (through a tap put
  // between the page's nodes and the destination), and `made`, what the
  // page's own sound node (a ScriptProcessorNode feeding the destination,
  // as SDL's) writes in each of its calls. A busy machine leaves holes in
  // the first (the browser plays silence where a call came late); the
  // second is the music as the program made it, call after call.
  const kLoud = 16; // a sample this far from zero is heard
  const record = () => ({ chunks: [], frames: 0, keep: true, lastLoudFrame: -1 });
  const sound = { rate: 0, context: null, output: record(), made: record() };
  hooks.sound = sound;
  // The record to judge the music by: as made, where the page's node is one
  // whose calls can be seen, else as heard.
  sound.music = () => (sound.made.frames > 0 ? sound.made : sound.output);

  // Adds a buffer's first two channels to `into` as 16-bit stereo.
  function take(into, buffer) {
    const count = buffer.length;
    const chunk = new Int16Array(2 * count);
    let loud = false;
    for (let channel = 0; channel < 2; channel++) {
      const samples = buffer.getChannelData(Math.min(channel, buffer.numberOfChannels - 1));
      for (let i = 0; i < count; i++) {
        const value = Math.max(-32768, Math.min(32767, Math.round(samples[i] * 32768)));
        chunk[2 * i + channel] = value;
        if (Math.abs(value) > kLoud) loud = true;
      }
    }
    if (into.keep) into.chunks.push(chunk);
    into.frames += count;
    if (loud) into.lastLoudFrame = into.frames;
  }

  const connect = AudioNode.prototype.connect;
  let tap = null;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    if (!tap || tap.context !== target.context) {
      tap = target.context.createScriptProcessor(1024, 2, 2);
      sound.context = target.context;
      sound.rate = target.context.sampleRate;
      tap.onaudioprocess = (event) => {
        for (let channel = 0; channel < 2; channel++) {
          const from = Math.min(channel, event.inputBuffer.numberOfChannels - 1);
          event.outputBuffer.getChannelData(channel).set(event.inputBuffer.getChannelData(from));
        }
        take(sound.output, event.inputBuffer);
      };
      connect.call(tap, target);
    }
    const makes = this.onaudioprocess;
    if (typeof makes === "function" && !makes.recorded) {
      const recorded = function (event) {
        const result = makes.call(this, event);
        take(sound.made, event.outputBuffer);
        return result;
      };
      recorded.recorded = true;
      this.onaudioprocess = recorded;
    }
    return connect.call(this, tap, ...rest);
  };

  // --- the pictures ------------------------------------------------------
  const pictures = { count: 0, first: null, firstLit: null, recordMs: 0, times: [], frames: [] };
  hooks.pictures = pictures;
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
    if (this.canvas?.id !== "canvas") return result;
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
