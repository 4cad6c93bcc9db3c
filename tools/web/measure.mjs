// The page measured where it runs: served on 127.0.0.1 to headless Chromium
// (the harness in tools/web/browser; puppeteer-core from tools/web's own
// packages), with the native build beside it. tools/web/measure.sh prepares
// the builds and calls this.
//   node measure.mjs page <site dir> <scene_timing.js dir> <native scene_timing>
// prints
//   - Start: from the Start click to the first frame that puts the title's
//     pixels on the canvas, over several fresh pages;
//   - Frame rate: the intro's frames a second in the real page over ten
//     seconds of the title scene, and the longest gap between two;
//   - Frames: each scene's frame cost (tools/web/scene_timing) natively, in
//     Chromium and under Node, with the browser/native ratios.
//   node measure.mjs timing <scene_timing.js dir>
//   node measure.mjs start <site dir>
// print the JSON of scene_timing run in Chromium alone, or the start's
// times (for comparing builds, tools/web/measure_flags.sh).
import { execFile } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { promisify } from "node:util";

import puppeteer from "puppeteer-core";

import { launch, serve } from "./browser/index.mjs";

const [mode, ...paths] = process.argv.slice(2);
let siteDir = null, timingDir = null, nativeTiming;
if (mode === "page" && paths.length === 3) {
  [siteDir, timingDir, nativeTiming] = paths.map((p) => resolve(p));
} else if (mode === "timing" && paths.length === 1) {
  [timingDir] = paths.map((p) => resolve(p));
} else if (mode === "start" && paths.length === 1) {
  [siteDir] = paths.map((p) => resolve(p));
} else {
  console.error("usage: node measure.mjs page <site> <scene_timing.js dir> <native scene_timing>\n" +
    "       node measure.mjs timing <scene_timing.js dir>\n" +
    "       node measure.mjs start <site>");
  process.exit(2);
}
const run = promisify(execFile);

const kStartRuns = Number(process.env.START_RUNS || 7);
const kRateSeconds = 10; // of the title scene, which lasts 12 to 13 s from the window's start
const kSettleSeconds = 1.5; // the first frames, while the browser still compiles the program's hot code
const kIdleSeconds = 5;
const kMissedMs = 25; // a gap this long lost at least one refresh at 60 Hz
const kTimingArgs = [String(process.env.TIMING_FRAMES || 256), String(process.env.TIMING_ROUNDS || 9)];
const kTimingPasses = Number(process.env.TIMING_PASSES || 2);
const kDeadlineMs = 60000; // generous: the machine may be busy

// --- the server: the site at /, the timing program and its page at /timing/

const kTimingPage = `<!doctype html><meta charset="utf-8"><title>scene timing</title>
<script>
const query = new URLSearchParams(location.search);
window.timing = { lines: [], errors: [], status: null };
var Module = {
  arguments: query.getAll("arg"),
  print: (text) => timing.lines.push(text),
  printErr: (text) => timing.errors.push(text),
  onExit: (status) => { timing.status = status; },
};
</script>
<script src="scene_timing.js"></script>`;

const server = await serve();
// The intro's page is served as any static host would, with the hooks that
// time its pictures; the timing page is cross-origin isolated, which gives
// performance.now() its finer resolution.
const base = server.mount("", siteDir, { headers: { "Cache-Control": "no-cache" }, hooks: true });
server.mount("timing", timingDir, {
  headers: { "Cache-Control": "no-cache", "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp" },
  pages: { "": kTimingPage },
});

// --- the browser ----------------------------------------------------------

const chromium = await launch("chromium", { puppeteer });
const browser = chromium.puppeteer;

