// What the page's tests and the tools that measure the page share: a static
// server on 127.0.0.1, the three browser engines started the same way
// everywhere, a sound server for the engines that play only into one, and
// the page's hooks (hooks.js).
//
// The npm packages it runs on are pinned once, in the root's package.json:
// the caller hands in its puppeteer-core, and WebKit's WebDriver client is
// the selenium-webdriver found from the running script.
//
//   serve()                    the server; mount(name, folder, options) serves a
//                              folder (a variant of the site) at /<name>/
//   startSoundServer()         a PulseAudio null sink; its env for the browsers
//   startDisplay()             an Xvfb display
//   launch(engine, options)    "chromium" | "firefox" | "webkit": an engine
//                              whose newPage() gives a Page (below)
//   waitFor(what, probe)       polls a condition to a deadline, saying why not
//
// A Page is engine-neutral: goto, evaluate, click, focus, keyDown/keyUp/press,
// title, screenshot, problems, close; `puppeteer` is the puppeteer page
// where there is one (Chromium, Firefox), for what only puppeteer does.
import { spawn } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

export const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";
export const kFirefox = process.env.FIREFOX || "/usr/bin/firefox-esr";
export const kWebKitDriver = process.env.WEBKIT_DRIVER || "WebKitWebDriver";
export const kMiniBrowser = process.env.MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
export const kEngines = ["chromium", "firefox", "webkit"];
export const kEngineNames = { chromium: "Chromium", firefox: "Firefox", webkit: "WebKit" };

const kHooksFile = path.join(path.dirname(fileURLToPath(import.meta.url)), "hooks.js");
const kHooksPath = "/.harness/hooks.js";
const kStartMs = 60000; // for a server or browser to come up; the machine may be busy

export const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it gives a value that is neither false-ish nor a
// string, and gives that value back; a string it gives instead is the
// reason it is not there yet, told in the failure when the deadline passes.
// The machine may be busy: a slow page that gets there still passes.
export async function waitFor(what, probe, { timeoutMs = kStartMs, pollMs = 100 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let why = "";
  for (;;) {
    const result = await probe();
    if (result && typeof result !== "string") return result;
    if (typeof result === "string" && result) why = result;
    if (Date.now() > deadline) {
      throw new Error(`${what} within ${timeoutMs / 1000} s${why ? `: ${why}` : ""}`);
    }
    await delay(pollMs);
  }
}

// --- the processes started here -------------------------------------------

// Each is started in a process group of its own and ended by that group's
// id, here or, should the caller end first, when this process exits or is
// told to stop (the signal then raised again, to end it as it would have).
const groups = new Set();
const atExit = new Set(); // more to end then, each a function

// Adds `end` (a function that may not wait for anything) to what is done
// when this process exits or is told to stop.
export function onExit(end) {
  atExit.add(end);
}

function endAll() {
  for (const pid of groups) killGroup(pid);
  for (const end of atExit) end();
}
process.on("exit", endAll);
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.once(signal, () => {
    endAll();
    process.kill(process.pid, signal);
  });
}

function killGroup(pid) {
  groups.delete(pid);
  try {
    process.kill(-pid, "SIGTERM");
  } catch {
    // already gone
  }
}

function startGroup(program, args, options) {
  const child = spawn(program, args, { detached: true, ...options });
  if (child.pid) groups.add(child.pid);
  child.on("exit", () => groups.delete(child.pid));
  return child;
}

// Ends a group and waits until its leader has gone.
async function stopGroup(child) {
  if (child.exitCode !== null || child.signalCode !== null) {
    killGroup(child.pid); // what it left behind
    return;
  }
  const gone = new Promise((resolve) => child.once("exit", resolve));
  killGroup(child.pid);
  let timer;
  await Promise.race([gone, new Promise((resolve) => (timer = setTimeout(resolve, 5000)))]);
  clearTimeout(timer);
}

// --- the server -------------------------------------------------------------

const kMimeTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".bmp": "image/bmp",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};

