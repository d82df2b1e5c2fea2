// What the browser tests know of the game's page: its design size, the screen it shows, design
// points on it, the numbers in a saved file and the texts it draws; and the Chromium they play it in.

export const DESIGN = { width: 640, height: 1136 };
export const POT_SCREEN = "pot";
export const LOAD_TIMEOUT = Number(process.env.LOAD_TIMEOUT || 90_000);
// Debian's Chromium, headless: WebGL on SwiftShader, nothing of its own fetched in the background.
// Each test adds its autoplay policy.
export const CHROMIUM_ARGS = [
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
];

export async function waitForScreen(page, name) {
  await page.waitForFunction((wanted) => document.body.dataset.screen === wanted, name, {
    timeout: LOAD_TIMEOUT,
    polling: 100,
  });
}

// A design point (y up) on the page, through the same show-all fit as the renderer.
export async function designToPage(page, x, y) {
  return designToBox(await page.locator("#canvas").boundingBox(), x, y);
}
// The same on a canvas's box as the page has it ({ x, y, width, height } in CSS pixels).
export function designToBox(box, x, y) {
  const scale = Math.min(box.width / DESIGN.width, box.height / DESIGN.height);
  const left = box.x + (box.width - DESIGN.width * scale) / 2;
  const top = box.y + (box.height - DESIGN.height * scale) / 2;
  return { x: left + x * scale, y: top + (DESIGN.height - y) * scale };
}

export function savedInteger(plist, key) {
  const match = new RegExp(`<key>${key}</key>\\s*<(?:string|integer)>(-?\\d+)<`).exec(plist || "");
  return match ? Number(match[1]) : null;
}

// The texts the page has drawn since the call, line by line (each line is drawn once per size
// and kept, so a line seen before may not come again).
export async function watchTexts(page) {
  await page.evaluate(() => {
    if (window.drawnTexts) return;
    window.drawnTexts = [];
    const upload = Mirumoko.text.uploadLine.bind(Mirumoko.text);
    Mirumoko.text.uploadLine = (gl, text, pixels) => {
      window.drawnTexts.push(text);
      return upload(gl, text, pixels);
    };
  });
}