// Added to the intro's page once it has loaded, before Start: the time of
// the Start click (a capturing listener, ahead of the page's own) and of the
// steps after it. The harness's hooks time the pictures the program puts
// on the canvas: the first one not all black is the title's
// first frame; from there on, for `recordMs`, each picture's time and
// animation frame are kept, and so is each animation frame's time.
function instrument(recordMs) {
  const m = { click: null };
  window.measure = m;
  window.__hooks.pictures.recordMs = recordMs;
  window.__hooks.countAnimationFrames();
  document.addEventListener("click", (event) => {
    if (m.click !== null || !event.target || event.target.id !== "start") return;
    m.click = performance.now();
    // The steps between: the program called (the modules are in), the
    // window made, the canvas shown.
    const Module = window.Module;
    const start = Module._intro_web_start, show = Module.introShow;
    Module._intro_web_start = () => {
      m.startCalled = performance.now();
      start();
      m.startReturned = performance.now();
    };
    Module.introShow = () => {
      m.shown = performance.now();
      show();
    };
  }, true);
}

// A fresh page (its own browser context: no cache, no storage), loaded
// until the dialog shows, then Start clicked and the title's first frame
// awaited.
async function startIntro() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  await page.goto(base, { waitUntil: "load", timeout: kDeadlineMs });
  await page.evaluate(instrument, (kSettleSeconds + kRateSeconds) * 1000);
  await page.waitForFunction(() => {
    const setup = document.getElementById("setup"), start = document.getElementById("start");
    return !setup.hidden && start.textContent.length > 0;
  }, { timeout: kDeadlineMs }).catch(() => {
    throw new Error(`the setup dialog did not come up within ${kDeadlineMs / 1000} s ${problems.join("; ")}`);
  });
  await page.click("#start");
  await page.waitForFunction(() => window.__hooks.pictures.firstLit !== null, { timeout: kDeadlineMs }).catch(() => {
    throw new Error(`no frame of the title reached the canvas within ${kDeadlineMs / 1000} s ${problems.join("; ")}`);
  });
  return { context, page };
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (value) => `${value.toFixed(0)} ms`;

// The start over fresh pages: each run's times from the click.
async function startTimes() {
  const starts = [];
  for (let i = 0; i < kStartRuns; ++i) {
    const { context, page } = await startIntro();
    starts.push(await page.evaluate(() => {
      const m = { ...window.measure, firstTitle: window.__hooks.pictures.firstLit,
        firstPut: window.__hooks.pictures.first };
      const modules = performance.getEntriesByType("resource").filter((e) => /qzmus\d\.(?:[0-9a-f]+\.)?xm(\.gz)?$/.test(e.name));
      return { toTitle: m.firstTitle - m.click, toFirstPut: m.firstPut - m.click,
        fetching: Math.min(...modules.map((e) => e.startTime)) - m.click,
        startCalled: m.startCalled - m.click, startReturned: m.startReturned - m.click, shown: m.shown - m.click };
    }));
    await context.close();
  }
  return starts;
}

async function measureStart() {
  const starts = await startTimes();
  console.log(`\nStart (Start click to the title's first frame on the canvas, ${kStartRuns} fresh pages)`);
  console.log(`  median ${ms(median(starts.map((s) => s.toTitle)))}  ` +
    `(min ${ms(Math.min(...starts.map((s) => s.toTitle)))}, max ${ms(Math.max(...starts.map((s) => s.toTitle)))}); ` +
    `budget 1000 ms: ${median(starts.map((s) => s.toTitle)) <= 1000 ? "within" : "OVER"}`);
  const step = (key) => ms(median(starts.map((s) => s[key])));
  console.log(`  the steps (medians from the click): the modules asked for ${step("fetching")}, ` +
    `all seven in and the program called ` +
    `${step("startCalled")}, the intro window made ${step("startReturned")}, the canvas shown ${step("shown")}, ` +
    `the first picture on it ${step("toFirstPut")}, the first with the title's pixels ${step("toTitle")}`);
  // The modules are asked for once the page's audio output is made; in a
  // browser's first page that also starts its audio service.
  console.log(`  each run, in brackets when the modules were asked for: ` +
    `${starts.map((s) => `${s.toTitle.toFixed(0)} (${s.fetching.toFixed(0)})`).join(", ")} ms`);
}

