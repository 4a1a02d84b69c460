// The web page's figures, in Debian's chromium headless with software WebGL: the
// download sizes (raw and gzip), the time from navigation to the first frame and to the
// first tappable frame of a first start (on this machine's own link, then on an emulated
// 10 Mbit/s one with what was downloaded by the first tap), and the frame times of every
// level on a phone's screen (390x844 CSS pixels at three screen pixels per CSS pixel), and
// how long the curtain after each level is down, beside the same curtain in the headless
// game's time (bench_CurtainBench gives the desktop window's). The sizes are the served page's; the times are taken on the tests' page, the same game that
// also answers the automation commands. Run after a web build:
//   node bench/web/page-figures.mjs [seconds per level] [first starts on the emulated link] [curtains]
// (0 seconds per level: the first starts only; curtains 0: none, the default 1: each level's).
// HOG_WEB_BUILD names another build folder (an older build, to compare).
// Figures on a shared or loaded machine vary; read them as orders of magnitude.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {
  contentDir, desktopGame, launchBrowser, newGamePage, serveSite, settingsAtLevel, site, startAtLevel, testPage, waitForLevel,
  waitForLoaded, waitFrames,
} from "../../tests/web/game-page.mjs";

const seconds = Number(process.argv[2] ?? 5);
const emulatedStarts = Number(process.argv[3] ?? 1);
const curtains = Number(process.argv[4] ?? 1) > 0;
const phone = { width: 390, height: 844, scale: 3 };
// The emulated link: 10 Mbit/s each way, 40 ms from a request to its answer's start.
const link = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };

// What comes before the first tap, then the later places' packs, which come while the
// first level is played.
function sizes() {
  const kilobytes = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
  const sized = (names) => names.map((name) => {
    const bytes = fs.readFileSync(path.join(site, name));
    return { name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length, brotli: zlib.brotliCompressSync(bytes).length };
  });
  const show = (what, files) => {
    for (const f of files) console.log(`${f.name}: ${kilobytes(f.raw)}, gzip ${kilobytes(f.gzip)}, brotli ${kilobytes(f.brotli)}`);
    const sum = (key) => files.reduce((total, f) => total + f[key], 0);
    console.log(`${what}: ${kilobytes(sum("raw"))}, gzip ${kilobytes(sum("gzip"))}, brotli ${kilobytes(sum("brotli"))}`);
  };
  // An older build may have all its content in hog.data.
  const split = fs.existsSync(path.join(site, "places.json"));
  show("before the first tap", sized(["hog.html", "hog.js", "hog.wasm", "hog.data", ...(split ? ["places.json"] : [])]));
  if (split) show("the later places", sized(Object.keys(JSON.parse(fs.readFileSync(path.join(site, "places.json"), "utf8")).packs)));
}

