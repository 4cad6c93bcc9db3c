#!/usr/bin/env node
// The page's tests in three browser engines: Chromium (Debian's chromium),
// Firefox (firefox-esr, over WebDriver BiDi) and WebKit (WebKitGTK's
// MiniBrowser through WebKitWebDriver, under Xvfb). The site (the folder
// tools/web/package.sh makes) is served on 127.0.0.1 by the harness the
// tools share (tools/web/browser), which puts its hooks into every page.
// Firefox and WebKit play into a PulseAudio null sink of the test's own.
//
// In every engine, step by step:
//   - the setup dialog: its caption, the whole read-me, Start and Cancel;
//     Esc does nothing there, Enter starts (from the read-me too);
//   - Start shows the title scene on the canvas and the intro's caption;
//   - the track keys 3, 1, 3 change the music heard at the page's audio
//     output as on the desktop;
//   - ESC ends it: the canvas goes, the closing words show, no more
//     pictures are drawn and the sound is closed; Play again brings the
//     dialog back; Cancel's closing words and Open again likewise;
//   - without the modules the seven "Load error" boxes come one by one
//     before the intro runs.
// In Chromium besides, on a phone held sideways: the touch controls; in
// the landscape the arrows take the Player to the right-hand limit and
// back, a finger on the touch pad right again and a game controller's
// stick (a stand-in for the Gamepad API) left; Alt+Enter and the touch
// button switch the browser's full screen; the page does not scroll, and
// while the intro plays no gesture zooms it; with broken modules the
// desktop's boxes in order. And axe-core (pinned in package.json) finds no
// accessibility violations on the dialog, a box, the touch panel and the
// closing page: a step of its own, each state judged and told apart.
// The pictures and the sound are judged by the desktop's end-to-end checks
// (tests/e2e/check_frame.py and check_sound.py): the test reads the
// canvas's pixels, and records what the page's sound node makes and what
// reaches its audio output (tools/web/browser/hooks.js).
//
// Usage: node tests/web/run.mjs <site-dir> [engine...]
// (engines: chromium firefox webkit, default all three; WEB_TESTS_ONLY=<regex>
// runs only each engine's tests whose names match) after `npm ci` at the
// project's root (package.json); needs /usr/bin/chromium, /usr/bin/firefox-esr,
// WebKitWebDriver, Xvfb, pulseaudio, python3 and ImageMagick's convert.
// Exits non-zero when a check fails, saying what did not come up; after a
// step fails, the rest of its scenario is skipped. About 3.5 minutes for
// the three engines, on a machine busy with other builds.
//
// Every wait is for a condition, polled up to a generous deadline: the
// machine may be busy, and a slow page that gets there still passes.
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import puppeteer from "puppeteer-core";
import {
  delay,
  kEngineNames,
  kEngines,
  launch,
  onExit,
  serve,
  startSoundServer,
  waitFor as waitUntil,
} from "../../tools/web/browser/index.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const e2e = path.join(root, "tests/e2e");
const [siteArg, ...engineArgs] = process.argv.slice(2);
const site = siteArg ? path.resolve(siteArg) : "";
const engines = engineArgs.length ? engineArgs : kEngines;
if (!site || !fs.existsSync(path.join(site, "index.html")) || engines.some((e) => !kEngines.includes(e))) {
  const engineList = kEngines.join("|");
  console.error(`usage: node tests/web/run.mjs <site-dir> [${engineList}...]  (the folder tools/web/package.sh made)`);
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
const kHooksSource = fs.readFileSync(path.join(root, "tools/web/browser/hooks.js"), "utf8");
const kOneFileBytes = 3 * 1024 * 1024; // the one-file page's most
const kAxeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "mini-intro-web-tests-"));
onExit(() => fs.rmSync(work, { recursive: true, force: true }));
const zeroGlyph = path.join(work, "zero.ppm");
const playerSprite = path.join(work, "player.ppm");
let server;
let sound = null;

// --- waiting -------------------------------------------------------------

const waitFor = (what, probe, { timeoutMs = kStepTimeoutMs, pollMs = kPollMs } = {}) =>
  waitUntil(what, probe, { timeoutMs, pollMs });

// --- steps ---------------------------------------------------------------

// Runs each step (a name and its body) as a subtest of `t`, one after
// another, on `page`; once one fails the rest are skipped (they would fail
// for the same reason). A failure carries what the page said.
const step = (name, body) => ({ name, body });
async function steps(t, page, list) {
  let failed = "";
  for (const { name, body } of list) {
    if (failed) {
      await t.test(name, { skip: `after "${failed}" failed` }, () => {});
      continue;
    }
    await t.test(name, async () => {
      try {
        await body();
      } catch (error) {
        failed = name;
        error.message += await pageSaid(page);
        throw error;
      }
    });
  }
}

// --- the site and its variants ---------------------------------------------

// A copy of the site named `name`, changed by `alter(folder)` when first
// asked for; its address.
const variants = new Map();
function variant(name, alter) {
  if (!variants.has(name)) {
    const folder = path.join(work, "sites", name);
    fs.cpSync(site, folder, { recursive: true });
    alter(folder);
    variants.set(name, server.mount(name, folder, { hooks: { gamepad: true } }));
  }
  return variants.get(name);
}

// The packed files of a site folder, as its page names them: name ->
// [its file in the folder, packed bytes, bytes].
function packedFiles(folder) {
  const page = fs.readFileSync(path.join(folder, "index.html"), "utf8");
  const attribute = / data-files="([^"]*)"/.exec(page);
  assert.ok(attribute, `${folder}/index.html has no data-files`);
  return JSON.parse(attribute[1].replaceAll("&quot;", '"').replaceAll("&amp;", "&"));
}

