// Keeps a copy of the site, so that after the first visit the game starts with no network. Each
// build's copy is a cache named after it. A new build is fetched into its own cache while the
// game plays; the page goes on with the copy it started from, and the next start (the next page
// load) takes the new one and drops the old: never in the middle of a play.
'use strict';
const CACHE = 'sudsy-@SITE_VERSION@';
const FILES = [
  './', 'index.html', 'page.css', 'page.js', 'sudsy.js', 'sudsy.wasm', 'sudsy-start.js', 'sudsy-start.data',
  'sudsy-later.js', 'sudsy-later.data', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
  'icons/maskable-192.png', 'icons/maskable-512.png',
];
// The picture sets: a device keeps the one it draws, so only that one is fetched again.
const SETS = ['first', ...@SCREENS@.map(([, name]) => name)].flatMap((n) => [n, n + '-hd'])
  .flatMap((n) => ['sudsy-' + n + '.js', 'sudsy-' + n + '.data']);
// Which copy the pages play from, kept where a restarted worker finds it.
const PLAYING = 'playing';
let playing = null;

// A new build's files are asked of the server (a stale file of an older build must not slip in);
// the first copy may take what the page has just fetched.
function fetchInto(cache, names, fresh) {
  return Promise.all(names.map((name) => fetch(new Request(name, {cache: fresh ? 'no-cache' : 'default'})).then((r) => {
    if (!r.ok) throw new Error(name + ': ' + r.status);
    return cache.put(name, r);
  })));
}

function olderCopies() {
  return caches.keys().then((names) => names.filter((n) => n.startsWith('sudsy-') && n !== CACHE));
}

// The sets the older copies hold.
function setsKept(older) {
  return Promise.all(older.map((n) => caches.open(n).then((c) => Promise.all(SETS.map((s) => c.match(s).then((hit) => hit && s))))))
    .then((found) => [...new Set(found.flat().filter(Boolean))]);
}

function playingCopy() {
  if (playing) return Promise.resolve(playing);
  return caches.open(PLAYING).then((c) => c.match('name')).then((r) => (r ? r.text() : CACHE)).then((n) => (playing = n));
}

// A page starts: it plays this build's copy, and older copies go.
function startPlaying() {
  playing = CACHE;
  return caches.open(PLAYING).then((c) => c.put('name', new Response(CACHE)))
    .then(olderCopies).then((older) => Promise.all(older.map((n) => caches.delete(n))));
}

self.addEventListener('install', (event) => {
  event.waitUntil(olderCopies().then((older) => setsKept(older)
    .then((sets) => caches.open(CACHE).then((cache) => fetchInto(cache, FILES.concat(sets), older.length > 0)))
    .then(() => (older.length ? null : caches.open(PLAYING).then((c) => c.put('name', new Response(CACHE)))))
    .then(() => self.skipWaiting())));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('message', (event) => {
  if (!event.data || !event.data.keep) return;
  const wanted = event.data.keep.filter((name) => SETS.includes(name) || FILES.includes(name));
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(wanted.map((name) => cache.match(name)
    .then((hit) => hit || fetchInto(cache, [name], false))))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const copy = event.request.mode === 'navigate' ? startPlaying().then(() => CACHE) : playingCopy();
  event.respondWith(copy.then((name) => caches.open(name))
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
