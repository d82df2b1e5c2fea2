// The browser game as a phone's app, in Debian's Chromium (headless, WebGL on SwiftShader), in a
// phone's profile (touch, three pixels a point) and at a desktop's size: Chromium finds it
// installable; after the first visit it plays with the network gone and keeps the saves; a later
// start downloads only the version check; a new build replaces the cached one whole; a second tab
// asks before it takes the saves and the first one's simmer survives; the saves' second copy
// brings back what IndexedDB lost and passes over a copy cut short; a copy a really full disk
// (a small tmpfs under the profile) refuses is told to the player in the game's own notice, and
// once there is room nothing saved is lost. The folder is served by tools/serve-web.mjs, as
// `make serve-web` does.
// Usage: node pwa.mjs BUILD_WEB_DIR   (MIRUMOKO_CHROMIUM: the browser; SHOTS: a folder that keeps
// the screenshots; MIRUMOKO_WEB_FIGURES: a JSON file the download figures are added to)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, DESIGN, LOAD_TIMEOUT, POT_SCREEN, designToPage, savedInteger, waitForScreen, watchTexts } from "./game-page.mjs";
import { createServer, IMMUTABLE, CHECK_EACH_TIME } from "../../tools/serve-web.mjs";

const build = path.resolve(process.argv[2] || "build-web");
const shots = process.env.SHOTS ? path.resolve(process.env.SHOTS) : path.join(build, "test-shots");
fs.mkdirSync(shots, { recursive: true });
const { version } = JSON.parse(fs.readFileSync(path.join(build, "version.json"), "utf8"));
const NEXT_VERSION = `${version}-next`;
// What the game says when a save fails (SaveFailedLayer), its first line as drawn.
const SAVE_FAILED_LINE = "ごめんね、データを";
const PROFILES = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  desktop: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false },
};

// The files a static host would get: the build folder without CMake's own.
function deploy(from, to) {
  fs.mkdirSync(to, { recursive: true });
  for (const name of fs.readdirSync(from)) {
    const file = path.join(from, name);
    if (fs.statSync(file).isFile() && /\.(html|js|wasm|data|json|webmanifest|png|ico)$/.test(name) &&
        name !== "compile_commands.json") {
      fs.copyFileSync(file, path.join(to, name));
    }
  }
}

// The same folder as the build of another version would make it: the version in the names of
// the program's files, in the page, the service worker and version.json.
function deployNextVersion(folder) {
  const from = `mirumoko-${version}`;
  const to = `mirumoko-${NEXT_VERSION}`;
  for (const name of fs.readdirSync(folder)) {
    const file = path.join(folder, name);
    if (name.startsWith(from + ".")) {
      const renamed = path.join(folder, to + name.slice(from.length));
      if (name.endsWith(".js")) {
        fs.writeFileSync(renamed, fs.readFileSync(file, "utf8").split(from).join(to));
      } else {
        fs.copyFileSync(file, renamed);
      }
      fs.unlinkSync(file);
    }
  }
  for (const name of ["index.html", "sw.js", "version.json"]) {
    const file = path.join(folder, name);
    fs.writeFileSync(file, fs.readFileSync(file, "utf8").split(from).join(to)
      .split(`"${version}"`).join(`"${NEXT_VERSION}"`));
  }
}

let browser;
let site;
let server;
let origin;
const requests = [];
const figures = {};

async function startServer() {
  server = createServer(site, { onRequest: (record) => requests.push(record) });
  await new Promise((resolve) => server.listen(origin ? Number(new URL(origin).port) : 0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}/`;
}
async function stopServer() {
  await new Promise((resolve) => {
    server.close(resolve);
    if (server.closeAllConnections) server.closeAllConnections();
  });
}

before(async () => {
  site = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "mirumoko-pwa-")), "site");
  deploy(build, site);
  await startServer();
  browser = await chromium.launch({
    executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
    headless: true,
    args: chromiumArgs,
  });
});

after(async () => {
  console.log(`# figures: ${JSON.stringify(figures)}`);
  if (process.env.MIRUMOKO_WEB_FIGURES) {
    const file = process.env.MIRUMOKO_WEB_FIGURES;
    const before = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, "utf8")) : {};
    fs.writeFileSync(file, JSON.stringify({ ...before, pwa: figures }, null, 2) + "\n");
  }
  await browser?.close();
  await stopServer();
  for (const folder of profiles) fs.rmSync(folder, { recursive: true, force: true });
});