function setPackedFiles(folder, files) {
  const file = path.join(folder, "index.html");
  const json = JSON.stringify(files).replaceAll("&", "&amp;").replaceAll('"', "&quot;");
  fs.writeFileSync(file, fs.readFileSync(file, "utf8").replace(/ data-files="[^"]*"/, ` data-files="${json}"`));
}

// A file's name in the folder: its content's hash before its last
// extension, as the packer names it.
function hashedName(name, data) {
  const dot = name.lastIndexOf(".");
  const hash = crypto.createHash("sha256").update(data).digest("hex").slice(0, 10);
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
}

// A packed file's path in a site folder.
const packedPath = (folder, name) => path.join(folder, packedFiles(folder)[name][0]);

const readModule = (name) => zlib.gunzipSync(fs.readFileSync(packedPath(site, name)));

const removeModule = (folder, name) => fs.rmSync(packedPath(folder, name), { force: true });

// Puts `bytes` where the module `name` was, as the site carries it (packed
// by gzip, unless `asSent`: what a server sends in its place comes as it is).
function replaceModule(folder, name, bytes, { asSent = false } = {}) {
  fs.writeFileSync(packedPath(folder, name), asSent ? bytes : zlib.gzipSync(bytes));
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
    const context = canvas?.getContext("2d");
    if (!context || canvas.width === 0 || canvas.height === 0) return null;
    const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    return { width: canvas.width, height: canvas.height, rgb: window.__hooks.base64(rgb) };
  });
  if (!picture) return null;
  const file = path.join(work, `${page.engine}-${name}.ppm`);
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

// Runs `body(page)` on a fresh page of `engine` at `url` in `viewport` and
// closes it; a failure carries what the page said.
async function withPage(engine, url, viewport, body) {
  const page = await engine.newPage({ viewport });
  try {
    await page.goto(url, { timeoutMs: kStepTimeoutMs });
    await body(page);
    const { errors } = await page.problems();
    assert.deepEqual(errors, [], "the page threw");
  } catch (error) {
    if (!error.message.includes(kPageSaid)) error.message += await pageSaid(page);
    throw error;
  } finally {
    await page.close().catch(() => {});
  }
}

// The page's errors and last words, to follow a failure's message.
const kPageSaid = "\n--- the page said:\n";
async function pageSaid(page) {
  const { errors, said } = await page.problems().catch(() => ({ errors: [], said: [] }));
  const log = [...errors.map((e) => `error: ${e}`), ...said].slice(-40).join("\n");
  return log ? `${kPageSaid}${log}` : "";
}

// Whether element `id` is shown (not there yet, as while a page reloads: no).
const shown = (page, id) =>
  page.evaluate((name) => {
    const element = document.getElementById(name);
    return element !== null && !element.hidden;
  }, id);

async function waitShown(page, id, what) {
  await waitFor(what, async () => (await shown(page, id)) || `#${id} is hidden`);
}

const waitSetup = (page) => waitShown(page, "setup", "the setup dialog did not come up");

// The page fits its window; while the intro plays no gesture zooms it:
// its viewport forbids zooming, or the page takes no touch gestures then.
async function checkNoScrollNoZoom(page, where, { playing = false } = {}) {
  const layout = await page.evaluate(() => ({
    scrollHeight: document.scrollingElement.scrollHeight,
    scrollWidth: document.scrollingElement.scrollWidth,
    innerHeight: window.innerHeight,
    innerWidth: window.innerWidth,
    viewport: document.querySelector('meta[name="viewport"]')?.content ?? "",
    touchAction: ["html", "body", "#canvas"].map((s) => getComputedStyle(document.querySelector(s)).touchAction),
  }));
  const { scrollHeight, scrollWidth, innerHeight, innerWidth, viewport, touchAction } = layout;
  assert.ok(scrollHeight <= innerHeight, `${where}: it scrolls down (${scrollHeight} > ${innerHeight})`);
  assert.ok(scrollWidth <= innerWidth, `${where}: it scrolls sideways (${scrollWidth} > ${innerWidth})`);
  if (!playing) return;
  const settings = Object.fromEntries(
    viewport.split(",").map((item) => item.split("=").map((s) => s.trim().toLowerCase())),
  );
  const viewportForbids = settings["user-scalable"] === "no" && settings["maximum-scale"] === "1";
  const noGestures = touchAction.every((value) => value === "none");
  assert.ok(
    viewportForbids || noGestures,
    `${where}: a gesture may zoom the page (viewport "${viewport}"; touch-action of the page, its body and ` +
      `the canvas: ${touchAction.join(", ")})`,
  );
}

// --- the sound -----------------------------------------------------------------

// The music is judged as the page's sound node made it (hooks.js: `made`),
// call after call, so that the holes a busy machine leaves in what reaches
// the output do not shift it; where the page makes its sound otherwise,
// as it reaches the output.
const soundFrames = (page) => page.evaluate(() => window.__hooks.sound.music().frames);
const outputHeard = (page) => page.evaluate(() => window.__hooks.sound.output.lastLoudFrame);
const picturesDrawn = (page) => page.evaluate(() => window.__hooks.pictures.count);

async function waitSound(page, frames, what) {
  await waitFor(`the page's sound stopped short of ${frames} frames (${what})`, async () => {
    const { now, state } = await page.evaluate(() => ({
      now: window.__hooks.sound.music().frames,
      state: window.__hooks.sound.context?.state ?? "not made",
    }));
    return now >= frames || `${now} frames recorded, the audio output ${state}`;
  });
}

// Holds `key` until the intro has drawn a few pictures and a quarter second
// of sound has passed; the sound's length in frames when it went down and
// when it was let go (the desktop test takes the sound file's sizes).
async function pressTrackKey(page, key, rate) {
  const down = await soundFrames(page);
  const drawn = await picturesDrawn(page);
  await page.keyDown(key);
  await waitFor(`key ${key} held: the intro did not go on drawing and playing`, async () => {
    const frames = (await soundFrames(page)) - down;
    const pictures = (await picturesDrawn(page)) - drawn;
    return (frames >= rate / 4 && pictures >= 3) || `${frames} frames of sound, ${pictures} pictures`;
  });
  await page.keyUp(key);
  return { down, up: await soundFrames(page) };
}

