// The browser build played in Debian's Chromium, headless with WebGL on SwiftShader: the page
// loads and reaches the pot screen, a simmer is started by touch, the canvas shows the game, a
// reload finds the simmer again (the saves reached IndexedDB), a corrupt saved file is moved
// aside and put back from its copy, the settings' export downloads the game and its upload
// brings it into another browser (a bad file refused), a browser without WebGL or without
// storage is told so on the page, every screen is drawn as the desktop draws it (two scripts
// played by both, compared picture against picture), and the game's log lines reach the
// console at their own level.
// Usage: node play.mjs BUILD_WEB_DIR   (MIRUMOKO_CHROMIUM: the browser; SHOTS: a folder that
// keeps the screenshots; MIRUMOKO_WEB_FIGURES: a file the timings are written to as JSON;
// MIRUMOKO_DESKTOP: the desktop game the browser's pictures are compared with, build/mirumoko)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, DESIGN, LOAD_TIMEOUT, POT_SCREEN, designToPage, savedInteger, waitForScreen, watchTexts } from "./game-page.mjs";

const build = path.resolve(process.argv[2] || "build-web");
const shots = process.env.SHOTS ? path.resolve(process.env.SHOTS) : path.join(build, "test-shots");
fs.mkdirSync(shots, { recursive: true });
// The names the game publishes its screens under (screenName, src/game/services/ScreenNames.cpp).
const SETTINGS_SCREEN = "settings";
const IMPORT_SCREEN = "save-import";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server;
let browser;
let origin;
const figures = {};

before(async () => {
  server = await serve(build);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
    headless: true,
    args: [
      ...CHROMIUM_ARGS,
      "--autoplay-policy=user-gesture-required",
    ],
  });
});

after(async () => {
  console.log(`# figures: ${JSON.stringify(figures)}`);
  if (process.env.MIRUMOKO_WEB_FIGURES) {
    fs.writeFileSync(process.env.MIRUMOKO_WEB_FIGURES, JSON.stringify(figures, null, 2) + "\n");
  }
  await browser?.close();
  server?.close();
});