async function measureFrameRate() {
  // What the browser manages on this machine now, drawing nothing: a
  // blank page's animation frames.
  const blank = await browser.newPage();
  await blank.goto(`${base}blank`, { timeout: kDeadlineMs }).catch(() => {}); // a 404 page is blank enough
  const idle = await blank.evaluate((seconds) => new Promise((done) => {
    const times = [];
    const tick = (time) => {
      times.push(time);
      if (time - times[0] < seconds * 1000) requestAnimationFrame(tick);
      else done(times);
    };
    requestAnimationFrame(tick);
  }), kIdleSeconds);
  await blank.close();
  const idleGaps = idle.slice(1).map((t, i) => t - idle[i]);

  const { context, page } = await startIntro();
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const busy = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const before = await busy();
  await page.waitForFunction((ms) => performance.now() - window.__hooks.pictures.firstLit > ms,
    { timeout: kDeadlineMs, polling: 250 }, (kSettleSeconds + kRateSeconds) * 1000 + 100);
  const after = await busy();
  const { times: puts, frames, firstLit: firstTitle } = await page.evaluate(() => window.__hooks.pictures);
  await context.close();
  const share = (key) => `${((100 * (after[key] - before[key])) / (kSettleSeconds + kRateSeconds)).toFixed(0)} %`;

  // The pictures and animation frames of one stretch after the first.
  const stretch = (from, seconds) => {
    const begin = firstTitle + from * 1000, end = begin + seconds * 1000;
    const p = puts.filter(([t]) => t >= begin && t < end);
    const f = frames.filter((t) => t >= begin && t < end);
    const gaps = p.slice(1).map(([t], i) => t - p[i][0]);
    return { updated: new Set(p.map(([, frame]) => frame)).size / seconds, pictures: p.length,
      browserFrames: f.length / seconds, longest: Math.max(...gaps), missed: gaps.filter((g) => g > kMissedMs).length };
  };
  const steady = stretch(kSettleSeconds, kRateSeconds);
  const first = stretch(0, kSettleSeconds);
  console.log(`\nFrame rate (the real page, Start pressed: ${kRateSeconds} s of the title scene from ` +
    `${kSettleSeconds} s after its first frame)`);
  console.log(`  ${steady.updated.toFixed(1)} animation frames a second updated the canvas ` +
    `(60 wanted: ${steady.updated >= 59 ? "held" : "NOT held"}); the browser's own: ${steady.browserFrames.toFixed(1)} ` +
    `a second; ${steady.pictures} pictures drawn`);
  console.log(`  longest gap between two pictures ${steady.longest.toFixed(1)} ms; ${steady.missed} gaps over ` +
    `${kMissedMs} ms (a refresh missed)`);
  console.log(`  the first ${kSettleSeconds} s: ${first.updated.toFixed(1)} a second, longest gap ` +
    `${first.longest.toFixed(1)} ms, ${first.missed} gaps over ${kMissedMs} ms`);
  console.log(`  the page's main thread was busy ${share("TaskDuration")} of those ` +
    `${kSettleSeconds + kRateSeconds} s ` +
    `(running script ${share("ScriptDuration")})`);
  console.log(`  a blank page in the same browser just before: ${(idle.length / kIdleSeconds).toFixed(1)} animation ` +
    `frames a second, longest gap ${Math.max(...idleGaps).toFixed(1)} ms, ` +
    `${idleGaps.filter((g) => g > kMissedMs).length} gaps over ${kMissedMs} ms (what this machine allows now)`);
}

// scene_timing on its page in Chromium; its JSON.
async function timingInChromium() {
  const page = await browser.newPage();
  const query = kTimingArgs.map((a) => `arg=${a}`).join("&");
  await page.goto(`${base}timing/?${query}`, { waitUntil: "load", timeout: kDeadlineMs });
  await page.waitForFunction(() => window.timing.status !== null, { timeout: 5 * kDeadlineMs, polling: 200 })
    .catch(() => { throw new Error("the timing program did not finish in Chromium"); });
  const inPage = await page.evaluate(() => window.timing);
  await page.close();
  if (inPage.status !== 0) throw new Error(`the timing program failed in Chromium: ${inPage.errors.join("; ")}`);
  return JSON.parse(inPage.lines.join("\n"));
}