// A static server on 127.0.0.1, on a port the system picks. It sends what
// it has as the plainest file host would: uncompressed, with an ETag, and
// a part of a file where a Range request asks for one. Each mount serves a
// folder at /<name>/ ("" for the root) with options:
//   headers  added to every answer (default: Cache-Control: no-store), or
//            a function of the file's path inside that gives them
//   hooks    put hooks.js at the head of every HTML page; true, or an object
//            whose keys become its query (e.g. { gamepad: true })
//   pages    { "<path inside>": text } answered from memory
//   host     how the host treats what it sends, as hosts in the wild do:
//              "plain"        as above (the default);
//              "gz-encoded"   labels each .gz file gzip-encoded, with the
//                             type of what is inside (object storage's upload
//                             tools, Apache's AddEncoding), so the browser
//                             unpacks it on the way;
//              "compressing"  compresses every answer on the fly (gzip, where
//                             the browser takes it) and sends no ranges;
//              "cutting"      cuts the first answer for each .gz file off
//                             after a third of its bytes, as a line that
//                             breaks for a moment;
//              "failing"      answers 503 for every .gz file, as a host
//                             that is down (mount again to mend it)
// mount() gives the folder's address; requests(name) what was asked of
// the mount so far: { path, range, status, cut, bytes: of the body sent,
// at: Date.now() }, the oldest first.
export async function serve() {
  const mounts = new Map();
  const hooksSource = fs.readFileSync(kHooksFile);
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, "http://host").pathname);
    if (pathname === kHooksPath) {
      response.writeHead(200, { "Content-Type": kMimeTypes[".js"], "Cache-Control": "no-store" });
      response.end(hooksSource);
      return;
    }
    const [, first, ...rest] = pathname.split("/");
    let mount = mounts.get(first);
    let inside = rest;
    if (!mount) {
      mount = mounts.get("");
      inside = [first, ...rest];
    }
    if (!mount) return notFound(response);
    const relative = inside.join("/");
    const asked = { request, response, mount, relative };
    if (mount.pages && relative in mount.pages) {
      const name = relative === "" || relative.endsWith("/") ? `${relative}index.html` : relative;
      return answer(asked, name, Buffer.from(mount.pages[relative]));
    }
    if (!mount.folder) return notFound(response, asked);
    let file = path.join(mount.folder, ...inside);
    if (path.relative(mount.folder, file).startsWith("..")) return notFound(response, asked);
    if (inside.length === 0 || inside.at(-1) === "") file = path.join(file, "index.html");
    fs.readFile(file, (error, data) => (error ? notFound(response, asked) : answer(asked, file, data)));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}`;
  return {
    url,
    mount(name, folder, { headers = { "Cache-Control": "no-store" }, hooks = false, pages = null, host = "plain" } = {}) {
      if (!["plain", "gz-encoded", "compressing", "cutting", "failing"].includes(host)) {
        throw new Error(`no host "${host}"`);
      }
      const log = mounts.get(name)?.log ?? [];
      mounts.set(name, { folder: folder && path.resolve(folder), headers, hooks, pages, host, log, cut: new Set() });
      return name ? `${url}/${name}/` : `${url}/`;
    },
    requests: (name) => [...(mounts.get(name)?.log ?? [])],
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections?.();
    }),
  };
}

function notFound(response, asked = null) {
  const body = "not found";
  asked?.mount.log.push({ path: asked.relative, range: asked.request.headers.range ?? "", status: 404, cut: false,
    bytes: body.length, at: Date.now() });
  response.writeHead(404, { "Content-Type": "text/plain" });
  response.end(body);
}

const kCutAfterMs = 500; // a cut answer's line dies this long after its third went out

const mimeType = (file) => kMimeTypes[path.extname(file)] || "application/octet-stream";

function answer({ request, response, mount, relative }, file, data) {
  const packed = file.endsWith(".gz");
  if (mount.host === "failing" && packed) {
    const down = "down for a moment";
    mount.log.push({ path: relative, range: request.headers.range ?? "", status: 503, cut: false,
      bytes: down.length, at: Date.now() });
    response.writeHead(503, { "Content-Type": "text/plain", "Cache-Control": "no-store" });
    response.end(down);
    return;
  }
  const type = mount.host === "gz-encoded" && packed ? mimeType(file.slice(0, -3)) : mimeType(file);
  let body = data;
  if (mount.hooks && type.startsWith("text/html")) body = Buffer.from(withHooks(data.toString("utf8"), mount.hooks));
  const etag = `"${crypto.createHash("sha256").update(body).digest("hex").slice(0, 16)}"`;
  const extra = typeof mount.headers === "function" ? mount.headers(relative) : mount.headers;
  const headers = { "Content-Type": type, ETag: etag, ...extra };
  if (mount.host === "gz-encoded" && packed) headers["Content-Encoding"] = "gzip";
  let status = 200;
  const acceptsGzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
  if (mount.host === "compressing" && acceptsGzip) {
    body = zlib.gzipSync(body);
    headers["Content-Encoding"] = "gzip";
    headers.Vary = "Accept-Encoding";
  } else {
    headers["Accept-Ranges"] = "bytes";
    const range = /^bytes=(\d+)-$/.exec(request.headers.range ?? "");
    const ifRange = request.headers["if-range"];
    if (range && (!ifRange || ifRange === etag) && Number(range[1]) < body.length) {
      const from = Number(range[1]);
      status = 206;
      headers["Content-Range"] = `bytes ${from}-${body.length - 1}/${body.length}`;
      body = body.subarray(from);
    }
  }
  headers["Content-Length"] = String(body.length);
  const cut = mount.host === "cutting" && packed && !mount.cut.has(relative);
  const sent = cut ? body.subarray(0, Math.floor(body.length / 3)) : body;
  mount.log.push({ path: relative, range: request.headers.range ?? "", status, cut, bytes: sent.length, at: Date.now() });
  response.writeHead(status, headers);
  if (!cut) {
    response.end(body);
    return;
  }
  mount.cut.add(relative);
  // The third goes out, and the line dies a moment later.
  response.write(sent, () => {
    setTimeout(() => response.socket?.destroy(), kCutAfterMs);
  });
}

// The page with hooks.js as its first script: after its charset, or at the
// head's start.
function withHooks(html, hooks) {
  const query = typeof hooks === "object" ? `?${Object.keys(hooks).filter((key) => hooks[key]).join("&")}` : "";
  const tag = `<script src="${kHooksPath}${query}"></script>`;
  for (const place of [/<meta\s+charset[^>]*>/i, /<head[^>]*>/i, /<html[^>]*>/i]) {
    const found = html.match(place);
    if (found) return html.slice(0, found.index + found[0].length) + tag + html.slice(found.index + found[0].length);
  }
  return tag + html;
}

// --- the sound server ---------------------------------------------------------

// A PulseAudio server of its own (its own XDG_RUNTIME_DIR) whose one sink
// plays into nothing: headless Firefox and WebKit run their audio output
// only with a sound server. env is what a browser needs to find it.
export async function startSoundServer() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "intro-pulse-"));
  fs.chmodSync(dir, 0o700);
  const env = { ...process.env, XDG_RUNTIME_DIR: dir, HOME: dir };
  const args = [
    "--daemonize=yes",
    "--exit-idle-time=-1",
    "-n",
    "--load=module-null-sink sink_name=null",
    "--load=module-native-protocol-unix auth-anonymous=1",
  ];
  const said = [];
  const code = await new Promise((resolve) => {
    const child = spawn("pulseaudio", args, { env, stdio: ["ignore", "ignore", "pipe"] });
    child.stderr.on("data", (data) => said.push(String(data)));
    child.on("error", (error) => {
      said.push(String(error));
      resolve(-1);
    });
    child.on("exit", resolve);
  });
  const pidFile = path.join(dir, "pulse", "pid");
  const pid = fs.existsSync(pidFile) ? Number(fs.readFileSync(pidFile, "utf8")) : 0;
  if (code !== 0 || !pid) {
    fs.rmSync(dir, { recursive: true, force: true });
    throw new Error(`the sound server (pulseaudio) did not start: ${said.join("").trim() || `exit code ${code}`}`);
  }
  const stopNow = () => {
    try {
      process.kill(pid, "SIGTERM");
    } catch {
      // already gone
    }
  };
  // At exit nothing can be awaited: a short wait for the server to go
  // (it removes its files as it goes), then its folder.
  const stopAtExit = () => {
    stopNow();
    const pause = new Int32Array(new SharedArrayBuffer(4));
    for (let i = 0; i < 40 && fs.existsSync(`/proc/${pid}`); i++) Atomics.wait(pause, 0, 0, 50);
    fs.rmSync(dir, { recursive: true, force: true });
  };
  atExit.add(stopAtExit);
  return {
    env: { XDG_RUNTIME_DIR: dir, PULSE_SERVER: `unix:${path.join(dir, "pulse", "native")}` },
    async stop() {
      stopNow();
      atExit.delete(stopAtExit);
      for (let i = 0; i < 50 && fs.existsSync(`/proc/${pid}`); i++) await delay(100);
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// --- an X display ---------------------------------------------------------------

// Xvfb on the first free display number; it says which.
export async function startDisplay({ screen = "1280x1024x24" } = {}) {
  const child = startGroup("Xvfb", ["-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  let said = "";
  child.stderr.on("data", (data) => (said += data));
  let timer;
  const number = await new Promise((resolve) => {
    timer = setTimeout(() => resolve(null), kStartMs);
    let text = "";
    child.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) resolve(text.trim());
    });
    child.on("error", (error) => {
      said += String(error);
      resolve(null);
    });
    child.on("exit", () => resolve(null));
  });
  clearTimeout(timer);
  if (number === null) {
    await stopGroup(child);
    throw new Error(`Xvfb did not start: ${said.trim()}`);
  }
  return { display: `:${number}`, stop: () => stopGroup(child) };
}

// --- the engines ------------------------------------------------------------------

// Chromium's flags: headless, as the process's own "--headless" rather than
// puppeteer's mode, which would mute the sound; sound may start without a
// gesture (the tests press Start anyway).
export const kChromiumArgs = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--autoplay-policy=no-user-gesture-required",
];

// Starts `engine`. Options:
//   puppeteer   the caller's puppeteer-core (Chromium and Firefox)
//   env         added to the browser's environment (the sound server's)
//   selenium    WebKit's WebDriver client: { webdriver, remote, http }, the
//               modules of selenium-webdriver (default: the one the running
//               script's package pins)
//   display     an X display for WebKit (default: an Xvfb of its own)
//   timeoutMs   for one browser call (default 120 s)
// Gives { name, newPage({ viewport }), close(), puppeteer: the Browser }.
export async function launch(engine, { puppeteer, selenium, env = {}, display = null, timeoutMs = 2 * kStartMs } = {}) {
  if (engine === "chromium" || engine === "firefox") {
    if (!puppeteer) throw new Error(`launch(${engine}) needs the caller's puppeteer-core`);
    // A profile of its own, removed when done, even when stopped half-way.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `intro-${engine}-profile-`));
    const removeProfile = () => fs.rmSync(profile, { recursive: true, force: true });
    onExit(removeProfile);
    const common = { env: { ...process.env, ...env }, protocolTimeout: timeoutMs, userDataDir: profile };
    const browser =
      engine === "chromium"
        ? await puppeteer.launch({ ...common, executablePath: kChromium, headless: false, args: kChromiumArgs })
        : await puppeteer.launch({
            ...common,
            browser: "firefox",
            executablePath: kFirefox,
            headless: true,
            extraPrefsFirefox: { "media.autoplay.default": 0 },
          });
    return {
      name: engine,
      puppeteer: browser,
      async newPage({ viewport = null } = {}) {
        const page = await browser.newPage();
        if (viewport) await page.setViewport(viewport);
        if (engine === "chromium") await page.emulateFocusedPage(true);
        return new PuppeteerPage(engine, page);
      },
      async close() {
        await browser.close();
        removeProfile();
        atExit.delete(removeProfile);
      },
    };
  }
  if (engine === "webkit") return launchWebKit({ env, display, timeoutMs, selenium });
  throw new Error(`no engine "${engine}" (${kEngines.join(", ")})`);
}