const chromiumArgs = [...CHROMIUM_ARGS, "--autoplay-policy=user-gesture-required"];
const profiles = [];

// A context of its own browser profile (a folder): Chromium installs no app from a private
// window, and playwright's other contexts are private.
async function newContext(profile, { persistent = false } = {}) {
  let context;
  if (persistent) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "mirumoko-pwa-profile-"));
    profiles.push(folder);
    context = await chromium.launchPersistentContext(folder, {
      ...PROFILES[profile],
      executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
      headless: true,
      args: chromiumArgs,
    });
    await Promise.all(context.pages().map((page) => page.close()));
  } else {
    context = await browser.newContext(PROFILES[profile]);
  }
  const errors = [];
  context.on("page", (page) => watch(page, errors));
  return { context, errors };
}
function watch(page, errors) {
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
}

// The game runs: its first screen is shown (on a later start the game may open with a notice of
// its own, such as its request for a rating, before the pot screen).
async function waitForGame(page) {
  await page.waitForFunction(() => window.Mirumoko && Mirumoko.screens && Mirumoko.screens.length > 0,
    null, { timeout: LOAD_TIMEOUT, polling: 100 });
}
// Once this version's service worker controls the page and has cached the version whole.
async function offlineReady(page, cacheName) {
  await page.waitForFunction(async (wanted) => {
    const controller = navigator.serviceWorker.controller;
    if (!controller) return false;
    const kept = await new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data.version);
      controller.postMessage("version", [channel.port2]);
      setTimeout(() => resolve(null), 1000);
    });
    const names = await caches.keys();
    // And no other worker on its way in.
    const registration = await navigator.serviceWorker.getRegistration();
    const settled = registration && !registration.installing && !registration.waiting &&
      registration.active && registration.active.state === "activated";
    return settled && "mirumoko-" + kept === wanted && names.length === 1 && names[0] === wanted;
  }, cacheName, { timeout: LOAD_TIMEOUT, polling: 200 });
}

async function tap(page, x, y) {
  const at = await designToPage(page, x, y);
  // The desktop profile has no touch screen: its mouse.
  if (await page.evaluate(() => navigator.maxTouchPoints > 0)) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The help pages of a first visit, as scripts/play/first-session.txt plays them.
async function closeHelpPages(page) {
  await pause(1500);
  for (let i = 0; i < 5; i++) {
    await tap(page, 320, 368);
    await pause(i === 4 ? 1000 : 500);
  }
}
// From the pot screen after the help pages: the 15-minute option and the dialog's OK.
async function chooseFifteenMinutes(page) {
  await tap(page, 64, 200);
  await pause(1000);
  await tap(page, 210, 408);
  await pause(2000);
}
async function savesSettled(page) {
  await page.waitForFunction(() => Mirumoko.storage.settled(), null, { timeout: 30_000 });
}
// The simmer's start as the game has it in the page's memory.
async function startTimeInGame(page) {
  return savedInteger(await page.evaluate(() => {
    const at = "/save/userinfo.plist";
    return FS.analyzePath(at).exists ? FS.readFile(at, { encoding: "utf8" }) : null;
  }), "startTime");
}
// The simmer's start as the browser's storage has it (IndexedDB, as the next start reads it).
async function startTimeStored(page) {
  return savedInteger(await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/save");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const read = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get("/save/userinfo.plist");
      read.onsuccess = () => {
        db.close();
        resolve(read.result && read.result.contents ? new TextDecoder().decode(read.result.contents) : null);
      };
      read.onerror = () => reject(read.error);
    };
  })), "startTime");
}
// The simmer's start as the second copy of the saves has it (the newest whole generation, as the
// next start reads it).
async function startTimeInSecondCopy(page) {
  return savedInteger(await page.evaluate(async () => {
    const generation = await Mirumoko.saves.read();
    const file = generation && generation.files.find((f) => f.path === "userinfo.plist");
    return file ? new TextDecoder().decode(file.bytes) : null;
  }), "startTime");
}
// IndexedDB's store of the saves gone, as a browser that lost it gives it back: deleted from a
// page of the game's address that is not the game (the game's own connection closed with it).
async function deleteIndexedDBSaves(page) {
  await page.goto(origin + "version.json");
  await page.evaluate(() => new Promise((resolve, reject) => {
    const deleting = indexedDB.deleteDatabase("/save");
    deleting.onsuccess = resolve;
    deleting.onerror = () => reject(deleting.error);
    deleting.onblocked = () => reject(new Error("the saves' database is still open"));
  }));
}
const since = (mark) => requests.slice(mark);
const bytesOf = (records) => records.reduce((sum, record) => sum + record.bytes, 0);