// A page of the design's shape at twice the pixels (the canvas is 640 x 1136, as the desktop's
// headless pictures), touches and a mouse.
async function newPage(options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 320, height: 568 },
    deviceScaleFactor: options.scale || 2,
    hasTouch: true,
  });
  if (options.init) await context.addInitScript(options.init, options.initArg);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("response", (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} ${response.url()}`);
  });
  return { context, page, errors };
}



async function tap(page, x, y, { mouse = false } = {}) {
  const at = await designToPage(page, x, y);
  if (mouse) await page.mouse.click(at.x, at.y);
  else await page.touchscreen.tap(at.x, at.y);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// From the pot screen's first frame: the help pages of a first visit (the first by mouse, the
// rest by touch), then the 15-minute option and the dialog's OK, as
// scripts/play/first-session.txt plays them. With a prefix, screenshots on the way.
async function startSimmer(page, prefix = "", beforeChoosing = null) {
  const shot = (name) => prefix && page.screenshot({ path: path.join(shots, prefix + name) });
  await pause(1500);
  for (let i = 0; i < 5; i++) {
    await tap(page, 320, 368, { mouse: i === 0 });
    await pause(i === 4 ? 1000 : 500);
  }
  await shot("first-front.png");
  if (beforeChoosing) await beforeChoosing(page);
  await tap(page, 64, 200);
  await pause(1000);
  await shot("time-dialog.png");
  await tap(page, 210, 408);
  await pause(3000);
  await shot("simmering.png");
}

async function savesSettled(page) {
  await page.waitForFunction(() => Mirumoko.storage.settled(), null, { timeout: 20_000 });
}

async function savedFile(page, name) {
  return page.evaluate((file) => {
    const at = "/save/" + file;
    return FS.analyzePath(at).exists ? FS.readFile(at, { encoding: "utf8" }) : null;
  }, name);
}

// What the canvas shows, sampled small: how many different colours, and how much is not black.
async function canvasLooks(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const probe = document.createElement("canvas");
    probe.width = 64;
    probe.height = 114;
    const context = probe.getContext("2d");
    context.drawImage(canvas, 0, 0, probe.width, probe.height);
    const pixels = context.getImageData(0, 0, probe.width, probe.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add((pixels[i] >> 3) * 1024 + (pixels[i + 1] >> 3) * 32 + (pixels[i + 2] >> 3));
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) lit++;
    }
    return { colours: colours.size, litShare: lit / (pixels.length / 4) };
  });
}



// Every file of the saved folder with what it holds.
async function savedFolder(page) {
  return page.evaluate(() => {
    const out = {};
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const at = folder + "/" + name;
        if (FS.isDir(FS.stat(at).mode)) walk(at);
        else out[at] = FS.readFile(at, { encoding: "utf8" });
      }
    };
    walk("/save");
    return out;
  });
}

// The settings screen, from the pot screen: its footer's last tab.
async function openSettings(page) {
  await tap(page, 541, 1078);
  await waitForScreen(page, SETTINGS_SCREEN);
  await pause(1500);
}

const EXPORT_BUTTON = [465, 673];
const IMPORT_BUTTON = [465, 583];
const NOTICE_OK = [320, 408];
const IMPORT_YES = [210, 408];

describe("moving a game between browsers", () => {
  const transfer = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "mirumoko-web-")), "game.mirumoko");
  let exportedCoins;

  test("the settings' 書き出す downloads the whole saved game", async () => {
    const { page, context, errors } = await newPage();
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await startSimmer(page);
    // A purse no new game has, to know it again in the other browser.
    await savesSettled(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const at = "/save/userinfo.plist";
      const text = FS.readFile(at, { encoding: "utf8" });
      FS.writeFile(at, text.replace(/(<key>haveCoin<\/key>\s*<(?:integer|string)>)\d+/, "$14321"));
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    await page.reload();
    await waitForScreen(page, POT_SCREEN);
    await pause(1500);
    await tap(page, 320, 368); // the second visit's help page
    await pause(1000);
    exportedCoins = savedInteger(await savedFile(page, "userinfo.plist"), "haveCoin");
    assert.equal(exportedCoins, 4321);
    await openSettings(page);
    await page.screenshot({ path: path.join(shots, "web-settings-transfer.png") });

    const downloading = page.waitForEvent("download", { timeout: 10_000 });
    await tap(page, ...EXPORT_BUTTON);
    const download = await downloading;
    assert.match(download.suggestedFilename(), /^mirumoko-save-\d{8}-\d{6}\.mirumoko$/);
    await download.saveAs(transfer);
    const bytes = fs.readFileSync(transfer, "utf8");
    assert.match(bytes, /^MIRUMOKO-SAVE 1\nsize \d+\ncrc32 [0-9a-f]{8}\n/);
    assert.ok(bytes.includes("userinfo.plist") && bytes.includes("preferences.plist"));
    await pause(800);
    await page.screenshot({ path: path.join(shots, "web-settings-exported.png") });
    await savesSettled(page);
    const left = Object.keys(await savedFolder(page)).filter((name) => name.endsWith(".mirumoko"));
    assert.deepEqual(left, [], "no copy left in the browser's storage");
    await tap(page, ...NOTICE_OK);
    assert.deepEqual(errors, []);
    await context.close();
  });

  let other;

  test("読み込む in another browser shows the preview, and はい brings the same coins", async () => {
    other = await newPage();
    const { page, errors } = other;
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await startSimmer(page);
    await savesSettled(page);
    assert.notEqual(savedInteger(await savedFile(page, "userinfo.plist"), "haveCoin"), exportedCoins);
    await openSettings(page);

    const choosing = page.waitForEvent("filechooser", { timeout: 10_000 });
    await tap(page, ...IMPORT_BUTTON);
    const chooser = await choosing;
    await chooser.setFiles(transfer);
    await waitForScreen(page, IMPORT_SCREEN);
    await pause(1000);
    await page.screenshot({ path: path.join(shots, "web-import-preview.png") });
    await tap(page, ...IMPORT_YES);
    await waitForScreen(page, POT_SCREEN);
    await savesSettled(page);
    assert.equal(savedInteger(await savedFile(page, "userinfo.plist"), "haveCoin"), exportedCoins);
    const kept = Object.keys(await savedFolder(page))
      .filter((name) => name.startsWith("/save/mirumoko-before-import-"));
    assert.equal(kept.length, 1, "the game replaced is kept beside it");
    await pause(1500);
    await page.screenshot({ path: path.join(shots, "web-import-done.png") });
    assert.deepEqual(errors, []);
  });

  const good = () => fs.readFileSync(transfer);
  const badFiles = [
    { name: "a newer version", told: "あたらしいバージョンの",
      bytes: () => Buffer.from(good().toString("latin1").replace("MIRUMOKO-SAVE 1", "MIRUMOKO-SAVE 2"), "latin1") },
    { name: "a wrong checksum", told: "データが書き出したあとで",
      bytes: () => { const b = Buffer.from(good()); b[b.length - 40] ^= 1; return b; } },
    { name: "cut short", told: "データがとちゅうで", bytes: () => good().subarray(0, good().length - 200) },
    { name: "not a save", told: "ミルモコのデータでは", bytes: () => Buffer.from("GIF89a not a saved game\n") },
  ];

  test("a bad file is refused with its reason and changes nothing", async () => {
    const { page, errors } = other;
    // From the pot screen of the game brought over.
    await openSettings(page);
    await watchTexts(page);
    await savesSettled(page);
    const before = await savedFolder(page);
    for (const [index, bad] of badFiles.entries()) {
      await page.evaluate(() => { window.drawnTexts.length = 0; });
      const choosing = page.waitForEvent("filechooser", { timeout: 10_000 });
      await tap(page, ...IMPORT_BUTTON);
      const chooser = await choosing;
      await chooser.setFiles({ name: "bad.mirumoko", mimeType: "application/octet-stream", buffer: bad.bytes() });
      await page.waitForFunction((told) => window.drawnTexts.some((line) => line.startsWith(told)),
        bad.told, { timeout: 10_000 }).catch(() => {});
      const drawn = await page.evaluate(() => window.drawnTexts.slice());
      assert.ok(drawn.some((line) => line.startsWith(bad.told)), `${bad.name}: ${JSON.stringify(drawn)}`);
      if (index === 0) await page.screenshot({ path: path.join(shots, "web-import-refused.png") });
      assert.equal(await page.evaluate(() => document.body.dataset.screen), SETTINGS_SCREEN, bad.name);
      await savesSettled(page);
      assert.deepEqual(await savedFolder(page), before, `${bad.name}: nothing changed`);
      await tap(page, ...NOTICE_OK);
      await pause(600);
    }
    assert.deepEqual(errors, []);
    await other.context.close();
  });
});

describe("the game in a browser", () => {
  let session;
  let startTime;

  test("loads to the pot screen, and a touch starts a simmer that is saved", async () => {
    session = await newPage();
    const { page, errors } = session;
    // The loading screen shows from the page's first paint until the game's first frame,
    // which may come before the page's load event: looked for from the navigation on.
    await page.goto(origin, { waitUntil: "commit" });
    await page.waitForSelector("#start", { state: "visible" });
    await waitForScreen(page, POT_SCREEN);
    Object.assign(figures, await page.evaluate((name) => ({
      firstFrameMs: Mirumoko.screens[0].at,
      firstScreen: Mirumoko.screens[0].name,
      potScreenFirstFrameMs: Mirumoko.screens.find((s) => s.name === name).at,
    }), POT_SCREEN));
    assert.equal(await page.locator("#start").isVisible(), false, "the start screen is gone");
    await startSimmer(page, "web-");

    await savesSettled(page);
    const userinfo = await savedFile(page, "userinfo.plist");
    startTime = savedInteger(userinfo, "startTime");
    assert.ok(startTime > 1_600_000_000, `a simmer started: startTime ${startTime}`);
    assert.ok(savedInteger(userinfo, "selectTimeId") > 0, "a time option is chosen");

    const looks = await canvasLooks(page);
    assert.ok(looks.colours > 40, `the canvas shows pictures, not a flat fill (${looks.colours} colours)`);
    assert.ok(looks.litShare > 0.5, `the canvas is not blank (${looks.litShare})`);
    // The first touch let the sound start: the stored track plays, decoded, in a loop.
    const sound = await page.evaluate(() => ({
      state: Mirumoko.audio.context && Mirumoko.audio.context.state,
      track: Mirumoko.audio.music && Mirumoko.audio.music.path,
      decoded: !!(Mirumoko.audio.music && Mirumoko.audio.music.buffer),
      playing: !!(Mirumoko.audio.music && Mirumoko.audio.music.source),
    }));
    assert.deepEqual(sound, { state: "running", track: "/resources/sounds/bgm01.mp3", decoded: true,
      playing: true });
    figures.potScreenFrames = await page.evaluate((name) => Mirumoko.costs[name], POT_SCREEN);
    // The page's own pace on the pot screen: animation frames over two seconds.
    figures.potScreenFrameIntervalsMs = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const step = (now) => {
        times.push(now);
        if (now - times[0] < 2000) requestAnimationFrame(step);
        else {
          const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
          resolve({ median: gaps[Math.floor(gaps.length / 2)], worst: gaps[gaps.length - 1] });
        }
      };
      requestAnimationFrame(step);
    }));
    assert.deepEqual(errors, [], "no errors on the page");
  });

  test("a reload finds the simmer still running", async () => {
    const { page, errors } = session;
    await page.reload();
    await waitForScreen(page, POT_SCREEN);
    await pause(2000);
    await page.screenshot({ path: path.join(shots, "web-after-reload.png") });
    const userinfo = await savedFile(page, "userinfo.plist");
    assert.equal(savedInteger(userinfo, "startTime"), startTime, "the same simmer");
    const looks = await canvasLooks(page);
    assert.ok(looks.colours > 40 && looks.litShare > 0.5, "the game is drawn again");
    assert.deepEqual(errors, []);
  });

  test("a lost graphics context comes back with every picture", async () => {
    const { page, errors } = session;
    await page.evaluate(() => new Promise((resolve) => {
      const gl = document.getElementById("canvas").getContext("webgl");
      const lose = gl.getExtension("WEBGL_lose_context");
      lose.loseContext();
      setTimeout(() => {
        lose.restoreContext();
        setTimeout(resolve, 1500);
      }, 300);
    }));
    const looks = await canvasLooks(page);
    assert.ok(looks.colours > 40 && looks.litShare > 0.5,
      `drawn again on the new context (${JSON.stringify(looks)})`);
    await page.screenshot({ path: path.join(shots, "web-context-restored.png") });
    assert.deepEqual(errors.filter((e) => !/CONTEXT_LOST|context lost/i.test(e)), []);
  });

  test("the header's share button hands a picture of the shop to the browser", async () => {
    const { page, errors } = session;
    // The second visit's help page (the album and sharing) closes first.
    await tap(page, 320, 368);
    await pause(1000);
    await tap(page, 230, 959);
    await page.waitForFunction(() => Mirumoko.shares.length > 0, null, { timeout: 10_000 });
    const share = await page.evaluate(() => ({
      ...Mirumoko.shares[0],
      sheetInBrowser: typeof navigator.share === "function",
      head: Array.from(FS.readFile("/save/screenshot.jpg").slice(0, 3)),
      picture: Array.from(FS.readFile("/save/screenshot.jpg")),
    }));
    assert.deepEqual(share.head, [0xff, 0xd8, 0xff], "a JPEG drawn off screen");
    assert.ok(share.bytes > 20_000, `a picture with something in it (${share.bytes} bytes)`);
    assert.match(share.text, /https?:\/\//, "the game's page goes with it");
    // The picture as the browser decodes it, to look at.
    const viewer = await session.context.newPage();
    await viewer.setViewportSize({ width: 320, height: 518 });
    await viewer.setContent(`<body style="margin:0"><img style="width:320px" src="data:image/jpeg;base64,${
      Buffer.from(share.picture).toString("base64")}"></body>`);
    await viewer.screenshot({ path: path.join(shots, "web-share.png") });
    await viewer.close();
    if (share.sheetInBrowser) {
      assert.equal(share.sheet, true, "the browser's share sheet is used");
    } else {
      // No share sheet here: the picture is offered as a download.
      const link = page.locator("#notices a[download]");
      await link.waitFor({ timeout: 5_000 });
      assert.equal(await link.getAttribute("download"), "mirumoko.jpg");
    }
    await pause(1500);
    assert.equal(await page.evaluate(() => document.body.dataset.screen), POT_SCREEN,
      "back on the pot screen after the share sheet");
    assert.deepEqual(errors, []);
  });

  test("the browser's back button is the back key: on the pot screen it ends the game", async () => {
    const { page, errors } = session;
    await page.goBack();
    await page.waitForFunction(() => document.body.dataset.ended === "1", null, { timeout: 10_000 });
    const notices = await page.locator("#notices .notice").allInnerTexts();
    assert.ok(notices.some((text) => text.includes("終了しました")), JSON.stringify(notices));
    await savesSettled(page);
    assert.equal(savedInteger(await savedFile(page, "userinfo.plist"), "startTime"), startTime,
      "saved on the way out");
    assert.equal(new URL(page.url()).origin + "/", origin, "still on the page");
    assert.deepEqual(errors, []);
  });

  test("a corrupt saved file is moved aside and put back from its copy, told once", async () => {
    const { page } = session;
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.writeFile("/save/userinfo.plist", "<plist><dict><key>haveCoin");
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    const RESTORED = "データがこわれていたので";
    await page.reload();
    // The splash takes seconds: the texts drawn after it are all seen.
    await watchTexts(page);
    await waitForScreen(page, POT_SCREEN);
    await pause(1500);
    // The first screen after the splash says that the game was put back.
    await page.screenshot({ path: path.join(shots, "web-restored.png") });
    assert.ok(await page.evaluate((line) => window.drawnTexts.includes(line), RESTORED),
      "the notice of the file put back");
    await savesSettled(page);
    // Once more: the copy aside and the file put back are in IndexedDB, not only in the
    // page's memory; and the notice is not shown again.
    await page.reload();
    await watchTexts(page);
    await waitForScreen(page, POT_SCREEN);
    await pause(1500);
    assert.ok(!(await page.evaluate((line) => window.drawnTexts.includes(line), RESTORED)),
      "told once");
    const aside = await savedFile(page, "userinfo.plist.corrupt");
    assert.equal(aside, "<plist><dict><key>haveCoin", "the unreadable file kept as it was");
    const restored = await savedFile(page, "userinfo.plist");
    assert.equal(savedInteger(restored, "startTime"), startTime,
      "put back from its newest copy: the simmer is still there");
    const copies = await page.evaluate(() => FS.readdir("/save/backups").filter((n) => n[0] !== "."));
    assert.ok(copies.some((name) => name.startsWith("userinfo.plist.")), JSON.stringify(copies));
    await session.context.close();
  });

  test("a browser without WebGL says so on the page", async () => {
    const { page, context } = await newPage({
      init: () => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
        };
      },
    });
    await page.goto(origin);
    const failed = page.locator("#failed");
    await failed.waitFor({ state: "visible", timeout: 20_000 });
    assert.match(await failed.innerText(), /WebGL/);
    await page.screenshot({ path: path.join(shots, "web-no-webgl.png") });
    await context.close();
  });

  // Storage the browser refuses from the start, and storage that fills up while playing.
  const storageCases = [
    {
      // Also a wider phone at three pixels a point: the game letter-boxed, touches through it.
      name: "refused",
      viewport: { width: 390, height: 844 },
      scale: 3,
      init: () => Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }),
    },
    {
      // A copy that fails is the game's failed save: its own notice over the screen. The
      // storage is the page's, the second copy's as much as IndexedDB's.
      name: "full",
      toldByTheGame: "ごめんね、データを",
      filled: (page) => page.evaluate(() => {
        const full = () => new DOMException("the quota is used up", "QuotaExceededError");
        IDBObjectStore.prototype.put = function () {
          throw full();
        };
        FileSystemFileHandle.prototype.createWritable = () => Promise.reject(full());
      }),
    },
  ];
  for (const storage of storageCases) {
    test(`storage ${storage.name}: the game plays on and says once that progress will not be kept`, async () => {
      const { page, context } = await newPage(storage);
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await watchTexts(page);
      // The storage fills up once the help pages are read: the simmer's start is not copied out.
      await startSimmer(page, `web-storage-${storage.name}-`, storage.filled);
      await savesSettled(page);
      const notices = await page.locator("#notices .notice").allInnerTexts();
      assert.equal(notices.filter((text) => text.includes("進み具合は残りません")).length,
        storage.toldByTheGame ? 0 : 1, `notices: ${JSON.stringify(notices)}`);
      if (storage.toldByTheGame) {
        assert.ok(await page.evaluate((line) => window.drawnTexts.includes(line), storage.toldByTheGame),
          "the game's notice of a failed save");
      }
      assert.ok(savedInteger(await savedFile(page, "userinfo.plist"), "startTime") > 0,
        "the simmer runs in the page's memory");
      assert.equal(await page.evaluate(() => document.body.dataset.screen), POT_SCREEN);
      await page.screenshot({ path: path.join(shots, `web-storage-${storage.name}.png`) });
      await context.close();
    });
  }
});

