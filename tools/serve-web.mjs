// Serves the browser build's folder as a static host should (`make serve-web`, and the browser
// tests): files only from inside the folder, each with its type; the files whose names carry
// the version (mirumoko-1.2.3.wasm ...) kept by browsers for a year and never asked again, every
// other file (the page, the manifest, the service worker) checked at each use (no-cache, with an
// ETag, so an unchanged file costs a 304); and compressed transfer (brotli, else gzip) for the
// files that shrink by a tenth or more.
// Usage: node tools/serve-web.mjs FOLDER [PORT]   (binds 127.0.0.1; PORT 0 picks a free one)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

export const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".css": "text/css; charset=utf-8",
};
// Names with a version in them: mirumoko-1.0.0.js, mirumoko-1.0.0-rc1.data ...
const VERSIONED = /-\d+\.\d+\.\d+(?:[-+][0-9A-Za-z.-]+)?\.(?:js|wasm|data)$/;
export const IMMUTABLE = "public, max-age=31536000, immutable";
export const CHECK_EACH_TIME = "no-cache";
// Pictures and icons are compressed already.
const NEVER_COMPRESSED = new Set([".png", ".ico"]);
const WORTH_IT = 0.9;

export function cacheControlFor(name) {
  return VERSIONED.test(name) ? IMMUTABLE : CHECK_EACH_TIME;
}

// The bytes of a file and its compressed forms, made once per file version.
function makeStore() {
  const store = new Map();
  return (file, stat) => {
    const key = `${file}:${stat.size}:${stat.mtimeMs}`;
    let entry = store.get(file);
    if (!entry || entry.key !== key) {
      const bytes = fs.readFileSync(file);
      entry = { key, bytes, etag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`, encoded: {} };
      if (!NEVER_COMPRESSED.has(path.extname(file))) {
        const forms = {
          br: () => zlib.brotliCompressSync(bytes, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
          }),
          gzip: () => zlib.gzipSync(bytes, { level: 9 }),
        };
        for (const [name, make] of Object.entries(forms)) {
          const packed = make();
          if (packed.length <= bytes.length * WORTH_IT) entry.encoded[name] = packed;
        }
      }
      store.set(file, entry);
    }
    return entry;
  };
}

function accepted(header) {
  const out = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name.trim().toLowerCase());
  }
  return out;
}

// A server of folder; onRequest(record) hears of each answer: { path, status, bytes, encoding }.
export function createServer(folder, { onRequest } = {}) {
  const root = path.resolve(folder);
  const read = makeStore();
  return http.createServer((request, response) => {
    const record = (status, bytes, encoding) => {
      if (onRequest) onRequest({ path: request.url, status, bytes, encoding: encoding || null });
    };
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" });
      response.end();
      record(405, 0);
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://host").pathname);
    } catch {
      response.writeHead(400);
      response.end();
      record(400, 0);
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, name);
    let stat = null;
    if (file.startsWith(root + path.sep)) {
      try {
        stat = fs.statSync(file);
      } catch {
        stat = null;
      }
    }
    if (!stat || !stat.isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": CHECK_EACH_TIME });
      response.end("not found\n");
      record(404, 0);
      return;
    }
    const entry = read(file, stat);
    const headers = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": cacheControlFor(path.basename(file)),
      ETag: entry.etag,
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (request.headers["if-none-match"] === entry.etag) {
      response.writeHead(304, headers);
      response.end();
      record(304, 0);
      return;
    }
    const wanted = accepted(request.headers["accept-encoding"]);
    const encoding = ["br", "gzip"].find((form) => wanted.has(form) && entry.encoded[form]);
    const body = encoding ? entry.encoded[encoding] : entry.bytes;
    if (encoding) headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
    record(200, request.method === "HEAD" ? 0 : body.length, encoding);
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8765);
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`usage: node serve-web.mjs FOLDER [PORT]: no index.html in '${folder || ""}' (run make web)`);
    process.exit(2);
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web: '${process.argv[3]}' is not a port number`);
    process.exit(2);
  }
  const server = createServer(folder);
  server.on("error", (error) => {
    console.error(`serve-web: ${error.message}`);
    process.exit(1);
  });
  server.listen(port, "127.0.0.1", () => {
    console.log(`serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  });
}
