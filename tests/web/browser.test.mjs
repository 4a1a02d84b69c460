// The page's browser pieces: web requests through fetch, links in a new tab, a hidden tab
// as a lost focus, the canvas on high-DPI screens and on a phone held either way, and the
// loading bar while the content downloads; and the automation commands only on the tests' page.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import {
  close, closeWelcomeCard, control, launchBrowser, listen, loadTimeout, newGamePage, object, openGame, pageXY,
  levelTime, serveSite, storedSave, tapObject, testPage, testTimeout, waitFrames,
} from "./game-page.mjs";

const echoedAddress = "203.0.113.7";

// Stands in for the outside services on another port (another origin, as theirs is):
// the public-IP echo, the geolocation lookup (its answer laid out as the real service's)
// and a partner's privacy page.
async function serveServices() {
  const seen = [];
  const server = http.createServer((request, response) => {
    seen.push({ method: request.method, path: request.url, referer: request.headers.referer ?? null });
    const cors = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "*" };
    if (request.method === "OPTIONS") return response.writeHead(204, cors).end();
    if (request.url === "/ip") return response.writeHead(200, { ...cors, "Content-Type": "text/plain" }).end(echoedAddress);
    if (request.url === `/geo/${echoedAddress}/json/`)
      return response.writeHead(200, { ...cors, "Content-Type": "application/json" }).end(JSON.stringify({ ip: echoedAddress, country_name: "Testland" }, null, 2));
    if (request.url === "/policy") return response.writeHead(200, { "Content-Type": "text/html" }).end("<title>policy</title>");
    response.writeHead(404, cors).end();
  });
  await listen(server);
  return { origin: `http://127.0.0.1:${server.address().port}`, seen, close: () => close(server) };
}

let services;
let plainSite;
let configuredSite;
let browser;

before(async () => {
  services = await serveServices();
  plainSite = await serveSite();
  // The desktop's simulated ad network, asking for consent, so that the consent form
  // with its partner's policy link shows; the services are the ones above.
  configuredSite = await serveSite({
    kitSettings: {
      ZephtideAdvertisingManager: {
        InitializeByDefault: true,
        ShouldShowBannerAds: false,
        sdkKey: "simulated-network-sdk-key-for-desktop-builds_simulated-network-sdk-key-for-desktop-bui",
      },
      SimulatedAdNetwork: { initializeAfterSeconds: 0.5, consent: "applies", fillRate: 0 },
      ZephtidePrivacyManager: { partnerPolicies: [{ partner: "Test", link: `${services.origin}/policy` }] },
      ZephtideFeedbackManager: {
        publicIpServiceAddress: `${services.origin}/ip`,
        geolocationServiceAddress: `${services.origin}/geo`,
      },
    },
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  for (const server of [services, plainSite, configuredSite]) await server?.close();
});

async function componentState(page, type) {
  const [found] = (await control(page, { cmd: "find", component: type })).objects;
  const { components } = await control(page, { cmd: "inspect", path: found.path });
  return components.find((component) => component.type === type).state;
}

test("the country lookup's two requests go through fetch, the second made of the first's answer", { timeout: testTimeout }, async () => {
  const page = await newGamePage(browser);
  await openGame(page, configuredSite.origin);
  const deadline = Date.now() + 30_000;
  let state;
  do {
    await waitFrames(page, 5);
    state = await componentState(page, "ZephtideFeedbackManager");
  } while (state.country === "" && Date.now() < deadline);
  assert.equal(state.country, "Testland");
  const asked = services.seen.filter((request) => request.method === "GET").map((request) => request.path);
  assert.ok(asked.includes("/ip") && asked.includes(`/geo/${echoedAddress}/json/`), JSON.stringify(asked));
  await page.closeAll();
});

test("a policy link opens in a new tab that cannot reach back into the game", { timeout: testTimeout }, async () => {
  const page = await newGamePage(browser);
  await openGame(page, configuredSite.origin);
  const linkPath = "Privacy/Screen/Form/Card/Face/Links/Link[1]";
  await page.waitForFunction(
    (text) => JSON.parse(ask(text)).objects[0]?.active === true,
    { timeout: loadTimeout },
    JSON.stringify({ cmd: "find", path: linkPath }),
  );
  await waitFrames(page, 30);
  const opened = new Promise((resolve) =>
    browser.on("targetcreated", (target) => target.url().startsWith(services.origin) && resolve(target)));
  const { x, y } = await pageXY(page, await object(page, linkPath));
  await page.touchscreen.tap(x, y);
  const tab = await (await opened).page();
  await tab.waitForFunction(() => document.readyState === "complete", { timeout: 10_000 });
  assert.equal(tab.url(), `${services.origin}/policy`);
  assert.equal(await tab.evaluate(() => window.opener), null, "the new tab has no handle on the game's page");
  const policyRequest = services.seen.find((request) => request.path === "/policy");
  assert.equal(policyRequest.referer, null, "nor does it learn the game's address");
  await tab.close();
  await page.bringToFront();
  await waitFrames(page, 10);
  await page.closeAll();
});

test("a hidden tab stores the level at once, as a phone app does when it goes to the background", { timeout: testTimeout }, async () => {
  const page = await newGamePage(browser);
  await openGame(page, plainSite.origin);
  await closeWelcomeCard(page);
  await tapObject(page, "Level/Hourglass");
  let afterFind;
  for (const deadline = Date.now() + 10_000; !afterFind && Date.now() < deadline;) afterFind = await storedSave(page);
  assert.ok(afterFind, "the find is stored");
  await waitFrames(page, 60);

  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { timeout: 10_000 });
  const framesWhenHidden = await page.evaluate(() => Module.hogFrames);
  let hidden = afterFind;
  for (const deadline = Date.now() + 10_000; levelTime(hidden) === levelTime(afterFind) && Date.now() < deadline;)
    hidden = await storedSave(page);
  assert.ok(levelTime(hidden) > levelTime(afterFind), `the level time was stored again: ${levelTime(afterFind)} then ${levelTime(hidden)}`);
  assert.equal(await page.evaluate(() => Module.hogFrames), framesWhenHidden, "a hidden tab draws no frames, so this came at once");
  await page.bringToFront();
  await waitFrames(page, 10);
  await page.closeAll();
});

// The hidden object nearest the middle of the view, away from the edges and the list.
async function objectInView(page) {
  const { width, height } = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height }));
  const { objects } = await control(page, { cmd: "find", component: "HiddenObject" });
  const inView = objects.filter((o) => o.active && o.screen &&
    o.screen[0] > 0.15 * width && o.screen[0] < 0.85 * width && o.screen[1] > 0.35 * height && o.screen[1] < 0.85 * height);
  assert.ok(inView.length > 0, "an object to find is in view");
  const distance = (o) => Math.hypot(o.screen[0] - width / 2, o.screen[1] - height / 2);
  return inView.sort((a, b) => distance(a) - distance(b))[0].path;
}

