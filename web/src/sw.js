// Keeps the site for use offline. The cache is named by the hash of the
// build's files, so a new build installs beside the old one and then
// removes it.
const CACHE = 'zarvin-@CACHE_HASH@';
const FILES = @CACHE_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('zarvin-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address with a link's query is still the page.
    const navigation = request.mode === 'navigate';
    const kept = await cache.match(request, { ignoreSearch: navigation });
    if (kept) return kept;
    try {
      return await fetch(request);
    } catch (offline) {
      // Offline, any address of the site opens the page (./index.html too).
      if (navigation) return cache.match('./');
      throw offline;
    }
  })());
});