// ---- Crafted transfer files -------------------------------------------------------------
// A transfer file made to break the reader: its body is arrays nested thousands deep, its size
// and checksum right, so that only the property-list reader stands in its way. The import
// refuses it with its usual message and the game goes on.
function craftedTransferChecks() {
  // The CRC-32 of zip and PNG, as the file's header gives it.
  const crc32 = (bytes) => {
    let crc = 0xffffffff;
    for (const byte of bytes) {
      crc ^= byte;
      for (let bit = 0; bit < 8; bit++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
    }
    return (crc ^ 0xffffffff) >>> 0;
  };
  const nestedTransfer = (depth) => {
    const body = Buffer.from('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">' +
      "<array>".repeat(depth) + "</array>".repeat(depth) + "</plist>\n");
    const head = `MIRUMOKO-SAVE 1\nsize ${body.length}\ncrc32 ${crc32(body).toString(16).padStart(8, "0")}\n`;
    return Buffer.concat([Buffer.from(head), body]);
  };
  const FRONT_TAB = [82, 1071];

  describe("a crafted transfer file", () => {
    test("5,000 nested arrays are refused with the import's message and the game goes on", async () => {
      const { page, context, errors } = await newPage();
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await startSimmer(page);
      await openSettings(page);
      await watchTexts(page);
      await savesSettled(page);
      const before = await savedFolder(page);
      const choosing = page.waitForEvent("filechooser", { timeout: 10_000 });
      await tap(page, ...IMPORT_BUTTON);
      const chooser = await choosing;
      await chooser.setFiles({ name: "deep.mirumoko", mimeType: "application/octet-stream",
        buffer: nestedTransfer(5_000) });
      const told = "データがこわれているよ";
      await page.waitForFunction((line) => window.drawnTexts.some((text) => text.startsWith(line)),
        told, { timeout: 10_000 }).catch(() => {});
      const drawn = await page.evaluate(() => window.drawnTexts.slice());
      assert.ok(drawn.some((text) => text.startsWith(told)), JSON.stringify(drawn));
      await page.screenshot({ path: path.join(shots, "web-import-deep-refused.png") });
      assert.equal(await page.evaluate(() => document.body.dataset.screen), SETTINGS_SCREEN);
      await savesSettled(page);
      assert.deepEqual(await savedFolder(page), before, "nothing changed");
      // Alive: the notice closes and a tab still leads to the pot screen.
      await tap(page, ...NOTICE_OK);
      await pause(600);
      await tap(page, ...FRONT_TAB);
      await waitForScreen(page, POT_SCREEN);
      assert.deepEqual(errors, []);
      await context.close();
    });
  });
}

craftedTransferChecks();

// --- the pictures: WebP in the pack, decoded by the browser ---------------------------------
// The pixels of the browser's pictures, read back from a texture of their own, against the
// desktop's PNG decoded by the same browser: every byte the same (lossless, transparent pixels
// kept, neither premultiplied nor colour-converted on the way).
function pictureChecks() {
  const PLACEHOLDER = [255, 0, 255];

  // How much of the canvas a missing picture's magenta box covers, and how much is lit at all.
  const canvasShows = (page) => page.evaluate((magenta) => {
    const canvas = document.getElementById("canvas");
    const probe = document.createElement("canvas");
    probe.width = canvas.width;
    probe.height = canvas.height;
    const context = probe.getContext("2d");
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, probe.width, probe.height).data;
    let placeholder = 0;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] === magenta[0] && pixels[i + 1] === magenta[1] && pixels[i + 2] === magenta[2]) placeholder++;
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) lit++;
    }
    return { placeholder, litShare: lit / (pixels.length / 4) };
  }, PLACEHOLDER);

  describe("the game's pictures", () => {
    test("go as WebP and are decoded by the browser, each pixel as the desktop's PNG has it", async () => {
      const { page, context, errors } = await newPage();
      // The desktop's pictures, for the page to decode beside the pack's.
      const desktopResources = path.join(path.dirname(desktopGame), "resources");
      await page.exposeFunction("desktopPicture", (name) => {
        const file = path.join(desktopResources, name);
        return file.startsWith(desktopResources + path.sep) && fs.existsSync(file)
          ? fs.readFileSync(file).toString("base64") : null;
      });
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await page.waitForFunction(() => Mirumoko.pictures.allDecodedAt > 0, null, { timeout: 30_000 });
      const pack = await page.evaluate(() => {
        const files = [];
        const walk = (folder) => {
          for (const name of FS.readdir(folder)) {
            if (name === "." || name === "..") continue;
            const at = folder + "/" + name;
            if (FS.isDir(FS.stat(at).mode)) walk(at);
            else files.push(at);
          }
        };
        walk("/resources");
        return { files, decoded: Mirumoko.pictures.decoded, failed: Mirumoko.pictures.failed,
          firstDecodedMs: Mirumoko.pictures.firstDecodedAt, allDecodedMs: Mirumoko.pictures.allDecodedAt };
      });
      const pictures = pack.files.filter((file) => file.endsWith(".webp"));
      assert.deepEqual(pack.files.filter((file) => file.endsWith(".png")), [], "no PNG in the pack");
      const desktopPictures = fs.readdirSync(desktopResources, { recursive: true })
        .filter((name) => name.endsWith(".png"));
      assert.equal(pictures.length, desktopPictures.length, "every picture of the desktop's");
      assert.equal(pack.failed, 0);
      assert.equal(pack.decoded, pictures.length, "each decoded once by the time the pot screen is up");
      figures.pictures = { count: pictures.length, firstDecodedMs: pack.firstDecodedMs, allDecodedMs: pack.allDecodedMs };

      // Each picture the game has not drawn yet, through the page's own upload, on a context of
      // the test's; the desktop's PNG beside it through the same kind of texture.
      const differing = await page.evaluate(async () => {
        const gl = document.createElement("canvas").getContext("webgl", { premultipliedAlpha: false });
        const framebuffer = gl.createFramebuffer();
        const read = (width, height) => {
          const pixels = new Uint8Array(width * height * 4);
          gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
          return pixels;
        };
        const texture = () => {
          const made = gl.createTexture();
          gl.bindTexture(gl.TEXTURE_2D, made);
          gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
          gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, made, 0);
          return made;
        };
        const differing = [];
        let compared = 0;
        for (const [name, entry] of Object.entries(Mirumoko.pictures.byPath)) {
          if (entry.state !== "ready") continue;
          const size = Mirumoko.pictures.open(name);
          const width = Math.floor(size / 65536), height = size % 65536;
          let made = texture();
          if (Mirumoko.pictures.upload(gl, name) !== 1) { differing.push(name + ": not uploaded"); continue; }
          gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, made, 0);
          const ours = read(width, height);
          gl.deleteTexture(made);
          const encoded = await window.desktopPicture(name.replace(/^\/resources\//, ""));
          if (!encoded) { differing.push(name + ": no such picture on the desktop"); continue; }
          const png = new Blob([Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0))], { type: "image/png" });
          const bitmap = await createImageBitmap(png, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
          made = texture();
          gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
          gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, made, 0);
          const theirs = read(bitmap.width, bitmap.height);
          gl.deleteTexture(made);
          compared++;
          if (bitmap.width !== width || bitmap.height !== height) {
            differing.push(`${name}: ${width} x ${height}, the desktop's ${bitmap.width} x ${bitmap.height}`);
            continue;
          }
          const at = ours.findIndex((byte, i) => byte !== theirs[i]);
          if (at >= 0) differing.push(`${name}: byte ${at} is ${ours[at]}, the desktop's ${theirs[at]}`);
        }
        return { differing, compared };
      });
      assert.ok(differing.compared > pictures.length / 2, `most pictures compared (${differing.compared})`);
      assert.deepEqual(differing.differing, []);
      assert.deepEqual(errors, []);
      await context.close();
    });

    test("a picture asked for before its decode has ended is drawn once it has", async () => {
      // Every decode of the page held until the test lets them go.
      const { page, context, errors } = await newPage({
        init: () => {
          const decode = window.createImageBitmap.bind(window);
          let release;
          const released = new Promise((resolve) => { release = resolve; });
          window.releasePictures = release;
          window.createImageBitmap = (...args) => released.then(() => decode(...args));
        },
      });
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await pause(1500);
      const held = await canvasShows(page);
      const waited = await page.evaluate(() => Mirumoko.pictures.waitedFor);
      assert.ok(waited > 10, `the splash's and the pot screen's pictures were asked for first (${waited})`);
      assert.equal(held.placeholder, 0, "none is taken for a missing picture");
      assert.ok(held.litShare < 0.3, `nothing drawn of a picture not decoded (${held.litShare})`);
      await page.evaluate(() => window.releasePictures());
      await page.waitForFunction(() => Mirumoko.pictures.allDecodedAt > 0, null, { timeout: 30_000 });
      await pause(500);
      const shown = await canvasShows(page);
      await page.screenshot({ path: path.join(shots, "web-pictures-late.png") });
      assert.equal(shown.placeholder, 0);
      assert.ok(shown.litShare > 0.5, `the pot screen drawn with its pictures (${shown.litShare})`);
      assert.deepEqual(errors, []);
      await context.close();
    });
  });
}

