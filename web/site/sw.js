// Keeps the game for offline play: every file of the build is cached at
// install, and each request is answered from that cache first. A new build
// has a new version and replaces the old cache.
const VERSION = 'flail-@VERSION@';
const FILES = ['./', 'index.html', 'flail.js', 'flail.wasm', 'flail.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== VERSION).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  // The page's query only passes options to the game: the cached page serves them all.
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? 'index.html' : event.request;
  event.respondWith(caches.open(VERSION).then((cache) =>
    cache.match(key).then((hit) => hit || fetch(event.request))));
});
