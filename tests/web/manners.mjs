// The browser game's phone manners, one by one, in Debian's Chromium (headless, WebGL on
// SwiftShader) as a phone (touch, three pixels a point, a phone's viewport): the viewport meta
// (the device's width, no zoom of the player's, the page under the notch), no pull-to-refresh or
// bounce, no selection and no long-press menu, no double-tap or pinch zoom (and the game still
// gets its taps after a pinch), the canvas following the visible viewport as toolbars come and
// go with the game letter-boxed in it, the game clear of a notch (insets emulated by Chromium)
// and the sound started by the first touch. Each manner is checked by what it does where
// Chromium does it; where Chromium has no such gesture (pull-to-refresh, a long-press menu) by
// the style a phone's browser obeys. Where a manner has more than one guard (a pinch is stopped
// by the viewport meta, by touch-action, by the page's touchmove handler and by the game's own
// touch handlers on the canvas; the long-press menu by the page's handler and the canvas's own),
// each guard is checked alone, the others turned off, and with all of them off the same pinch
// zooms.
// Usage: node manners.mjs BUILD_WEB_DIR   (MIRUMOKO_CHROMIUM: the browser; SHOTS: a folder that
// keeps the screenshots)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, DESIGN, LOAD_TIMEOUT, POT_SCREEN, designToBox, designToPage, savedInteger, waitForScreen, watchTexts } from "./game-page.mjs";
import { createServer } from "../../tools/serve-web.mjs";

const build = path.resolve(process.argv[2] || "build-web");
const shots = process.env.SHOTS ? path.resolve(process.env.SHOTS) : path.join(build, "test-shots");
fs.mkdirSync(shots, { recursive: true });
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// A notched phone's insets in points, held upright and turned on its side.
const NOTCH_UPRIGHT = { viewport: { width: 390, height: 844 }, insets: { top: 47, bottom: 34, left: 0, right: 0 } };
const NOTCH_SIDEWAYS = { viewport: { width: 844, height: 390 }, insets: { top: 0, bottom: 21, left: 47, right: 47 } };
// The name the game publishes its settings screen under (src/game/services/ScreenNames.cpp).
const SETTINGS_SCREEN = "settings";
const SETTINGS_TAB = [541, 1078];
// The first visit's simmer: the 15-minute option and the dialog's OK.
const FIFTEEN_MINUTES = [64, 200];
const TIME_DIALOG_OK = [210, 408];
const TIME_DIALOG_TITLE = "さっと煮込み 15分";
// Where the help pages of a first visit are tapped through.
const HELP_PAGE = [320, 368];
const HELP_PAGES = 5;

let server;
let browser;
let origin;

before(async () => {
  server = createServer(build);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
    headless: true,
    args: [
      ...CHROMIUM_ARGS,
      // As Safari on a phone, and desktop Chrome: no Web Audio before the player touches the
      // page (Chromium's user-gesture-required policy lets a sound context start by itself).
      "--autoplay-policy=document-user-activation-required",
    ],
  });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => {
    server.close(resolve);
    if (server.closeAllConnections) server.closeAllConnections();
  });
});

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A phone's page with a DevTools session for touches of many fingers and a notch's insets.
async function phonePage({ viewport = PHONE.viewport, insets = null } = {}) {
  const context = await browser.newContext({ ...PHONE, viewport });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  const cdp = await context.newCDPSession(page);
  if (insets) await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  return { context, page, cdp, errors };
}

