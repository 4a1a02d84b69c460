// The page as a phone's web game: nothing lost when the tab closes, sound once the
// player touches the screen, compressed files, an offline start, a clear failure.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  closeWelcomeCard, control, levelTime, loadTimeout, newGamePage, object, openGame, pageXY,
  serveSite, shareSiteAndBrowser, storedSave, tapObject, testPage, testTimeout, waitForLevel, waitFrames,
} from "./game-page.mjs";

const shared = shareSiteAndBrowser();

async function componentState(page, type) {
  const [found] = (await control(page, { cmd: "find", component: type })).objects;
  const { components } = await control(page, { cmd: "inspect", path: found.path });
  return components.find((component) => component.type === type).state;
}

const welcomeCard = "Level/Canvas/TutorialOverlay";

// A second tab of the same browser profile, as the player opening the game again.
async function reopen(context) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    globalThis.ask = (text) => Module.ccall("hog_control", "string", ["string"], [text]);
  });
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true });
  await openGame(page, shared.site.origin);
  return page;
}

test("closing or reloading the tab right after a change keeps it: the welcome card seen, a find, the play time", { timeout: testTimeout }, async () => {
  let context;
  const leaves = [
    // As the player's close does, the page hears of it before it goes.
    {
      name: "the tab closes",
      leave: async (page) => {
        const gone = new Promise((resolve) => page.once("close", resolve));
        await page.close({ runBeforeUnload: true });
        await gone;
        return reopen(context);
      },
    },
    { name: "the tab reloads", leave: async (page) => { await page.reload(); await waitForLevel(page); return page; } },
  ];
  for (const { name, leave } of leaves) {
    let page = await newGamePage(shared.browser);
    context = page.browserContext();
    await openGame(page, shared.site.origin);
    assert.equal((await object(page, welcomeCard)).active, true, "a first play shows the welcome card");
    page = await leave(page);
    assert.equal((await object(page, welcomeCard)).active, false, `${name} after the card showed: it does not show again`);

    await tapObject(page, "Level/Hourglass");
    await waitFrames(page, 90);
    const played = (await componentState(page, "LevelTimeCounter")).LevelTime;
    page = await leave(page);
    assert.equal((await object(page, "Level/Hourglass")).active, false, `${name} after a find: it stays found`);
    const stored = levelTime(await storedSave(page));
    assert.ok(stored >= played - 0.05, `${name}: ${played} s played, ${stored} s stored`);
    await page.browserContext().close();
  }
});

test("a journal too long for the store kept on leaving leaves the save and the settings in it", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser);
  await openGame(page, shared.site.origin);
  await closeWelcomeCard(page);
  await tapObject(page, "Level/Hourglass");
  await waitFrames(page, 30);
  const kept = await page.evaluate(() => {
    // A long-played journal: more than the store's quota once it is written as text.
    FS.writeFile("/data/analytics.jsonl", new Uint8Array(6 * 1024 * 1024).fill(10));
    dispatchEvent(new Event("pagehide"));
    return Object.keys(localStorage).filter((key) => key.startsWith("hog-unstored-data:")).map((key) => key.split(":")[1]);
  });
  assert.ok(kept.includes("/data/save.txt"), `kept on leaving: ${kept.join(", ")}`);
  assert.ok(kept.some((path) => path.startsWith("/data/settings")), `kept on leaving: ${kept.join(", ")}`);
  assert.ok(!kept.includes("/data/analytics.jsonl"), `kept on leaving: ${kept.join(", ")}`);
  await page.closeAll();
});

// Every node the page connects to the speakers is also heard by an analyser, whose level
// is the page's sound as it leaves for the speakers.
async function listenToOutput(page) {
  await page.evaluateOnNewDocument(() => {
    const connect = AudioNode.prototype.connect;
    globalThis.hogAnalysers = [];
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode) {
        const analyser = this.context.createAnalyser();
        analyser.fftSize = 4096;
        connect.call(this, analyser);
        hogAnalysers.push(analyser);
      }
      return connect.call(this, target, ...rest);
    };
    globalThis.outputLevel = () => {
      let loudest = 0;
      for (const analyser of hogAnalysers) {
        const samples = new Float32Array(analyser.fftSize);
        analyser.getFloatTimeDomainData(samples);
        loudest = Math.max(loudest, Math.sqrt(samples.reduce((sum, s) => sum + s * s, 0) / samples.length));
      }
      return loudest;
    };
  });
}

async function waitForLevelAbove(page, floor, what) {
  await page.waitForFunction((level) => outputLevel() > level, { timeout: 20_000, polling: 100 }, floor)
    .catch(() => assert.fail(`${what}: the output stays at ${floor} or below`));
}

async function waitForSilence(page, what) {
  await page.waitForFunction(() => outputLevel() < 1e-4, { timeout: 20_000, polling: 100 })
    .catch(async () => assert.fail(`${what}: the output is still at ${await page.evaluate(() => outputLevel())}`));
}

async function tapPath(page, objectPath) {
  const { x, y } = await pageXY(page, await object(page, objectPath));
  await page.touchscreen.tap(x, y);
  await waitFrames(page, 20);
}