describe("installable", () => {
  for (const profile of Object.keys(PROFILES)) {
    test(`${profile}: Chromium reports no installability error; the manifest names the game and its icons`, async () => {
      const { context, errors } = await newContext(profile, { persistent: true });
      const page = await context.newPage();
      const mark = requests.length;
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await offlineReady(page, `mirumoko-${version}`);
      const firstVisit = since(mark);
      figures[`${profile}FirstVisitBytes`] = bytesOf(firstVisit);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      const { url, data } = await cdp.send("Page.getAppManifest");
      assert.equal(new URL(url).pathname, "/manifest.webmanifest");
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, "ミルモコ");
      assert.ok(["standalone", "fullscreen"].includes(manifest.display), manifest.display);
      assert.equal(manifest.orientation, "portrait");
      const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
      for (const wanted of ["192x192 any", "512x512 any", "512x512 maskable"]) {
        assert.ok(sizes.includes(wanted), `${wanted} in ${JSON.stringify(sizes)}`);
      }
      // Every icon the page and the manifest name is there, a picture of its size.
      const icons = await page.evaluate(async (named) => {
        const links = [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")];
        const all = [...new Set([...links.map((link) => link.href), ...named.map((n) => new URL(n, location.href).href)])];
        return Promise.all(all.map(async (href) => {
          const response = await fetch(href, { cache: "no-store" });
          const bytes = new Uint8Array(await response.arrayBuffer());
          return { href, status: response.status, type: response.headers.get("content-type"), head: Array.from(bytes.slice(0, 4)) };
        }));
      }, manifest.icons.map((icon) => icon.src));
      for (const icon of icons) {
        assert.equal(icon.status, 200, icon.href);
        const png = [0x89, 0x50, 0x4e, 0x47], ico = [0, 0, 1, 0];
        assert.ok([png, ico].some((head) => head.every((b, i) => icon.head[i] === b)), JSON.stringify(icon));
      }
      assert.ok(icons.some((icon) => icon.href.endsWith("/favicon.ico")), "a real favicon");
      // The window an installed app opens: the start URL, no browser around it.
      if (profile === "phone") {
        await page.goto(new URL(manifest.start_url, url).href);
        await waitForScreen(page, POT_SCREEN);
        await closeHelpPages(page);
        await page.screenshot({ path: path.join(shots, "pwa-installed-phone.png") });
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test("the host's headers: versioned files kept for ever, the rest checked, text compressed", async () => {
    const head = async (name) => {
      const response = await fetch(origin + name, { headers: { "Accept-Encoding": "br, gzip" } });
      await response.arrayBuffer();
      return { cache: response.headers.get("cache-control"), encoding: response.headers.get("content-encoding"),
        type: response.headers.get("content-type"), etag: response.headers.get("etag") };
    };
    const program = await head(`mirumoko-${version}.wasm`);
    assert.equal(program.cache, IMMUTABLE);
    assert.equal(program.type, "application/wasm");
    assert.ok(["br", "gzip"].includes(program.encoding), JSON.stringify(program));
    for (const name of ["", "sw.js", "manifest.webmanifest", "mirumoko-app.js"]) {
      const file = await head(name);
      assert.equal(file.cache, CHECK_EACH_TIME, name);
      assert.ok(file.etag, name);
    }
    assert.equal((await head("manifest.webmanifest")).type, "application/manifest+json");
    assert.equal((await head("icon-512.png")).encoding, null, "pictures are not compressed twice");
    const unchanged = await fetch(origin + "sw.js", { headers: { "If-None-Match": (await head("sw.js")).etag } });
    assert.equal(unchanged.status, 304);
    assert.equal((await fetch(origin + "../../etc/passwd")).status, 404);
  });
});

describe("offline and new versions", () => {
  let session;
  let startTime;

  test("after the first visit a reload with the network gone plays on and keeps the saves", async () => {
    session = await newContext("phone");
    const page = await session.context.newPage();
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await offlineReady(page, `mirumoko-${version}`);
    await closeHelpPages(page);
    await chooseFifteenMinutes(page);
    await savesSettled(page);
    startTime = await startTimeInGame(page);
    assert.ok(startTime > 1_600_000_000, `a simmer started: ${startTime}`);

    // The later start: nothing downloaded but the service worker's check for a new version.
    let mark = requests.length;
    await page.reload();
    await waitForScreen(page, POT_SCREEN);
    await pause(1000);
    const later = since(mark).filter((record) => record.status !== 404);
    assert.deepEqual(later.map((record) => record.path).filter((p) => p !== "/sw.js"), [],
      JSON.stringify(later));
    figures.laterStartBytes = bytesOf(later);

    // The network gone: no server, and the browser offline.
    await stopServer();
    await session.context.setOffline(true);
    await page.reload();
    await waitForScreen(page, POT_SCREEN);
    await pause(1500);
    assert.equal(await startTimeInGame(page), startTime, "the same simmer");
    await page.screenshot({ path: path.join(shots, "pwa-offline.png") });
    // A file of the game opened in the tab is that file, from the cache, not the game's page;
    // the start URL is the game.
    await page.goto(origin + "version.json");
    assert.deepEqual(JSON.parse(await page.evaluate(() => document.body.innerText)),
      { version, cache: `mirumoko-${version}` });
    await page.goto(origin + "?source=home");
    await waitForScreen(page, POT_SCREEN);
    await session.context.setOffline(false);
    await startServer();
    assert.deepEqual(session.errors.filter((e) => !/ERR_INTERNET_DISCONNECTED|Failed to fetch|sw\.js/.test(e)), []);
  });

  test("a new build is cached whole beside the old, then replaces it at the next start", async () => {
    let page = session.context.pages()[0];
    deployNextVersion(site);
    // This start is still the old version, from its cache; the new one is fetched meanwhile.
    await page.reload();
    await waitForGame(page);
    assert.equal(await page.evaluate(() => window.MirumokoVersion), version);
    await offlineReady(page, `mirumoko-${NEXT_VERSION}`);
    // The next start (the app closed and opened again) is the new version, every file of it,
    // and the saves are the same. Chromium may still hand a start to the old worker for a
    // moment after the new one reports itself active (the whole old version, never a mix).
    await pause(5000);
    await page.close();
    page = await session.context.newPage();
    await page.goto(origin);
    await waitForGame(page);
    await pause(1000);
    const loaded = await page.evaluate(() => ({
      version: window.MirumokoVersion,
      files: performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname),
      caches: null,
    }));
    assert.equal(loaded.version, NEXT_VERSION);
    const programFiles = loaded.files.filter((name) => /mirumoko-\d/.test(name));
    assert.ok(programFiles.length >= 3, JSON.stringify(loaded.files));
    for (const name of programFiles) assert.ok(name.includes(NEXT_VERSION), `${name} is of the new build`);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`mirumoko-${NEXT_VERSION}`],
      "the old version's cache is gone");
    assert.equal(await startTimeInGame(page), startTime, "the saves are kept");
    // And the new version plays offline too.
    await session.context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    assert.equal(await page.evaluate(() => window.MirumokoVersion), NEXT_VERSION);
    await session.context.setOffline(false);
    await session.context.close();
  });
});

describe("one tab holds the saves", () => {
  test("a second tab asks; taking the saves stops the first, whose simmer survives", async () => {
    const { context, errors } = await newContext("phone");
    const first = await context.newPage();
    await first.goto(origin);
    await waitForScreen(first, POT_SCREEN);
    await closeHelpPages(first);
    await chooseFifteenMinutes(first);
    await savesSettled(first);
    const startTime = await startTimeInGame(first);
    assert.ok(startTime > 1_600_000_000);

    const second = await context.newPage();
    await second.goto(origin);
    const asking = second.locator("#mirumoko-elsewhere");
    await asking.waitFor({ state: "visible", timeout: LOAD_TIMEOUT });
    assert.match(await asking.innerText(), /ほかのタブか\s*ウィンドウでひらいている/);
    await pause(1500);
    assert.equal(await second.evaluate(() => document.body.dataset.screen || null), null,
      "the second tab has not started its game");
    await second.screenshot({ path: path.join(shots, "pwa-two-tabs-question.png") });

    // Something the first tab has in memory and has not copied out yet: it goes with it.
    await first.evaluate(() => FS.writeFile("/save/earned-in-the-first-tab.txt", "kept"));
    const syncsBefore = await first.evaluate(() => Mirumoko.storage.syncs);
    await asking.locator("button").click();
    const moved = first.locator("#mirumoko-moved");
    await moved.waitFor({ state: "visible", timeout: 20_000 });
    await waitForScreen(second, POT_SCREEN);
    await pause(1500);
    assert.equal(await startTimeInGame(second), startTime, "the first tab's simmer");
    assert.equal(await second.evaluate(() => FS.readFile("/save/earned-in-the-first-tab.txt", { encoding: "utf8" })),
      "kept");
    await first.screenshot({ path: path.join(shots, "pwa-two-tabs-moved.png") });

    // The first tab writes nothing from then on, whatever happens in it.
    const syncsAtHandOver = await first.evaluate(() => Mirumoko.storage.syncs);
    assert.ok(syncsAtHandOver > syncsBefore, "its last copy went out before it let go");
    await first.evaluate(() => {
      FS.writeFile("/save/userinfo.plist", "<plist>an older copy</plist>");
      Mirumoko.storage.sync();
    });
    await pause(1000);
    assert.equal(await first.evaluate(() => Mirumoko.storage.syncs), syncsAtHandOver);
    assert.equal(await startTimeStored(second), startTime, "the browser's storage has the simmer");
    assert.deepEqual(errors, []);
    await context.close();
  });
});

// What the game has saved, as the page's memory has it, by path: every file of the folder but
// what each start writes anew (the preferences, with their count of starts, and the copies kept
// of the saved files) and the copy's own number.
async function savedFolder(page) {
  return page.evaluate(() => {
    const files = {};
    const rewritten = ["/save/.generation", "/save/preferences.plist", "/save/backups"];
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === ".." || rewritten.includes(`${folder}/${name}`)) continue;
        const at = `${folder}/${name}`;
        if (FS.isDir(FS.stat(at).mode)) walk(at);
        else files[at] = FS.readFile(at, { encoding: "utf8" });
      }
    };
    walk("/save");
    return files;
  });
}