pictureChecks();

// --- the browser's pictures against the desktop's --------------------------------------------
// One script of timed inputs (the desktop's script language), played by the desktop's headless
// game and by the browser from the same saved folder, seed and wall clock; every screenshot of
// the one is compared with the same screenshot of the other.

const here = path.dirname(fileURLToPath(import.meta.url));
const desktopGame = path.resolve(process.env.MIRUMOKO_DESKTOP || path.join(here, "../../build/mirumoko"));
const COMPARED_SEED = 7;
const COMPARED_CLOCK = 1767225600;

// The lines of a script: what to do, its arguments, and the moment (seconds after the start)
// it comes at.
function readScript(file) {
  const steps = [];
  let at = 0;
  fs.readFileSync(file, "utf8").split("\n").forEach((raw, index) => {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) return;
    const [op, ...args] = line.split(/\s+/);
    if (op === "wait") at += Number(args[0]);
    else steps.push({ op, args, at, where: `${path.basename(file)}:${index + 1}` });
  });
  return steps;
}

// The files of a saved folder to start from, by name (none: a fresh game).
function startingFiles(folder) {
  if (!folder) return {};
  return Object.fromEntries(fs.readdirSync(folder).map((name) => [name, fs.readFileSync(path.join(folder, name), "utf8")]));
}

