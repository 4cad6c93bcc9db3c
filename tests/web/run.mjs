#!/usr/bin/env node
// The page's tests in headless Chromium: the site (tools/web/package.sh's
// folder) served on 127.0.0.1 from here, Debian's chromium driven by
// puppeteer-core. What is checked:
//   - the setup dialog: its caption, the whole read-me, Start and Cancel;
//     Esc does nothing, Enter starts (from the read-me too);
//   - Start shows the title scene on the canvas and the intro's caption;
//   - the track keys 3, 1, 3 change the music heard at the page's audio
//     output as on the desktop;
//   - in the landscape the right arrow takes the Player to the right-hand
//     limit, the left arrow back, and a finger on the touch pad right again;
//   - the page neither scrolls nor zooms, on a phone held sideways and on a
//     desktop;
//   - ESC ends it: the canvas goes, the closing words show, no more frames
//     are drawn and the sound is closed;
//   - without the modules, and with broken ones, the "Load error" boxes the
//     desktop shows come one by one, and the intro runs after them.
// The pictures and the sound are judged by the desktop end-to-end checks
// (tests/e2e/check_frame.py, check_sound.py); the test reads the canvas's
// pixels and records what reaches the audio output for them.
//
// Usage: node tests/web/run.mjs <site-dir>   (after `npm ci` in tests/web;
// needs /usr/bin/chromium, python3 and ImageMagick's convert). Exits
// non-zero when a check fails, saying what did not come up.
//
// Every wait is for a condition, polled up to a generous deadline: the
// machine may be busy, and a slow page that gets there still passes.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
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
const kFramePollMs = 200; // between two pictures checked by a separate process
const kTrackFiles = [1, 2, 3, 4, 5, 6, 7].map((n) => `qzmus${n}.xm`);
const kIntroTitle = "MINI-INTRO: Gift for Q-Mirra";
const kSetupTitle = "MINI-INTRO: Gift for Q'Mirra - SETUP";
const kPlayerStart = [100, 100];
const kPlayerRight = [176, 100]; // the right-hand limit
const kPlayerLeft = [2, 100]; // the left-hand limit
// A phone held sideways, where the touch controls show beside the picture.
const kPhone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const kDesktop = { width: 1024, height: 768 };

const work = fs.mkdtempSync(path.join(os.tmpdir(), "mini-intro-web-tests-"));
let browser;
let server;
let baseUrl;

// --- waiting ---------------------------------------------------------------

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it returns true; anything else is the reason it is not
// there yet, given in the failure when the deadline passes first.
async function waitFor(what, probe, { timeoutMs = kStepTimeoutMs, pollMs = kPollMs } = {}) {
  const deadline = Date.now() + timeoutMs;
  let why = "";
  for (;;) {
    const result = await probe();
    if (result === true) return;
    if (typeof result === "string" && result) why = result;
    if (Date.now() > deadline) throw new Error(`${what} within ${timeoutMs / 1000} s${why ? `: ${why}` : ""}`);
    await delay(pollMs);
  }
}

// --- the site and its variants -----------------------------------------------

const kMimeTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".xm": "audio/x-xm",
  ".bmp": "image/bmp",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// Each variant of the site is served under its own first path segment.
const variants = new Map();

