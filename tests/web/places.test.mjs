// The page's start and its frames on a phone: the first level plays before the other
// places have arrived, a later level waits behind the curtain for its files, and the
// drawing buffer gives up density where the frames miss their budget. Every level also
// plays in the headless game from the start's files and its own packs alone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  closeWelcomeCard, contentDir, control, desktopGame, loadTimeout, newGamePage, openGame, serveSite, settingsAtLevel,
  shareSiteAndBrowser, site, startAtLevel, tapObject, testPage, testTimeout, waitForLoaded, waitFrames,
} from "./game-page.mjs";

const shared = shareSiteAndBrowser();

async function shell(page) {
  const [app] = (await control(page, { cmd: "find", component: "App" })).objects;
  const { components } = await control(page, { cmd: "inspect", path: app.path });
  return components.find((component) => component.type === "App").state;
}

// What a player sees of the page's own loading: the words and whether the bar shows.
const loadingShown = (page) => page.evaluate(() => ({
  words: document.getElementById("words").textContent,
  bar: getComputedStyle(document.getElementById("loading")).display !== "none",
}));

// A missing file is logged by the loader or the renderer as it is asked for.
const fileTrouble = (lines) => lines.filter((line) => /no such file|cannot|could not|not found|missing|did not arrive/i.test(line));

test("the first level plays before the other places arrive; the next waits behind the curtain for its files, then shows complete", { timeout: testTimeout }, async () => {
  const own = await serveSite({ holdPacks: true });
  const page = await newGamePage(shared.browser);
  try {
    await openGame(page, own.origin);
    assert.ok(own.requests.some((r) => r.name.startsWith("places/")), `the later places are asked for: ${JSON.stringify(own.requests)}`);
    const first = (await shell(page)).CurrentLevelScene;
    await closeWelcomeCard(page);
    await tapObject(page, "Level/Hourglass");

    await control(page, { cmd: "debug", press: "FinishLevel" });
    await page.waitForFunction(() => /^Loading \d+\.\d of \d+\.\d MB$/.test(document.getElementById("words").textContent),
      { timeout: loadTimeout, polling: 100 });
    await waitFrames(page, 60);
    const waiting = await shell(page);
    // Still loading, the curtain stays down: it lifts only once the load is done.
    assert.equal(waiting.Loading, true, "the next level waits for its files");
    assert.notEqual(waiting.CurrentLevelScene, first, "the game has moved on to the next level");
    assert.equal((await loadingShown(page)).bar, true, "the bar shows over the curtain");
    assert.ok((await control(page, { cmd: "find", path: "Level/Hourglass" })).objects.length > 0, "the first level is still the scene");

    own.releasePacks();
    await waitForLoaded(page);
    await waitFrames(page, 30);
    const objects = (await control(page, { cmd: "find", component: "HiddenObject" })).objects ?? [];
    assert.ok(objects.length > 0, "the next level's objects are in");
    assert.deepEqual(await loadingShown(page), { words: "", bar: false }, "the loading words go once the files are in");
    assert.deepEqual(fileTrouble(page.lines), []);
  } finally {
    await page.closeAll();
    await own.close();
  }
});

test("a place's pack that does not arrive keeps the curtain down with a line that says so, and the level comes once it is there", { timeout: testTimeout }, async () => {
  const own = await serveSite({ missing: ["places/Kitchen.pack"] });
  const page = await newGamePage(shared.browser);
  try {
    await openGame(page, own.origin);
    await control(page, { cmd: "debug", press: "FinishLevel" });
    await page.waitForFunction(() => /^Loading /.test(document.getElementById("words").textContent), { timeout: loadTimeout, polling: 100 });
    const lost = () => page.lines.filter((line) => line.startsWith("hog: places/Kitchen.pack did not arrive: Error: 404"));
    for (let i = 0; i < 600 && !lost().length; i++) await waitFrames(page, 10);
    assert.ok(lost().length > 0, `the failure is logged: ${page.lines.join("\n")}`);
    assert.equal((await shell(page)).Loading, true, "the level waits");
    assert.equal((await loadingShown(page)).bar, true, "the bar stays over the curtain");
    own.restore();
    await waitForLoaded(page);
    assert.ok((await control(page, { cmd: "find", component: "HiddenObject" })).objects.length > 0, "the next level's objects are in");
  } finally {
    await page.closeAll();
    await own.close();
  }
});

// The play order's scenes and the packs each needs, from the built page's list.
function playOrder() {
  const index = JSON.parse(fs.readFileSync(path.join(site, "places.json"), "utf8"));
  const build = JSON.parse(fs.readFileSync(path.join(contentDir, "build.json"), "utf8")).scenes;
  const bootstrap = JSON.parse(fs.readFileSync(path.join(contentDir, build[0]), "utf8"));
  const { gameScenes } = bootstrap.objects.flatMap((o) => o.components).find((c) => c.type === "App").fields;
  return { index, build, scenes: gameScenes.map((buildIndex) => build[buildIndex]) };
}