// The engine-neutral page over puppeteer.
class PuppeteerPage {
  constructor(engine, page) {
    this.engine = engine;
    this.puppeteer = page;
    this.errors = [];
    this.said = [];
    page.on("console", (message) => this.said.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => this.errors.push(String(error)));
  }
  async goto(url, { timeoutMs = kStartMs } = {}) {
    await this.puppeteer.bringToFront();
    await this.puppeteer.goto(url, { waitUntil: "load", timeout: timeoutMs });
  }
  evaluate(fn, ...args) {
    return this.puppeteer.evaluate(fn, ...args);
  }
  addScript(source) {
    return this.puppeteer.evaluate(source);
  }
  click(selector) {
    return this.puppeteer.click(selector);
  }
  focus(selector) {
    return this.puppeteer.focus(selector);
  }
  keyDown(key) {
    return this.puppeteer.keyboard.down(key);
  }
  keyUp(key) {
    return this.puppeteer.keyboard.up(key);
  }
  press(key) {
    return this.puppeteer.keyboard.press(key);
  }
  title() {
    return this.puppeteer.title();
  }
  screenshot(file) {
    return this.puppeteer.screenshot({ path: file });
  }
  // Uncaught errors, and the page's last words.
  async problems() {
    return { errors: this.errors, said: this.said };
  }
  close() {
    return this.puppeteer.close();
  }
}

