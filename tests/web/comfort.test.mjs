// The page's comfort for a phone's player: a touch they can feel on a find and a miss,
// and less motion where the browser says its player asked for it.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  closeWelcomeCard, control, newGamePage, object, openGame, pageXY, shareSiteAndBrowser, tapObject, testTimeout,
  waitFrames,
} from "./game-page.mjs";

const shared = shareSiteAndBrowser();

// Every vibration the page asks of the device, in milliseconds, kept in `vibrations`.
async function recordVibrations(page) {
  await page.evaluateOnNewDocument(() => {
    globalThis.vibrations = [];
    navigator.vibrate = (pattern) => {
      globalThis.vibrations.push(pattern);
      return true;
    };
  });
}

async function menuState(page) {
  const { components } = await control(page, { cmd: "inspect", path: "PauseMenu" });
  return components.find((component) => component.type === "PauseMenu").state;
}

async function tapAt(page, objectPath) {
  const { x, y } = await pageXY(page, await object(page, objectPath));
  await page.touchscreen.tap(x, y);
  await waitFrames(page, 10);
}

// The bare wall above the desk: no object is there and no piece of the interface.
async function miss(page) {
  const { width, height } = page.viewport();
  await page.touchscreen.tap(width * 0.5, height * 0.2);
  await waitFrames(page, 10);
}

test("a phone's page vibrates on a find and a miss until the player switches it off", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser);
  await recordVibrations(page);
  await openGame(page, shared.site.origin);
  await closeWelcomeCard(page);
  await tapObject(page, "Level/Hourglass");
  await miss(page);
  assert.deepEqual(await page.evaluate(() => vibrations), [40, 15]);

  await control(page, { cmd: "key", key: "Escape" });
  await waitFrames(page, 5);
  assert.equal((await object(page, "PauseMenu/Panel/Card/Buttons/Vibration")).active, true, "a phone offers the switch");
  await tapAt(page, "PauseMenu/Panel/Card/Buttons/Vibration");
  assert.equal((await menuState(page)).Vibration, false);
  await control(page, { cmd: "key", key: "Escape" });
  await waitFrames(page, 10);
  await miss(page);
  assert.deepEqual(await page.evaluate(() => vibrations), [40, 15], "switched off, a miss is not felt");
  await page.closeAll();
});

test("a page with a mouse neither vibrates nor offers the switch", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser);
  await page.setViewport({ width: 1280, height: 720, hasTouch: false, isMobile: false });
  await recordVibrations(page);
  await openGame(page, shared.site.origin);
  await page.mouse.click(640, 360);
  await waitFrames(page, 120);
  await page.mouse.click(640, 144);
  await waitFrames(page, 10);
  assert.deepEqual(await page.evaluate(() => vibrations), []);
  await control(page, { cmd: "key", key: "Escape" });
  await waitFrames(page, 5);
  assert.equal((await object(page, "PauseMenu/Panel/Card/Buttons/Vibration")).active, false);
  await page.closeAll();
});

test("a browser that asks for reduced motion starts the game with less motion, until the player chooses", { timeout: testTimeout }, async () => {
  for (const asked of ["reduce", "no-preference"]) {
    const page = await newGamePage(shared.browser);
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: asked }]);
    await openGame(page, shared.site.origin);
    assert.equal((await menuState(page)).LessMotion, asked === "reduce", asked);
    await control(page, { cmd: "key", key: "Escape" });
    await waitFrames(page, 5);
    await tapAt(page, "PauseMenu/Panel/Card/Buttons/LessMotion");
    assert.equal((await menuState(page)).LessMotion, asked !== "reduce", `${asked}: the player's choice wins`);
    await page.closeAll();
  }
});