async function assertCanvasFillsWindow(page, scale) {
  const sizes = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { window: [innerWidth, innerHeight], box: [box.width, box.height], pixels: [canvas.width, canvas.height],
      lowered: Module.hogDensity ?? 2 };
  });
  assert.deepEqual(sizes.box, sizes.window, "the canvas covers the window");
  // Up to two screen pixels per CSS pixel the canvas has them all; beyond, it has two;
  // fewer where the game found its frames missing their budget.
  const density = Math.min(scale, 2, sizes.lowered);
  assert.deepEqual(sizes.pixels, sizes.window.map((size) => Math.floor(size * density)), "the canvas's pixels per CSS pixel");
}

test("the canvas fills the window at the screen's density, at most two pixels per CSS pixel, and taps land, on high-DPI screens and a phone turned", { timeout: testTimeout }, async () => {
  const cases = [
    { name: "a high-DPI laptop", views: [{ width: 1280, height: 720, scale: 2 }] },
    { name: "a phone at three pixels per CSS pixel", views: [{ width: 390, height: 844, scale: 3 }] },
    { name: "a phone held upright, then turned", views: [{ width: 412, height: 915, scale: 3 }, { width: 915, height: 412, scale: 3 }] },
    { name: "a phone held sideways, then upright", views: [{ width: 915, height: 412, scale: 2 }, { width: 412, height: 915, scale: 2 }] },
  ];
  for (const { name, views } of cases) {
    const [first, ...turns] = views;
    const page = await newGamePage(browser, first);
    await openGame(page, plainSite.origin);
    await closeWelcomeCard(page);
    for (const view of [first, ...turns]) {
      if (view !== first) {
        await page.setViewport({ ...view, deviceScaleFactor: view.scale, hasTouch: true, isMobile: true });
        await waitFrames(page, 30);
      }
      const where = `${name}, ${view.width}x${view.height} at ${view.scale}x`;
      await assertCanvasFillsWindow(page, view.scale).catch((error) => assert.fail(`${where}: ${error.message}`));
      await tapObject(page, await objectInView(page)).catch((error) => assert.fail(`${where}: the tap found nothing (${error.message})`));
    }
    await page.closeAll();
  }
});

test("the loading bar fills while the content downloads and goes when the game starts", { timeout: testTimeout }, async () => {
  const site = await serveSite({ holdData: true });
  try {
    const page = await newGamePage(browser);
    await page.goto(`${site.origin}/hog.html`, { waitUntil: "domcontentloaded" });
    const bar = () => page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById("loading")).display !== "none",
      filled: parseFloat(document.getElementById("bar").style.width || "0"),
      words: document.getElementById("words").textContent,
    }));
    // Half the content is sent: the bar comes to about half and stays there.
    await page.waitForFunction(() => parseFloat(document.getElementById("bar").style.width || "0") >= 40, { timeout: loadTimeout });
    const halfway = await bar();
    assert.equal(halfway.shown, true);
    assert.ok(halfway.filled < 60, `the bar is ${halfway.filled} % full with half the content in`);
    assert.match(halfway.words, /^Loading \d+\.\d of \d+\.\d MB$/);
    assert.equal(await page.evaluate(() => Module.hogFrames), 0, "no frame before the content is in");
    site.releaseData();
    await page.waitForFunction(() => Module.hogFrames > 0, { timeout: loadTimeout });
    assert.equal((await bar()).shown, false, "the bar is gone once the game draws");
    await page.closeAll();
  } finally {
    await site.close();
  }
});

test("the served page runs the game without the automation commands, which only the tests' page answers", { timeout: testTimeout }, async () => {
  const hook = async (name) => {
    const page = await newGamePage(browser);
    await page.goto(`${plainSite.origin}/${name}`);
    await page.waitForFunction(() => Module.hogFrames > 0, { timeout: loadTimeout });
    await waitFrames(page, 30);
    const found = await page.evaluate(() => ({
      exported: typeof Module._hog_control,
      answer: (() => {
        try {
          return ask('{"cmd":"find","component":"App"}');
        } catch (error) {
          return `refused: ${error.message}`;
        }
      })(),
    }));
    await page.closeAll();
    return found;
  };
  const served = await hook("hog.html");
  assert.equal(served.exported, "undefined");
  assert.match(served.answer, /^refused: /);
  const tests = await hook(testPage);
  assert.equal(tests.exported, "function");
  assert.equal(JSON.parse(tests.answer).objects?.length, 1, tests.answer);
});