function playOnDesktop(script, files, out) {
  const data = path.join(out, "desktop-data");
  fs.rmSync(data, { recursive: true, force: true });
  fs.mkdirSync(data, { recursive: true });
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(data, name), text);
  const run = spawnSync(desktopGame, ["--headless", "--seed", String(COMPARED_SEED), "--clock",
    String(COMPARED_CLOCK), "--resources", path.join(path.dirname(desktopGame), "resources"),
    "--data", data, "--script", script], { cwd: out, encoding: "utf8", timeout: 120_000 });
  assert.equal(run.status, 0, `the desktop game played ${script}: ${run.stderr}`);
  return data;
}

// Before the page's own scripts: the wall clock starts at COMPARED_CLOCK when the game does and
// can be moved on, the one random source is seeded with COMPARED_SEED (the game seeds it from
// the browser's random bytes), the page can be hidden and shown, and the saved folder holds the
// starting files before the game reads it.
function fixedBrowser({ seed, clock, files }) {
  const seedBytes = [seed & 255, (seed >> 8) & 255, (seed >> 16) & 255, (seed >>> 24) & 255];
  let drawn = 0;
  Object.defineProperty(crypto, "getRandomValues", {
    configurable: true,
    value: (view) => {
      const bytes = new Uint8Array(view.buffer, view.byteOffset, view.byteLength);
      for (let i = 0; i < bytes.length; i++) bytes[i] = seedBytes[drawn++ % 4];
      return view;
    },
  });
  // `touched`: when the last touch reached the page (the moment a tap takes effect).
  window.scriptClock = { start: null, moved: 0, touched: null };
  window.addEventListener("touchstart", () => { window.scriptClock.touched = performance.now(); },
    { capture: true });
  Date.now = () => clock * 1000 + window.scriptClock.moved +
    (window.scriptClock.start === null ? 0 : performance.now() - window.scriptClock.start);
  window.pageHidden = false;
  Object.defineProperty(document, "hidden", { configurable: true, get: () => window.pageHidden });
  Object.defineProperty(document, "visibilityState", { configurable: true,
    get: () => (window.pageHidden ? "hidden" : "visible") });
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      if (value.scriptStartHooked) return;
      value.scriptStartHooked = true;
      const before = value.onRuntimeInitialized;
      // The saved folder is mounted and read from IndexedDB; the game's main comes next.
      value.onRuntimeInitialized = () => {
        for (const [name, text] of Object.entries(files)) FS.writeFile("/save/" + name, text);
        window.scriptClock.start = performance.now();
        if (before) before();
      };
    },
  });
}

