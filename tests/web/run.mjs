#!/usr/bin/env node
// The page's tests in headless Chromium: the site (the folder
// tools/web/package.sh makes) served on 127.0.0.1 from here, Debian's
// chromium driven by puppeteer-core. What is checked:
//   - the setup dialog: its caption, the whole read-me, Start and Cancel;
//     Esc does nothing there, Enter starts (from the read-me too);
//   - Start shows the title scene on the canvas and the intro's caption;
//   - the track keys 3, 1, 3 change the music heard at the page's audio
//     output as on the desktop;
//   - in the landscape the right arrow takes the Player to the right-hand
//     limit, the left arrow back, a finger on the touch pad right again and
//     a game controller's stick (a stand-in for the Gamepad API) left;
//   - Alt+Enter and the touch button switch the browser's full screen;
//   - the page neither scrolls nor zooms, on a phone held sideways and on a
//     desktop;
//   - ESC ends it: the canvas goes, the closing words show, no more
//     pictures are drawn and the sound is closed; Play again and Cancel's
//     Open again bring the dialog back;
//   - without the modules, and with broken ones, the "Load error" boxes the
//     desktop shows come one by one, and the intro runs after them.
// The pictures and the sound are judged by the desktop's end-to-end checks
// (tests/e2e/check_frame.py and check_sound.py): the test reads the
// canvas's pixels, and records what reaches the page's audio output.
//
// Usage: node tests/web/run.mjs <site-dir>
// after `npm ci` in tests/web; needs /usr/bin/chromium, python3 and
// ImageMagick's convert. Exits non-zero when a check fails, saying what did
// not come up. About a minute and a quarter on a quiet machine, most of it
// waiting for the landscape.
//
// Every wait is for a condition, polled up to a generous deadline: the
// machine may be busy, and a slow page that gets there still passes.
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const e2e = path.join(root, "tests/e2e");
const site = process.argv[2] ? path.resolve(process.argv[2]) : "";
if (!site || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("usage: node tests/web/run.mjs <site-dir>  (the folder tools/web/package.sh made)");
  process.exit(2);
}

const kStepTimeoutMs = 60000; // any change waited for
const kPollMs = 100; // between two looks
const kPicturePollMs = 200; // between two pictures judged by a separate process
const kTrackFiles = [1, 2, 3, 4, 5, 6, 7].map((n) => `qzmus${n}.xm`);
const kSetupTitle = "MINI-INTRO: Gift for Q'Mirra - SETUP";
const kIntroTitle = "MINI-INTRO: Gift for Q-Mirra";
const kReadmeLineCount = 82;
const kPlayerStart = [100, 100];
const kPlayerRight = [176, 100]; // the right-hand limit
const kPlayerLeft = [2, 100]; // the left-hand limit
// A phone held sideways: the touch controls show beside the picture.
const kPhone = {
  width: 844,
  height: 390,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  isLandscape: true,
};
const kDesktop = { width: 1024, height: 768 };

const work = fs.mkdtempSync(path.join(os.tmpdir(), "mini-intro-web-tests-"));
const zeroGlyph = path.join(work, "zero.ppm");
const playerSprite = path.join(work, "player.ppm");
let browser;
let server;
let baseUrl;

// --- waiting -------------------------------------------------------------

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it returns true; a string it returns instead is the
// reason it is not there yet, told in the failure when the deadline passes.
async function waitFor(what, probe, { timeoutMs = kStepTimeoutMs, pollMs = kPollMs } = {}) {
  const deadline = Date.now() + timeoutMs;
  let why = "";
  for (;;) {
    const result = await probe();
    if (result === true) return;
    if (typeof result === "string" && result) why = result;
    if (Date.now() > deadline) {
      throw new Error(`${what} within ${timeoutMs / 1000} s${why ? `: ${why}` : ""}`);
    }
    await delay(pollMs);
  }
}

// --- the site and its variants ---------------------------------------------

const kMimeTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".xm": "audio/x-xm",
  ".bmp": "image/bmp",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// Each variant of the site is served under its name: /<name>/index.html.
const variants = new Map();