// The desktop's check_track_keys: after `leadIn` seconds of the first
// track, key 3 starts the third track from its beginning, key 1 goes back
// to the first, key 3 starts the third again; check_sound.py compares.
async function checkTrackKeys(page, leadIn) {
  const rate = await page.evaluate(() => window.__hooks.sound.rate);
  assert.ok(rate > 0, "no sound reached the page's audio output");
  const heardBefore = await outputHeard(page);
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

  assert.ok((await outputHeard(page)) > heardBefore, "the music was made, but nothing was heard at the audio output");

  const recording = await page.evaluate(() => {
    const made = window.__hooks.sound.music();
    for (const record of Object.values(window.__hooks.sound)) if (record?.chunks) record.keep = false;
    const bytes = new Uint8Array(made.chunks.reduce((sum, chunk) => sum + chunk.byteLength, 0));
    let at = 0;
    for (const chunk of made.chunks) {
      bytes.set(new Uint8Array(chunk.buffer), at);
      at += chunk.byteLength;
    }
    made.chunks = [];
    return window.__hooks.base64(bytes);
  });
  const raw = path.join(work, `${page.engine}-sound.raw`);
  fs.writeFileSync(raw, Buffer.from(recording, "base64"));
  const kBytesPerFrame = 4;
  const frames = [first.down, first.up, second.down, second.up, back.down];
  const offsets = frames.map((frame) => String(frame * kBytesPerFrame));
  const args = [path.join(e2e, "check_sound.py"), "--rate", String(rate), raw, ...offsets];
  const { code, out } = await run("python3", args);
  if (code !== 0) assert.fail(`the track keys did not change the music as they must:\n${out}`);
  console.log(out.replace(/^/gm, `# ${kEngineNames[page.engine]}: `));
}

// --- keys, the controller, the boxes -----------------------------------------------

// Holds the game controller's stick at `x` across (-1 left, 1 right).
async function moveStick(page, x) {
  await page.evaluate((value) => {
    window.__hooks.gamepad.axes[0] = value;
    window.__hooks.gamepad.timestamp++;
  }, x);
}

async function pressAltEnter(page) {
  await page.keyDown("Alt");
  await page.press("Enter");
  await page.keyUp("Alt");
}

// The boxes come one at a time with the captions and texts `expected`, in
// order, each dismissed in turn by Enter or by its OK button; then none is
// left and the intro runs.
async function dismissBoxes(page, expected) {
  for (let i = 0; i < expected.length; i++) {
    await waitBox(page, i, expected[i]);
    if (i % 2 === 0) await page.press("Enter");
    else await page.click("#box-ok");
  }
  await waitFor("the last box did not go", async () => !(await shown(page, "box-shade")) || "a box is open");
  await waitScene(page, 0);
  const boxes = await page.evaluate(() => window.__hooks.boxes);
  assert.equal(boxes.length, expected.length, `${boxes.length} boxes shown: ${JSON.stringify(boxes)}`);
}

// Waits for box `index` (from 0) to be open, saying [caption, text].
async function waitBox(page, index, [caption, text]) {
  await waitFor(`box ${index + 1} (${caption}: ${text}) did not come up`, async () => {
    const { open, count } = await page.evaluate(() => ({
      open: !document.getElementById("box-shade").hidden,
      count: window.__hooks.boxes.length,
    }));
    return (open && count > index) || `${count} boxes shown, one open: ${open}`;
  });
  const seen = await page.evaluate((n) => window.__hooks.boxes[n], index);
  assert.deepEqual(seen, [caption, text], `box ${index + 1} says the wrong thing`);
}

// --- the scenes of a visit, as steps --------------------------------------------

const twoAnimationFrames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));

async function checkDialog(page, where) {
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
    focused: document.activeElement?.id ?? "",
    readmeScrolled: document.getElementById("readme").scrollTop,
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
  assert.equal(dialog.focused, "start", "what has the focus when the dialog opens");
  assert.equal(dialog.readmeScrolled, 0, "the read-me scrolled when the dialog opened");
  await checkNoScrollNoZoom(page, `the dialog ${where}`);
}

// Esc does nothing; Enter starts, even with the read-me focused.
async function escThenEnter(page) {
  await page.press("Escape");
  await page.evaluate(twoAnimationFrames);
  assert.ok(await shown(page, "setup"), "Esc closed the dialog");
  assert.ok(!(await shown(page, "cancelled")), "Esc cancelled");
  assert.ok(!(await shown(page, "stage")), "Esc started the intro");
  assert.equal(await page.title(), kSetupTitle, "the page's title after Esc in the dialog");
  await page.focus("#readme");
  await page.press("Enter");
  await waitShown(page, "stage", "the intro's canvas did not come up after Enter");
  assert.ok(!(await shown(page, "setup")), "the dialog stays after Start");
}

// The title scene, and the intro's caption as the page's title.
async function checkTitle(page) {
  await waitScene(page, 0);
  await waitFor("the page's title did not become the intro's", async () => {
    const title = await page.title();
    return title === kIntroTitle || `it is "${title}"`;
  });
}