test("the page is silent until the first touch, then plays the place's music, which the pause menu switches", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser);
  await listenToOutput(page);
  await openGame(page, shared.site.origin);
  await waitFrames(page, 60);
  assert.equal(await page.evaluate(() => hogAnalysers.length), 0, "no sound is opened before the player's gesture");

  await closeWelcomeCard(page);
  assert.equal(await page.evaluate(() => hogAnalysers[0]?.context.state), "running", "the first touch starts the sound");
  await waitForLevelAbove(page, 1e-3, "the music after the first touch");

  await tapPath(page, "PauseMenu/MenuButton");
  await tapPath(page, "PauseMenu/Panel/Card/Buttons/Music");
  await waitForSilence(page, "music switched off");
  await tapPath(page, "PauseMenu/Panel/Card/Buttons/Music");
  await waitForLevelAbove(page, 1e-3, "music switched on again");
  await page.closeAll();
});

test("the files come compressed, `/` is the game and a normal load logs no failed request", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser);
  const failed = [];
  page.on("response", (response) => { if (response.status() >= 400) failed.push(`${response.status()} ${response.url()}`); });
  const from = shared.site.requests.length;
  await page.goto(`${shared.site.origin}/`);
  // The served page answers no automation commands: its drawn frames say it runs.
  await page.waitForFunction(() => Module.hogFrames > 30, { timeout: loadTimeout });
  const sent = shared.site.requests.slice(from);
  for (const name of ["index.html", "hog.js", "hog.wasm", "hog.data"]) {
    const request = sent.find((r) => r.name === name);
    assert.ok(request, `${name} was asked for: ${JSON.stringify(sent)}`);
    assert.equal(request.encoding, "br", `${name} is sent as brotli`);
  }
  assert.deepEqual(failed, []);
  assert.deepEqual(page.lines.filter((line) => /Failed to load resource|404/.test(line)), []);
  await page.closeAll();
});

test("a page visited once starts again with the network cut, its progress kept", { timeout: testTimeout }, async () => {
  const own = await serveSite();
  const page = await newGamePage(shared.browser);
  try {
    await openGame(page, own.origin);
    await closeWelcomeCard(page);
    await tapObject(page, "Level/Hourglass");
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker keeps the later places too.
    await page.waitForFunction(async () => {
      const kept = (await (await caches.open("hog-files")).keys()).map((request) => new URL(request.url).pathname);
      const { packs } = await (await fetch("places.json")).json();
      return kept.length >= 5 && Object.keys(packs).every((pack) => kept.includes("/" + pack));
    }, { timeout: loadTimeout, polling: 500 });
  } finally {
    await own.close();
  }
  await page.reload();
  await waitForLevel(page);
  assert.equal((await object(page, "Level/Hourglass")).active, false, "the find made online is kept");
  assert.equal((await object(page, "Level/Key")).active, true);
  // The next place plays offline as well.
  const first = (await componentState(page, "App")).CurrentLevelScene;
  await control(page, { cmd: "debug", press: "FinishLevel" });
  await page.waitForFunction((before) => {
    const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects;
    const { state } = JSON.parse(ask(JSON.stringify({ cmd: "inspect", path: app.path }))).components.find((c) => c.type === "App");
    return state.CurrentLevelScene !== before && state.Loading === false;
  }, { timeout: loadTimeout, polling: 100 }, first);
  assert.ok((await control(page, { cmd: "find", component: "HiddenObject" })).objects.length > 0, "the next place's objects are in");
  await page.closeAll();
});

test("a file that does not arrive gives a clear message, and Retry starts the game once it is there", { timeout: testTimeout }, async () => {
  const own = await serveSite({ missing: [testPage.replace(/\.html$/, ".data")] });
  try {
    const page = await newGamePage(shared.browser);
    await page.goto(`${own.origin}/${testPage}`, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => getComputedStyle(document.getElementById("failed")).display !== "none", { timeout: loadTimeout });
    const message = await page.evaluate(() => document.getElementById("failed").innerText);
    assert.match(message, /could not start/);
    assert.match(message, /Retry/);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none", "no bar stuck full");
    own.restore();
    await Promise.all([page.waitForNavigation(), page.click("#retry")]);
    await waitForLevel(page);
    await page.closeAll();
  } finally {
    await own.close();
  }
});

test("the welcome card speaks of pinching on a touch screen and of scrolling with a mouse", { timeout: testTimeout }, async () => {
  for (const { touch, words } of [{ touch: true, words: /pinch to zoom/ }, { touch: false, words: /scroll or Ctrl-drag to zoom/ }]) {
    const page = await newGamePage(shared.browser);
    await page.setViewport({ width: 1280, height: 720, hasTouch: touch, isMobile: touch });
    await openGame(page, shared.site.origin);
    const { components } = await control(page, { cmd: "inspect", path: "Level/Canvas/TutorialOverlay/Card/Look" });
    const text = components.find((component) => component.type === "Text");
    assert.match(JSON.stringify(text), words, touch ? "a touch screen" : "a mouse");
    await page.closeAll();
  }
});
