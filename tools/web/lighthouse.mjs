#!/usr/bin/env node
// Lighthouse (pinned in the root's package.json: 12.2.3, since 13 needs
// Node 22) on the page as a phone on mobile data sees it: its default mobile
// profile (a phone's touch screen, a slow 4G network and the CPU four times
// slower, simulated; the run prints the figures), the page served from 127.0.0.1 by the harness's static
// server, which compresses nothing, as many file hosts. Prints the four
// category scores, the largest contentful paint, the total blocking time and
// the bytes sent, each beside its goal, and every audit short of full marks
// in accessibility, best practices and SEO. A measuring script, not a test:
// it exits 0 whatever the figures.
// Usage: node tools/web/lighthouse.mjs <site-dir> [runs] [report.json]
//   (after `npm ci` at the project's root); with several runs, each figure is the
//   median; report.json keeps the first run's whole report. CHROMIUM names
//   the browser (default /usr/bin/chromium).
import { execFile } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { promisify } from "node:util";

import { kChromium, kChromiumArgs, serve } from "./browser/index.mjs";

const cli = (() => {
  try {
    return createRequire(import.meta.url).resolve("lighthouse/cli/index.js");
  } catch {
    return "";
  }
})();
const [siteArg, runsArg = "1", reportFile = ""] = process.argv.slice(2);
const site = siteArg ? path.resolve(siteArg) : "";
const runs = Number(runsArg);
if (!site || !fs.existsSync(path.join(site, "index.html")) || !(runs >= 1)) {
  console.error("usage: node tools/web/lighthouse.mjs <site-dir> [runs] [report.json]");
  process.exit(2);
}
if (!cli || !fs.existsSync(cli)) {
  console.error("lighthouse.mjs: Lighthouse is not installed: run `npm ci` at the project's root");
  process.exit(2);
}

const kCategories = ["performance", "accessibility", "best-practices", "seo"];
const kGoals = { performance: 95, accessibility: 100, "best-practices": 100, seo: 100 };
const kLcpGoalMs = 2500;
const kTbtGoalMs = 200;
const kBytesGoal = 1.8e6;
const kTimeoutMs = 10 * 60 * 1000;

const server = await serve();
// Headers as a plain file host sends them: no caching asked for or forbidden.
const url = server.mount("", site, { headers: {} });
const reports = [];
try {
  for (let run = 0; run < runs; run++) {
    const args = [
      cli,
      url,
      "--quiet",
      "--output=json",
      "--output-path=stdout",
      `--only-categories=${kCategories.join(",")}`,
      `--chrome-flags=${kChromiumArgs.join(" ")}`,
    ];
    const { stdout } = await promisify(execFile)(process.execPath, args, {
      env: { ...process.env, CHROME_PATH: kChromium },
      maxBuffer: 256 * 1024 * 1024,
      timeout: kTimeoutMs,
    });
    reports.push(JSON.parse(stdout));
    if (run === 0 && reportFile) fs.writeFileSync(reportFile, stdout);
  }
} finally {
  await server.close();
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const verdict = (ok) => (ok ? "met" : "NOT met");
const first = reports[0];
const [lighthouseVersion, chromeVersion] = [first.lighthouseVersion, first.environment.hostUserAgent];
const { formFactor, screenEmulation: screen, throttling, throttlingMethod } = first.configSettings;
console.log(`Lighthouse ${lighthouseVersion}, ${formFactor}: a ${screen.width} x ${screen.height} screen at ` +
  `${screen.deviceScaleFactor}x, ${throttlingMethod}d throttling: ${throttling.rttMs} ms round trip, ` +
  `${(throttling.throughputKbps / 1000).toFixed(1)} Mbit/s down, the CPU ${throttling.cpuSlowdownMultiplier} times ` +
  `slower; ${runs} run${runs > 1 ? "s, medians" : ""}`);
console.log(`  ${chromeVersion}`);
console.log(`  ${url} from ${site}, served uncompressed`);
console.log();
for (const category of kCategories) {
  const score = median(reports.map((r) => Math.round(100 * r.categories[category].score)));
  const each = runs > 1 ? ` (${reports.map((r) => Math.round(100 * r.categories[category].score)).join(", ")})` : "";
  console.log(`  ${first.categories[category].title.padEnd(16)} ${String(score).padStart(3)}${each}  ` +
    `goal ${kGoals[category]}: ${verdict(score >= kGoals[category])}`);
}
const audit = (id) => median(reports.map((r) => r.audits[id].numericValue));
const lcp = audit("largest-contentful-paint");
const tbt = audit("total-blocking-time");
const bytes = audit("total-byte-weight");
console.log();
console.log(`  largest contentful paint ${(lcp / 1000).toFixed(1)} s   ` +
  `goal ${kLcpGoalMs / 1000} s: ${verdict(lcp <= kLcpGoalMs)}`);
console.log(`  total blocking time      ${tbt.toFixed(0)} ms   goal ${kTbtGoalMs} ms: ${verdict(tbt <= kTbtGoalMs)}`);
console.log(`  first contentful paint   ${(audit("first-contentful-paint") / 1000).toFixed(1)} s;` +
  ` speed index ${(audit("speed-index") / 1000).toFixed(1)} s;` +
  ` cumulative layout shift ${audit("cumulative-layout-shift").toFixed(3)}`);
console.log(`  bytes the page loaded    ${(bytes / 1e6).toFixed(2)} MB   ` +
  `goal ${kBytesGoal / 1e6} MB: ${verdict(bytes <= kBytesGoal)}`);

// Where the time and the bytes went (the first run): the longest tasks on
// the main thread while the page loaded, and the heaviest files.
const items = (id) => first.audits[id]?.details?.items ?? [];
const longTasks = [...items("long-tasks")].sort((a, b) => b.duration - a.duration).slice(0, 5);
if (longTasks.length) {
  console.log(`\n  the longest tasks (of ${items("long-tasks").length}; simulated, in ms from the start):`);
  for (const task of longTasks) {
    const [duration, start] = [task.duration, task.startTime].map((ms) => ms.toFixed(0).padStart(5));
    console.log(`    ${duration} ms at ${start}  ${task.url}`);
  }
}
console.log("\n  the heaviest files:");
for (const file of items("total-byte-weight").slice(0, 5)) {
  console.log(`    ${(file.totalBytes / 1000).toFixed(0).padStart(6)} kB  ${file.url}`);
}

// What keeps the other categories from full marks (in the first run).
for (const category of kCategories.slice(1)) {
  const short = first.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => first.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1);
  if (short.length === 0) continue;
  console.log(`\n  ${first.categories[category].title}: short of full marks`);
  for (const a of short) console.log(`    ${a.id}: ${a.title}${a.displayValue ? ` (${a.displayValue})` : ""}`);
}
