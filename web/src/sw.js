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
    // The page's address, or ./index.html, with a link's query is still the
    // page.
    const { pathname } = new URL(request.url);
    const scope = new URL(self.registration.scope).pathname;
    const page = request.mode === 'navigate' && [scope, `${scope}index.html`].includes(pathname);
    // A copy the browser cannot read (storage cleared or still being
    // written) leaves the request to the host rather than failing it.
    const kept = await caches.open(CACHE)
      .then((cache) => cache.match(page ? './' : request))
      .catch(() => undefined);
    if (kept) return kept;
    try {
      return await fetch(request);
    } catch (offline) {
      // Any other address is the host's to answer. Offline, one the site
      // does not hold gets the 404 a static host gives it: the page served
      // there would ask for its files under the wrong folder.
      if (request.mode === 'navigate') {
        return new Response('Not Found', {
          status: 404, statusText: 'Not Found', headers: { 'Content-Type': 'text/plain; charset=utf-8' },
        });
      }
      throw offline;
    }
  })());
});
