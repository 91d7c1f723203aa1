// Keeps a copy of the site, so that after the first visit the game starts with no network. The
// cache is named after the build. A new build is fetched into a new cache while the game plays
// and waits; the page takes it at its next start (the 'take' message), and the old cache goes.
'use strict';
const CACHE = 'sudsy-@SITE_VERSION@';
const FILES = [
  './', 'index.html', 'page.css', 'page.js', 'sudsy.js', 'sudsy.wasm', 'sudsy-common.js', 'sudsy-common.data',
  'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/maskable-192.png',
  'icons/maskable-512.png',
];
// The picture sets: a device keeps the one it draws, so only that one is fetched again.
const SETS = ['sudsy-pictures.js', 'sudsy-pictures.data', 'sudsy-pictures-hd.js', 'sudsy-pictures-hd.data'];

// A new build's files are asked of the server (a stale file of an older build must not slip in);
// the first copy may take what the page has just fetched.
function fetchInto(cache, names) {
  const fresh = self.registration.active ? 'no-cache' : 'default';
  return Promise.all(names.map((name) => fetch(new Request(name, {cache: fresh})).then((r) => {
    if (!r.ok) throw new Error(name + ': ' + r.status);
    return cache.put(name, r);
  })));
}

// The sets the older copies hold.
function setsKept() {
  return caches.keys().then((names) => Promise.all(names.filter((n) => n.startsWith('sudsy-') && n !== CACHE)
    .map((n) => caches.open(n).then((c) => Promise.all(SETS.map((s) => c.match(s).then((hit) => hit && s)))))))
    .then((found) => [...new Set(found.flat().filter(Boolean))]);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => setsKept().then((sets) => fetchInto(cache, FILES.concat(sets))))
    .then(() => (self.registration.active ? null : self.skipWaiting())));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.take) self.skipWaiting();
  if (event.data && event.data.keep) {
    const wanted = event.data.keep.filter((name) => SETS.includes(name) || FILES.includes(name));
    event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(wanted.map((name) => cache.match(name)
      .then((hit) => hit || fetchInto(cache, [name]))))));
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('sudsy-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