// With `emulated`, the page's requests go through the emulated link, and the bytes that
// came over it (as sent: compressed where the server compressed) are counted up to the tap.
async function firstStart(browser, origin, emulated) {
  const page = await newGamePage(browser);
  let received = 0;
  if (emulated) {
    const devtools = await page.createCDPSession();
    await devtools.send("Network.enable");
    await devtools.send("Network.emulateNetworkConditions", emulated);
    devtools.on("Network.loadingFinished", (event) => (received += event.encodedDataLength));
  }
  // The page notes the frame in which the game stops loading: the level takes taps from then.
  await page.evaluateOnNewDocument(() => {
    const check = () => {
      if (globalThis.Module?.hogFrames > 0 && JSON.parse(ask('{"cmd":"find","path":"Level"}')).ok) {
        const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects;
        const { components } = JSON.parse(ask(JSON.stringify({ cmd: "inspect", path: app.path })));
        if (components.find((component) => component.type === "App").state.Loading === false) {
          globalThis.hogTappableMs = performance.now();
          return;
        }
      }
      requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
  await page.goto(`${origin}/${testPage}`);
  await page.waitForFunction(() => globalThis.hogTappableMs !== undefined, { timeout: 120_000, polling: 50 });
  const downloadedAtTap = received;
  await waitForLevel(page);
  const settled = await page.evaluate(() => performance.now());
  const { first, tappable } = await page.evaluate(() => ({ first: Module.hogFirstFrameMs, tappable: globalThis.hogTappableMs }));
  const over = emulated ? ` on ${(8 * emulated.downloadThroughput / 1e6).toFixed(0)} Mbit/s, ${(downloadedAtTap / 1e6).toFixed(2)} MB downloaded by then` : "";
  console.log(`first start: first frame ${(first / 1000).toFixed(2)} s, level tappable at ${(tappable / 1000).toFixed(2)} s${over}` +
    ` (and 30 frames later, as measured before: ${(settled / 1000).toFixed(2)} s)`);
  await page.closeAll();
}

// The curtain after this level (0-based in the play order): from the shell starting to
// load the next level (the curtain begins to fall) to that level taking taps (the curtain
// has lifted), in the page's frames. With `late` (the packs the level itself does not
// need), those are held until the curtain begins to fall and then come over the emulated
// link: a player who finishes the level before the next one's files are in. Otherwise
// every pack is in first, as a player reaching the level has them.
async function curtainOnPage(browser, level, late) {
  const own = await serveSite({ holdPacks: late ?? false });
  const page = await newGamePage(browser);
  try {
    if (late) {
      const devtools = await page.createCDPSession();
      await devtools.send("Network.enable");
      await devtools.send("Network.emulateNetworkConditions", link);
    }
    await startAtLevel(page, level);
    await page.goto(`${own.origin}/${testPage}`);
    await waitForLoaded(page);
    if (!late) {
      await page.waitForFunction(() => Object.keys(places.index.packs).every((pack) => places.arrived[pack]),
        { timeout: 120_000, polling: 100 });
    }
    await waitFrames(page, 30);
    const down = page.evaluate(() => new Promise((resolve) => {
      const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects;
      const inspect = JSON.stringify({ cmd: "inspect", path: app.path });
      ask('{"cmd":"debug","press":"FinishLevel"}');
      const step = (now) => {
        const loading = JSON.parse(ask(inspect)).components.find((c) => c.type === "App").state.Loading;
        if (globalThis.hogCurtainFell === undefined && loading) globalThis.hogCurtainFell = now;
        else if (globalThis.hogCurtainFell !== undefined && !loading) return resolve(now - globalThis.hogCurtainFell);
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }));
    if (late) {
      await page.waitForFunction(() => globalThis.hogCurtainFell !== undefined, { timeout: 60_000, polling: "raf" });
      own.releasePacks();
    }
    return (await down) / 1000;
  } finally {
    await page.closeAll();
    await own.close();
  }
}

// The same curtain in the headless game: every frame 1/60 s of game time, however long it
// takes, so a load costs nothing and the curtain is what its fades and caption ask for.
function curtainInGameTime(level) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "hog-web-curtain-"));
  try {
    fs.writeFileSync(path.join(folder, "settings.db"), Buffer.from(settingsAtLevel(level)));
    const frames = 1200;
    const commands = [{ cmd: "advance", frames: 300 }, { cmd: "debug", press: "FinishLevel" }];
    for (let i = 0; i < frames; i++) commands.push({ cmd: "advance", frames: 1 }, { cmd: "inspect", path: "App" });
    commands.push({ cmd: "quit" });
    const run = spawnSync(desktopGame, ["--headless", "--control", "-", "--data-dir", folder], {
      input: commands.map((c) => JSON.stringify(c)).join("\n") + "\n", encoding: "utf8", timeout: 300_000, maxBuffer: 1 << 28,
    });
    const loading = run.stdout.trim().split("\n").map((line) => JSON.parse(line))
      .filter((answer) => answer.components)
      .map((answer) => answer.components.find((c) => c.type === "App").state.Loading);
    const fell = loading.indexOf(true);
    const lifted = loading.indexOf(false, fell);
    return fell >= 0 && lifted > fell ? (lifted - fell) / 60 : null;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The times between the page's frames over a few seconds of the level standing still.
async function frameTimes(browser, origin, level) {
  const page = await newGamePage(browser, phone);
  await startAtLevel(page, level);
  await page.goto(`${origin}/${testPage}`);
  await waitForLoaded(page);
  await waitFrames(page, 30);
  const objects = JSON.parse(await page.evaluate(() => ask('{"cmd":"find","component":"HiddenObject"}'))).objects?.length ?? 0;
  const scene = await page.evaluate(() => {
    const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects;
    return JSON.parse(ask(JSON.stringify({ cmd: "inspect", path: app.path }))).components.find((c) => c.type === "App").state.CurrentLevelScene;
  });
  const gaps = await page.evaluate((span) => new Promise((resolve) => {
    const times = [];
    const start = performance.now();
    const step = (now) => {
      times.push(now);
      if (now - start < span * 1000) requestAnimationFrame(step);
      else resolve(times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b));
    };
    requestAnimationFrame(step);
  }), seconds);
  const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.closeAll();
  const at = (share) => gaps[Math.min(gaps.length - 1, Math.floor(share * gaps.length))];
  const mean = gaps.reduce((sum, gap) => sum + gap, 0) / gaps.length;
  return { level, scene, objects, buffer, frames: gaps.length, mean, median: at(0.5), p95: at(0.95), worst: gaps[gaps.length - 1] };
}

sizes();
const server = await serveSite();
const browser = await launchBrowser();
try {
  await firstStart(browser, server.origin);
  for (let start = 0; start < emulatedStarts; start++) await firstStart(browser, server.origin, link);
  const levels = [];
  // One level for each entry of the shell's play order (a bonus level may come twice).
  const build = JSON.parse(fs.readFileSync(path.join(contentDir, "build.json"), "utf8")).scenes;
  const bootstrap = JSON.parse(fs.readFileSync(path.join(contentDir, build[0]), "utf8"));
  const shell = bootstrap.objects.flatMap((o) => o.components).find((c) => c.type === "App");
  const levelCount = shell.fields.gameScenes.length;
  for (let level = 0; seconds > 0 && level < levelCount; level++) {
    try {
      levels.push(await frameTimes(browser, server.origin, level));
    } catch (error) {
      console.log(`level ${level + 1}: not measured (${error.message})`);
    }
  }
  for (let level = 0; curtains && level + 1 < levelCount; level++) {
    // A bonus level has no hidden objects to find at once.
    const scene = build[shell.fields.gameScenes[level]];
    if (!fs.readFileSync(path.join(contentDir, scene), "utf8").includes('"HiddenObject"')) {
      console.log(`curtain after level ${level + 1}: not measured (a bonus level, nothing to find)`);
      continue;
    }
    try {
      const floor = curtainInGameTime(level);
      if (floor === null) throw new Error("the headless game's curtain did not fall and lift");
      const inTime = await curtainOnPage(browser, level, false);
      const index = JSON.parse(fs.readFileSync(path.join(site, "places.json"), "utf8"));
      const own = index.needs[scene] ?? [];
      const late = await curtainOnPage(browser, level, Object.keys(index.packs).filter((pack) => !own.includes(pack)));
      console.log(`curtain after level ${level + 1}: ${inTime.toFixed(2)} s with its files in (${(inTime / floor).toFixed(2)} x), ` +
        `${late.toFixed(2)} s with them still to come over the emulated link (${(late / floor).toFixed(2)} x); ` +
        `floor: ${floor.toFixed(2)} s in the headless game's time`);
    } catch (error) {
      console.log(`curtain after level ${level + 1}: not measured (${error.message})`);
    }
  }
  console.log(`frames at ${phone.width}x${phone.height} CSS pixels, ${phone.scale} screen pixels per CSS pixel:`);
  for (const l of levels) {
    console.log(`level ${l.level + 1} (scene ${l.scene}, ${l.objects} hidden objects, drawn at ${l.buffer.join("x")}): ${l.frames} frames, ` +
      `mean ${l.mean.toFixed(1)} ms, median ${l.median.toFixed(1)} ms, 95th ${l.p95.toFixed(1)} ms, worst ${l.worst.toFixed(1)} ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
