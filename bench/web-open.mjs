// How fast the browser game opens, beside a plain WebGL page, in one run of Debian's headless
// Chromium (WebGL on SwiftShader): the first game frame after navigation (median of RUNS fresh
// loads), the game's worst frame from the splash to the pot screen, and the bytes a first visit
// and a later start download, served by tools/serve-web.mjs. Other builds given after RUNS (an
// older version's build-web kept aside) are loaded in the same runs, in turn after the first, for
// figures side by side. Figures, not a test: see bench/web-open.md.
// Usage: node bench/web-open.mjs BUILD_WEB_DIR [RUNS [OTHER_BUILD_WEB_DIR ...]]
//   (MIRUMOKO_CHROMIUM: the browser)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { createServer } from "../tools/serve-web.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const builds = [path.resolve(process.argv[2] || "build-web"),
  ...process.argv.slice(4).map((folder) => path.resolve(folder))];
const runs = Number(process.argv[3] || 9);
const POT_SCREEN = "pot";

// The plain page: a WebGL context, one picture (the game's icon) and one line of text drawn.
const PLAIN = `<!doctype html><meta charset="utf-8"><canvas id="c" width="640" height="1136"></canvas><script>
const gl = document.getElementById("c").getContext("webgl");
const image = new Image();
image.onload = () => {
  const text = document.createElement("canvas");
  text.width = 400; text.height = 40;
  const g = text.getContext("2d");
  g.font = "32px sans-serif"; g.fillStyle = "#fff"; g.fillText("ミルモコ", 4, 32);
  const vs = "attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }";
  const fs = "precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }";
  const program = gl.createProgram();
  for (const [kind, source] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
    const shader = gl.createShader(kind); gl.shaderSource(shader, source); gl.compileShader(shader);
    gl.attachShader(program, shader);
  }
  gl.linkProgram(program); gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  for (const source of [image, text]) {
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  }
  requestAnimationFrame(() => { window.firstFrame = performance.now(); });
};
image.src = "icon-192.png";
</script>`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One build's folder served as a static host serves it, with the plain page beside it.
async function serveBuild(build) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), "mirumoko-bench-web-"));
  for (const name of fs.readdirSync(build)) {
    const file = path.join(build, name);
    if (fs.statSync(file).isFile()) fs.copyFileSync(file, path.join(site, name));
  }
  fs.writeFileSync(path.join(site, "plain.html"), PLAIN);
  const served = { build, site, records: [] };
  served.server = createServer(site, { onRequest: (record) => served.records.push(record) });
  await new Promise((resolve) => served.server.listen(0, "127.0.0.1", resolve));
  served.origin = `http://127.0.0.1:${served.server.address().port}/`;
  served.figures = { build, runs, gameFirstFrameMs: [], potScreenMs: [], worstFrameSplashToPotMs: [],
    longFrames: [], longFramesAt: [], picturesDecodedMs: [] };
  return served;
}

