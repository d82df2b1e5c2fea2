// Where the browser game's first frame goes: one or more builds loaded side by side in one run
// of Debian's headless Chromium (WebGL on SwiftShader), interleaved, each load in a fresh profile,
// with the moments of the way to the first frame taken from the page (resource timing, the
// WebAssembly compile, the saves' lock, the saves' read from IndexedDB, the program's main, the
// first drawn screen) and the main thread's CPU profile up to the first frame (DevTools'
// Profiler), summed by script. Figures, not a test: see bench/web-open.md.
// Usage: node bench/web-first-frame.mjs [--cpu] RUNS BUILD_WEB_DIR [BUILD_WEB_DIR...]
//        (--cpu: with the CPU profile, which slows the page by a third; MIRUMOKO_CHROMIUM: the
//        browser)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { createServer } from "../tools/serve-web.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const args = process.argv.slice(2);
const cpu = args[0] === "--cpu";
if (cpu) args.shift();
const runs = Number(args[0] || 9);
const builds = args.slice(1).map((b) => path.resolve(b));
if (!Number.isInteger(runs) || runs < 1 || builds.length === 0) {
  console.error("usage: node bench/web-first-frame.mjs [--cpu] RUNS BUILD_WEB_DIR [BUILD_WEB_DIR...]");
  process.exit(2);
}

// Taken in the page before any of its scripts: each moment in ms since navigation.
function watch() {
  const at = (window.firstFrameMoments = {});
  const once = (name) => { if (!(name in at)) at[name] = performance.now(); };
  const wasm = WebAssembly;
  for (const name of ["instantiateStreaming", "compileStreaming", "instantiate", "compile"]) {
    const real = wasm[name];
    if (!real) continue;
    wasm[name] = function (...args) {
      once(`wasm ${name} asked`);
      return real.apply(this, args).then((result) => { once(`wasm ${name} done`); return result; });
    };
  }
  if (navigator.locks && navigator.locks.request) {
    const request = navigator.locks.request.bind(navigator.locks);
    navigator.locks.request = (name, ...rest) => {
      once("lock asked");
      const callback = rest.pop();
      return request(name, ...rest, (lock) => { if (lock) once("lock held"); return callback(lock); });
    };
  }
  let game;
  let wrapped = false;
  const wrapFS = (module) => {
    if (wrapped || !module.FS || !module.FS.syncfs) return;
    wrapped = true;
    const syncfs = module.FS.syncfs;
    module.FS.syncfs = function (populate, callback) {
      if (typeof populate === "function") { callback = populate; populate = false; }
      const which = populate ? "saves read" : "saves copied";
      once(`${which} asked`);
      return syncfs.call(this, populate, (error) => { once(`${which} done`); callback(error); });
    };
  };
  Object.defineProperty(window, "Module", {
    configurable: true,
    get() {
      return game;
    },
    set(value) {
      game = value;
      if (!value || value.watched) return;
      value.watched = true;
      once("Module made");
      const monitor = value.monitorRunDependencies;
      value.monitorRunDependencies = function (left) {
        wrapFS(value);
        if (left === 0) once("run dependencies met");
        if (monitor) return monitor.apply(this, arguments);
      };
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        once("main starts");
        if (initialized) return initialized.apply(this, arguments);
      };
      value.postRun = [].concat(value.postRun || [], () => once("main returned"));
      // Run last of the program script's own code, as its last line starts the program.
      value.preInit = [() => once("program script ran")].concat(value.preInit || []);
    },
  });
  document.addEventListener("DOMContentLoaded", () => once("DOMContentLoaded"));
}

const median = (values) => {
  const sorted = values.filter((v) => typeof v === "number").sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : undefined;
};

