// The page around the game: the canvas's size, opening pages, offering the photo, and a
// record of what the game asked its host for (read by the page's test, handy when debugging).
'use strict';

const sudsyPage = {
  started: performance.now(),
  firstFrameMs: null,
  messages: [],  // {t, text}: every message the game sent, t in game seconds
  audio: [],     // {t, event}: every audio call, as the headless runner words them
  dialogs: [],   // what the host drew over the game: "restart", "gate", "parents", "privacy", "message <text>"
  pages: [],     // pages opened after the grown-up check
  photos: [],    // {name, how}: pictures offered to the device
  storageSaves: 0,
  touches: 0,    // touch events the game's host has taken in (a test waits for its own)

  // The 2:3 portrait frame that fits the page, in device pixels.
  surfaceSize() {
    const w = window.innerWidth, h = window.innerHeight;
    const cssH = Math.min(h, w * 1.5);
    const ratio = Math.min(window.devicePixelRatio || 1, 3);
    const height = Math.max(240, Math.round(cssH * ratio / 2) * 2);
    return [Math.round(height * 2 / 3), height];
  },

  record(kind, text, t) {
    if (kind === 'message') this.messages.push({t, text});
    if (kind === 'audio') this.audio.push({t, event: text});
    if (kind === 'dialog') this.dialogs.push(text);
  },

  firstFrame() {
    this.firstFrameMs = performance.now() - this.started;
    document.getElementById('loading').hidden = true;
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
    console.warn(text);
  },
};

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch((err) => console.warn('sudsy: no offline copy', err));
}
