#!/usr/bin/env node
// Screenshots of the page on a phone for the README: held upright and
// sideways, the dialog, then a few seconds after Start (the title shown
// whole) with the touch controls. Debian's chromium through the harness in
// tools/web/browser (puppeteer-core from `npm ci` at the project's root), the page
// served on 127.0.0.1 on a port the system picks.
// Usage: node tools/web/shots.mjs <site-dir> <out-dir>
import fs from "node:fs";
import path from "node:path";

import puppeteer from "puppeteer-core";

import { launch, serve } from "./browser/index.mjs";

const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));
if (!site || !out || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("usage: node tools/web/shots.mjs <site-dir> <out-dir>");
  process.exit(2);
}
const kTitleShownMs = 4000; // after Start: the title has faded in
const kDeadlineMs = 60000;
const kPhones = [
  { name: "phone-portrait", width: 390, height: 844 },
  { name: "phone-landscape", width: 844, height: 390 },
];

const server = await serve();
const url = server.mount("", site);
const chromium = await launch("chromium", { puppeteer });
try {
  fs.mkdirSync(out, { recursive: true });
  for (const phone of kPhones) {
    const viewport = { width: phone.width, height: phone.height, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true, isLandscape: phone.width > phone.height };
    const page = await chromium.newPage({ viewport });
    await page.goto(url, { timeoutMs: kDeadlineMs });
    await page.puppeteer.waitForSelector("#setup:not([hidden])", { timeout: kDeadlineMs });
    await page.screenshot(path.join(out, `${phone.name}-dialog.png`));
    await page.click("#start");
    await page.puppeteer.waitForSelector("#stage:not([hidden])", { timeout: kDeadlineMs });
    await new Promise((r) => setTimeout(r, kTitleShownMs));
    await page.screenshot(path.join(out, `${phone.name}.png`));
    await page.close();
  }
} finally {
  await chromium.close();
  await server.close();
}
