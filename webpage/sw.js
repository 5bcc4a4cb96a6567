// Keeps the game's files so that it starts without a network after the first
// visit. Every file is fetched from the network when there is one (so a new
// build is picked up at once) and kept; without a network the kept copy is
// served. The page's files are kept at install, before the first fetch.
const CACHE = "quimbly-v1";
const FILES = [
  "./",
  "index.html",
  "shell.js",
  "shell.css",
  "manifest.webmanifest",
  "icon-192.png",
  "icon-512.png",
  "game.js",
  "game.wasm",
  "game.data",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
