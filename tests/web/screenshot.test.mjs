// The page draws the same frame as the desktop: the first level after its welcome card,
// the camera where the level starts, taken by the headless game and by the browser at
// the same size, compared pixel by pixel.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { closeWelcomeCard, contentDir, control, desktopGame, launchBrowser, newGamePage, openGame, serveSite, testTimeout } from "./game-page.mjs";

// The studio's overlay launches five seconds of play in and shows its card a moment of
// wall time later, so whether the card is in a picture would depend on the machine's
// speed: here it never launches, in both games.
const kitSettings = { ZephtideTarnManager: { InitializeByDefault: false } };
let site;
let browser;
let scratch;
// A failed comparison keeps both pictures for a look.
let failed = false;

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), "hog-web-shot-"));
  site = await serveSite({ kitSettings });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await site?.close();
  if (!failed) fs.rmSync(scratch, { recursive: true, force: true });
});

function desktopScreenshot(width, height) {
  const file = path.join(scratch, "desktop.png");
  const config = path.join(scratch, "kit-settings.json");
  fs.writeFileSync(config, JSON.stringify(kitSettings));
  const commands = [
    { cmd: "advance", frames: 120 },
    { cmd: "tap", x: width / 2, y: height / 2 },
    { cmd: "advance", frames: 180 },
    { cmd: "screenshot", path: file },
    { cmd: "quit" },
  ];
  const run = spawnSync(desktopGame, ["--headless", "--control", "-", "--size", `${width}x${height}`,
    "--data-dir", path.join(scratch, "data"), "--content", contentDir, "--config", config], {
    input: commands.map((c) => JSON.stringify(c)).join("\n") + "\n",
    encoding: "utf8",
    timeout: 120_000,
  });
  assert.equal(run.status, 0, `${desktopGame}: ${run.stderr}`);
  for (const line of run.stdout.trim().split("\n")) assert.equal(JSON.parse(line).ok, true, line);
  return fs.readFileSync(file);
}

// Both pictures decoded by the browser. A pixel of the first matches when a pixel of the
// second at most one pixel away differs from it by at most a quarter of the range in
// every colour channel: sprites and glyphs land on slightly different sub-pixel places
// and filter their edges differently in WebGL and in software, which this forgives,
// while a missing layer or a wrong scale leaves whole areas without a match.
async function unmatchedShare(page, first, second) {
  return page.evaluate(async (a, b) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { sizes: [[x.width, x.height], [y.width, y.height]] };
    const { width, height } = x;
    const close = (i, j) =>
      Math.abs(x.data[i] - y.data[j]) <= 64 && Math.abs(x.data[i + 1] - y.data[j + 1]) <= 64 && Math.abs(x.data[i + 2] - y.data[j + 2]) <= 64;
    let unmatched = 0;
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const i = (row * width + column) * 4;
        let matched = false;
        for (let r = Math.max(0, row - 1); r <= Math.min(height - 1, row + 1) && !matched; r++)
          for (let c = Math.max(0, column - 1); c <= Math.min(width - 1, column + 1) && !matched; c++)
            matched = close(i, (r * width + c) * 4);
        if (!matched) unmatched++;
      }
    }
    return { sizes: [[width, height], [width, height]], share: unmatched / (width * height) };
  }, first.toString("base64"), second.toString("base64"));
}

test("the page's first level after its welcome card looks like the desktop's", { timeout: testTimeout }, async () => {
  const width = 1280;
  const height = 720;
  const desktop = desktopScreenshot(width, height);
  const page = await newGamePage(browser, { width, height });
  await openGame(page, site.origin);
  await closeWelcomeCard(page);
  // The game's drawing is compared, not the page's own full-screen button above it.
  await page.addStyleTag({ content: "#fullscreen { display: none !important; }" });
  const web = await page.screenshot({ type: "png" });
  const [overlay] = (await control(page, { cmd: "find", component: "ZephtideTarnManager" })).objects;
  const { components } = await control(page, { cmd: "inspect", path: overlay.path });
  assert.equal(components.find((component) => component.type === "ZephtideTarnManager").state.launched, false,
    "the overlay stays off, whatever the machine's speed");
  failed = true;
  fs.writeFileSync(path.join(scratch, "web.png"), web);
  const result = await unmatchedShare(page, desktop, web);
  assert.deepEqual(result.sizes, [[width, height], [width, height]]);
  // Measured 0.013 %; the level's title missing alone is 0.09 %, the whole interface 14 %,
  // everything drawn 1 % too small 13 %.
  assert.ok(result.share <= 0.0005, `${(100 * result.share).toFixed(3)} % of the page's pixels unlike the desktop's (kept in ${scratch})`);
  failed = false;
  await page.closeAll();
});
