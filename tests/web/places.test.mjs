// The page's start and its frames on a phone: the first level plays before the other
// places have arrived, a later level waits behind the curtain for its files, and the
// drawing buffer gives up density where the frames miss their budget.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  closeWelcomeCard, control, loadTimeout, newGamePage, openGame, serveSite, shareSiteAndBrowser,
  tapObject, testPage, testTimeout, waitFrames,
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
    await page.waitForFunction(() => {
      const [app] = JSON.parse(ask('{"cmd":"find","component":"App"}')).objects;
      const { components } = JSON.parse(ask(JSON.stringify({ cmd: "inspect", path: app.path })));
      return components.find((component) => component.type === "App").state.Loading === false;
    }, { timeout: loadTimeout, polling: 100 });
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
  const lowered = await ratio();
  assert.ok([1.5, 1.25, 1].some((step) => Math.abs(step - lowered) < 0.01), `a step below two: ${lowered}`);
  const said = page.lines.filter((line) => line.includes("web page: drawing at")).pop();
  assert.equal(said, `[info] web page: drawing at ${lowered} pixels per CSS pixel`, "the game's own density is the buffer's");

  await closeWelcomeCard(page);
  await tapObject(page, "Level/Hourglass");
  await page.closeAll();
});