function serve() {
  return new Promise((resolve) => {
    const s = http.createServer((request, response) => {
      const [, name, ...rest] = decodeURIComponent(new URL(request.url, "http://host").pathname).split("/");
      const folder = variants.get(name);
      let file = folder ? path.join(folder, ...rest) : "";
      if (file && rest.at(-1) === "") file = path.join(file, "index.html");
      if (file && path.relative(folder, file).startsWith("..")) file = "";
      fs.readFile(file, (error, data) => {
        if (!file || error) {
          response.writeHead(404, { "Content-Type": "text/plain" });
          response.end("not found");
          return;
        }
        response.writeHead(200, {
          "Content-Type": kMimeTypes[path.extname(file)] || "application/octet-stream",
          "Cache-Control": "no-store",
        });
        response.end(data);
      });
    });
    s.listen(0, "127.0.0.1", () => resolve(s));
  });
}

// A copy of the site named `name`, changed by `alter(folder)`; its address.
function variant(name, alter) {
  const folder = path.join(work, "sites", name);
  fs.cpSync(site, folder, { recursive: true });
  alter(folder);
  variants.set(name, folder);
  return `${baseUrl}/${name}/`;
}

// The same pseudo-random bytes every run (xorshift32).
function randomBytes(count, seed) {
  const bytes = Buffer.alloc(count);
  let state = seed >>> 0;
  for (let i = 0; i < count; i++) {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    bytes[i] = state & 0xff;
  }
  return bytes;
}

// --- the desktop's checks on the page's picture --------------------------------

// Runs a program; its exit code and everything it said.
function run(program, args) {
  return new Promise((resolve) => {
    execFile(program, args, (error, stdout, stderr) => {
      const code = error ? (typeof error.code === "number" ? error.code : 1) : 0;
      resolve({ code, out: `${stdout}${stderr}`.trim() });
    });
  });
}

// Runs check_frame.py with `args`: true, or why not.
async function checkFrame(...args) {
  const { code, out } = await run("python3", [path.join(e2e, "check_frame.py"), ...args]);
  return code === 0 || out || `check_frame.py exited with ${code}`;
}

// The canvas's pixels as a binary PPM named `name` in the work folder;
// null when there is no 2D canvas to read.
async function canvasPicture(page, name) {
  const picture = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const context = canvas && canvas.getContext("2d");
    if (!context || canvas.width === 0 || canvas.height === 0) return null;
    const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    return { width: canvas.width, height: canvas.height, rgb: window.__base64(rgb) };
  });
  if (!picture) return null;
  const file = path.join(work, `${name}.ppm`);
  const header = Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`, "ascii");
  fs.writeFileSync(file, Buffer.concat([header, Buffer.from(picture.rgb, "base64")]));
  return file;
}

// Waits for the canvas to show `scene` as check_frame.py judges it.
async function waitScene(page, scene) {
  await waitFor(
    `scene ${scene} did not show on the canvas`,
    async () => {
      const file = await canvasPicture(page, `scene-${scene}`);
      return file ? checkFrame(String(scene), file, zeroGlyph) : "no 2D canvas to read";
    },
    { pollMs: kPicturePollMs },
  );
}

// Waits for the Player to stand at (x, y) as check_frame.py judges it.
async function waitPlayer(page, [x, y], what) {
  await waitFor(
    `${what}: the Player was not seen at (${x},${y})`,
    async () => {
      const file = await canvasPicture(page, `player-${x}-${y}`);
      return file ? checkFrame("player", file, String(x), String(y), playerSprite) : "no 2D canvas to read";
    },
    { pollMs: kPicturePollMs },
  );
}

// --- the page --------------------------------------------------------------------

// Runs in the page before its own scripts: whatever connects to an audio
// output goes through a tap that records it (16-bit stereo at the context's
// rate, kept while `keep` is set), every picture SDL puts on the canvas is
// counted, and every box the page shows is noted, caption and text.
function instrumentPage() {
  window.__base64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };

  const tap = { chunks: [], frames: 0, keep: true, rate: 0, context: null, lastLoudFrame: -1 };
  window.__soundTap = tap;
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
            if (Math.abs(value) > 16) loud = true;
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

  window.__picturesDrawn = 0;
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas && this.canvas.id === "canvas") window.__picturesDrawn++;
    return putImageData.apply(this, args);
  };

  // A game controller, as the browser's Gamepad API reports one: the test
  // moves its stick and marks the change with a new timestamp.
  const pad = {
    id: "test pad",
    index: 0,
    connected: true,
    mapping: "standard",
    timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.__gamepad = pad;
  navigator.getGamepads = () => [pad];

  window.__boxes = [];
  document.addEventListener("DOMContentLoaded", () => {
    const caption = document.getElementById("box-caption");
    new MutationObserver(() => {
      window.__boxes.push([caption.textContent, document.getElementById("box-text").textContent]);
    }).observe(caption, { childList: true });
  });
}

// Runs `body(page)` on a fresh, focused page at `url` in `viewport` and
// closes it; a failure carries what the page said.
async function withPage(url, viewport, body) {
  const page = await browser.newPage();
  const said = [];
  const errors = [];
  page.on("console", (message) => said.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => errors.push(String(error)));
  try {
    await page.setViewport(viewport);
    await page.emulateFocusedPage(true);
    await page.evaluateOnNewDocument(instrumentPage);
    await page.bringToFront();
    await page.goto(url, { waitUntil: "load", timeout: kStepTimeoutMs });
    await body(page);
    assert.deepEqual(errors, [], "the page threw");
  } catch (error) {
    const log = [...errors.map((e) => `error: ${e}`), ...said].slice(-40).join("\n");
    if (log) error.message += `\n--- the page said:\n${log}`;
    throw error;
  } finally {
    await page.close();
  }
}

const shown = (page, id) => page.$eval(`#${id}`, (element) => !element.hidden);