// Each build's figures over the passes: per scene and format, the best
// round of all and the lowest median; the setup times and boxes of the
// first pass.
function combine(passes) {
  const [first] = passes;
  return { ...first, results: first.results.map((r, i) => ({ ...r,
    us: Math.min(...passes.map((p) => p.results[i].us)),
    min_us: Math.min(...passes.map((p) => p.results[i].min_us)) })) };
}

async function measureFrames() {
  // The three runs take turns, so a busy stretch of the machine falls on
  // all of them alike; the best rounds are what each build's code costs
  // when nothing interrupts it.
  const runs = { native: [], chromium: [], node: [] };
  for (let pass = 0; pass < kTimingPasses; ++pass) {
    runs.native.push(JSON.parse((await run(nativeTiming, kTimingArgs, { cwd: dirname(nativeTiming) })).stdout));
    runs.chromium.push(await timingInChromium());
    runs.node.push(JSON.parse((await run(process.execPath, ["--no-experimental-fetch",
      join(timingDir, "scene_timing.js"), ...kTimingArgs], { cwd: timingDir })).stdout));
  }
  const native = combine(runs.native), chromium = combine(runs.chromium), node = combine(runs.node);

  console.log(`\nFrames (one frame of each scene drawn, the presentation left out; µs a frame: the best of ` +
    `${kTimingPasses} x ${native.rounds} rounds of ${native.frames_per_round} frames, in brackets the lowest ` +
    `median; ratios of the best rounds, in brackets of the medians)`);
  const pad = (text, width) => String(text).padStart(width);
  console.log(`  ${"scene".padEnd(14)} ${"format".padEnd(8)} ${pad("native", 16)} ${pad("Chromium", 16)} ` +
    `${pad("ratio", 12)} ${pad("Node", 16)} ${pad("ratio", 12)}`);
  const cell = (r) => `${r.min_us.toFixed(1)} (${r.us.toFixed(1)})`;
  const ratio = (r, n) => `${(r.min_us / n.min_us).toFixed(2)} (${(r.us / n.us).toFixed(2)})`;
  let spiralBest = 0, spiralMedian = 0;
  native.results.forEach((n, i) => {
    const c = chromium.results[i], o = node.results[i];
    if (n.scene === 2) {
      spiralBest = Math.max(spiralBest, c.min_us / n.min_us);
      spiralMedian = Math.max(spiralMedian, c.us / n.us);
    }
    console.log(`  ${`${n.scene} ${n.name}`.padEnd(14)} ${n.format.padEnd(8)} ${pad(cell(n), 16)} ${pad(cell(c), 16)} ` +
      `${pad(ratio(c, n), 12)} ${pad(cell(o), 16)} ${pad(ratio(o, n), 12)}`);
  });
  console.log(`  the heaviest frame (scene 2, the spiral) in Chromium: at most ${spiralBest.toFixed(2)}x native ` +
    `(medians: ${spiralMedian.toFixed(2)}x); budget 2x: ${spiralBest <= 2 ? "within" : "OVER"}`);
  // The window made and its first frame drawn: the first time includes
  // what happens once (in a browser, compiling the code it reaches).
  const setups = (r) => `${r.setup_ms[0].toFixed(0)} ms first, ${median(r.setup_ms.slice(1)).toFixed(0)} ms later`;
  console.log(`  the intro window made offscreen (the part of the start that is the program's own): ` +
    `native ${setups(native)}; Chromium ${setups(chromium)}; Node ${setups(node)}`);
  const boxes = [native.boxes, chromium.boxes, node.boxes];
  if (boxes.some((b) => b !== 0)) console.log(`  note: boxes shown on the way (native, Chromium, Node): ${boxes.join(", ")}`);
}

try {
  if (mode === "page") {
    await measureStart();
    await measureFrameRate();
    await measureFrames();
  } else if (mode === "timing") {
    console.log(JSON.stringify(await timingInChromium()));
  } else {
    console.log(JSON.stringify(await startTimes()));
  }
} finally {
  await chromium.close();
  await server.close();
}