function serve() {
  return new Promise((resolve) => {
    const s = http.createServer((request, response) => {
      const url = new URL(request.url, "http://localhost");
      const [, variant, ...rest] = decodeURIComponent(url.pathname).split("/");
      const folder = variants.get(variant);
      let file = folder ? path.join(folder, ...rest) : "";
      if (file && !path.relative(folder, file).startsWith("..") && rest.at(-1) === "") file = path.join(file, "index.html");
      fs.readFile(file, (error, data) => {
        if (!folder || error) {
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

// A copy of the site named `name`, changed by `alter(folder)`.
function variant(name, alter) {
  const folder = path.join(work, "sites", name);
  fs.cpSync(site, folder, { recursive: true });
  alter?.(folder);
  variants.set(name, folder);
  return `${baseUrl}/${name}/`;
}

// The same pseudo-random bytes every run.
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

// --- the checks the desktop tests use ------------------------------------------

function run(program, args) {
  return new Promise((resolve) => {
    execFile(program, args, { maxBuffer: 1 << 20 }, (error, stdout, stderr) => {
      resolve({ code: error ? (typeof error.code === "number" ? error.code : 1) : 0, out: `${stdout}${stderr}`.trim() });
    });
  });
}

const zeroGlyph = path.join(work, "zero.ppm");
const playerSprite = path.join(work, "player.ppm");

// The canvas's pixels as a binary PPM in `work`; null when there is no
// picture to read.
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
    let text = "";
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, rgb: btoa(text) };
  });
  if (!picture) return null;
  const file = path.join(work, `${name}.ppm`);
  const header = Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`, "ascii");
  fs.writeFileSync(file, Buffer.concat([header, Buffer.from(picture.rgb, "base64")]));
  return file;
}

// check_frame.py on the canvas: true, or why not.
async function lookAtScene(page, scene, name) {
  const file = await canvasPicture(page, name);
  if (!file) return "no 2D canvas to read";
  const { code, out } = await run("python3", [path.join(e2e, "check_frame.py"), String(scene), file, zeroGlyph]);
  return code === 0 || out || `check_frame.py exited with ${code}`;
}

async function waitScene(page, scene, name) {
  await waitFor(`scene ${scene} did not show on the canvas`, () => lookAtScene(page, scene, name), {
    pollMs: kFramePollMs,
  });
}

async function waitPlayer(page, [x, y], what) {
  await waitFor(
    `${what}: the Player was not seen at (${x},${y})`,
    async () => {
      const file = await canvasPicture(page, `player-${x}-${y}`);
      if (!file) return "no 2D canvas to read";
      const args = [path.join(e2e, "check_frame.py"), "player", file, String(x), String(y), playerSprite];
      const { code, out } = await run("python3", args);
      return code === 0 || out || `check_frame.py exited with ${code}`;
    },
    { pollMs: kFramePollMs },
  );
}

// --- the page ---------------------------------------------------------------------

// Installed before the page's own scripts: whatever connects to an audio
// output goes through a tap that records it (16-bit stereo at the context's
// rate, kept while `keep` is set), and every picture SDL puts on the canvas
// is counted.
function instrumentPage() {
  const tap = (window.__soundTap = { chunks: [], frames: 0, keep: true, rate: 0, context: null, lastLoudFrame: -1 });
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
            if (value > 16 || value < -16) loud = true;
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

  window.__framesDrawn = 0;
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas && this.canvas.id === "canvas") window.__framesDrawn++;
    return putImageData.apply(this, args);
  };

  // Every box the page shows, in order, caption and text.
  window.__boxes = [];
  document.addEventListener("DOMContentLoaded", () => {
    const caption = document.getElementById("box-caption");
    new MutationObserver(() => {
      window.__boxes.push([caption.textContent, document.getElementById("box-text").textContent]);
    }).observe(caption, { childList: true });
  });
}

// A fresh page at `url` in `viewport`, focused, with its console and
// errors kept for the failure messages.
async function openPage(url, viewport) {
  const page = await browser.newPage();
  page.log = [];
  page.errors = [];
  page.on("console", (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.setViewport(viewport);
  await page.emulateFocusedPage(true);
  await page.evaluateOnNewDocument(instrumentPage);
  await page.bringToFront();
  await page.goto(url, { waitUntil: "load", timeout: kStepTimeoutMs });
  return page;
}

// Runs `body(page)` on a fresh page and closes it; a failure carries what
// the page said.
async function withPage(url, viewport, body) {
  const page = await openPage(url, viewport);
  try {
    await body(page);
    assert.deepEqual(page.errors, [], "the page threw");
  } catch (error) {
    const said = [...page.errors.map((e) => `error: ${e}`), ...page.log].slice(-40).join("\n");
    error.message += said ? `\n--- the page said:\n${said}` : "";
    throw error;
  } finally {
    await page.close();
  }
}

const shown = (page, id) => page.$eval(`#${id}`, (element) => !element.hidden);

async function waitShown(page, id, what) {
  await waitFor(what, async () => (await shown(page, id)) || `#${id} is hidden`);
}

async function waitSetup(page) {
  await waitShown(page, "setup", "the setup dialog did not come up");
}

// The intro's picture is up (Start was pressed and the window shown).
async function waitStage(page) {
  await waitShown(page, "stage", "the intro's canvas did not come up after Start");
}

async function checkNoScrollNoZoom(page, where) {
  const layout = await page.evaluate(() => ({
    scrollHeight: document.scrollingElement.scrollHeight,
    scrollWidth: document.scrollingElement.scrollWidth,
    innerHeight: window.innerHeight,
    innerWidth: window.innerWidth,
    viewport: document.querySelector('meta[name="viewport"]')?.content ?? "",
  }));
  assert.ok(layout.scrollHeight <= layout.innerHeight, `${where}: the page scrolls down (${layout.scrollHeight} > ${layout.innerHeight})`);
  assert.ok(layout.scrollWidth <= layout.innerWidth, `${where}: the page scrolls sideways (${layout.scrollWidth} > ${layout.innerWidth})`);
  const settings = Object.fromEntries(
    layout.viewport.split(",").map((item) => item.split("=").map((s) => s.trim().toLowerCase())),
  );
  assert.equal(settings["user-scalable"], "no", `${where}: the viewport lets the user zoom (${layout.viewport})`);
  assert.equal(settings["maximum-scale"], "1", `${where}: the viewport's maximum scale is not 1 (${layout.viewport})`);
}

// --- the sound ------------------------------------------------------------------

const soundFrames = (page) => page.evaluate(() => window.__soundTap.frames);
const framesDrawn = (page) => page.evaluate(() => window.__framesDrawn);

async function waitSound(page, frames, what) {
  await waitFor(`the page's sound stopped short of ${frames} frames (${what})`, async () => {
    const now = await soundFrames(page);
    return now >= frames || `${now} frames recorded`;
  });
}

// Holds `key` until the intro has drawn a few frames and a quarter second
// of sound has passed, and gives the sound's length when it went down and
// when it was let go (as the desktop test gives the sound file's size).
async function pressTrackKey(page, key, rate) {
  const down = await soundFrames(page);
  const drawn = await framesDrawn(page);
  await page.keyboard.down(key);
  await waitFor(`key ${key} held: the intro did not go on drawing and playing`, async () => {
    const [frames, pictures] = [await soundFrames(page), await framesDrawn(page)];
    return (frames >= down + rate / 4 && pictures >= drawn + 3) || `${frames - down} frames of sound, ${pictures - drawn} pictures`;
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
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  const raw = path.join(work, "sound.raw");
  fs.writeFileSync(raw, Buffer.from(recording, "base64"));
  const bytes = [first.down, first.up, second.down, second.up, back.down].map((frames) => String(frames * 4));
  const { code, out } = await run("python3", [path.join(e2e, "check_sound.py"), "--rate", String(rate), raw, ...bytes]);
  console.log(out.replace(/^/gm, "# "));
  assert.equal(code, 0, `the track keys did not change the music as they must:\n${out}`);
}

// --- the boxes ------------------------------------------------------------------

// The boxes come one at a time with the captions and texts `expected`, in
// order; each is dismissed by Enter or its OK button in turn. Then no box
// is left and the intro runs.
async function dismissBoxes(page, expected) {
  for (let i = 0; i < expected.length; i++) {
    const [caption, text] = expected[i];
    await waitFor(`box ${i + 1} (${caption}: ${text}) did not come up`, async () => {
      const state = await page.evaluate(() => ({
        open: !document.getElementById("box-shade").hidden,
        count: window.__boxes.length,
      }));
      return (state.open && state.count > i) || `${state.count} boxes shown, one open: ${state.open}`;
    });
    const seen = await page.evaluate((index) => window.__boxes[index], i);
    assert.deepEqual(seen, [caption, text], `box ${i + 1} says the wrong thing`);
    if (i % 2 === 0) await page.keyboard.press("Enter");
    else await page.click("#box-ok");
  }
  await waitFor("the last box did not go", async () => !(await shown(page, "box-shade")) || "a box is still open");
  await waitScene(page, 0, "after-boxes");
  const boxes = await page.evaluate(() => window.__boxes);
  assert.equal(boxes.length, expected.length, `${boxes.length} boxes shown, not ${expected.length}: ${JSON.stringify(boxes)}`);
}

// --- the tests ----------------------------------------------------------------------

before(async () => {
  server = await serve();
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  variants.set("site", site);
  execFileSync("convert", [
    path.join(root, "assets/pictures/darkgold.bmp"), "-crop", "31x31+0+62", "+repage", "-depth", "8",
    "-type", "TrueColor", `ppm:${zeroGlyph}`,
  ]);
  execFileSync("convert", [
    path.join(root, "assets/pictures/qmirra.bmp"), "-depth", "8", "-type", "TrueColor", `ppm:${playerSprite}`,
  ]);
  browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: false, // the flags below make it headless, without muting the sound
    userDataDir: path.join(work, "profile"),
    protocolTimeout: 2 * kStepTimeoutMs,
    args: [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

test("the intro on a phone held sideways: dialog, scenes, track keys, steering by keys and touch, ESC", { timeout: 6 * kStepTimeoutMs }, async () => {
  await withPage(`${baseUrl}/site/`, kPhone, async (page) => {
    // The dialog, with the program's words.
    await waitSetup(page);
    const readmeSource = fs.readFileSync(path.join(root, "app/readme_text.cpp"), "utf8");
    const readmeLines = [...readmeSource.matchAll(/^\s*"(.*)",$/gm)].map((m) => m[1]);
    assert.equal(readmeLines.length, 82, "the read-me's lines were not found in app/readme_text.cpp");
    const dialog = await page.evaluate(() => ({
      title: document.title,
      caption: document.getElementById("setup-caption").textContent,
      readme: document.getElementById("readme").textContent,
      start: document.getElementById("start").textContent,
      cancel: document.getElementById("cancel").textContent,
    }));
    assert.equal(dialog.title, kSetupTitle, "the page's title in the dialog");
    assert.equal(dialog.caption, kSetupTitle, "the dialog's caption");
    const shownLines = dialog.readme.split("\n");
    assert.equal(shownLines.length, 82, "the read-me's line count");
    assert.equal(shownLines[0], "Дорогая Q-Mirra!");
    assert.equal(shownLines.at(-1), "Teal Gate crew, 2026");
    assert.deepEqual(shownLines, readmeLines, "the read-me differs from the program's");
    assert.equal(dialog.start, "Старт", "the Start button's label");
    assert.equal(dialog.cancel, "Отмена", "the Cancel button's label");
    await checkNoScrollNoZoom(page, "the dialog on a phone");

    // Esc does nothing; Enter starts, even with the read-me focused.
    await page.keyboard.press("Escape");
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.ok(await shown(page, "setup"), "Esc closed the dialog");
    assert.ok(!(await shown(page, "cancelled")), "Esc cancelled");
    assert.ok(!(await shown(page, "stage")), "Esc started the intro");
    await page.focus("#readme");
    await page.keyboard.press("Enter");
    await waitStage(page);
    assert.ok(!(await shown(page, "setup")), "the dialog stays after Start");

    // The title scene, and the intro's caption as the page's title.
    await waitScene(page, 0, "scene-0");
    await waitFor("the page's title did not become the intro's", async () => {
      const title = await page.title();
      return title === kIntroTitle || `it is "${title}"`;
    });
    assert.ok(await shown(page, "touch"), "no touch controls on a touch screen");
    await checkNoScrollNoZoom(page, "the intro on a phone");

    // The music, while no gift chimes in yet (that is from the landscape on).
    await checkTrackKeys(page, 3.5);

    // Steering in the landscape: the arrows, then a finger on the pad.
    await waitScene(page, 3, "scene-3");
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
    await waitFor("the pad's right arrow stays held after the finger left", async () =>
      !(await page.$eval("#pad-right", (e) => e.classList.contains("held"))) || "it is marked held");

    // ESC: the closing words; no more pictures, the sound closed.
    await page.keyboard.press("Escape");
    await waitShown(page, "ended", "the closing words did not show after ESC");
    assert.ok(!(await shown(page, "stage")), "the canvas stays after ESC");
    assert.ok(!(await shown(page, "touch")), "the touch controls stay after ESC");
    assert.ok(await shown(page, "again"), "no play-again button");
    const endedAt = await page.evaluate(() => ({ pictures: window.__framesDrawn, sound: window.__soundTap.frames }));
    let animationFrames = 0;
    await waitFor("the browser stopped giving animation frames, so the loop's end cannot be seen", async () => {
      animationFrames += await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(1))));
      return animationFrames >= 30 || `${animationFrames} animation frames`;
    }, { pollMs: 0 });
    assert.equal(await framesDrawn(page), endedAt.pictures, "pictures were still drawn after ESC");
    await waitFor("the sound was not closed after ESC", () =>
      page.evaluate((end) => {
        const tap = window.__soundTap;
        if (tap.context.state === "closed") return true;
        if (tap.lastLoudFrame > end + tap.rate / 4) return `sound still heard ${tap.lastLoudFrame - end} frames after the end`;
        return tap.frames >= end + tap.rate || `the context is ${tap.context.state}`;
      }, endedAt.sound));
  });
});

test("without the modules: seven File not found boxes, then the intro", { timeout: 3 * kStepTimeoutMs }, async () => {
  const url = variant("missing", (folder) => kTrackFiles.forEach((name) => fs.rmSync(path.join(folder, name))));
  await withPage(url, kDesktop, async (page) => {
    await waitSetup(page);
    await checkNoScrollNoZoom(page, "the dialog on a desktop");
    await page.click("#start");
    await dismissBoxes(page, kTrackFiles.map(() => ["Load error", "File not found"]));
    await checkNoScrollNoZoom(page, "the intro on a desktop");
  });
});

test("with broken modules: the desktop's Load error boxes in order, then the intro", { timeout: 3 * kStepTimeoutMs }, async () => {
  // One broken kind per track, with the text the desktop gives for it.
  const module = (n) => fs.readFileSync(path.join(site, kTrackFiles[n - 1]));
  const kinds = [
    [Buffer.alloc(0), "Unknown file format"], // empty
    [module(2).subarray(0, 700), "Error loading file"], // cut in its headers
    [randomBytes(5000, 1), "Unknown file format"], // random bytes
    [Buffer.from("These are not the notes you are looking for.\n"), "Unknown file format"], // text
    [module(5).subarray(0, 61), "Error loading file"], // cut after its song header
    [null, "File not found"], // missing
    [Buffer.from("<!doctype html><title>Not here</title><p>Nothing here.</p>\n"), "Unknown file format"], // a web page
  ];
  const url = variant("broken", (folder) =>
    kinds.forEach(([bytes], i) => {
      const file = path.join(folder, kTrackFiles[i]);
      if (bytes) fs.writeFileSync(file, bytes);
      else fs.rmSync(file);
    }));
  await withPage(url, kDesktop, async (page) => {
    await waitSetup(page);
    await page.keyboard.press("Enter");
    await dismissBoxes(page, kinds.map(([, text]) => ["Load error", text]));
  });
});
