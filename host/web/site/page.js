// The page around the game: the canvas's size, the host's dialogs, offering the photo, and a
// record of what the game asked its host for (read by the page's test, handy when debugging).
'use strict';

const sudsyPage = {
  started: performance.now(),
  firstFrameMs: null,
  messages: [],  // {t, text}: every message the game sent, t in game seconds
  audio: [],     // {t, event}: every audio call, as the headless runner words them
  dialogs: [],   // what the page showed: "restart", "gate <url>", "message <text>"
  pages: [],     // pages opened after the grown-up gate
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
  },

  firstFrame() {
    this.firstFrameMs = performance.now() - this.started;
    document.getElementById('loading').hidden = true;
  },

  storageSaved(ok) {
    if (ok) this.storageSaves++;
  },

  // A card over the game, so the game gets no touch while it is up.
  show(text, buttons) {
    const overlay = document.getElementById('overlay');
    const card = document.getElementById('card');
    card.replaceChildren();
    const p = document.createElement('p');
    p.textContent = text;
    card.append(p);
    const row = document.createElement('div');
    row.className = 'row';
    for (const b of buttons) {
      const button = document.createElement('button');
      button.textContent = b.label;
      if (b.quiet) button.className = 'quiet';
      button.addEventListener('click', () => {
        overlay.hidden = true;
        b.action();
      });
      row.append(button);
    }
    card.append(row);
    overlay.hidden = false;
  },

  askRestart(answer) {
    this.dialogs.push('restart');
    this.show('Start again with a new baby?', [
      {label: 'No', quiet: true, action: () => answer(false)},
      {label: 'Yes', action: () => answer(true)},
    ]);
  },

  // A sum small children cannot do, with four answers to pick from.
  openAfterGrownUpGate(url) {
    if (!url.startsWith('https://')) return;
    this.dialogs.push('gate ' + url);
    const a = 6 + Math.floor(Math.random() * 4), b = 6 + Math.floor(Math.random() * 4);
    const right = a * b;
    const answers = new Set([right]);
    while (answers.size < 4) answers.add(right + (Math.floor(Math.random() * 9) - 4) * (1 + Math.floor(Math.random() * 3)));
    const buttons = [...answers].sort((x, y) => x - y).map((n) => ({
      label: String(n),
      action: () => {
        if (n !== right) return;
        this.pages.push(url);
        window.open(url, '_blank', 'noopener,noreferrer');
      },
    }));
    buttons.push({label: 'Cancel', quiet: true, action: () => {}});
    this.show('For grown-ups: what is ' + a + ' \u00d7 ' + b + '?', buttons);
  },

  showMessage(text, title) {
    this.dialogs.push('message ' + text);
    this.show(title ? title + ': ' + text : text, [{label: 'OK', action: () => {}}]);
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