// One fresh load of the game to its pot screen; the first load of a run also counts the bytes
// of a first visit and of a later start.
async function loadGame(browser, served, first) {
  const { figures } = served;
  const context = await browser.newContext({ viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.addInitScript(() => {
    // Every animation frame's length from the first game frame on.
    window.frameGaps = [];
    let last = 0;
    const step = (now) => {
      if (window.Mirumoko && Mirumoko.screens && Mirumoko.screens.length) {
        if (last) window.frameGaps.push({ at: now, gap: now - last, screen: document.body.dataset.screen });
        last = now;
      }
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  served.records = [];
  await page.goto(served.origin);
  await page.waitForFunction((name) => document.body.dataset.screen === name, POT_SCREEN, { timeout: 90_000 });
  await page.waitForTimeout(500);
  const seen = await page.evaluate((name) => ({
    first: Mirumoko.screens[0].at,
    pot: Mirumoko.screens.find((s) => s.name === name).at,
    // A frame of the splash began after the game's first frame was shown (an animation
    // frame's time is when it began, which is earlier than its callback when the page was
    // busy: the long task that draws the first frame is not a frame of the splash).
    gaps: window.frameGaps.filter((g) => g.at - g.gap >= Mirumoko.screens[0].at &&
      g.at <= Mirumoko.screens.find((s) => s.name === name).at + 300),
    // The browser's decoding of the pictures (a build that decodes them in the program has none).
    pictures: Mirumoko.pictures ? Mirumoko.pictures.allDecodedAt : null,
  }), POT_SCREEN);
  figures.gameFirstFrameMs.push(seen.first);
  figures.potScreenMs.push(seen.pot);
  figures.worstFrameSplashToPotMs.push(Math.max(0, ...seen.gaps.map((g) => g.gap)));
  // A frame that took the time of two or more (past 25 ms at 60 a second).
  figures.longFrames.push(seen.gaps.filter((g) => g.gap > 25).length);
  // Frames over 16 ms (one frame at 60 a second, with a little room for the clock's steps).
  (figures.framesOver16Ms ||= []).push(seen.gaps.filter((g) => g.gap > 16.7 + 1).length);
  // Where they came: milliseconds after the first game frame, and the screen.
  figures.longFramesAt.push(seen.gaps.filter((g) => g.gap > 25)
    .map((g) => `${Math.round(g.at - seen.first)} ms ${g.screen}`));
  if (seen.pictures !== null) figures.picturesDecodedMs.push(seen.pictures);
  if (first) {
    figures.firstVisitBytes = served.records.reduce((sum, r) => sum + r.bytes, 0);
    figures.firstVisitFiles = served.records.map((r) => `${r.path} ${r.bytes}${r.encoding ? " " + r.encoding : ""}`);
    // A later start of the same profile.
    await page.waitForTimeout(3000);
    served.records = [];
    await page.reload();
    await page.waitForFunction((name) => document.body.dataset.screen === name, POT_SCREEN, { timeout: 90_000 });
    figures.laterStartBytes = served.records.reduce((sum, r) => sum + r.bytes, 0);
    figures.laterStartFiles = served.records.map((r) => `${r.path} ${r.status} ${r.bytes}`);
  }
  await context.close();
}

async function main() {
  const sites = [];
  for (const build of builds) sites.push(await serveBuild(build));
  const browser = await chromium.launch({
    executablePath: process.env.MIRUMOKO_CHROMIUM || "chromium",
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
      "--no-first-run", "--autoplay-policy=user-gesture-required"],
  });
  const plainFirstFrameMs = [];
  for (let run = 0; run < runs; run++) {
    // Side by side: a fresh plain page, then a fresh load of each build, each in a new profile.
    const plain = await browser.newContext({ viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 });
    const plainPage = await plain.newPage();
    await plainPage.goto(sites[0].origin + "plain.html");
    plainFirstFrameMs.push(await plainPage.waitForFunction(() => window.firstFrame).then((h) => h.jsonValue()));
    await plain.close();
    // The builds' order turns at every run: none is always the one loaded right after the plain page.
    const order = run % 2 ? [...sites].reverse() : sites;
    for (const served of order) await loadGame(browser, served, run === 0);
  }
  await browser.close();
  const results = sites.map((served) => {
    served.server.close();
    fs.rmSync(served.site, { recursive: true, force: true });
    const { figures } = served;
    figures.median = {
      gameFirstFrameMs: median(figures.gameFirstFrameMs),
      potScreenMs: median(figures.potScreenMs),
      worstFrameSplashToPotMs: median(figures.worstFrameSplashToPotMs),
      picturesDecodedMs: figures.picturesDecodedMs.length ? median(figures.picturesDecodedMs) : null,
    };
    return figures;
  });
  console.log(JSON.stringify({ plainFirstFrameMs, plainMedianMs: median(plainFirstFrameMs),
    builds: results }, null, 2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