// --- WebKit: WebKitWebDriver and MiniBrowser through selenium-webdriver ----------

// selenium-webdriver, the W3C WebDriver bindings: the one handed in, or the
// one found from the running script (the root's package.json pins it).
function seleniumOf(handed) {
  if (handed) return handed;
  const require = createRequire(path.resolve(process.argv[1] || "."));
  return {
    webdriver: require("selenium-webdriver"),
    remote: require("selenium-webdriver/remote"),
    http: require("selenium-webdriver/http"),
  };
}

// WebKitWebDriver on a free port, as selenium's driver service starts and
// ends it (also when Node exits); its own words go to a file, shown when
// it does not come up.
async function launchWebKit({ env, display, timeoutMs, selenium }) {
  const { webdriver, remote, http: seleniumHttp } = seleniumOf(selenium);
  const own = display ? null : await startDisplay();
  const environment = { ...process.env, ...env, DISPLAY: display || own.display };
  const logDir = fs.mkdtempSync(path.join(os.tmpdir(), "intro-webkitdriver-"));
  const removeLog = () => fs.rmSync(logDir, { recursive: true, force: true });
  onExit(removeLog);
  const logFile = path.join(logDir, "driver.log");
  const log = fs.openSync(logFile, "w");
  const service = new remote.DriverService.Builder(kWebKitDriver)
    .setPort(0)
    .addArguments("--host=local")
    .setEnvironment(environment)
    .setStdio(["ignore", log, log])
    .setLoopback(true)
    .build();
  let url;
  try {
    url = await service.start(kStartMs);
  } catch (error) {
    const said = fs.readFileSync(logFile, "utf8").trim();
    await service.kill().catch(() => {});
    await own?.stop();
    throw new Error(`WebKitWebDriver did not come up: ${error.message}${said ? `: ${said}` : ""}`);
  } finally {
    fs.closeSync(log);
  }
  const executor = new seleniumHttp.Executor(new seleniumHttp.HttpClient(url));
  const pages = new Set();
  return {
    name: "webkit",
    puppeteer: null,
    display: environment.DISPLAY,
    async newPage({ viewport = null } = {}) {
      const page = await SeleniumPage.open(webdriver, executor, timeoutMs);
      pages.add(page);
      page.onClose = () => pages.delete(page);
      if (viewport) await page.setWindowFor(viewport);
      return page;
    },
    async close() {
      for (const page of [...pages]) await page.close().catch(() => {});
      await service.kill();
      await own?.stop();
      removeLog();
      atExit.delete(removeLog);
    },
  };
}