// When the steps of a script come in the page (in its performance.now() milliseconds). The
// desktop plays a script on its frames, where a screenshot takes no time; here the game runs on
// while a screenshot is taken or a touch is on its way, so a step can take effect late. The
// script's time then stands still for as long: every later step comes that much later, so no
// two steps come closer than the script puts them (two taps 0.15 s apart must not both reach the
// pot screen within its 0.1 s touch lock, which takes the second tap for the first).
// The way to the first frame: nothing on it waits for what it does not need. Each case holds
// one of the page's files back (or serves it as a careless host would) and looks at what the
// page did meanwhile.
describe("the way to the first frame", () => {
  const HELD_MS = 2500;
  const holdBack = (context, pattern) => context.route(pattern, async (route) => {
    await pause(HELD_MS);
    await route.continue();
  });

  test("the game's own files are asked for while mirumoko-app.js is still on its way", async () => {
    const { context, page, errors } = await newPage();
    await holdBack(context, "**/mirumoko-app.js");
    const asked = [];
    page.on("request", (request) => asked.push(path.basename(new URL(request.url()).pathname)));
    await page.goto(origin, { waitUntil: "commit" });
    await pause(HELD_MS - 1000);
    for (const file of ["js", "wasm", "data"]) {
      assert.ok(asked.some((name) => new RegExp(`^mirumoko-[\\d.]+\\.${file}$`).test(name)),
        `the program's .${file} is asked for: ${JSON.stringify(asked)}`);
    }
    await waitForScreen(page, POT_SCREEN);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the saves' lock is held and their database open while the WebAssembly downloads", async () => {
    const { context, page, errors } = await newPage();
    await holdBack(context, "**/mirumoko-*.wasm");
    await page.goto(origin, { waitUntil: "commit" });
    await pause(HELD_MS - 1000);
    const meanwhile = await page.evaluate(() => ({
      owner: window.MirumokoApp.log.includes("owner"),
      database: typeof IDBFS !== "undefined" && !!IDBFS.dbs["/save"],
      screen: document.body.dataset.screen || null,
    }));
    assert.deepEqual(meanwhile, { owner: true, database: true, screen: null });
    await waitForScreen(page, POT_SCREEN);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("no sound is read before the first frame; they are all read after it", async () => {
    const { context, page, errors } = await newPage({
      init: () => {
        // The sounds' state as the first screen is shown, before the page's own handling of it.
        let game;
        Object.defineProperty(window, "Mirumoko", {
          configurable: true,
          get: () => game,
          set: (value) => {
            game = value;
            const shown = value.screenShown;
            value.screenShown = function (...args) {
              if (!window.soundsAtFirstFrame) {
                window.soundsAtFirstFrame = { context: !!value.audio.context,
                  read: Object.keys(value.audio.buffers).concat(Object.keys(value.audio.waiting)) };
              }
              return shown.apply(this, args);
            };
          },
        });
      },
    });
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    assert.deepEqual(await page.evaluate(() => window.soundsAtFirstFrame), { context: false, read: [] });
    const preloaded = ["sounds/bgm01.mp3", "sounds/bgm02.mp3", "sounds/effect_button.mp3"];
    await page.waitForFunction((names) => names.every((name) => Mirumoko.audio.buffers[`/resources/${name}`]),
      preloaded, { timeout: 10_000 });
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a host that sends the WebAssembly under another type: the game starts all the same", async () => {
    const { context, page, errors } = await newPage();
    await context.route("**/mirumoko-*.wasm", async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), "content-type": "application/octet-stream" } });
    });
    const warnings = [];
    page.on("console", (message) => warnings.push(message.text()));
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    assert.ok(warnings.some((line) => /compiled without streaming/.test(line)), JSON.stringify(warnings));
    assert.deepEqual(errors, []);
    await context.close();
  });
});

class ScriptPace {
  constructor(start) {
    this.start = start;
    this.behind = 0;
  }

  // When the step at `at` seconds into the script is due.
  due(at) {
    return this.start + at * 1000 + this.behind;
  }

