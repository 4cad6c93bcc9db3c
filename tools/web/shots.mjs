#!/usr/bin/env node
// Screenshots of the page on a phone for the README: held upright and
// sideways, a few seconds after Start (the title shown whole), with the
// touch controls. Debian's chromium through puppeteer-core (installed by
// `npm ci` in tests/web).
// Usage: node tools/web/shots.mjs <site-dir> <out-dir>
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(path.join(root, "tests/web/package.json"));
const puppeteer = require("puppeteer-core");

const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));
if (!site || !out || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("usage: node tools/web/shots.mjs <site-dir> <out-dir>");
  process.exit(2);
}
const kPort = 8719;
const kTitleShownMs = 4000; // after Start: the title has faded in
const kPhones = [
  { name: "phone-portrait", width: 390, height: 844 },
  { name: "phone-landscape", width: 844, height: 390 },
];

const server = spawn("python3", ["-m", "http.server", String(kPort), "--bind", "127.0.0.1", "--directory", site], {
  stdio: "ignore",
});
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "shots-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});
try {
  fs.mkdirSync(out, { recursive: true });
  for (const phone of kPhones) {
    const page = await browser.newPage();
    await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true, isLandscape: phone.width > phone.height });
    for (let tries = 0; ; ++tries) {
      try {
        await page.goto(`http://127.0.0.1:${kPort}/index.html`);
        break;
      } catch (e) {
        if (tries > 50) throw e; // the server did not come up
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    await page.waitForSelector("#setup:not([hidden])", { timeout: 60000 });
    await page.screenshot({ path: path.join(out, `${phone.name}-dialog.png`) });
    await page.click("#start");
    await page.waitForSelector("#stage:not([hidden])", { timeout: 60000 });
    await new Promise((r) => setTimeout(r, kTitleShownMs));
    await page.screenshot({ path: path.join(out, `${phone.name}.png`) });
    await page.close();
  }
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