test("a player back at a later level gets the next level's files before the other places'", { timeout: testTimeout }, async () => {
  const { index, scenes } = playOrder();
  const needs = (scene) => index.needs[scene] ?? [];
  // A level whose next one's first missing pack is not the first in the list's order.
  const level = scenes.findIndex((scene, at) => {
    const next = scenes[at + 1];
    if (at === 0 || !next) return false;
    const wanted = needs(next).find((pack) => !needs(scene).includes(pack));
    const listed = Object.keys(index.packs).find((pack) => !needs(scene).includes(pack));
    return wanted && wanted !== listed;
  });
  assert.ok(level > 0, "the content has such a level");
  const own = await serveSite();
  const page = await newGamePage(shared.browser);
  try {
    await startAtLevel(page, level);
    await page.goto(`${own.origin}/${testPage}`);
    await waitForLoaded(page);
    const later = () => own.requests.map((r) => r.name).filter((name) => name.startsWith("places/") && !needs(scenes[level]).includes(name));
    for (let i = 0; i < 600 && !later().length; i++) await waitFrames(page, 10);
    const wanted = needs(scenes[level + 1]).find((pack) => !needs(scenes[level]).includes(pack));
    assert.equal(later()[0], wanted, `after ${scenes[level]}, ${scenes[level + 1]}'s files come first: ${later().join(", ")}`);
  } finally {
    await page.closeAll();
    await own.close();
  }
});

test("the offline copy, which fetches every file again, starts only once the places are in", { timeout: testTimeout }, async () => {
  const own = await serveSite({ holdPacks: true });
  const page = await newGamePage(shared.browser);
  try {
    await openGame(page, own.origin);
    await waitFrames(page, 60);
    const registered = () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration()) !== undefined);
    assert.equal(await registered(), false, "no worker while the places are on their way");
    assert.equal(own.requests.filter((r) => r.name === "hog-test.wasm").length, 1, "the game is fetched once while the player waits");
    own.releasePacks();
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()) !== undefined, { timeout: loadTimeout, polling: 100 });
  } finally {
    await page.closeAll();
    await own.close();
  }
});

test("frames that miss their budget lower the drawing buffer's density, and taps still land where the finger is", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser, { width: 390, height: 844, scale: 3 });
  await openGame(page, shared.site.origin);
  const ratio = () => page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);

  // A slow spell (every frame of the page takes at least 40 ms more) until the buffer is
  // below two pixels per CSS pixel; a machine slow enough gets there on its own.
  await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const burn = () => {
      const until = performance.now() + 40;
      while (performance.now() < until);
      if (Module.canvas.width < 2 * Module.canvas.clientWidth || ++frames > 600) resolve();
      else requestAnimationFrame(burn);
    };
    requestAnimationFrame(burn);
  }));
  await waitFrames(page, 30);
  const density = await page.evaluate(() => Module.hogDensity);
  assert.ok([1.5, 1.25, 1].includes(density), `a step below two: ${density}`);
  assert.ok(Math.abs(await ratio() - density) < 0.01, "the buffer has the game's density");
  assert.ok(page.lines.includes(`[info] web page: drawing at ${density} pixels per CSS pixel`), page.lines.join("\n"));

  await closeWelcomeCard(page);
  await tapObject(page, "Level/Hourglass");
  await page.closeAll();
});

// A pack's files into `folder`: the list's length (4 bytes, little-endian), the list
// ([path, size] for each), then the bytes.
function unpack(pack, folder) {
  const bytes = fs.readFileSync(pack);
  const listLength = bytes.readUInt32LE(0);
  let at = 4 + listLength;
  for (const [file, size] of JSON.parse(bytes.subarray(4, at).toString())) {
    fs.mkdirSync(path.dirname(path.join(folder, file)), { recursive: true });
    fs.writeFileSync(path.join(folder, file), bytes.subarray(at, at + size));
    at += size;
  }
}

test("every level of the play order plays complete from the start's files and the packs it is said to need", { timeout: testTimeout }, () => {
  const { index, build, scenes } = playOrder();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "hog-web-places-"));
  try {
    scenes.forEach((scene, level) => {
      const folder = path.join(scratch, String(level));
      fs.cpSync(path.join(site, "content-start"), path.join(folder, "content"), { recursive: true });
      for (const pack of index.needs[scene] ?? []) unpack(path.join(site, pack), path.join(folder, "content"));
      fs.mkdirSync(path.join(folder, "data"));
      fs.writeFileSync(path.join(folder, "data", "settings.db"), Buffer.from(settingsAtLevel(level)));
      const commands = [
        { cmd: "advance", frames: 240 },
        { cmd: "inspect", path: "App" },
        { cmd: "screenshot", path: path.join(folder, "shot.png") },
        { cmd: "quit" },
      ];
      const run = spawnSync(desktopGame, ["--headless", "--control", "-", "--size", "390x844",
        "--data-dir", path.join(folder, "data"), "--content", path.join(folder, "content")], {
        input: commands.map((c) => JSON.stringify(c)).join("\n") + "\n",
        encoding: "utf8",
        timeout: 120_000,
      });
      assert.equal(run.status, 0, `${scene}: ${run.stderr}`);
      const answers = run.stdout.trim().split("\n").map((line) => JSON.parse(line));
      for (const answer of answers) assert.equal(answer.ok, true, `${scene}: ${JSON.stringify(answer)}`);
      const app = answers[1].components.find((component) => component.type === "App").state;
      assert.equal(app.Loading, false, `${scene} has loaded`);
      assert.equal(build[app.CurrentLevelScene], scene, `level ${level + 1} is ${scene}`);
      assert.deepEqual(run.stderr.split("\n").filter((line) => /\[error\]/.test(line)), [], scene);
    });
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
