// The web build in Debian's chromium, headless: the page loads and draws the first
// level, takes taps and a pinch as a phone's touch screen sends them, and keeps its finds
// in the browser's storage across a reload. Run by scripts/test-web.sh.
import { test } from "node:test";
import assert from "node:assert/strict";
import { closeWelcomeCard, newGamePage, object, openGame, shareSiteAndBrowser, tapObject, testTimeout, waitFrames, waitForLevel } from "./game-page.mjs";

const shared = shareSiteAndBrowser();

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

test("the page draws the first level, takes taps and a pinch, and keeps two finds across a reload", { timeout: testTimeout }, async () => {
  const page = await newGamePage(shared.browser);
  const { width, height } = page.viewport();
  await openGame(page, shared.site.origin);
  for (const name of ["Level/Hourglass", "Level/Coin"]) assert.equal((await object(page, name)).active, true);

  await closeWelcomeCard(page);
  await tapObject(page, "Level/Hourglass");
  await tapObject(page, "Level/Coin");

  const before = (await object(page, "Level/Candle")).screen;
  await pinch(page, { x: width / 2, y: height / 2 }, 150, 450);
  await waitFrames(page, 30);
  const zoomed = (await object(page, "Level/Candle")).screen;
  assert.notDeepEqual(zoomed, before, "a pinch apart zooms in, so a far object moves on the screen");

  await page.reload();
  await waitForLevel(page);
  for (const name of ["Level/Hourglass", "Level/Coin"]) assert.equal((await object(page, name)).active, false, `${name} stays found`);
  assert.equal((await object(page, "Level/Candle")).active, true);
  await page.closeAll();
});
