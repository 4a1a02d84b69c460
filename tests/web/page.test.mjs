// The web build in Debian's chromium, headless: the page loads and draws the first
// level, takes taps and a pinch as a phone's touch screen sends them, and keeps its finds
// in the browser's storage across a reload. Run with `node --test tests/web/` after
// `cmake --build --preset web`.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.HOG_WEB_BUILD ?? path.resolve(here, "../../build/web");
const browserPath = process.env.HOG_CHROMIUM ?? "/usr/bin/chromium";
const width = 1280;
const height = 720;
// Generous: the first load compiles the whole game in a software-only browser.
const loadTimeout = 120_000;

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

let server;
let origin;
let browser;

before(async () => {
  server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "");
    const file = path.join(site, name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
  });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => server?.close(resolve) ?? resolve());
});

async function openGame(page) {
  // The automation commands, answered between the browser's frames.
  await page.evaluateOnNewDocument(() => {
    globalThis.ask = (text) => Module.ccall("hog_control", "string", ["string"], [text]);
  });
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(`${origin}/hog.html`);
  await waitForLevel(page);
}

// The first level is in once its objects can be found.
async function waitForLevel(page) {
  await page.waitForFunction(
    () => globalThis.Module?.hogFrames > 0 && JSON.parse(ask('{"cmd":"find","path":"Level/Hourglass"}')).ok,
    { timeout: loadTimeout, polling: 100 },
  );
  await waitFrames(page, 30);
}

async function waitFrames(page, count) {
  const from = await page.evaluate(() => globalThis.Module?.hogFrames ?? 0);
  await page.waitForFunction((target) => (globalThis.Module?.hogFrames ?? 0) >= target, { timeout: loadTimeout }, from + count);
}

async function control(page, command) {
  const answer = await page.evaluate((text) => JSON.parse(ask(text)), JSON.stringify(command));
  assert.equal(answer.ok, true, JSON.stringify(answer));
  return answer;
}

async function object(page, objectPath) {
  const [found] = (await control(page, { cmd: "find", path: objectPath })).objects;
  return found;
}

// The engine's screen pixels have their origin at the bottom left; the page's at the top.
function pageXY(found) {
  return { x: found.screen[0], y: height - found.screen[1] };
}

async function tapObject(page, objectPath) {
  const { x, y } = pageXY(await object(page, objectPath));
  await page.touchscreen.tap(x, y);
  await page.waitForFunction(
    (text) => !JSON.parse(ask(text)).objects[0].active,
    { timeout: 10_000 },
    JSON.stringify({ cmd: "find", path: objectPath }),
  );
}

async function pinch(page, center, from, to) {
  const session = await page.createCDPSession();
  const points = (distance) => [
    { x: center.x - distance / 2, y: center.y, id: 1 },
    { x: center.x + distance / 2, y: center.y, id: 2 },
  ];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(from) });
  for (let step = 1; step <= 10; step++) {
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(from + ((to - from) * step) / 10) });
    await waitFrames(page, 1);
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

test("the page draws the first level, takes taps and a pinch, and keeps two finds across a reload", async () => {
  const page = await browser.newPage();
  await openGame(page);
  for (const name of ["Level/Hourglass", "Level/Key"]) assert.equal((await object(page, name)).active, true);

  // The welcome card goes with a tap anywhere.
  await page.touchscreen.tap(width / 2, height / 2);
  await waitFrames(page, 60);
  await tapObject(page, "Level/Hourglass");
  await tapObject(page, "Level/Key");

  const before = (await object(page, "Level/Candle")).screen;
  await pinch(page, { x: width / 2, y: height / 2 }, 150, 450);
  await waitFrames(page, 30);
  const zoomed = (await object(page, "Level/Candle")).screen;
  assert.notDeepEqual(zoomed, before, "a pinch apart zooms in, so a far object moves on the screen");

  await page.reload();
  await waitForLevel(page);
  for (const name of ["Level/Hourglass", "Level/Key"]) assert.equal((await object(page, name)).active, false, `${name} stays found`);
  assert.equal((await object(page, "Level/Candle")).active, true);
  await page.close();
});