describe("a second copy of the saves", () => {
  let session;
  let page;
  let startTime;
  before(async () => {
    session = await newContext("phone");
    page = await session.context.newPage();
    await page.goto(origin);
    await waitForScreen(page, POT_SCREEN);
    await closeHelpPages(page);
    await chooseFifteenMinutes(page);
    await savesSettled(page);
    startTime = await startTimeInGame(page);
  });
  after(async () => {
    assert.deepEqual(session.errors, []);
    await session.context.close();
  });

  // Each case changes the stores behind the game's back, starts the game again and finds the
  // folder it expects: the newer of IndexedDB's copy and the second copy, whole.
  const cases = [
    {
      shot: "lost",
      name: "IndexedDB's store lost: the start puts the simmer and every saved file back from the second copy, quietly",
      async change() {
        const saved = await savedFolder(page);
        await deleteIndexedDBSaves(page);
        return { saved, restored: true };
      },
    },
    {
      shot: "cut-short",
      name: "a generation cut short (a page closed while writing it) is passed over for the one before it",
      async change() {
        const saved = await savedFolder(page);
        await page.evaluate(async () => {
          const last = await Mirumoko.saves.read();
          // The next generation, another simmer in it, named current and then cut short.
          const files = last.files.map((file) => (file.path !== "userinfo.plist" ? file : {
            path: file.path,
            bytes: new TextEncoder().encode(new TextDecoder().decode(file.bytes)
              .replace(/(<key>startTime<\/key>\s*<(?:string|integer)>)\d+/, "$11234567")),
          }));
          await Mirumoko.saves.write(last.generation + 1, { folders: last.folders, files });
          const folder = await Mirumoko.saves.folder();
          const handle = await folder.getFileHandle("g" + (last.generation + 1));
          const size = (await handle.getFile()).size;
          const writable = await handle.createWritable({ keepExistingData: true });
          await writable.truncate(size - 16);
          await writable.close();
        });
        await deleteIndexedDBSaves(page);
        return { saved, restored: true };
      },
    },
    {
      shot: "older",
      name: "a second copy older than IndexedDB's (it refused the last copy) is left alone",
      async change() {
        await page.evaluate(() => {
          Mirumoko.saves.write = () => Promise.reject(new DOMException("the quota is used up", "QuotaExceededError"));
          FS.writeFile("/save/earned-last.txt", "kept");
          Mirumoko.storage.sync();
        });
        await savesSettled(page);
        assert.equal(await page.evaluate(() => Mirumoko.storage.failing), false, "IndexedDB took it: no failed save");
        return { saved: await savedFolder(page), restored: false };
      },
    },
  ];
  for (const { shot, name, change } of cases) {
    test(name, async () => {
      const { saved, restored } = await change();
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await pause(1000);
      await page.screenshot({ path: path.join(shots, `pwa-second-copy-${shot}.png`) });
      assert.equal(await startTimeInGame(page), startTime, "the same simmer");
      assert.deepEqual(await savedFolder(page), saved, "every saved file as it was");
      assert.equal(await page.evaluate(() => Mirumoko.storage.restoredFrom !== null), restored);
      assert.deepEqual(await page.locator("#notices .notice").allInnerTexts(), [], "nothing to tell the player");
      await savesSettled(page);
      // Both stores have it again.
      assert.equal(await startTimeStored(page), startTime, "in IndexedDB");
      assert.equal(await startTimeInSecondCopy(page), startTime, "in the second copy");
    });
  }
});

