// What the browser tests share: the built page served on 127.0.0.1, Debian's chromium
// headless, and the game's automation commands asked from the page.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import puppeteer from "puppeteer-core";
import { encodedFile, optionalFiles } from "../../scripts/web/encoding.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.HOG_WEB_BUILD ?? path.resolve(here, "../../build/web");
export const desktopGame = process.env.HOG_DESKTOP ?? path.resolve(here, "../../build/dev/hog");
export const contentDir = path.resolve(here, "../../content");
const browserPath = process.env.HOG_CHROMIUM ?? "/usr/bin/chromium";
// Generous: the first load compiles the whole game in a software-only browser.
export const loadTimeout = 120_000;
// A whole test, so that a browser that hangs fails it instead of the run.
export const testTimeout = 600_000;

// The page the tests drive: the served page, hog.html, built once more with the automation
// commands (`ask`), which the served page does not answer.
export const testPage = "hog-test.html";

// Serves the build folder as scripts/web/serve.mjs does (compressed, `/` the game).
// `kitSettings` (an object) is served as kit-settings.json, which is otherwise absent. With
// `holdData`, the page's content (.data) stops after its first half until `releaseData()` is called.
// With `holdPacks`, the later places' packs (places/*.pack; or those it lists) are answered
// only once `releasePacks()` is called. `requests` lists every path asked for, with the encoding it
// was sent in. The files named in `missing` answer 404 until `restore()` is called.
export async function serveSite({ kitSettings, holdData = false, holdPacks = false, missing = [] } = {}) {
  let absent = new Set(missing);
  let release, releasePacks;
  const released = new Promise((resolve) => (release = resolve));
  const packsReleased = holdPacks ? new Promise((resolve) => (releasePacks = resolve)) : Promise.resolve();
  const requests = [];
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "") || "index.html";
    if (name === "kit-settings.json" && kitSettings) {
      response.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(kitSettings));
      return;
    }
    const file = path.join(site, name);
    if (absent.has(name) || !file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(!absent.has(name) && optionalFiles.includes(name) ? 204 : 404).end();
      return;
    }
    // A held file goes as it is, so that half its bytes are half the bar.
    const held = holdData && name.endsWith(".data");
    const sent = encodedFile(file, held ? "" : request.headers["accept-encoding"]);
    requests.push({ name, encoding: sent.headers["Content-Encoding"] ?? null });
    const bytes = fs.readFileSync(sent.file);
    if (name.endsWith(".pack") && (holdPacks === true || (Array.isArray(holdPacks) && holdPacks.includes(name)))) {
      packsReleased.then(() => response.writeHead(200, { ...sent.headers, "Content-Length": bytes.length }).end(bytes));
      return;
    }
    response.writeHead(200, { ...sent.headers, "Content-Length": bytes.length });
    if (held) {
      const half = Math.floor(bytes.length / 2);
      response.write(bytes.subarray(0, half));
      released.then(() => response.end(bytes.subarray(half)));
      return;
    }
    response.end(bytes);
  });
  await listen(server);
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    requests,
    releaseData: release,
    releasePacks: () => releasePacks?.(),
    restore: () => (absent = new Set()),
    close: () => {
      release();
      releasePacks?.();
      return close(server);
    },
  };
}