  // The step at `at` seconds took effect at `when`.
  tookEffect(at, when) {
    this.behind = Math.max(this.behind, when - (this.start + at * 1000));
  }
}

describe("the browser's script player", () => {
  // Steps: [seconds into the script, how late it takes effect in ms]; the moments they come at.
  const cases = [
    { name: "on time, each at its moment", steps: [[0, 0], [0.15, 0], [0.3, 0]], due: [0, 150, 300] },
    { name: "a late tap after a screenshot keeps the next tap 0.15 s after it",
      steps: [[1, 0], [1, 60], [1.15, 0], [1.3, 0]], due: [1000, 1000, 1210, 1360] },
    { name: "each late step puts off all the steps after it by as much",
      steps: [[0, 40], [0.5, 20], [1, 30], [2, 0]], due: [0, 540, 1060, 2090] },
  ];
  for (const { name, steps, due } of cases) {
    test(name, () => {
      const pace = new ScriptPace(0);
      const came = steps.map(([at, late]) => {
        const moment = pace.due(at);
        pace.tookEffect(at, moment + late);
        return moment;
      });
      assert.deepEqual(came, due);
    });
  }
});

// Plays the steps in the page, each at its moment after the game's start (ScriptPace); the
// screenshots are the canvas's pixels.
async function playInBrowser(steps, files, out) {
  const { page, context, errors } = await newPage({
    init: fixedBrowser, initArg: { seed: COMPARED_SEED, clock: COMPARED_CLOCK, files },
  });
  await page.goto(origin);
  await page.waitForFunction(() => window.scriptClock.start !== null, null, { timeout: LOAD_TIMEOUT });
  const pace = new ScriptPace(await page.evaluate(() => window.scriptClock.start));
  for (const step of steps) {
    const wait = pace.due(step.at) - await page.evaluate(() => performance.now());
    if (wait > 0) await pause(wait);
    const [a, b] = step.args.map(Number);
    // When the step took effect in the page.
    let when;
    switch (step.op) {
      case "tap":
        await page.evaluate(() => { window.scriptClock.touched = null; });
        await tap(page, a, b);
        when = await page.evaluate(() => window.scriptClock.touched);
        assert.notEqual(when, null, `${step.where}: the tap reached the page`);
        break;
      case "background":
      case "foreground":
        when = await page.evaluate((hidden) => {
          window.pageHidden = hidden;
          document.dispatchEvent(new Event("visibilitychange"));
          return performance.now();
        }, step.op === "background");
        break;
      case "clock":
        when = await page.evaluate((seconds) => {
          window.scriptClock.moved += seconds * 1000;
          return performance.now();
        }, a);
        break;
      case "screenshot": {
        const shot = await page.evaluate(() => ({
          when: performance.now(),
          url: document.getElementById("canvas").toDataURL("image/png"),
        }));
        when = shot.when;
        fs.writeFileSync(path.join(out, "browser-" + step.args[0]), Buffer.from(shot.url.split(",")[1], "base64"));
        break;
      }
      case "quit":
        when = await page.evaluate(() => performance.now());
        break;
      default:
        throw new Error(`${step.where}: the browser's player has no "${step.op}"`);
    }
    pace.tookEffect(step.at, when);
  }
  await savesSettled(page);
  const saved = await savedFolder(page);
  await context.close();
  return { saved, errors };
}

// How far two pictures of the same size are apart: the mean difference of their colour channels
// (0 to 255) over every pixel, the pixels whose colour is far off in some channel, and the
// 8 x 8 blocks whose mean colours are far apart (text drawn by another font shifts single
// pixels; a picture drawn at another size or place moves whole blocks). Also a picture of the
// differences, to look at.
const STRONG_PIXEL = 96;
const BLOCK = 8;
const STRONG_BLOCK = 24;

async function pictureDifference(viewer, first, second) {
  return viewer.evaluate(async ({ first, second, strongPixel, block, strongBlock }) => {
    const pixelsOf = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const canvas = document.createElement("canvas");
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
    const a = await pixelsOf(first);
    const b = await pixelsOf(second);
    if (a.width !== b.width || a.height !== b.height) {
      return { sizes: [`${a.width}x${a.height}`, `${b.width}x${b.height}`] };
    }
    const { width, height } = a;
    const shown = document.createElement("canvas");
    shown.width = width;
    shown.height = height;
    const picture = shown.getContext("2d").createImageData(width, height);
    let total = 0;
    let strongPixels = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      const dr = Math.abs(a.data[i] - b.data[i]);
      const dg = Math.abs(a.data[i + 1] - b.data[i + 1]);
      const db = Math.abs(a.data[i + 2] - b.data[i + 2]);
      total += (dr + dg + db) / 3;
      const most = Math.max(dr, dg, db);
      if (most > strongPixel) strongPixels++;
      const grey = (a.data[i] + a.data[i + 1] + a.data[i + 2]) / 12;
      picture.data[i] = most > strongPixel ? 255 : grey + most;
      picture.data[i + 1] = grey;
      picture.data[i + 2] = grey;
      picture.data[i + 3] = 255;
    }
    let strongBlocks = 0;
    for (let top = 0; top + block <= height; top += block) {
      for (let left = 0; left + block <= width; left += block) {
        const mean = [0, 0, 0, 0, 0, 0];
        for (let y = top; y < top + block; y++) {
          for (let x = left; x < left + block; x++) {
            const i = (y * width + x) * 4;
            for (let c = 0; c < 3; c++) {
              mean[c] += a.data[i + c];
              mean[c + 3] += b.data[i + c];
            }
          }
        }
        const apart = Math.max(...[0, 1, 2].map((c) => Math.abs(mean[c] - mean[c + 3]))) / (block * block);
        if (apart > strongBlock) strongBlocks++;
      }
    }
    shown.getContext("2d").putImageData(picture, 0, 0);
    return {
      meanDifference: Math.round((total / (width * height)) * 100) / 100,
      strongPixels,
      strongBlocks,
      picture: shown.toDataURL("image/png").split(",")[1],
    };
  }, { first, second, strongPixel: STRONG_PIXEL, block: BLOCK, strongBlock: STRONG_BLOCK });
}

