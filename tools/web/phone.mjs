// The page's first seconds as a phone on mobile data sees them: served by
// a static server that compresses nothing (tools/web/browser), opened in
// headless Chromium with the mobile profile of the web's standard audit
// (puppeteer's "Slow 4G" network, the CPU slowed 4 times, a 390 x 844
// touch screen, no cache; each run in a browser context of its own, so no
// service worker of a run before serves it). A measuring script, not a test:
//   node tools/web/phone.mjs <site dir> [runs]   (after `npm ci` at the project's root)
// prints, for each fresh page and as medians, beside each goal:
//   - dialog: the largest contentful paint, from the page being asked for;
//   - first frame: Start pressed after 12 s on the dialog, to the first
//     picture with the title's pixels on the canvas;
//   - bytes: everything that crossed the wire in the first 30 s, the page's
//     service worker's fetches included, as the server sent it (the bodies);
//   - spiral: the intro's frames a second in the middle of the spiral, the
//     heaviest scene (the network back to full speed, the CPU still slowed);
//   and, to explain the first frame, when everything was in (the page's
//   mark "intro-ready") and how long the intro window took to make.
import { resolve } from "node:path";

import puppeteer, { PredefinedNetworkConditions } from "puppeteer-core";

import { delay, launch, serve, waitFor as waitUntil } from "./browser/index.mjs";

const waitFor = (what, probe, timeoutMs = kWaitMs) => waitUntil(what, probe, { timeoutMs, pollMs: 50 });

const [siteArg, runsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error("usage: node tools/web/phone.mjs <site dir> [runs]");
  process.exit(2);
}
const kRuns = Number(runsArg || 3);
const kReadMs = 12000; // on the dialog before Start
const kBytesMs = 30000; // after the page was asked for
const kSpiralFrom = 23, kSpiralTo = 29; // seconds after the first picture: the spiral (21 to 31)
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kGoals = { lcpMs: 2500, firstFrameMs: 1000, bytes: 1.8e6, spiralFps: 55 };
const kWaitMs = 120000; // for the page to get somewhere, the CPU slowed

async function measureOnce(browser, url, sent) {
  // A context of its own each time, so that nothing of a run before (its
  // cache, its service worker) serves this one.
  const context = await browser.puppeteer.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setViewport(kPhone);
    await page.setCacheEnabled(false);
    await page.emulateNetworkConditions(PredefinedNetworkConditions["Slow 4G"]);
    await page.emulateCPUThrottling(4);
    await page.evaluateOnNewDocument(() => {
      window.__lcp = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.__lcp = entry.startTime;
      }).observe({ type: "largest-contentful-paint", buffered: true });
    });
    const asked = Date.now();
    page.goto(url, { waitUntil: "domcontentloaded", timeout: 120000 }).catch(() => {});
    await waitFor("the dialog did not come up", () =>
      page.evaluate(() => !!document.getElementById("setup") && !document.getElementById("setup").hidden).catch(() => false));
    await delay(Math.max(0, kReadMs - (Date.now() - asked)));
    const lcpMs = await page.evaluate(() => window.__lcp);
    const clicked = await page.evaluate(() => {
      document.getElementById("start").click();
      return performance.now();
    });
    const firstLit = await waitFor("no picture after Start", () =>
      page.evaluate(() => window.__hooks?.pictures.firstLit));
    await delay(Math.max(0, kBytesMs - (Date.now() - asked)));
    const total = sent(asked, asked + kBytesMs);
    await page.emulateNetworkConditions(null);
    // The spiral: frames drawn between two moments after the first picture.
    const frameAt = (s) => waitFor("the spiral did not come", () =>
      page.evaluate((t) => performance.now() - window.__hooks.pictures.firstLit >= t * 1000 &&
        [performance.now(), window.__hooks.pictures.count], s), 60000);
    const [t0, n0] = await frameAt(kSpiralFrom);
    const [t1, n1] = await frameAt(kSpiralTo);
    const marks = await page.evaluate(() =>
      Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])));
    return {
      lcpMs,
      firstFrameMs: firstLit - clicked,
      bytes: total,
      spiralFps: (1000 * (n1 - n0)) / (t1 - t0),
      readyMs: marks["intro-ready"],
      startMs: marks["intro-started"] - marks["intro-start"],
    };
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve();
const url = server.mount("site", resolve(siteArg), { hooks: true });
const browser = await launch("chromium", { puppeteer });
try {
  const results = [];
  for (let i = 0; i < kRuns; i++) {
    // The bodies the server sent for the page between two moments.
    const sent = (from, to) =>
      server.requests("site").filter((r) => r.at >= from && r.at <= to).reduce((sum, r) => sum + r.bytes, 0);
    const r = await measureOnce(browser, url, sent);
    results.push(r);
    console.log(`run ${i + 1}: dialog ${r.lcpMs.toFixed(0)} ms, first frame ${r.firstFrameMs.toFixed(0)} ms, ` +
      `${(r.bytes / 1e6).toFixed(3)} MB, spiral ${r.spiralFps.toFixed(1)} frames/s ` +
      `(everything in at ${r.readyMs.toFixed(0)} ms; the intro window made in ${r.startMs.toFixed(0)} ms)`);
  }
  const m = (key) => median(results.map((r) => r[key]));
  console.log(`median of ${kRuns}:`);
  console.log(`  dialog visible (LCP)   ${m("lcpMs").toFixed(0)} ms   (goal <= ${kGoals.lcpMs})`);
  console.log(`  first frame after Start ${m("firstFrameMs").toFixed(0)} ms   (goal <= ${kGoals.firstFrameMs})`);
  console.log(`  over the wire          ${(m("bytes") / 1e6).toFixed(3)} MB   (goal <= ${kGoals.bytes / 1e6})`);
  console.log(`  spiral, CPU / 4        ${m("spiralFps").toFixed(1)} frames/s   (goal >= ${kGoals.spiralFps})`);
} finally {
  await browser.close();
  await server.close();
}