// ESC (or the touch panel's «Выход», a phone's ESC): the closing words; no
// more pictures, the sound closed.
async function checkEsc(page, { byTouch = false } = {}) {
  if (byTouch) await page.puppeteer.tap("#end");
  else await page.press("Escape");
  await waitShown(page, "ended", "the closing words did not show after ESC");
  assert.ok(!(await shown(page, "stage")), "the canvas stays after ESC");
  assert.ok(!(await shown(page, "touch")), "the touch controls stay after ESC");
  assert.ok(await shown(page, "again"), "no play-again button");
  const end = await page.evaluate(() => ({
    pictures: window.__hooks.pictures.count,
    sound: window.__hooks.sound.output.frames,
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
    const heard = await page.evaluate(() => {
      const { context, output, rate } = window.__hooks.sound;
      return { state: context.state, frames: output.frames, lastLoud: output.lastLoudFrame, rate };
    });
    if (heard.state === "closed") closed = "its audio context is closed";
    else if (heard.lastLoud > end.sound + heard.rate / 4) return "sound is still heard";
    else if (heard.frames >= end.sound + heard.rate) closed = "a second of silence followed";
    return closed !== "" || `the audio context is ${heard.state}`;
  });
  console.log(`# ${kEngineNames[page.engine]}: after ESC the sound is closed: ${closed}`);
}

// Steering in the landscape: the arrows, then a finger on the pad and a
// game controller's stick (Chromium: puppeteer's touch screen).
async function steerByKeys(page) {
  await waitScene(page, 3);
  await waitPlayer(page, kPlayerStart, "at the landscape's start");
  await page.keyDown("ArrowRight");
  await waitPlayer(page, kPlayerRight, "the right arrow held");
  await page.keyUp("ArrowRight");
  await page.keyDown("ArrowLeft");
  await waitPlayer(page, kPlayerLeft, "the left arrow held");
  await page.keyUp("ArrowLeft");
}

async function steerByTouchAndController(page) {
  const pad = await (await page.puppeteer.$("#pad-right")).boundingBox();
  assert.ok(pad && pad.width > 0, "the pad's right arrow is not on the screen");
  const finger = await page.puppeteer.touchscreen.touchStart(pad.x + pad.width / 2, pad.y + pad.height / 2);
  await waitPlayer(page, kPlayerRight, "a finger on the pad's right arrow");
  await finger.end();
  const held = () => page.evaluate(() => document.getElementById("pad-right").classList.contains("held"));
  await waitFor("the pad's right arrow stays held after the finger left", async () => !(await held()));
  await moveStick(page, -1);
  await waitPlayer(page, kPlayerLeft, "the game controller's stick held left");
  await moveStick(page, 0);
}

// Full screen: Alt+Enter on and off, then the touch button on and
// Alt+Enter off; the intro goes on through it.
async function switchFullScreen(page) {
  for (const [how, on] of [["Alt+Enter", true], ["Alt+Enter", false], ["button", true], ["Alt+Enter", false]]) {
    if (how === "button") await page.puppeteer.tap("#full-screen");
    else await pressAltEnter(page);
    await waitFor(`${how} did not switch full screen ${on ? "on" : "off"}`, async () => {
      const full = await page.evaluate(() => document.fullscreenElement !== null);
      return full === on || `full screen is ${full ? "on" : "off"}`;
    });
  }
  await waitPlayer(page, kPlayerLeft, "after full screen and back");
}

// The page's caption says " [Pause]" from the focus and visibility events
// themselves, not a frame later; and goes back when the page is active.
async function checkPauseAtOnce(page) {
  const [away, back] = await page.evaluate(() => {
    const hasFocus = document.hasFocus;
    document.hasFocus = () => false;
    window.dispatchEvent(new Event("blur"));
    const away = document.title;
    document.hasFocus = hasFocus;
    window.dispatchEvent(new Event("focus"));
    return [away, document.title];
  });
  assert.equal(away, `${kIntroTitle} [Pause]`, "the page's title at the moment it lost focus");
  assert.equal(back, kIntroTitle, "the page's title at the moment it was focused again");
  await waitFor("the page's title did not stay the intro's", async () => {
    await page.evaluate(twoAnimationFrames);
    const title = await page.title();
    return title === kIntroTitle || `it is "${title}"`;
  });
}

// The keys the intro does not use stay the browser's: the page keeps none
// of them from it, while the intro's own go to the intro.
async function checkBrowserKeys(page) {
  await page.evaluate(() => (window.__hooks.keys.length = 0));
  for (const key of ["F2", "q", "ArrowDown"]) await page.press(key);
  const kept = await page.evaluate(() => window.__hooks.keys.map((event) => [event.key, event.defaultPrevented]));
  assert.deepEqual(kept, [["F2", false], ["q", false], ["ArrowDown", true]],
    "which keys the page kept from the browser ([key, kept])");
}

// Every keyup that reaches the window's own listeners from now on, where
// the program's come too ("Ctrl+ArrowDown" for ↓ let go under Ctrl).
const watchKeyUps = (page) =>
  page.evaluate(() => {
    window.__keyUps = [];
    window.addEventListener("keyup", (event) => window.__keyUps.push(`${event.ctrlKey ? "Ctrl+" : ""}${event.code}`));
  });

async function waitKeyUp(page, keyUp, what) {
  await waitFor(`${what}: the release did not reach the program`, async () => {
    const seen = await page.evaluate(() => window.__keyUps);
    return seen.includes(keyUp) || `the window saw ${JSON.stringify(seen)}`;
  });
}

// ↓ held, then Ctrl, then ↓ let go: the release reaches the program, so
// that ↓ does not stay down in the intro.
async function checkReleaseUnderCtrl(page) {
  await watchKeyUps(page);
  await page.keyDown("ArrowDown");
  await page.keyDown("Control");
  await page.keyUp("ArrowDown");
  await page.keyUp("Control");
  await waitKeyUp(page, "Ctrl+ArrowDown", "↓ let go under Ctrl");
}

// Nothing asked of another origin, and the page's policy never breached.
async function checkOwnOnly(page, where) {
  const { foreign, violations } = await page.evaluate(() => ({
    foreign: window.__hooks.foreign(),
    violations: window.__hooks.violations,
  }));
  assert.deepEqual(foreign, [], `${where}: asked another origin`);
  assert.deepEqual(violations, [], `${where}: breached its Content-Security-Policy`);
}

// --- axe-core ----------------------------------------------------------------------

// axe-core's findings on the page as it is now: every violation with its
// rule, impact and the first few elements it names.
async function axeViolations(page) {
  await page.addScript(kAxeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ["violations"] });
    return results.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      help: v.help,
      nodes: v.nodes.length,
      where: v.nodes.slice(0, 3).map((n) => n.target.join(" ")),
    }));
  });
}

async function checkAxe(page, what) {
  const violations = await axeViolations(page);
  const told = violations.map((v) => `  ${v.id} (${v.impact}, ${v.nodes} elements: ${v.where.join(", ")}): ${v.help}`);
  assert.equal(violations.length, 0, `axe-core: ${violations.length} violations on ${what}:\n${told.join("\n")}`);
}

// --- the tests -----------------------------------------------------------------

