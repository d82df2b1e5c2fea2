// The game's service worker: it keeps every file of one version of the browser game in a cache
// named for that version, and answers the page from it, so that after the first visit the game
// opens without the network and downloads nothing but this file (the browser's check for a new
// version). A new version is cached whole while the old one plays on; once it is, it takes over,
// the old version's cache goes, and the next start is the new version. The files of a version
// carry it in their names, so a page never gets the files of another version.
"use strict";

const VERSION = "@PROJECT_VERSION@";
const CACHE = "mirumoko-" + VERSION;
const CACHE_PREFIX = "mirumoko-";
const PAGE = "index.html";
const FILES = [
  PAGE,
  "mirumoko-app.js",
  "@PROGRAM_NAME@.js",
  "@PROGRAM_NAME@.wasm",
  "@PROGRAM_NAME@.data",
  "manifest.webmanifest",
  "version.json",
  @MIRUMOKO_WEB_ICON_LIST@,
];

self.addEventListener("install", (event) => {
  // The page's own download of the version's files fills the browser's HTTP cache first (its
  // worker is registered once the game runs), so caching them here costs no second download.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Which version this worker keeps, for a page that asks over a message channel.
self.addEventListener("message", (event) => {
  if (event.data === "version" && event.ports && event.ports[0]) event.ports[0].postMessage({ version: VERSION });
});

function isPage(request) {
  if (request.mode !== "navigate") return false;
  const folder = new URL(self.registration.scope).pathname;
  const asked = new URL(request.url).pathname;
  return asked === folder || asked === folder + PAGE;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Every address of the page (the start URL with its query, "/", "/index.html") is the page;
    // another file opened in the tab (version.json, an icon) is that file, not the game.
    const cached = isPage(request)
      ? await cache.match(PAGE)
      : await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    return fetch(request);
  })());
});