async function waitShown(page, id, what) {
  await waitFor(what, async () => (await shown(page, id)) || `#${id} is hidden`);
}

const waitSetup = (page) => waitShown(page, "setup", "the setup dialog did not come up");

// The page fits its window, and its viewport forbids zooming.
async function checkNoScrollNoZoom(page, where) {
  const layout = await page.evaluate(() => ({
    scrollHeight: document.scrollingElement.scrollHeight,
    scrollWidth: document.scrollingElement.scrollWidth,
    innerHeight: window.innerHeight,
    innerWidth: window.innerWidth,
    viewport: document.querySelector('meta[name="viewport"]')?.content ?? "",
  }));
  const { scrollHeight, scrollWidth, innerHeight, innerWidth, viewport } = layout;
  assert.ok(scrollHeight <= innerHeight, `${where}: it scrolls down (${scrollHeight} > ${innerHeight})`);
  assert.ok(scrollWidth <= innerWidth, `${where}: it scrolls sideways (${scrollWidth} > ${innerWidth})`);
  const settings = Object.fromEntries(
    viewport.split(",").map((item) => item.split("=").map((s) => s.trim().toLowerCase())),
  );
  assert.equal(settings["user-scalable"], "no", `${where}: the viewport lets the user zoom (${viewport})`);
  assert.equal(settings["maximum-scale"], "1", `${where}: the viewport's maximum scale (${viewport})`);
}

// --- the sound -----------------------------------------------------------------

const soundFrames = (page) => page.evaluate(() => window.__soundTap.frames);
const picturesDrawn = (page) => page.evaluate(() => window.__picturesDrawn);

async function waitSound(page, frames, what) {
  await waitFor(`the page's sound stopped short of ${frames} frames (${what})`, async () => {
    const now = await soundFrames(page);
    return now >= frames || `${now} frames recorded`;
  });
}

// Holds `key` until the intro has drawn a few pictures and a quarter second
// of sound has passed; the sound's length in frames when it went down and
// when it was let go (the desktop test takes the sound file's sizes).
async function pressTrackKey(page, key, rate) {
  const down = await soundFrames(page);
  const drawn = await picturesDrawn(page);
  await page.keyboard.down(key);
  await waitFor(`key ${key} held: the intro did not go on drawing and playing`, async () => {
    const frames = (await soundFrames(page)) - down;
    const pictures = (await picturesDrawn(page)) - drawn;
    return (frames >= rate / 4 && pictures >= 3) || `${frames} frames of sound, ${pictures} pictures`;
  });
  await page.keyboard.up(key);
  return { down, up: await soundFrames(page) };
}

