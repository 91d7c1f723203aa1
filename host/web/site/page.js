// The page around the game: the canvas's size, opening pages, offering the photo, and a
// record of what the game asked its host for (read by the page's test, handy when debugging).
'use strict';

const sudsyPage = {
  version: '@SITE_VERSION@',  // the build, as the service worker's cache names it
  started: performance.now(),
  firstFrameMs: null,
  firstFrameAt: null,  // ms since the page was asked for
  messages: [],  // {t, text}: every message the game sent, t in game seconds
  audio: [],     // {t, event}: every audio call, as the headless runner words them
  dialogs: [],   // what the host drew over the game: "restart", "gate", "parents", "privacy", "message <text>"
  pages: [],     // pages opened after the grown-up check
  photos: [],    // {name, how}: pictures offered to the device
  storageSaves: 0,
  warnings: [],  // the game's log lines on stderr (a picture drawn as a placeholder says so)
  touches: 0,    // touch events the game's host has taken in (a test waits for its own)

  // The portrait frame that fits the screen, in device pixels: the screen's own shape between 2:3
  // and 9:16 (the shapes the game lays out), letterboxed beyond. A screen held sideways is
  // measured as if upright, so a game started sideways fits once the device is turned.
  frameSize() {
    const w = Math.min(window.innerWidth, window.innerHeight), h = Math.max(window.innerWidth, window.innerHeight);
    const aspect = Math.min(2 / 3, Math.max(9 / 16, w / h));
    const cssH = Math.min(h, w / aspect);
    const ratio = Math.min(window.devicePixelRatio || 1, 3);
    const height = Math.max(240, Math.round(cssH * ratio / 2) * 2);
    return [Math.round(height * aspect), height];
  },

  // The frame the game was started with (the page's shape may change later).
  surfaceSize() {
    if (!this.size) this.size = this.frameSize();
    return this.size;
  },

  // The game's rule for its 2x pictures (Director::showsHighDetail): a frame taller than 1200 pixels.
  highDetail(size) {
    return size[1] > 1200;
  },

  // A touch device held sideways: the game waits, and a picture asks to turn it upright. A mouse
  // and a wide window play as they are.
  sideways() {
    return window.innerWidth > window.innerHeight && matchMedia('(pointer: coarse)').matches;
  },

  upright: true,
  watchShape() {
    this.upright = !this.sideways();
    document.body.classList.toggle('sideways', !this.upright);
  },

  record(kind, text, t) {
    if (kind === 'message') this.messages.push({t, text});
    if (kind === 'audio') this.audio.push({t, event: text});
    if (kind === 'dialog') this.dialogs.push(text);
  },

  firstFrame() {
    this.firstFrameAt = performance.now();
    this.firstFrameMs = this.firstFrameAt - this.started;
    document.getElementById('loading').hidden = true;
    if (!sudsyPage.late) loadLater();
  },

  storageSaved(ok) {
    if (ok) this.storageSaves++;
  },

  // The grown-up check, drawn by the game's host in the canvas, has been passed.
  openPage(url) {
    if (!url.startsWith('https://')) return;
    this.pages.push(url);
    window.open(url, '_blank', 'noopener,noreferrer');
  },

  offerPhoto(bytes, name) {
    const file = new File([bytes], name, {type: 'image/png'});
    const download = () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    };
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      this.photos.push({name, how: 'share'});
      navigator.share({files: [file], title: 'Sudsy'}).catch(download);
    } else {
      this.photos.push({name, how: 'download'});
      download();
    }
  },
};
globalThis.sudsyPage = sudsyPage;

var Module = {
  canvas: document.getElementById('canvas'),
  setStatus(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m) document.getElementById('progress').style.width = (100 * m[1] / m[2]) + '%';
  },
  printErr(text) {
    sudsyPage.warnings.push(text);
    console.warn(text);
  },
};

// The canvas keeps the shape of the frame the game draws; the host reads the same size.
sudsyPage.surfaceSize();
document.documentElement.style.setProperty('--aspect', sudsyPage.size[0] / sudsyPage.size[1]);
sudsyPage.watchShape();
window.addEventListener('resize', () => sudsyPage.watchShape());