// A profile on a disk of its own, small enough to be filled: a tmpfs mounted for the test (as
// root, as here and in CI). Its folder, or the reason there is none.
const SMALL_DISK_BYTES = 64 << 20;
function smallDisk() {
  if (typeof process.getuid !== "function" || process.getuid() !== 0) {
    return { why: "mounting a small disk for the browser's profile needs root" };
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "mirumoko-pwa-small-disk-"));
  try {
    execFileSync("mount", ["-t", "tmpfs", "-o", `size=${SMALL_DISK_BYTES}`, "tmpfs", folder], { stdio: "pipe" });
  } catch (error) {
    fs.rmSync(folder, { recursive: true, force: true });
    return { why: `no tmpfs could be mounted for the browser's profile: ${String(error.stderr || error).trim()}` };
  }
  return {
    folder,
    release() {
      execFileSync("umount", [folder]);
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}
// Fills what is left of the disk with one file, to the last byte the disk refuses (again and
// again while kept: the browser frees room of its own now and then, tidying its files).
function fillDisk(file) {
  const chunk = Buffer.alloc(1 << 20, 0x5a);
  const fd = fs.openSync(file, "a");
  try {
    for (let size = chunk.length; size > 0; size >>= 1) {
      for (;;) {
        try {
          fs.writeSync(fd, chunk, 0, size);
        } catch (error) {
          if (error.code !== "ENOSPC") throw error;
          break;
        }
      }
    }
  } finally {
    fs.closeSync(fd);
  }
}

describe("a full disk", () => {
  test("a copy the full disk refuses is told in the game's notice and the game plays on with it in memory", async (t) => {
    const disk = smallDisk();
    if (!disk.folder) {
      t.skip(disk.why);
      return;
    }
    let context;
    let keepFull;
    try {
      const profile = path.join(disk.folder, "profile");
      const launchOnSmallDisk = async () => {
        const launched = await chromium.launchPersistentContext(profile, {
          ...PROFILES.desktop,
          executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
          headless: true,
          // The HTTP cache elsewhere: only the game's own storage (its saves and its offline copy)
          // is on the small disk.
          args: [...chromiumArgs, `--disk-cache-dir=${path.join(os.tmpdir(), path.basename(disk.folder) + "-cache")}`],
        });
        await Promise.all(launched.pages().map((open) => open.close()));
        return launched;
      };
      context = await launchOnSmallDisk();
      const errors = [];
      let page = await context.newPage();
      watch(page, errors);
      // Kept storage, as an installed app gets it: what is tested is the refused copy, not the
      // browser's clearing of storage it may drop when its disk runs low.
      const cdp = await context.newCDPSession(page);
      await cdp.send("Browser.setPermission", { permission: { name: "persistent-storage" }, setting: "granted", origin: origin.slice(0, -1) });
      await page.goto(origin);
      await waitForScreen(page, POT_SCREEN);
      await offlineReady(page, `mirumoko-${version}`);
      assert.equal(await page.evaluate(() => navigator.storage.persisted()), true);
      await closeHelpPages(page);
      // Something earned before the disk fills up.
      await page.evaluate(() => {
        FS.writeFile("/save/earned-before.txt", "kept");
        Mirumoko.storage.sync();
      });
      await savesSettled(page);
      const before = await startTimeStored(page);
      await watchTexts(page);

      const filler = path.join(disk.folder, "filler");
      fillDisk(filler);
      keepFull = setInterval(() => fillDisk(filler), 20);
      await chooseFifteenMinutes(page);
      // A copy neither store answers fails at its 15 s limit; on a busy machine the notice may
      // then wait for the next frame's save and the retry after it.
      await page.waitForFunction((line) => window.drawnTexts.includes(line), SAVE_FAILED_LINE, { timeout: 75_000 });
      await pause(800);
      await page.screenshot({ path: path.join(shots, "pwa-disk-full.png") });
      assert.ok(await page.evaluate(() => Mirumoko.storage.failing));
      assert.ok(await page.evaluate(() => Mirumoko.storage.failures) >= 1);
      const simmer = await startTimeInGame(page);
      assert.ok(simmer > 1_600_000_000, "the simmer goes on in the game's memory");
      assert.notEqual(simmer, before);

      // The game's failed saves are its errors while the disk is full (Chromium's reason varies:
      // no space for its log, a database it will not open, one it closed to delete it); nothing else.
      const failedSave = /^\[error\] SaveCommit: progress not saved: \/save: /;
      assert.deepEqual(errors.filter((e) => !failedSave.test(e)), []);

      // Room again: a later try copies it out, and what was saved before is there after a reload
      // and after the browser's restart. Chromium's IndexedDB answers every open with "Internal
      // error" for as long as the page lives once its log could not be written: the retry's copy
      // is the second one (the private file system works again as soon as there is room).
      await t.test("room again: the retry copies it out; a reload and a restart find it and what was saved before", async () => {
        clearInterval(keepFull);
        fs.unlinkSync(filler);
        await page.waitForFunction(() => !Mirumoko.storage.failing, null, { timeout: 90_000, polling: 250 });
        const keptAt = errors.length;
        assert.equal(await startTimeInSecondCopy(page), simmer, "copied out by a retry");
        const found = async (when) => {
          await waitForScreen(page, POT_SCREEN);
          await pause(1000);
          assert.equal(await startTimeInGame(page), simmer, `the simmer after ${when}`);
          // Written before the disk filled up and not since: it outlasts the refused copies.
          assert.equal(await page.evaluate(() => FS.readFile("/save/earned-before.txt", { encoding: "utf8" })), "kept",
            `what was saved before, after ${when}`);
          await savesSettled(page);
        };
        await page.reload();
        await found("a reload");
        await context.close();
        context = await launchOnSmallDisk();
        page = await context.newPage();
        watch(page, errors);
        await page.goto(origin);
        await found("the browser's restart");
        await page.screenshot({ path: path.join(shots, "pwa-disk-room-restart.png") });
        assert.equal(await startTimeStored(page), simmer, "in IndexedDB again");
        assert.deepEqual(await page.locator("#notices .notice").allInnerTexts(), [], "a quiet start");
        assert.deepEqual(errors.slice(keptAt), [], "no failed save, nor any other error, since the retry kept it");
      });
    } finally {
      clearInterval(keepFull);
      await context?.close();
      disk.release();
    }
  });
});
