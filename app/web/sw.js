// Keeps every file of the page, so that after one visit it opens and plays
// without the network. The cache is named by the build: a new build's
// worker takes over at once and drops the old cache whole.
"use strict";

const kCache = "@@CACHE@@";
const kFiles = "@@FILES@@".split(" ");

// The page put what it fetched into the cache already; the rest comes now.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    const missing = [];
    for (const file of kFiles) if (!(await cache.match(file))) missing.push(file);
    await cache.addAll(missing);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("mini-intro-") && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache, anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