// How far each screen may be from the desktop's: the mean difference, the strongly differing
// pixels and blocks. Measured on the development machine (Chromium on SwiftShader, Debian's
// fonts: the page's text takes DejaVu Sans's digits and line height where the desktop's font
// is IPAGothic's, and steam, hops and blinking hints are caught in another phase), about one
// and a half times the most two runs gave, so that fonts pass. Pictures drawn at their own size
// instead of the size asked for went far past them: the food album 9.3 / 33,000 / 719 (here
// at most 1.6 / 3,700 / 73), its card 29.4 / 160,000 / 3,486, the outside 3.2 / 12,800 / 450,
// the goods shop 4.2 / 14,700 / 394. A screenshot of a new screen needs its line here.
const SCREEN_LIMITS = {
  "pot-front-first.png": [4.0, 11500, 270],
  "time-dialog.png": [3.0, 6000, 120],
  "pot-front-simmering.png": [3.5, 5500, 130],
  // The blinking タップ! hint and the hopping cat may be caught in another phase (about 2,500
  // pixels): the browser's steps keep the script's gaps, not its exact moments.
  "pot-front-cats.png": [4.0, 10000, 300],
  "letter-new.png": [4.0, 11500, 390],
  "chara-card-new.png": [3.0, 7000, 160],
  "album-chara.png": [2.0, 4500, 80],
  "album-chara-card.png": [3.0, 7000, 160],
  "album-food.png": [3.0, 5500, 130],
  "album-food-page3.png": [3.0, 6000, 120],
  "album-food-card.png": [5.0, 20000, 770],
  "letters.png": [3.5, 15000, 230],
  "letters-letter.png": [4.0, 13000, 410],
  // The browser's settings also have 読み込む.
  "settings.png": [3.5, 19000, 350],
  "pot-back.png": [2.5, 2500, 40],
  "stroll-ask.png": [2.0, 2000, 50],
  "stroll-help.png": [2.5, 1000, 40],
  "shop-items.png": [5.0, 20000, 380],
  "shop-food.png": [6.0, 25000, 420],
  "shop-goods.png": [4.0, 13500, 190],
  "puzzle-ready.png": [3.0, 6000, 180],
  "puzzle.png": [3.0, 4500, 150],
};

// The screens past their limits, each with its figures and limits.
function screensTooFarApart(screens) {
  const far = [];
  for (const [name, difference] of Object.entries(screens)) {
    const limits = SCREEN_LIMITS[name];
    if (!limits) {
      far.push(`${name}: no limits measured (${JSON.stringify(difference)})`);
      continue;
    }
    const [mean, pixels, blocks] = limits;
    if (difference.sizes || difference.meanDifference > mean || difference.strongPixels > pixels ||
        difference.strongBlocks > blocks) {
      far.push(`${name}: ${JSON.stringify(difference)}, limits ${mean} / ${pixels} / ${blocks}`);
    }
  }
  return far;
}

describe("every screen in the browser is drawn as on the desktop", () => {
  const plays = [
    { script: "screens-first.txt" },
    { script: "screens-shop.txt", start: path.join(here, "../../scripts/play/shop.data") },
  ];
  for (const play of plays) {
    test(`${play.script}: each screenshot beside the desktop's`, async () => {
      const out = path.join(shots, "compared", path.basename(play.script, ".txt"));
      fs.rmSync(out, { recursive: true, force: true });
      fs.mkdirSync(out, { recursive: true });
      const script = path.join(here, play.script);
      const files = startingFiles(play.start);
      const desktopData = playOnDesktop(script, files, out);
      const steps = readScript(script);
      const { saved, errors } = await playInBrowser(steps, files, out);
      // The browser's saved folder beside the desktop's, to compare after a run.
      for (const [at, text] of Object.entries(saved)) {
        const file = path.join(out, "browser-data", path.relative("/save", at));
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, text);
      }
      // The same game: the same cats rolled for the same simmer.
      const schedule = fs.existsSync(path.join(desktopData, "timeschedule.plist"))
        ? fs.readFileSync(path.join(desktopData, "timeschedule.plist"), "utf8") : null;
      const scheduleIds = (text) => [...(text || "").matchAll(/<array>\s*<string>(\d+)<\/string>/g)].map((m) => m[1]);
      assert.deepEqual(scheduleIds(saved["/save/timeschedule.plist"]), scheduleIds(schedule),
        "the browser rolled the same schedule from the same seed");

      const viewer = await browser.newPage();
      const screens = {};
      for (const step of steps.filter((s) => s.op === "screenshot")) {
        const name = step.args[0];
        const desktop = fs.readFileSync(path.join(out, name)).toString("base64");
        const web = fs.readFileSync(path.join(out, "browser-" + name)).toString("base64");
        const { picture, ...difference } = await pictureDifference(viewer, desktop, web);
        if (picture) fs.writeFileSync(path.join(out, "difference-" + name), Buffer.from(picture, "base64"));
        screens[name] = difference;
      }
      await viewer.close();
      (figures.screens ||= {})[play.script] = screens;
      console.log(`# ${play.script}: ${JSON.stringify(screens)}`);
      assert.deepEqual(screensTooFarApart(screens), [],
        `the browser's pictures beside the desktop's (in ${out})`);
      assert.deepEqual(errors, []);
    });
  }
});

// --- the browser's console --------------------------------------------------------------------

// The game's log lines on the page's console ("[info] tag: text"), with the console's kind.
function gameLogLines(page) {
  const lines = [];
  page.on("console", (message) => {
    const level = /^\[(debug|info|warning|error)\] /.exec(message.text());
    if (level) lines.push({ level: level[1], kind: message.type(), text: message.text() });
  });
  return lines;
}

describe("the browser's console", () => {
  test("the game's information lines are information, its warnings warnings", async () => {
    const { page, context } = await newPage();
    const lines = gameLogLines(page);
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await savesSettled(page);
    // A spoiled purse is moved aside at the next start: a real warning.
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.writeFile("/save/userinfo.plist", "<plist><dict><key>haveCoin");
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    await page.reload();
    await waitForScreen(page, POT_SCREEN);
    await context.close();
    const kinds = { debug: "debug", info: "info", warning: "warning", error: "error" };
    const misfiled = lines.filter((line) => line.kind !== kinds[line.level]);
    assert.deepEqual(misfiled, [], "each line at its own level");
    assert.ok(lines.some((line) => line.kind === "info" && line.text.includes("wall clock at")),
      `an information line: ${JSON.stringify(lines)}`);
    assert.ok(lines.some((line) => line.kind === "warning" && /moved unreadable .*userinfo\.plist/.test(line.text)),
      `a warning: ${JSON.stringify(lines)}`);
  });
});
