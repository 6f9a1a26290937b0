// Keeps the site for use offline, one whole build at a time.
//
// A build is stored whole or not at all: the page and every file it loads,
// each checked against this build's own hash of it, so a host caught midway
// through an upload (a page of one build, a worker of another) fails the
// install, and the browser tries again at a later visit. The page is stored
// with the headers the host sends with every build.
//
// The page comes from the network first, so a visit after an upload is the
// new build; the stored page stands in offline, or when the host is slow.
// The worker never takes over pages that are open: a page keeps the worker
// (and the stored build) it was opened with until it closes, however old
// its files are on the host by then. An old build's copy goes only when the
// next worker takes over, and so only when no page of the old one is open.
const CACHE = 'zarvin-@BUILD@';
// [address, integrity] for each file, the page as the site's address.
const FILES = @FILES@;
// What the host sends with the page, whichever build it serves.
const PAGE_HEADERS = @PAGE_HEADERS@;
const NOT_FOUND = '404.html';
// Marks a copy as whole; its value is when it was made, so the newest whole
// copy can be told from an older one kept for an open page.
const WHOLE = '.whole';
// How long a visit waits for the host's page before the stored one.
const NETWORK_WAIT_MS = 3000;
// A name with its content's hash: the same bytes in any build that has it.
// publish.mjs fills in the pattern, and deploy.sh reads it from this line.
const HASHED = @HASHED_NAME@;
// The host varies its answers by encoding only; what is stored is decoded.
const ANY_ENCODING = { ignoreVary: true };

const own = (name) => name.startsWith('zarvin-');

async function storeBuild() {
  const cache = await caches.open(CACHE);
  if (await cache.match(WHOLE)) return;
  // Everything is fetched before anything is stored, so a failure leaves
  // nothing half of one build.
  const fetched = await Promise.all(FILES.map(async ([address, integrity]) => {
    const response = await fetch(address, {
      integrity, cache: HASHED.test(address) ? 'default' : 'no-cache', credentials: 'same-origin',
    });
    // The host answers its 404 page, asked for by name, as a 404.
    if (!response.ok && !(address === NOT_FOUND && response.status === 404)) {
      throw new Error(`${address}: ${response.status}`);
    }
    if (address !== './' && address !== NOT_FOUND) return [address, response];
    return [address, new Response(await response.arrayBuffer(), {
      status: address === NOT_FOUND ? 404 : 200, headers: PAGE_HEADERS,
    })];
  }));
  for (const [address, response] of fetched) await cache.put(address, response);
  await cache.put(WHOLE, new Response(String(Date.now())));
}

self.addEventListener('install', (event) => {
  event.waitUntil(storeBuild().catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // The worker before this one has no page left open: its copy can go.
    const names = await caches.keys();
    await Promise.all(names.filter((name) => own(name) && name !== CACHE).map((name) => caches.delete(name)));
    // A first visit's page works offline at once.
    await self.clients.claim();
  })());
});

// The newest whole copy, or none; storage the browser cannot read counts
// as none.
async function newestBuild() {
  try {
    let newest = null;
    for (const name of (await caches.keys()).filter(own)) {
      const cache = await caches.open(name);
      const made = Number(await (await cache.match(WHOLE))?.text());
      if (made > (newest?.made ?? -1)) newest = { cache, made };
    }
    return newest?.cache ?? null;
  } catch {
    return null;
  }
}

async function stored(address) {
  return (await newestBuild())?.match(address, ANY_ENCODING);
}

// The host's answer, or undefined when there is none; a failed host counts
// as none. Given a wait, { late } (the answer to come) once it has passed.
async function fromHost(event, { wait = 0, usable = (response) => response.status < 500 } = {}) {
  // No navigation preload: where it fails offline, Firefox fails the
  // navigation with it, whatever the worker answers.
  const host = fetch(event.request).then((response) => (usable(response) ? response : undefined), () => undefined);
  if (!wait) return host;
  let timer;
  const late = new Promise((done) => { timer = setTimeout(done, wait); });
  const answer = await Promise.race([host, late]);
  clearTimeout(timer);
  return answer ?? { late: host };
}

// The page's address is always the page: where the host cannot give it (an
// address too long for it, a folder caught mid-upload), the stored one can.
async function page(event) {
  const answer = await fromHost(event, { wait: NETWORK_WAIT_MS, usable: (response) => response.ok });
  if (answer instanceof Response) return answer;
  return (await stored('./')) ?? (await answer.late) ?? fetch(event.request);
}

// Any other address the host answers; offline, one the site does not hold
// gets the 404 page, as a static host gives it (the page served there would
// ask for its files under the wrong folder).
async function elsewhere(event) {
  const answer = await fromHost(event);
  if (answer) return answer;
  return (await stored(NOT_FOUND)) ?? new Response('Not Found', {
    status: 404, headers: { 'Content-Type': 'text/plain; charset=utf-8' },
  });
}

// A hashed file from whichever stored build has it, then the host; any other
// file from the host, then the newest stored build.
async function file(event) {
  const { request } = event;
  if (HASHED.test(new URL(request.url).pathname)) {
    const kept = await caches.match(request, ANY_ENCODING).catch(() => undefined);
    return kept ?? fetch(request);
  }
  try {
    return await fetch(request);
  } catch (offline) {
    const kept = await stored(request);
    if (kept) return kept;
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page's address, or ./index.html, with a link's query is still the
    // page.
    const scope = new URL(self.registration.scope).pathname;
    const isPage = [scope, `${scope}index.html`].includes(url.pathname);
    event.respondWith(isPage ? page(event) : elsewhere(event));
  } else {
    event.respondWith(file(event));
  }
});