// selenium's names of the keys the tests press, by puppeteer's names (F1 to
// F12 and single characters stand for themselves).
const kSeleniumKeys = {
  Enter: "ENTER",
  Escape: "ESCAPE",
  Tab: "TAB",
  Backspace: "BACK_SPACE",
  Shift: "SHIFT",
  Control: "CONTROL",
  Alt: "ALT",
  ArrowLeft: "ARROW_LEFT",
  ArrowUp: "ARROW_UP",
  ArrowRight: "ARROW_RIGHT",
  ArrowDown: "ARROW_DOWN",
};

function seleniumKey(Key, key) {
  if (key === "Space") return " ";
  const name = kSeleniumKeys[key] || (/^F\d{1,2}$/.test(key) ? key : null);
  if (name && Key[name]) return Key[name];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver key for "${key}"`);
}

// One MiniBrowser window in a WebDriver session of its own.
class SeleniumPage {
  static async open(webdriver, executor, timeoutMs) {
    const capabilities = new webdriver.Capabilities({
      "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation"] },
    });
    const session = () => {
      const driver = webdriver.WebDriver.createSession(executor, capabilities);
      return driver.getSession().then(() => driver);
    };
    // Now and then, on a busy machine, WebKitWebDriver never answers a new
    // session (its browser did not come up): after a start's time it is
    // asked once more, and the next answer counts.
    let timer;
    const late = new Promise((resolve) => (timer = setTimeout(() => resolve(null), kStartMs)));
    let driver = await Promise.race([session(), late]);
    clearTimeout(timer);
    if (!driver) {
      console.error(`# WebKit: no new session within ${kStartMs / 1000} s; asking again`);
      driver = await session();
    }
    await driver.manage().setTimeouts({ script: timeoutMs, pageLoad: timeoutMs, implicit: 0 });
    return new SeleniumPage(webdriver, driver);
  }
  constructor(webdriver, driver) {
    this.engine = "webkit";
    this.puppeteer = null;
    this.webdriver = webdriver;
    this.driver = driver;
    this.onClose = null;
  }
  // The window sized so that its page gets about the viewport's size.
  async setWindowFor({ width, height }) {
    const rect = this.driver.manage().window();
    await rect.setRect({ width, height });
    const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    await rect.setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
  }
  goto(url) {
    return this.driver.get(url);
  }
  // Runs `fn(...args)` in the page, waiting for what it promises.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      const args = Array.prototype.slice.call(arguments, 0, -1);
      Promise.resolve().then(() => (${fn}).apply(null, args)).then(
        (value) => done({ value: value === undefined ? null : value }),
        (error) => done({ error: String(error && error.stack ? error.stack : error) }));`;
    const result = await this.driver.executeAsyncScript(script, ...args);
    if (result && "error" in result) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }
  addScript(source) {
    return this.driver.executeScript(source);
  }
  async click(selector) {
    await (await this.driver.findElement(this.webdriver.By.css(selector))).click();
  }
  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }
  keys(...steps) {
    let actions = this.driver.actions({ async: true });
    for (const [kind, key] of steps) actions = actions[kind](seleniumKey(this.webdriver.Key, key));
    return actions.perform();
  }
  keyDown(key) {
    return this.keys(["keyDown", key]);
  }
  keyUp(key) {
    return this.keys(["keyUp", key]);
  }
  press(key) {
    return this.keys(["keyDown", key], ["keyUp", key]);
  }
  title() {
    return this.driver.getTitle();
  }
  async screenshot(file) {
    fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), "base64"));
  }
  // What hooks.js heard of errors and the console.
  async problems() {
    return this.evaluate(() =>
      window.__hooks ? { errors: window.__hooks.errors, said: window.__hooks.said } : { errors: [], said: [] },
    ).catch((error) => ({ errors: [], said: [`(the page could not be asked: ${error.message})`] }));
  }
  async close() {
    this.onClose?.();
    await this.driver.actions().clear().catch(() => {});
    await this.driver.quit();
  }
}