// The desktop's check_track_keys: after `leadIn` seconds of the first
// track, key 3 starts the third track from its beginning, key 1 goes back
// to the first, key 3 starts the third again; check_sound.py compares.
async function checkTrackKeys(page, leadIn) {
  const rate = await page.evaluate(() => window.__soundTap.rate);
  assert.ok(rate > 0, "no sound reached the page's audio output");
  // A quarter second, then 2.5 s and room for the other press to have
  // been held twice as long.
  const afterPress = ({ down, up }) => up + Math.round((rate * 13) / 4) + 2 * (up - down);
  await waitSound(page, Math.round(leadIn * rate), `${leadIn} s of the first track`);
  const first = await pressTrackKey(page, "3", rate);
  await waitSound(page, afterPress(first), "the third track after key 3");
  const back = await pressTrackKey(page, "1", rate);
  await waitSound(page, back.up + rate, "the first track after key 1");
  const second = await pressTrackKey(page, "3", rate);
  await waitSound(page, afterPress(second), "the third track after key 3 again");

  const recording = await page.evaluate(() => {
    const tap = window.__soundTap;
    tap.keep = false;
    const bytes = new Uint8Array(tap.chunks.reduce((sum, chunk) => sum + chunk.byteLength, 0));
    let at = 0;
    for (const chunk of tap.chunks) {
      bytes.set(new Uint8Array(chunk.buffer), at);
      at += chunk.byteLength;
    }
    tap.chunks = [];
    return window.__base64(bytes);
  });
  const raw = path.join(work, "sound.raw");
  fs.writeFileSync(raw, Buffer.from(recording, "base64"));
  const kBytesPerFrame = 4;
  const frames = [first.down, first.up, second.down, second.up, back.down];
  const offsets = frames.map((frame) => String(frame * kBytesPerFrame));
  const args = [path.join(e2e, "check_sound.py"), "--rate", String(rate), raw, ...offsets];
  const { code, out } = await run("python3", args);
  if (code !== 0) assert.fail(`the track keys did not change the music as they must:\n${out}`);
  console.log(out.replace(/^/gm, "# "));
}

// --- the boxes -----------------------------------------------------------------

// The boxes come one at a time with the captions and texts `expected`, in
// order, each dismissed in turn by Enter or by its OK button; then none is
// left and the intro runs.
// Holds the game controller's stick at `x` across (-1 left, 1 right).
async function moveStick(page, x) {
  await page.evaluate((value) => {
    window.__gamepad.axes[0] = value;
    window.__gamepad.timestamp++;
  }, x);
}

async function pressAltEnter(page) {
  await page.keyboard.down("Alt");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Alt");
}

async function dismissBoxes(page, expected) {
  for (let i = 0; i < expected.length; i++) {
    const [caption, text] = expected[i];
    await waitFor(`box ${i + 1} (${caption}: ${text}) did not come up`, async () => {
      const { open, count } = await page.evaluate(() => ({
        open: !document.getElementById("box-shade").hidden,
        count: window.__boxes.length,
      }));
      return (open && count > i) || `${count} boxes shown, one open: ${open}`;
    });
    const seen = await page.evaluate((index) => window.__boxes[index], i);
    assert.deepEqual(seen, [caption, text], `box ${i + 1} says the wrong thing`);
    if (i % 2 === 0) await page.keyboard.press("Enter");
    else await page.click("#box-ok");
  }
  await waitFor("the last box did not go", async () => !(await shown(page, "box-shade")) || "a box is open");
  await waitScene(page, 0);
  const boxes = await page.evaluate(() => window.__boxes);
  assert.equal(boxes.length, expected.length, `${boxes.length} boxes shown: ${JSON.stringify(boxes)}`);
}

// --- the tests -----------------------------------------------------------------