before(async () => {
  server = await serve();
  server.mount("site", site, { hooks: { gamepad: true } });
  const pictures = path.join(root, "assets/pictures");
  const ppm = ["-depth", "8", "-type", "TrueColor"];
  const zeroCell = ["-crop", "31x31+0+62", "+repage"];
  execFileSync("convert", [`${pictures}/darkgold.bmp`, ...zeroCell, ...ppm, `ppm:${zeroGlyph}`]);
  execFileSync("convert", [`${pictures}/qmirra.bmp`, ...ppm, `ppm:${playerSprite}`]);
  if (engines.some((e) => e !== "chromium")) sound = await startSoundServer();
});

after(async () => {
  await server?.close();
  await sound?.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

const missingUrl = () =>
  variant("missing", (folder) => {
    for (const name of kTrackFiles) removeModule(folder, name);
  });

// Each engine's tests in one browser; Chromium plays as it always has,
// the others into the sound server.
const kOnly = process.env.WEB_TESTS_ONLY ? new RegExp(process.env.WEB_TESTS_ONLY) : null;
function engineTest(engine, body) {
  if (!engines.includes(engine)) return;
  test(kEngineNames[engine], async (all) => {
    const only = (name, ...rest) =>
      kOnly.test(name) ? all.test(name, ...rest) : all.test(name, { skip: "WEB_TESTS_ONLY" }, () => {});
    const t = kOnly ? { test: only } : all;
    const browser = await launch(engine, {
      puppeteer,
      env: engine === "chromium" ? {} : sound.env,
      timeoutMs: 2 * kStepTimeoutMs,
    });
    try {
      await body(t, browser);
    } finally {
      await browser.close();
    }
  });
}

// What every engine does: the dialog, Esc and Enter, the title, the track
// keys, ESC and Play again; `extra` goes between the track keys and ESC.
function visitSteps(page, where, extra = [], { byTouch = false } = {}) {
  return [
    step("the dialog: its caption, the whole read-me, Start and Cancel", () => checkDialog(page, where)),
    step("in the dialog Esc does nothing and Enter starts, from the read-me too", () => escThenEnter(page)),
    step("the title scene on the canvas and the intro's caption as the page's title", () => checkTitle(page)),
    step("the track keys 3, 1, 3 change the music heard at the audio output", () => checkTrackKeys(page, 3.5)),
    step("↓ let go while Ctrl is held reaches the program", () => checkReleaseUnderCtrl(page)),
    step("the title says [Pause] at once when the page loses focus", () => checkPauseAtOnce(page)),
    step("nothing asked of another origin, no breach of the page's policy", () => checkOwnOnly(page, where)),
    ...extra,
    byTouch
      ? step("«Выход» on the touch panel: the closing words, no more pictures, the sound closed", () =>
          checkEsc(page, { byTouch }))
      : step("ESC: the closing words, no more pictures, the sound closed", () => checkEsc(page)),
    step("Play again brings the dialog back", async () => {
      await page.click("#again");
      await waitSetup(page);
    }),
  ];
}

function cancelTest(t, browser) {
  return t.test("Cancel: the closing words, no intro; Open again brings the dialog back", () =>
    withPage(browser, `${server.url}/site/`, kDesktop, async (page) => {
      await waitSetup(page);
      await page.click("#cancel");
      await waitShown(page, "cancelled", "the closing words did not show after Cancel");
      assert.ok(!(await shown(page, "setup")), "the dialog stays after Cancel");
      assert.ok(!(await shown(page, "stage")), "Cancel started the intro");
      assert.equal(await picturesDrawn(page), 0, "Cancel drew pictures");
      await page.click("#reopen");
      await waitSetup(page);
    }),
  );
}

function missingModulesTest(t, browser) {
  return t.test("without the modules: seven File not found boxes, then the intro; a key let go under a box", () =>
    withPage(browser, missingUrl(), kDesktop, async (page) => {
      await waitSetup(page);
      await checkNoScrollNoZoom(page, "the dialog on a desktop");
      await page.click("#start");
      await waitBox(page, 0, ["Load error", "File not found"]);
      await watchKeyUps(page);
      await page.keyDown("ArrowDown");
      await page.keyUp("ArrowDown");
      await waitKeyUp(page, "ArrowDown", "↓ let go while a box is open");
      await dismissBoxes(
        page,
        kTrackFiles.map(() => ["Load error", "File not found"]),
      );
      await checkNoScrollNoZoom(page, "the intro on a desktop", { playing: true });
    }),
  );
}

// The one-file page, copied alone into an empty folder and opened from
// disk: everything it needs is inside it.
function oneFileTest(t, browser) {
  return t.test("the one file, alone in a folder, opened from disk", async (t) => {
    const folder = fs.mkdtempSync(path.join(work, "one-"));
    fs.copyFileSync(path.join(site, "mini-intro.html"), path.join(folder, "mini-intro.html"));
    const url = `file://${folder}/mini-intro.html`;
    await withPage(browser, url, kDesktop, async (page) => {
      await page.addScript(kHooksSource);
      const size = fs.statSync(path.join(folder, "mini-intro.html")).size;
      assert.ok(size <= kOneFileBytes, `the one file is ${size} bytes, over ${kOneFileBytes}`);
      await steps(t, page, visitSteps(page, "from disk").slice(0, -1));
    });
  });
}

// A start-up box holds the intro as on the desktop: no picture and no
// sound until it is dismissed; then the intro, with track 1's music.
function heldByBoxTest(t, browser) {
  return t.test("one module missing: its box holds the intro, no picture and no sound until dismissed", () =>
    withPage(browser, variant("one-missing", (folder) => removeModule(folder, kTrackFiles[3])), kDesktop,
      async (page) => {
        await waitSetup(page);
        await page.click("#start");
        await waitBox(page, 0, ["Load error", "File not found"]);
        await delay(1500);
        const held = await page.evaluate(() => ({
          pictures: window.__hooks.pictures.count,
          loud: window.__hooks.sound.output.lastLoudFrame,
          made: window.__hooks.sound.made.lastLoudFrame,
        }));
        assert.deepEqual(held, { pictures: 0, loud: -1, made: -1 }, "under the box: pictures drawn, sound heard");
        await dismissBoxes(page, [["Load error", "File not found"]]); // then the title scene
        await waitFor("no music after the box was dismissed", async () =>
          (await page.evaluate(() => window.__hooks.sound.output.lastLoudFrame)) > 0 || "silence");
      }),
  );
}

// --- hosts as they are in the wild -------------------------------------------------

// Sound heard at the page's audio output.
async function waitHeard(page, what) {
  await waitFor(`no sound ${what}`, async () =>
    (await page.evaluate(() => window.__hooks.sound.output.lastLoudFrame)) > 0 || "silence");
}

// The packed files' names in the site: each carries its content's hash, so
// that a browser keeping an earlier build's files never takes them for
// this one's. The page's script and style likewise.
function checkNamesByContent() {
  const named = Object.values(packedFiles(site)).map(([file]) => file);
  const page = fs.readFileSync(path.join(site, "index.html"), "utf8");
  named.push(...[...page.matchAll(/(?:src|href)="(intro\.[0-9a-f]+\.(?:js|css))"/g)].map((m) => m[1]));
  assert.equal(named.length, Object.keys(packedFiles(site)).length + 2, "the page's script and style by name");
  for (const file of named) {
    const original = file.replace(/\.[0-9a-f]{10}(\.[^.]+(?:\.gz)?)$/, "$1").replace(/\.gz$/, "");
    const expected = hashedName(original, fs.readFileSync(path.join(site, file))) + (file.endsWith(".gz") ? ".gz" : "");
    assert.equal(file, expected, `${file} is not named by its content`);
  }
}

// The site as each kind of host serves it. In each: the dialog, Start,
// the title on the canvas and the sound.
const kHosts = [
  { name: "gift", host: "plain", what: "under a sub-path (/gift/), as a plain host serves it" },
  { name: "gz-encoded", host: "gz-encoded", what: "from a host that labels .gz files gzip-encoded" },
  { name: "compressing", host: "compressing", what: "from a host that compresses every answer on the fly" },
  {
    name: "cutting",
    host: "cutting",
    what: "on a line that cuts the first answer for each file after a third; Start after 12 s of reading",
    readMs: 12000,
  },
];

function hostTest(t, browser, { name, host, what, readMs = 0 }) {
  return t.test(`served ${what}: the dialog, Start, the title and the sound`, async () => {
    const url = server.mount(name, site, { hooks: { gamepad: true }, host });
    await withPage(browser, url, kDesktop, async (page) => {
      await waitSetup(page);
      const deadline = Date.now() + readMs;
      while (Date.now() < deadline) {
        assert.ok(await shown(page, "setup"), "the dialog went while she was reading");
        await delay(500);
      }
      await page.click("#start");
      await checkTitle(page);
      await waitHeard(page, `served ${what}`);
    });
    if (host !== "cutting") return;
    // Each file was cut, then asked for again from where it stopped.
    const asked = server.requests(name);
    for (const [file] of Object.values(packedFiles(site))) {
      const of = asked.filter((r) => r.path === file);
      assert.ok(of.some((r) => r.cut), `${file} was never cut: ${JSON.stringify(of)}`);
      assert.ok(of.some((r) => r.status === 206 && /^bytes=[1-9]\d*-$/.test(r.range)),
        `${file} was not asked for from where it stopped: ${JSON.stringify(of)}`);
    }
  });
}

// Start while nothing more can come: a box says what holds the intro up
// (the host's answer; no connection), with «Повторить»; once the host or
// the line is back, the intro plays.
function stalledTest(t, browser) {
  return t.test("nothing more comes after Start: a box says why, «Повторить» or the line's return plays", async () => {
    const url = server.mount("down", site, { hooks: { gamepad: true }, host: "failing" });
    await withPage(browser, url, kDesktop, async (page) => {
      await waitSetup(page);
      await page.click("#start");
      await waitShown(page, "line-shade", "no box after Start while the host was down");
      const told = await page.evaluate(() => [document.getElementById("line-text-ru").textContent,
        document.getElementById("line-text-en").textContent, document.activeElement?.id]);
      assert.match(told[0], /Сайт.*ответ 503.*Связь в порядке/, "the box's Russian text on a host that is down");
      assert.match(told[1], /answer 503.*connection is fine/, "the box's English text on a host that is down");
      assert.equal(told[2], "line-retry", "what has the focus in the box");
      server.mount("down", site, { hooks: { gamepad: true } });
      await page.click("#line-retry");
      await checkTitle(page);
      await waitHeard(page, "after «Повторить»");
    });
    if (browser.name !== "chromium") return;
    // The line goes while the files come slowly, and comes back (at an
    // address of its own: no service worker of an earlier visit serves it).
    const slowUrl = server.mount("line-goes", site, { hooks: { gamepad: true } });
    await withPage(browser, "about:blank", kDesktop, async (page) => {
      await page.puppeteer.emulateNetworkConditions({ download: 64 * 1024, upload: 64 * 1024, latency: 50 });
      try {
        await page.goto(slowUrl, { timeoutMs: kStepTimeoutMs });
        await waitSetup(page);
        await page.puppeteer.setOfflineMode(true);
        await page.click("#start");
        await waitShown(page, "line-shade", "no box after Start while offline");
        const ru = await page.evaluate(() => document.getElementById("line-text-ru").textContent);
        assert.match(ru, /Нет связи/, "the box's text while offline");
      } finally {
        await page.puppeteer.setOfflineMode(false);
        await page.puppeteer.emulateNetworkConditions(null);
      }
      await checkTitle(page); // by itself, once back online
      await waitHeard(page, "once back online");
    });
  });
}

// An earlier build's program in the browser's HTTP cache (its host kept
// it for a day), then the host gets the new build: the new page plays.
function updatedHostTest(t, browser) {
  return t.test("an earlier build's program kept by the browser beside the new page: the new one plays", async () => {
    checkNamesByContent();
    const old = path.join(work, "sites", "earlier-build");
    fs.cpSync(site, old, { recursive: true });
    const files = packedFiles(old);
    const program = zlib.gzipSync(randomBytes(4096, 9)); // another build's, as far as the page can tell
    fs.rmSync(path.join(old, files["mini-intro.wasm"][0]));
    const oldName = `${hashedName("mini-intro.wasm", program)}.gz`;
    fs.writeFileSync(path.join(old, oldName), program);
    files["mini-intro.wasm"] = [oldName, program.length, 4096];
    setPackedFiles(old, files);
    const kept = (file) => ({ "Cache-Control": file === "" || file.endsWith(".html") ? "no-cache" : "max-age=86400" });
    const url = server.mount("updated", old, { hooks: { gamepad: true }, headers: kept });
    await withPage(browser, url, kDesktop, async (page) => {
      await waitSetup(page);
      // Into the browser's cache, whole.
      await page.evaluate(async (file) => (await fetch(file)).arrayBuffer().then(() => true), oldName);
      server.mount("updated", site, { hooks: { gamepad: true }, headers: kept });
      await page.goto(url, { timeoutMs: kStepTimeoutMs });
      await waitSetup(page);
      await page.click("#start");
      await checkTitle(page);
      await waitHeard(page, "after the host was updated");
    });
  });
}

// The dialog on every common phone, upright and sideways: the banner
// inside the dialog, at whole device pixels, Start and Cancel wholly on the
// screen, the read-me showing a good part of itself.
const kPhoneSizes = [[568, 320, 2], [667, 375, 2], [740, 360, 3], [844, 390, 3], [915, 412, 2.625]];
function dialogFitsTest(t, browser) {
  return t.test("the dialog fits every common phone, upright and sideways", async () => {
    const misfits = [];
    for (const [long, short, ratio] of kPhoneSizes) {
      for (const sideways of [true, false]) {
        const viewport = {
          width: sideways ? long : short,
          height: sideways ? short : long,
          deviceScaleFactor: ratio,
          isMobile: true,
          hasTouch: true,
          isLandscape: sideways,
        };
        await withPage(browser, `${server.url}/site/`, viewport, async (page) => {
          await waitSetup(page);
          await page.evaluate(twoAnimationFrames);
          const seen = await page.evaluate(() => {
            const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
            const readme = document.getElementById("readme");
            return {
              setup: box("setup"),
              banner: box("banner"),
              start: box("start"),
              cancel: box("cancel"),
              lines: readme.clientHeight / parseFloat(getComputedStyle(readme).lineHeight),
              screen: { width: window.innerWidth, height: window.innerHeight },
            };
          });
          const where = `${viewport.width}x${viewport.height}`;
          const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5 &&
            a.bottom <= b.bottom + 0.5;
          const screen = { left: 0, top: 0, right: seen.screen.width, bottom: seen.screen.height };
          if (!inside(seen.banner, seen.setup)) misfits.push(`${where}: the banner sticks out of the dialog`);
          const pixels = seen.banner.width * ratio;
          if (Math.abs(pixels / 193 - Math.round(pixels / 193)) > 0.01) {
            misfits.push(`${where}: the banner is ${pixels} device pixels wide, no whole multiple of 193`);
          }
          for (const button of ["start", "cancel"]) {
            if (!inside(seen[button], screen)) misfits.push(`${where}: ${button} is not wholly on the screen`);
          }
          if (seen.lines < 8) misfits.push(`${where}: the read-me shows ${seen.lines.toFixed(1)} lines`);
        });
      }
    }
    assert.deepEqual(misfits, [], "where the dialog does not fit");
  });
}

// The program is asked for only after the dialog's largest paint, so
// that nothing of it competes with the dialog's own first bytes.
async function checkProgramAfterDialog(page) {
  const program = packedFiles(site)["mini-intro.wasm"][0];
  let order = {};
  await waitFor("the program was not asked for", async () => {
    order = await page.evaluate(
      (file) =>
        new Promise((resolve) => {
          new PerformanceObserver((list, observer) => {
            observer.disconnect();
            const paints = list.getEntries();
            const asked = performance.getEntriesByType("resource").find((e) => e.name.endsWith(file));
            resolve({ paint: paints.at(-1)?.startTime ?? null, asked: asked?.startTime ?? null });
          }).observe({ type: "largest-contentful-paint", buffered: true });
        }),
      program,
    );
    return order.asked !== null || "not yet";
  });
  assert.ok(order.paint !== null, "no largest contentful paint");
  assert.ok(order.asked > order.paint,
    `the program was asked for at ${order.asked} ms, before the dialog's largest paint at ${order.paint} ms`);
}

engineTest("chromium", async (t, browser) => {
  await t.test("the intro on a phone held sideways", (t) =>
    withPage(browser, `${server.url}/site/`, kPhone, (page) =>
      steps(t, page, [
        step("the program is asked for only after the dialog's largest paint", () => checkProgramAfterDialog(page)),
        ...visitSteps(page, "on a phone", [
          step("the touch controls show, and the page neither scrolls nor zooms", async () => {
            assert.ok(await shown(page, "touch"), "no touch controls on a touch screen");
            await checkNoScrollNoZoom(page, "the intro on a phone", { playing: true });
          }),
          step("in the landscape the arrows steer the Player to each limit", () => steerByKeys(page)),
          step("a finger on the touch pad and a game controller's stick steer", () => steerByTouchAndController(page)),
          step("Alt+Enter and the touch button switch full screen", () => switchFullScreen(page)),
          step("the keys the intro does not use stay the browser's", () => checkBrowserKeys(page)),
        ], { byTouch: true }),
      ]),
    ),
  );

  await cancelTest(t, browser);
  await missingModulesTest(t, browser);
  await heldByBoxTest(t, browser);
  await oneFileTest(t, browser);
  for (const host of kHosts) await hostTest(t, browser, host);
  await updatedHostTest(t, browser);
  await stalledTest(t, browser);
  await dialogFitsTest(t, browser);

  await t.test("Start before everything is in: a bar where the picture will be, then the intro", async () => {
    const url = variant("slow", () => {});
    await withPage(browser, "about:blank", kPhone, async (page) => {
      // Slower than the slowest phone on mobile data: the bar is seen.
      await page.puppeteer.emulateNetworkConditions({ download: 64 * 1024, upload: 64 * 1024, latency: 50 });
      try {
        await page.goto(url, { timeoutMs: kStepTimeoutMs });
        await waitSetup(page);
        await page.click("#start");
        await waitShown(page, "progress", "no progress bar after an early Start");
        const shares = [];
        await waitFor("the progress bar did not move", async () => {
          shares.push(Number(await page.evaluate(() => document.getElementById("progress-bar").getAttribute("aria-valuenow"))));
          return shares.at(-1) > shares[0] || `at ${shares.at(-1)} %`;
        });
        await page.puppeteer.emulateNetworkConditions(null);
        await waitScene(page, 0);
        assert.ok(!(await shown(page, "progress")), "the progress bar stays over the intro");
      } finally {
        await page.puppeteer.emulateNetworkConditions(null);
      }
    });
  });

  await t.test("offline after one visit: the dialog, Start, the picture and the sound", async () => {
    const url = variant("offline", () => {});
    await withPage(browser, url, kDesktop, async (page) => {
      await waitSetup(page);
      await waitFor("the page's service worker did not take it over", async () =>
        (await page.evaluate(() => navigator.serviceWorker.controller !== null)) || "no controller");
      await page.puppeteer.setOfflineMode(true);
      try {
        await page.goto(url, { timeoutMs: kStepTimeoutMs });
        await page.addScript(kHooksSource);
        await waitSetup(page);
        await page.click("#start");
        await waitScene(page, 0);
        await waitFor("no sound offline", async () =>
          (await page.evaluate(() => window.__hooks.sound.output.lastLoudFrame)) > 0 || "silence");
      } finally {
        await page.puppeteer.setOfflineMode(false);
      }
    });
  });

  await t.test("installable, with a link preview", async () => {
    await withPage(browser, `${server.url}/site/`, kPhone, async (page) => {
      await waitSetup(page);
      const cdp = await page.puppeteer.createCDPSession();
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, [], "Chromium's installability errors");
      const tags = await page.evaluate(() =>
        Object.fromEntries([...document.querySelectorAll("meta[property], meta[name]")].map((m) =>
          [m.getAttribute("property") || m.getAttribute("name"), m.content])));
      for (const tag of ["og:title", "og:description", "og:image", "og:type"]) assert.ok(tags[tag], `no ${tag}`);
      assert.equal(tags["twitter:card"], "summary_large_image", "the link's card");
      assert.match(tags["og:description"], /[а-я]/, "the preview's description is not Russian");
      const preview = fs.readFileSync(path.join(site, tags["og:image"]));
      assert.deepEqual([preview.readUInt32BE(16), preview.readUInt32BE(20)], [1200, 630], "the preview's size");
    });
  });

  await t.test("with broken modules: the desktop's boxes in order, then the intro", async () => {
    // One broken kind per track, with the text the desktop gives for it.
    const module = (n) => readModule(kTrackFiles[n - 1]);
    const webPage = "<!doctype html><title>Not here</title><p>Nothing here.</p>\n";
    const kinds = [
      [Buffer.alloc(0), "Unknown file format"], // empty
      [module(2).subarray(0, 700), "Error loading file"], // cut in its headers
      [randomBytes(5000, 1), "Unknown file format"],
      [Buffer.from("These are not the notes you are looking for.\n"), "Unknown file format"],
      [module(5).subarray(0, 61), "Error loading file"], // cut after its song header
      [null, "File not found"],
      [Buffer.from(webPage), "Unknown file format", { asSent: true }], // what a server may send in its place
    ];
    const url = variant("broken", (folder) =>
      kinds.forEach(([bytes, , how], i) => {
        if (!bytes) removeModule(folder, kTrackFiles[i]);
        else replaceModule(folder, kTrackFiles[i], bytes, how);
      }),
    );
    await withPage(browser, url, kDesktop, async (page) => {
      await waitSetup(page);
      await page.press("Enter");
      await dismissBoxes(
        page,
        kinds.map(([, text]) => ["Load error", text]),
      );
    });
  });

  // Each state of the page judged on its own, so that every one's findings
  // are told, whatever the others'.
  const kAxeTest = "accessibility (axe-core): no violations on the dialog, a box, the touch panel, the closing page";
  await t.test(kAxeTest, async (t) => {
    await withPage(browser, `${server.url}/site/`, kPhone, async (page) => {
      await t.test("axe: the dialog on a phone", async () => {
        await waitSetup(page);
        await checkAxe(page, "the dialog");
      });
      await t.test("axe: the touch panel on a phone, the intro running", async () => {
        await page.click("#start");
        await waitShown(page, "touch", "the touch controls did not come up after Start");
        await waitScene(page, 0);
        await checkAxe(page, "the intro with its touch panel");
      });
      await t.test("axe: the closing page after ESC", async () => {
        await page.press("Escape");
        await waitShown(page, "ended", "the closing words did not show after ESC");
        await checkAxe(page, "the closing page");
      });
    });
    await withPage(browser, missingUrl(), kPhone, async (page) => {
      await t.test("axe: a Load error box", async () => {
        await waitSetup(page);
        await page.click("#start");
        await waitBox(page, 0, ["Load error", "File not found"]);
        await checkAxe(page, "a Load error box");
      });
    });
  });
});

// Firefox and WebKit: the intro on a desktop and the page's other ways.
for (const engine of ["firefox", "webkit"]) {
  engineTest(engine, async (t, browser) => {
    await t.test("the intro on a desktop", (t) =>
      withPage(browser, `${server.url}/site/`, kDesktop, (page) => steps(t, page, visitSteps(page, "on a desktop"))),
    );
    await cancelTest(t, browser);
    await missingModulesTest(t, browser);
    await heldByBoxTest(t, browser);
    await oneFileTest(t, browser);
    for (const host of kHosts) await hostTest(t, browser, host);
    await updatedHostTest(t, browser);
    await stalledTest(t, browser);
  });
}