async function loadOnce(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.addInitScript(watch);
  const cdp = cpu ? await context.newCDPSession(page) : null;
  if (cdp) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
    await cdp.send("Profiler.start");
  }
  await page.goto(origin);
  await page.waitForFunction(() => window.Mirumoko && Mirumoko.screens && Mirumoko.screens.length, null,
    { timeout: 60_000 });
  const seen = await page.evaluate(() => {
    const at = { ...window.firstFrameMoments };
    at["first screen drawn"] = Mirumoko.screens[0].at;
    for (const m of performance.getEntriesByType("mark")) if (!(m.name in at)) at[m.name] = m.startTime;
    const nav = performance.getEntriesByType("navigation")[0];
    at["page's response ends"] = nav.responseEnd;
    for (const r of performance.getEntriesByType("resource")) {
      const name = r.name.split("/").pop().replace(/-\d+\.\d+\.\d+/, "");
      if (!/^mirumoko/.test(name)) continue;
      at[`${name} asked`] = r.startTime;
      at[`${name} in`] = r.responseEnd;
    }
    return { at, now: performance.now(), firstFrame: Mirumoko.screens[0].at };
  });
  const profile = cdp ? (await cdp.send("Profiler.stop")).profile : null;
  await context.close();
  if (!profile) return { at: seen.at, byScript: {}, byFunction: {}, byPhase: {} };
  // The main thread's samples up to the first frame, by script, by function and by phase (self
  // time).
  const byScript = {};
  const byFunction = {};
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  // The profile's clock is not the page's: its end is taken as the moment the page was asked
  // (a few ms early at most), and the samples after the first frame are left out.
  const cutoff = profile.endTime - (seen.now - seen.firstFrame) * 1000;
  const marks = Object.entries(seen.at).sort((a, b) => a[1] - b[1]);
  const byPhase = {};
  let time = profile.startTime;
  profile.samples.forEach((id, i) => {
    time += profile.timeDeltas[i];
    if (time > cutoff) return;
    const frame = nodes.get(id).callFrame;
    const script = frame.url ? frame.url.split("/").pop().replace(/-\d+\.\d+\.\d+/, "") || "(page)"
      : frame.functionName || "(native)";
    const delta = (profile.timeDeltas[i + 1] || 0) / 1000;
    byScript[script] = (byScript[script] || 0) + delta;
    // The phase the sample fell in: after the last moment before it.
    const pageTime = seen.firstFrame - (cutoff - time) / 1000;
    let phase = "(before the first moment)";
    for (const [name, ms] of marks) if (ms <= pageTime) phase = name;
    const where = (byPhase[phase] ||= {});
    const what = `${script} ${frame.functionName || "(anonymous)"}`;
    where[what] = (where[what] || 0) + delta;
    byFunction[what] = (byFunction[what] || 0) + delta;
  });
  return { at: seen.at, byScript, byFunction, byPhase };
}

async function main() {
  const sites = [];
  for (const build of builds) {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), "mirumoko-bench-first-"));
    for (const name of fs.readdirSync(build)) {
      const file = path.join(build, name);
      if (fs.statSync(file).isFile()) fs.copyFileSync(file, path.join(site, name));
    }
    const server = createServer(site);
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    sites.push({ build, site, server, origin: `http://127.0.0.1:${server.address().port}/`, loads: [] });
  }
  const browser = await chromium.launch({
    executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
      "--no-first-run", "--autoplay-policy=user-gesture-required"],
  });
  // One load each first: the server compresses each file once, and that is not the page's time.
  for (const site of sites) await loadOnce(browser, site.origin);
  for (let run = 0; run < runs; run++) {
    for (const site of sites) site.loads.push(await loadOnce(browser, site.origin));
  }
  await browser.close();
  for (const site of sites) {
    site.server.close();
    fs.rmSync(site.site, { recursive: true, force: true });
    const names = new Set(site.loads.flatMap((l) => Object.keys(l.at)));
    const moments = [...names].map((name) => [name, median(site.loads.map((l) => l.at[name]))])
      .sort((a, b) => a[1] - b[1]);
    const scripts = new Set(site.loads.flatMap((l) => Object.keys(l.byScript)));
    const cpu = [...scripts].map((s) => [s, median(site.loads.map((l) => l.byScript[s] || 0))])
      .sort((a, b) => b[1] - a[1]);
    const functions = new Set(site.loads.flatMap((l) => Object.keys(l.byFunction)));
    const top = [...functions].map((f) => [f, median(site.loads.map((l) => l.byFunction[f] || 0))])
      .sort((a, b) => b[1] - a[1]).slice(0, 25);
    console.log(`\n== ${site.build}: medians of ${runs} loads (ms since navigation)`);
    for (const [name, ms] of moments) console.log(`${ms.toFixed(1).padStart(8)}  ${name}`);
    if (cpu) console.log("-- the main thread's CPU up to the first frame, by script (self time):");
    for (const [name, ms] of cpu) if (ms >= 0.5) console.log(`${ms.toFixed(1).padStart(8)}  ${name}`);
    if (cpu) console.log("-- by function:");
    for (const [name, ms] of top) if (ms >= 0.5) console.log(`${ms.toFixed(1).padStart(8)}  ${name}`);
    if (cpu) {
      // The last load's profile, phase by phase: what the main thread did after each moment.
      const last = site.loads[site.loads.length - 1];
      console.log("-- the last load, after each moment (self time, ms):");
      for (const [phase, where] of Object.entries(last.byPhase).sort((a, b) => (last.at[a[0]] ?? -1) - (last.at[b[0]] ?? -1))) {
        const items = Object.entries(where).sort((a, b) => b[1] - a[1]);
        const total = items.reduce((sum, [, ms]) => sum + ms, 0);
        console.log(`  after "${phase}" (${(last.at[phase] ?? 0).toFixed(1)}): ${total.toFixed(1)} ms: ` +
          items.slice(0, total > 20 ? 24 : 8).filter(([, ms]) => ms >= 0.3).map(([name, ms]) => `${name} ${ms.toFixed(1)}`).join(", "));
      }
    }
    console.log("first screen per load:", site.loads.map((l) => Math.round(l.at["first screen drawn"])).join(" "));
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