before(async () => {
  server = await serve();
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  variants.set("site", site);
  const pictures = path.join(root, "assets/pictures");
  const ppm = ["-depth", "8", "-type", "TrueColor"];
  const zeroCell = ["-crop", "31x31+0+62", "+repage"];
  execFileSync("convert", [`${pictures}/darkgold.bmp`, ...zeroCell, ...ppm, `ppm:${zeroGlyph}`]);
  execFileSync("convert", [`${pictures}/qmirra.bmp`, ...ppm, `ppm:${playerSprite}`]);
  browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    // "--headless" below: puppeteer's own headless mode mutes the sound.
    headless: false,
    userDataDir: path.join(work, "profile"),
    protocolTimeout: 2 * kStepTimeoutMs,
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const kWholeIntro =
  "the intro on a phone held sideways: dialog, scenes, track keys, steering by keys, touch and controller, full screen, ESC";
test(kWholeIntro, async () => {
  await withPage(`${baseUrl}/site/`, kPhone, async (page) => {
    // The dialog, with the program's words.
    await waitSetup(page);
    const source = fs.readFileSync(path.join(root, "app/readme_text.cpp"), "utf8");
    const readme = [...source.matchAll(/^\s*"(.*)",$/gm)].map((m) => m[1]);
    assert.equal(readme.length, kReadmeLineCount, "the read-me's lines in app/readme_text.cpp");
    const dialog = await page.evaluate(() => ({
      title: document.title,
      caption: document.getElementById("setup-caption").textContent,
      readme: document.getElementById("readme").textContent.split("\n"),
      start: document.getElementById("start").textContent,
      cancel: document.getElementById("cancel").textContent,
    }));
    assert.equal(dialog.title, kSetupTitle, "the page's title in the dialog");
    assert.equal(dialog.caption, kSetupTitle, "the dialog's caption");
    assert.equal(dialog.readme.length, kReadmeLineCount, "the read-me's line count");
    assert.equal(dialog.readme[0], "Дорогая Q-Mirra!", "the read-me's first line");
    assert.equal(dialog.readme[31], "Alt+Enter — на весь экран", "the read-me's line 32");
    assert.equal(dialog.readme.at(-1), "Teal Gate crew, 2026", "the read-me's last line");
    assert.deepEqual(dialog.readme, readme, "the read-me differs from the program's");
    assert.equal(dialog.start, "Старт", "the Start button's label");
    assert.equal(dialog.cancel, "Отмена", "the Cancel button's label");
    await checkNoScrollNoZoom(page, "the dialog on a phone");

    // Esc does nothing; Enter starts, even with the read-me focused.
    await page.keyboard.press("Escape");
    const twoAnimationFrames = () =>
      new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    await page.evaluate(twoAnimationFrames);
    assert.ok(await shown(page, "setup"), "Esc closed the dialog");
    assert.ok(!(await shown(page, "cancelled")), "Esc cancelled");
    assert.ok(!(await shown(page, "stage")), "Esc started the intro");
    assert.equal(await page.title(), kSetupTitle, "the page's title after Esc in the dialog");
    await page.focus("#readme");
    await page.keyboard.press("Enter");
    await waitShown(page, "stage", "the intro's canvas did not come up after Enter");
    assert.ok(!(await shown(page, "setup")), "the dialog stays after Start");

    // The title scene, and the intro's caption as the page's title.
    await waitScene(page, 0);
    await waitFor("the page's title did not become the intro's", async () => {
      const title = await page.title();
      return title === kIntroTitle || `it is "${title}"`;
    });
    assert.ok(await shown(page, "touch"), "no touch controls on a touch screen");
    await checkNoScrollNoZoom(page, "the intro on a phone");

    // The music, while no gift chimes in yet (that is from the landscape on).
    await checkTrackKeys(page, 3.5);

    // Steering in the landscape: the arrows, then a finger on the pad.
    await waitScene(page, 3);
    await waitPlayer(page, kPlayerStart, "at the landscape's start");
    await page.keyboard.down("ArrowRight");
    await waitPlayer(page, kPlayerRight, "the right arrow held");
    await page.keyboard.up("ArrowRight");
    await page.keyboard.down("ArrowLeft");
    await waitPlayer(page, kPlayerLeft, "the left arrow held");
    await page.keyboard.up("ArrowLeft");
    const pad = await (await page.$("#pad-right")).boundingBox();
    assert.ok(pad && pad.width > 0, "the pad's right arrow is not on the screen");
    const finger = await page.touchscreen.touchStart(pad.x + pad.width / 2, pad.y + pad.height / 2);
    await waitPlayer(page, kPlayerRight, "a finger on the pad's right arrow");
    await finger.end();
    const held = () => page.$eval("#pad-right", (element) => element.classList.contains("held"));
    await waitFor("the pad's right arrow stays held after the finger left", async () => !(await held()));
    await moveStick(page, -1);
    await waitPlayer(page, kPlayerLeft, "the game controller's stick held left");
    await moveStick(page, 0);

    // Full screen: Alt+Enter on and off, then the touch button on and
    // Alt+Enter off; the intro goes on through it.
    for (const [how, on] of [["Alt+Enter", true], ["Alt+Enter", false], ["button", true], ["Alt+Enter", false]]) {
      if (how === "button") await page.tap("#full-screen");
      else await pressAltEnter(page);
      await waitFor(`${how} did not switch full screen ${on ? "on" : "off"}`, async () => {
        const full = await page.evaluate(() => document.fullscreenElement !== null);
        return full === on || `full screen is ${full ? "on" : "off"}`;
      });
    }
    await waitPlayer(page, kPlayerLeft, "after full screen and back");

    // ESC: the closing words; no more pictures, the sound closed.
    await page.keyboard.press("Escape");
    await waitShown(page, "ended", "the closing words did not show after ESC");
    assert.ok(!(await shown(page, "stage")), "the canvas stays after ESC");
    assert.ok(!(await shown(page, "touch")), "the touch controls stay after ESC");
    assert.ok(await shown(page, "again"), "no play-again button");
    const end = await page.evaluate(() => ({
      pictures: window.__picturesDrawn,
      sound: window.__soundTap.frames,
    }));
    let animationFrames = 0;
    const nextAnimationFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(1)));
    await waitFor(
      "the browser gave no more animation frames, so the loop's end cannot be seen",
      async () => {
        animationFrames += await page.evaluate(nextAnimationFrame);
        return animationFrames >= 30 || `${animationFrames} animation frames`;
      },
      { pollMs: 0 },
    );
    assert.equal(await picturesDrawn(page), end.pictures, "pictures were still drawn after ESC");
    let closed = "";
    await waitFor("the sound was not closed after ESC", async () => {
      const sound = await page.evaluate(() => {
        const tap = window.__soundTap;
        return { state: tap.context.state, frames: tap.frames, lastLoud: tap.lastLoudFrame, rate: tap.rate };
      });
      if (sound.state === "closed") closed = "its audio context is closed";
      else if (sound.lastLoud > end.sound + sound.rate / 4) return "sound is still heard";
      else if (sound.frames >= end.sound + sound.rate) closed = "a second of silence followed";
      return closed !== "" || `the audio context is ${sound.state}`;
    });
    console.log(`# after ESC the sound is closed: ${closed}`);

    // Play again: the dialog once more.
    await page.click("#again");
    await waitSetup(page);
  });
});