// The plain site and one browser for a whole test file, started before its tests and
// closed after them: `shared.site`, `shared.browser`.
export function shareSiteAndBrowser() {
  const shared = {};
  before(async () => {
    shared.site = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}

export function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
}

export function close(server) {
  server.closeAllConnections?.();
  return new Promise((resolve) => server.close(() => resolve()));
}

// Chromium now and then fails to start on a loaded machine (its first connection times
// out); one more try tells that apart from a browser that cannot start at all.
export async function launchBrowser() {
  const options = {
    executablePath: browserPath,
    headless: true,
    timeout: 60_000,
    // Every host name but this machine's fails to resolve: a page can reach no network.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  };
  try {
    return await puppeteer.launch(options);
  } catch (first) {
    console.error(`chromium did not start (${first.message}); trying once more`);
    return puppeteer.launch(options);
  }
}

// A page in a fresh browser context (its own, empty storage), the automation commands
// reachable as `ask`, its console kept in `page.lines`.
export async function newGamePage(browser, { width = 1280, height = 720, scale = 1 } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  page.on("console", (message) => page.lines.push(message.text()));
  await page.evaluateOnNewDocument(() => {
    globalThis.ask = (text) => Module.ccall("hog_control", "string", ["string"], [text]);
  });
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  page.closeAll = () => context.close();
  return page;
}

export async function openGame(page, origin) {
  await page.goto(`${origin}/${testPage}`);
  await waitForLevel(page);
}

// The first level is in once its objects can be found and the game has stopped loading;
// the curtain then lifts in a quarter of a second.
export async function waitForLevel(page) {
  await page.waitForFunction(
    () => {
      if (!(globalThis.Module?.hogFrames > 0) || !JSON.parse(ask('{"cmd":"find","path":"Level/Hourglass"}')).ok) return false;
      const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects;
      const { components } = JSON.parse(ask(JSON.stringify({ cmd: "inspect", path: app.path })));
      return components.find((component) => component.type === "App").state.Loading === false;
    },
    { timeout: loadTimeout, polling: 100 },
  );
  await waitFrames(page, 30);
}

// Any level, bonus levels too (they have no hidden objects): its root is in and the game
// is no longer loading.
export async function waitForLoaded(page) {
  await page.waitForFunction(() => {
    if (!(globalThis.Module?.hogFrames > 0)) return false;
    if (!JSON.parse(ask('{"cmd":"find","path":"Level"}')).ok) return false;
    const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects ?? [];
    if (!app) return false;
    const { components } = JSON.parse(ask(JSON.stringify({ cmd: "inspect", path: app.path })));
    return components.find((component) => component.type === "App").state.Loading === false;
  }, { timeout: loadTimeout, polling: 100 });
}

export async function waitFrames(page, count) {
  const from = await page.evaluate(() => globalThis.Module?.hogFrames ?? 0);
  await page.waitForFunction((target) => (globalThis.Module?.hogFrames ?? 0) >= target, { timeout: loadTimeout }, from + count);
}

export async function control(page, command) {
  const answer = await page.evaluate((text) => JSON.parse(ask(text)), JSON.stringify(command));
  assert.equal(answer.ok, true, JSON.stringify(answer));
  return answer;
}

export async function object(page, objectPath) {
  const [found] = (await control(page, { cmd: "find", path: objectPath })).objects;
  return found;
}

// The engine's screen is in the canvas's pixels with the origin at the bottom left; the
// page's in CSS pixels from the top left.
export async function pageXY(page, found) {
  const { ratio, cssHeight } = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return { ratio: canvas.width / canvas.clientWidth, cssHeight: canvas.clientHeight };
  });
  return { x: found.screen[0] / ratio, y: cssHeight - found.screen[1] / ratio };
}

// Taps the object where the page shows it and waits until the game counts it found.
export async function tapObject(page, objectPath) {
  const { x, y } = await pageXY(page, await object(page, objectPath));
  await page.touchscreen.tap(x, y);
  await page.waitForFunction(
    (text) => !JSON.parse(ask(text)).objects[0].active,
    { timeout: 10_000 },
    JSON.stringify({ cmd: "find", path: objectPath }),
  );
}

// The welcome card goes with a tap anywhere; its fade is over well within two seconds.
export async function closeWelcomeCard(page) {
  const { width, height } = page.viewport();
  await page.touchscreen.tap(width / 2, height / 2);
  await waitFrames(page, 120);
}

// The level's save as IndexedDB holds it: the file written through the data directory.
export async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const reading = opening.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/save.txt");
      reading.onerror = () => reject(reading.error);
      reading.onsuccess = () => resolve(reading.result ? new TextDecoder().decode(reading.result.contents) : null);
    };
  }));
}

export function levelTime(save) {
  return Object.values(JSON.parse(save).Data["0"]).find((record) => typeof record === "object" && "LevelTime" in record).LevelTime;
}

// A settings store (its bytes) that starts the game at this level of the play order with
// its welcome card seen.
export function settingsAtLevel(level) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "hog-web-figures-"));
  const file = path.join(folder, "settings.db");
  execFileSync("python3", ["-c", `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
db.executemany("INSERT INTO settings VALUES (?, ?)", [("CURRENT_LEVEL", int(sys.argv[2])), ("TUTORIAL", 1)])
db.commit()`, file, String(level)]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(folder, { recursive: true });
  return [...bytes];
}

// Starts the page at this level of the play order with its welcome card seen: the page
// writes the store into its data directory just before the game starts.
export async function startAtLevel(page, level) {
  await page.evaluateOnNewDocument((bytes) => {
    let module;
    Object.defineProperty(globalThis, "Module", {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        const ready = value.onRuntimeInitialized;
        value.onRuntimeInitialized = () => {
          ready?.();
          const ccall = value.ccall;
          value.ccall = (name, ...rest) => {
            if (name === "hog_start") FS.writeFile("/data/settings.db", new Uint8Array(bytes));
            return ccall(name, ...rest);
          };
        };
      },
    });
  }, settingsAtLevel(level));
}