// Fingers on the screen through DevTools: each point { x, y, id } in CSS pixels.
const touch = (cdp, type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
async function fingerTap(cdp, x, y) {
  await touch(cdp, "touchStart", [{ x, y, id: 0 }]);
  await pause(30);
  await touch(cdp, "touchEnd", []);
}
// Two fingers at the point, moving apart by `spread` CSS pixels each, in steps of a frame.
async function pinch(cdp, { x, y }, spread = 120) {
  const at = (d) => [{ x: x - 15 - d, y, id: 0 }, { x: x + 15 + d, y, id: 1 }];
  await touch(cdp, "touchStart", at(0));
  for (let step = 1; step <= 10; step++) {
    await touch(cdp, "touchMove", at((spread * step) / 10));
    await pause(16);
  }
  await touch(cdp, "touchEnd", []);
  await pause(500);
}

async function tap(page, x, y) {
  const at = await designToPage(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}
async function closeHelpPages(page) {
  await pause(1500);
  for (let i = 0; i < HELP_PAGES; i++) {
    await tap(page, ...HELP_PAGE);
    await pause(i === HELP_PAGES - 1 ? 1000 : 500);
  }
}

// The simmer's start as the game has it in the page's memory (null before the first).
const simmerStart = async (page) => savedInteger(await page.evaluate(() => {
  const at = "/save/userinfo.plist";
  return FS.analyzePath(at).exists ? FS.readFile(at, { encoding: "utf8" }) : null;
}), "startTime");
const frames = (page, count) => page.evaluate((count) => new Promise((resolve) => {
  const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);
const scale = (page) => page.evaluate(() => window.visualViewport.scale);
const computed = (page, selector, properties) => page.evaluate(({ selector, properties }) => {
  const style = getComputedStyle(document.querySelector(selector));
  return Object.fromEntries(properties.map((name) => [name, style.getPropertyValue(name)]));
}, { selector, properties });

// Where the game has drawn in the canvas, in the canvas's pixels (the bars around the design
// area are black), with the canvas's buffer and shown size.
async function drawnBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext("2d");
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    let left = copy.width, right = -1, top = copy.height, bottom = -1;
    for (let y = 0; y < copy.height; y++) {
      for (let x = 0; x < copy.width; x++) {
        const i = (y * copy.width + x) * 4;
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 0) {
          if (x < left) left = x;
          if (x > right) right = x;
          if (y < top) top = y;
          if (y > bottom) bottom = y;
        }
      }
    }
    const shown = canvas.getBoundingClientRect();
    return {
      buffer: { width: canvas.width, height: canvas.height },
      shown: { x: shown.x, y: shown.y, width: shown.width, height: shown.height },
      drawn: { x: left, y: top, width: right - left + 1, height: bottom - top + 1 },
    };
  });
}
// The game letter-boxed in the canvas: the design's shape, as large as fits, in the middle.
function assertLetterBoxed(box, what) {
  const { buffer, drawn } = box;
  const fit = Math.min(buffer.width / DESIGN.width, buffer.height / DESIGN.height);
  const near = (a, b) => Math.abs(a - b) <= 2;
  const told = `${what}: ${JSON.stringify(box)}`;
  assert.ok(near(drawn.width, DESIGN.width * fit) && near(drawn.height, DESIGN.height * fit), told);
  assert.ok(near(drawn.x, (buffer.width - drawn.width) / 2) && near(drawn.y, (buffer.height - drawn.height) / 2), told);
}
// The canvas's buffer at its shown size in device pixels, once the game has drawn a frame at it.
async function followed(page) {
  await page.waitForFunction((ratio) => {
    const canvas = document.getElementById("canvas");
    return canvas.width === Math.round(canvas.clientWidth * ratio) &&
      canvas.height === Math.round(canvas.clientHeight * ratio);
  }, PHONE.deviceScaleFactor, { timeout: 5_000, polling: "raf" });
  // The frame drawn at the new size.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

describe("a phone's manners", () => {
  test("the viewport: the device's width, no zoom of the player's, the page under the notch too", async () => {
    const { context, page, errors } = await phonePage();
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    const meta = await page.evaluate(() => document.querySelector("meta[name=viewport]")?.content || "");
    const fields = Object.fromEntries(meta.split(",").map((part) => part.split("=").map((s) => s.trim())));
    assert.deepEqual(
      { width: fields.width, initial: fields["initial-scale"], maximum: fields["maximum-scale"],
        userScalable: fields["user-scalable"], fit: fields["viewport-fit"] },
      { width: "device-width", initial: "1", maximum: "1", userScalable: "no", fit: "cover" }, meta);
    // What Chromium made of it: the phone's width at one to one.
    assert.deepEqual(await page.evaluate(() => ({ width: innerWidth, scale: visualViewport.scale })),
      { width: PHONE.viewport.width, scale: 1 });
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("no pull-to-refresh or bounce: the page's overscroll goes nowhere", async () => {
    // Chromium on a desktop pulls to refresh nowhere: what the phone's browser obeys.
    const { context, page } = await phonePage();
    await page.goto(origin);
    for (const selector of ["html", "body"]) {
      assert.deepEqual(await computed(page, selector, ["overscroll-behavior-x", "overscroll-behavior-y", "overflow-y"]),
        { "overscroll-behavior-x": "none", "overscroll-behavior-y": "none", "overflow-y": "hidden" }, selector);
    }
    await context.close();
  });

  test("no selection and no long-press menu, on the loading screen and on the game", async () => {
    const { context, page, cdp, errors } = await phonePage();
    // The program held back: the loading screen, its title, stays for the long press.
    let letGo;
    const held = new Promise((resolve) => { letGo = resolve; });
    await page.route(/mirumoko-\d[^/]*\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.addInitScript(() => {
      // What the page let through: selections begun and menus opened.
      window.mannersSeen = [];
      for (const name of ["selectstart", "contextmenu"]) {
        window.addEventListener(name, (event) => {
          // A selection starts on a text: named by its element.
          const on = event.target.nodeType === Node.ELEMENT_NODE ? event.target : event.target.parentElement;
          if (!event.defaultPrevented) window.mannersSeen.push(`${name} on ${on.id || on.localName}`);
        });
      }
    });
    await page.goto(origin, { waitUntil: "domcontentloaded" });
    const title = await page.locator("#start h1").boundingBox();
    // A long press on the title, and a right click (the one way Chromium opens the menu here).
    await touch(cdp, "touchStart", [{ x: title.x + title.width / 2, y: title.y + title.height / 2, id: 0 }]);
    await pause(1200);
    await touch(cdp, "touchEnd", []);
    await page.mouse.click(title.x + title.width / 2, title.y + title.height / 2, { button: "right" });
    assert.equal(await page.evaluate(() => String(getSelection())), "");
    assert.deepEqual(await page.evaluate(() => window.mannersSeen), []);
    for (const selector of ["body", "#start h1", "#canvas"]) {
      assert.equal((await computed(page, selector, ["user-select"]))["user-select"], "none", selector);
    }
    // Chromium knows no -webkit-touch-callout (it drops it from the style): the page's own text,
    // as Safari reads it, turns the long-press menu off on the whole page.
    const calloutOff = await page.evaluate(() => [...document.querySelectorAll("style")].some((style) =>
      /html,\s*body\s*\{[^}]*-webkit-touch-callout:\s*none/.test(style.textContent)));
    assert.ok(calloutOff, "-webkit-touch-callout: none on html and body");

    letGo();
    await waitForScreen(page, POT_SCREEN);
    const canvas = await page.locator("#canvas").boundingBox();
    const middle = { x: canvas.x + canvas.width / 2, y: canvas.y + canvas.height / 2 };
    await page.mouse.click(middle.x, middle.y, { button: "right" });
    assert.deepEqual(await page.evaluate(() => window.mannersSeen), []);
    // The canvas keeps its menu off by itself too, should the page's handler not reach it.
    const cases = [
      { name: "the page's handlers", mute: false },
      { name: "the canvas's own", mute: true },
    ];
    for (const { name, mute } of cases) {
      const muted = mute && await page.evaluateHandle(() => {
        const stop = (event) => event.stopPropagation();
        document.getElementById("canvas").addEventListener("contextmenu", stop);
        return stop;
      });
      const opened = await page.evaluate(() => {
        const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
        document.getElementById("canvas").dispatchEvent(event);
        return !event.defaultPrevented;
      });
      assert.equal(opened, false, name);
      if (muted) {
        await page.evaluate((stop) => document.getElementById("canvas").removeEventListener("contextmenu", stop), muted);
      }
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a double tap zooms nothing and reaches the game as no double click", async () => {
    const { context, page, cdp, errors } = await phonePage();
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await page.evaluate(() => {
      window.doubleClicks = [];
      window.addEventListener("dblclick", (event) => window.doubleClicks.push(event.defaultPrevented));
    });
    const at = await designToPage(page, 320, 800);
    await fingerTap(cdp, at.x, at.y);
    await pause(100);
    await fingerTap(cdp, at.x, at.y);
    await pause(1000);
    assert.equal(await scale(page), 1);
    // Whatever double clicks a double tap makes are the page's, not the browser's.
    assert.deepEqual(await page.evaluate(() => window.doubleClicks.filter((prevented) => !prevented)), []);
    await page.mouse.dblclick(at.x, at.y);
    assert.deepEqual(await page.evaluate(() => window.doubleClicks), [true]);
    // Safari zooms at a double tap unless the page's touches are its own.
    for (const selector of ["html", "body", "#canvas"]) {
      assert.equal((await computed(page, selector, ["touch-action"]))["touch-action"], "none", selector);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a pinch zooms nothing, each of the page's guards holding it alone, and the game gets its taps after", async () => {
    const { context, page, cdp, errors } = await phonePage();
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await closeHelpPages(page);
    const shipped = await page.evaluate(() => document.querySelector("meta[name=viewport]").content);
    // The guards, each turned off by the page's test: the viewport meta lets the player zoom,
    // touch-action is the browser's again, the page's touchmove handler hears nothing (the
    // touches stop at their target), the game's own touch handlers on the canvas (which cancel
    // every touch) hear nothing (the fingers land on a sheet over the canvas).
    const turnOff = (guards) => page.evaluate(({ guards, scalable }) => {
      if (guards.includes("meta")) document.querySelector("meta[name=viewport]").content = scalable;
      if (guards.includes("touchAction")) {
        const style = document.createElement("style");
        style.id = "manners-touch-action";
        style.textContent = "html, body, #canvas { touch-action: auto !important; }";
        document.head.appendChild(style);
      }
      if (guards.includes("gameHandlers")) {
        const sheet = document.createElement("div");
        sheet.id = "manners-sheet";
        sheet.style.cssText = "position: fixed; inset: 0; z-index: 10;";
        document.body.appendChild(sheet);
      }
      if (guards.includes("pageHandler")) {
        window.mannersStop = (event) => event.stopPropagation();
        for (const id of ["canvas", "manners-sheet"]) {
          document.getElementById(id)?.addEventListener("touchmove", window.mannersStop);
        }
      }
    }, { guards, scalable: "width=device-width, initial-scale=1, viewport-fit=cover" });
    const allOn = () => page.evaluate((content) => {
      document.querySelector("meta[name=viewport]").content = content;
      document.getElementById("manners-touch-action")?.remove();
      document.getElementById("manners-sheet")?.remove();
      if (window.mannersStop) document.getElementById("canvas").removeEventListener("touchmove", window.mannersStop);
    }, shipped);
    // The guards one at a time, then none (the same pinch zooms: it is a real one), then all of
    // them as the page has them, after which the game gets its taps where the player put them.
    const all = ["meta", "touchAction", "pageHandler", "gameHandlers"];
    const alone = (guard) => ({ name: `${guard} alone`, off: all.filter((other) => other !== guard), zooms: false });
    const cases = [
      ...all.map(alone),
      { name: "no guard", off: all, zooms: true },
      { name: "all the guards", off: [], zooms: false },
    ];
    const middle = await designToPage(page, 320, 568);
    for (const pinchCase of cases) {
      await turnOff(pinchCase.off);
      await pinch(cdp, middle);
      const after = await scale(page);
      assert.equal(after > 1.05, pinchCase.zooms, `${pinchCase.name}: the page's scale ${after}`);
      await allOn();
      // The viewport meta back as it was takes the zoom back.
      await page.waitForFunction(() => window.visualViewport.scale === 1, null, { timeout: 5_000 });
    }
    // The first visit's simmer started by two taps, then the settings' tab.
    await watchTexts(page);
    await tap(page, ...FIFTEEN_MINUTES);
    await page.waitForFunction((title) => window.drawnTexts.includes(title), TIME_DIALOG_TITLE, { timeout: 10_000 });
    // Its buttons once it has opened: a second and a half, and as many frames as that is at
    // twenty a second (SwiftShader at three pixels a point is slow on a busy machine).
    await Promise.all([pause(1500), frames(page, 30)]);
    await page.screenshot({ path: path.join(shots, "manners-time-dialog.png") });
    await tap(page, ...TIME_DIALOG_OK);
    for (let i = 0; i < 100 && !(await simmerStart(page)); i++) await pause(100);
    await page.screenshot({ path: path.join(shots, "manners-after-pinches.png") });
    assert.ok((await simmerStart(page)) > 1_600_000_000, "a simmer started");
    await pause(2000);
    await tap(page, ...SETTINGS_TAB);
    await waitForScreen(page, SETTINGS_SCREEN);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the canvas follows the visible viewport as toolbars come and go, the game letter-boxed in it", async () => {
    // A toolbar at the bottom shown, then gone; the phone turned on its side and back.
    const sizes = [
      { name: "a toolbar gone", width: 390, height: 844 },
      { name: "a toolbar back", width: 390, height: 760 },
      { name: "turned on its side", width: 844, height: 390 },
      { name: "upright again", width: 390, height: 844 },
    ];
    const { context, page, errors } = await phonePage({ viewport: { width: 390, height: 760 } });
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await pause(1000);
    for (const size of sizes) {
      await page.setViewportSize({ width: size.width, height: size.height });
      // By the next frame the canvas fills what the browser shows.
      const shown = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
        const box = document.getElementById("canvas").getBoundingClientRect();
        resolve({ width: box.width, height: box.height, visible: visualViewport.height });
      })));
      assert.deepEqual(shown, { width: size.width, height: size.height, visible: size.height }, size.name);
      await followed(page);
      assertLetterBoxed(await drawnBox(page), size.name);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the game is clear of a notch and the phone's rounded corners, upright and on its side", async () => {
    for (const [name, phone] of [["upright", NOTCH_UPRIGHT], ["sideways", NOTCH_SIDEWAYS]]) {
      const { context, page, errors } = await phonePage(phone);
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await followed(page);
      await pause(1500);
      const { insets, viewport } = phone;
      const box = await drawnBox(page);
      assert.deepEqual(box.shown, {
        x: insets.left, y: insets.top,
        width: viewport.width - insets.left - insets.right,
        height: viewport.height - insets.top - insets.bottom,
      }, name);
      assertLetterBoxed(box, name);
      // The page's notices sit above the bottom inset.
      const notices = await page.locator("#notices").evaluate((box) => innerHeight - box.getBoundingClientRect().bottom);
      assert.ok(notices >= insets.bottom, `${name}: the notices ${notices} from the bottom`);
      await page.screenshot({ path: path.join(shots, `manners-notch-${name}.png`) });
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test("the sound starts at the first touch, not before", async () => {
    const { context, page, cdp, errors } = await phonePage();
    // Read through DevTools as the page itself would: playwright's own reads count as the
    // player's gesture, which would let the sound start by itself.
    const read = async (expression) => (await cdp.send("Runtime.evaluate", { expression, returnByValue: true })).result.value;
    const state = () => read("Mirumoko.audio.context ? Mirumoko.audio.context.state : 'no context'");
    await page.goto(origin);
    const until = Date.now() + LOAD_TIMEOUT;
    while ((await read("document.body.dataset.screen || ''")) !== POT_SCREEN) {
      assert.ok(Date.now() < until, "the pot screen");
      await pause(100);
    }
    await pause(1500);
    const box = JSON.parse(await read("JSON.stringify(document.getElementById('canvas').getBoundingClientRect())"));
    const at = designToBox(box, ...HELP_PAGE);
    assert.equal(await read("navigator.userActivation.hasBeenActive"), false, "no touch yet");
    // The game has made its sound context for the music it wants: held by the browser.
    assert.equal(await state(), "suspended", "before a touch");
    await fingerTap(cdp, at.x, at.y);
    for (let i = 0; i < 50 && (await state()) !== "running"; i++) await pause(100);
    assert.equal(await state(), "running", "after the first touch");
    assert.deepEqual(errors, []);
    await context.close();
  });
});