test("Cancel: the closing words, no intro; Open again brings the dialog back", async () => {
  await withPage(`${baseUrl}/site/`, kDesktop, async (page) => {
    await waitSetup(page);
    await page.click("#cancel");
    await waitShown(page, "cancelled", "the closing words did not show after Cancel");
    assert.ok(!(await shown(page, "setup")), "the dialog stays after Cancel");
    assert.ok(!(await shown(page, "stage")), "Cancel started the intro");
    assert.equal(await picturesDrawn(page), 0, "Cancel drew pictures");
    await page.click("#reopen");
    await waitSetup(page);
  });
});

test("without the modules: seven File not found boxes, then the intro", async () => {
  const url = variant("missing", (folder) => {
    for (const name of kTrackFiles) fs.rmSync(path.join(folder, name));
  });
  await withPage(url, kDesktop, async (page) => {
    await waitSetup(page);
    await checkNoScrollNoZoom(page, "the dialog on a desktop");
    await page.click("#start");
    await dismissBoxes(page, kTrackFiles.map(() => ["Load error", "File not found"]));
    await checkNoScrollNoZoom(page, "the intro on a desktop");
  });
});

test("with broken modules: the desktop's boxes in order, then the intro", async () => {
  // One broken kind per track, with the text the desktop gives for it.
  const module = (n) => fs.readFileSync(path.join(site, kTrackFiles[n - 1]));
  const webPage = "<!doctype html><title>Not here</title><p>Nothing here.</p>\n";
  const kinds = [
    [Buffer.alloc(0), "Unknown file format"], // empty
    [module(2).subarray(0, 700), "Error loading file"], // cut in its headers
    [randomBytes(5000, 1), "Unknown file format"],
    [Buffer.from("These are not the notes you are looking for.\n"), "Unknown file format"],
    [module(5).subarray(0, 61), "Error loading file"], // cut after its song header
    [null, "File not found"],
    [Buffer.from(webPage), "Unknown file format"], // what a server may send in its place
  ];
  const url = variant("broken", (folder) =>
    kinds.forEach(([bytes], i) => {
      const file = path.join(folder, kTrackFiles[i]);
      if (bytes) fs.writeFileSync(file, bytes);
      else fs.rmSync(file);
    }),
  );
  await withPage(url, kDesktop, async (page) => {
    await waitSetup(page);
    await page.keyboard.press("Enter");
    await dismissBoxes(page, kinds.map(([, text]) => ["Load error", text]));
  });
});