// The packed resources, then the game, run in this order: before the first frame only the
// dialogs' font and notice and the first screen's pictures of the one set this canvas draws; after
// it, in play order, the sounds with the menu's pictures, then a package per later screen. Until
// the next screen's package is in, a touch waits (the host keeps it and the game stands still)
// with the page's calm wait over the canvas.
const hd = sudsyPage.highDetail(sudsyPage.size);
const set = (name) => 'sudsy-' + name + (hd ? '-hd' : '');
sudsyPage.packages = ['sudsy-start', set('first')];
// The later screens in play order with their packages (tools/web/screens.txt).
sudsyPage.screens = @SCREENS@;
// In stages, each fetched when the one before is in (or, with ?late-packages in the address, only
// when a touch waits for it: the page's test so finds a picture packed later than its screen).
sudsyPage.laterPackages = sudsyPage.screens.map(([, name], n) => (n ? [set(name)] : ['sudsy-later', set(name)]));
sudsyPage.stagesIn = 0;
sudsyPage.late = new URLSearchParams(location.search).has('late-packages');
// Whether a touch may go to the game now (the host asks): a screen is built while the one before
// it runs, so a touch waits for the package of the screen after the running one (and those
// before it). A screen the list does not know waits for them all.
Object.defineProperty(sudsyPage, 'laterFetched', {
  get() {
    const stages = this.laterPackages.length;
    if (this.stagesIn >= stages) return true;
    const at = ['Policy', ...this.screens.map(([screen]) => screen)].indexOf(
        Module.UTF8ToString(Module._Sudsy_runningScreen()));
    return at >= 0 && this.stagesIn >= at + 1;
  },
});
sudsyPage.waits = [];  // {from, to, screen}: ms since the page was asked for, each time a touch waited
sudsyPage.showWait = function(shown) {
  document.body.classList.toggle('waiting', shown);
  if (shown) {
    this.waits.push({from: performance.now(), to: null, screen: Module.UTF8ToString(Module._Sudsy_runningScreen())});
    if (this.late && !fetching) loadLater();
  } else if (this.waits.length) {
    this.waits[this.waits.length - 1].to = performance.now();
  }
};
function addScripts(names, onLoaded) {
  let left = names.length;
  for (const name of names) {
    const script = document.createElement('script');
    script.src = name + '.js';
    script.async = false;
    script.onload = () => --left || onLoaded();
    document.body.appendChild(script);
  }
}
function loadGame() {
  addScripts([...sudsyPage.packages, 'sudsy'], () => {});
}
let dependencies = 0, stageScriptsRun = false, fetching = false;
Module.monitorRunDependencies = (left) => {
  dependencies = left;
  if (stageScriptsRun && !left) stageIn();
};
function stageIn() {
  stageScriptsRun = fetching = false;
  const waiting = document.body.classList.contains('waiting');
  if (++sudsyPage.stagesIn < sudsyPage.laterPackages.length) {
    if (!sudsyPage.late || (waiting && !sudsyPage.laterFetched)) loadLater();
  } else if (sudsyPage.afterAllFetched) {
    sudsyPage.afterAllFetched();
  }
}
function loadLater() {
  fetching = true;
  addScripts(sudsyPage.laterPackages[sudsyPage.stagesIn], () => {
    stageScriptsRun = true;
    if (!dependencies) stageIn();
  });
}

// The offline copy: the service worker (sw.js) fetches a new version in the background and the
// next start plays it.
const worker = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
loadGame();
if (worker) {
  // Once the page has all it fetches, so that the copy takes the same files and does not slow the
  // first visit down.
  sudsyPage.afterAllFetched = () => {
    worker.register('sw.js').catch((err) => console.warn('sudsy: no offline copy', err));
    // The copy keeps this device's picture set too (the worker cannot tell which it draws).
    const names = sudsyPage.packages.concat(...sudsyPage.laterPackages);
    worker.ready.then((r) => r.active.postMessage({keep: names.flatMap((n) => [n + '.js', n + '.data'])}));
  };
}
