// A site replaced while it is used, in real browsers with profiles kept on
// disk (the HTTP cache and the service worker of one check live on from load
// to load): a plain server that says nothing of caching, old modification
// times, an upload half done, files cut short or missing, no WebAssembly,
// another app's caches on the same origin. On every load the page is one
// whole build (its page, script and WebAssembly all of one) or a message in
// the form's place, never a mix and never a blank page; a whole new build
// arrives within a few loads.
// Usage: WEB_ENGINE=chromium|firefox|webkit node --test tests/web/update.test.cjs
//   (every engine without WEB_ENGINE), after tests/web/update-build.sh.
// SITE_A, SITE_B: the two builds' folders (build-web/site/ and
// build-web/update/site/ by default); SINGLE_FILE: velkora.html (by default
// the file of SINGLE_FILE_URL, else build-web/velkora.html); DISPLAY for WebKit.
'use strict';
const { describe, test, before, after } = require('node:test');
const { checked } = require('./checks.cjs');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { WebKit } = require('./webkit.cjs');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const built = path.join(__dirname, '..', '..', 'build-web');
const singleFile = process.env.SINGLE_FILE ||
  (process.env.SINGLE_FILE_URL ? require('url').fileURLToPath(process.env.SINGLE_FILE_URL) : path.join(built, 'velkora.html'));

// The two builds: the script each page names, and the memory its script and
// its WebAssembly each start with (A 16 MiB, B 32 MiB), as the running page
// reports them.
function build(folder, memory) {
  const files = fs.readdirSync(folder);
  return { folder, memory, script: files.find((f) => /^velkora\.[0-9a-f]+\.js$/.test(f)),
           wasm: files.find((f) => /^velkora\.[0-9a-f]+\.wasm$/.test(f)) };
}
const A = { name: 'A', ...build(process.env.SITE_A || path.join(built, 'site'), 16 << 20) };
const B = { name: 'B', ...build(process.env.SITE_B || path.join(built, 'update', 'site'), 32 << 20) };

// The served folder, changed as a host's files are: replaced, copied over,
// half copied. Python's server sends Last-Modified from each file's time and
// no Cache-Control.
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-update-'));
const days = 24 * 3600;
function put(from, name, { age = 0, bytes } = {}) {
  const to = path.join(served, name);
  fs.writeFileSync(to, bytes || fs.readFileSync(path.join(from.folder, name)));
  const time = Date.now() / 1000 - age;
  fs.utimesSync(to, time, time);
}
function replaceWith(site, options) {
  for (const f of fs.readdirSync(served)) fs.rmSync(path.join(served, f));
  for (const f of fs.readdirSync(site.folder)) put(site, f, options);
}
function copyOver(site, { except = [] } = {}) {
  for (const f of fs.readdirSync(site.folder)) if (!except.includes(f)) put(site, f);
}
const cut = (site, name) => fs.readFileSync(path.join(site.folder, name)).subarray(0, 200000);

// (On a port the server picks as it binds it, never one picked free before:
// see serve.py.)
let server, port;
async function serve() {
  server = spawn('python3', [path.join(__dirname, 'serve.py'), served], { stdio: ['ignore', 'pipe', 'inherit'] });
  port = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => { out += d; if (out.includes('\n')) resolve(Number(out.trim())); });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code} before it served`)));
  });
}
const url = () => `http://127.0.0.1:${port}/`;

// The carried faces' characters (scripts/web/font-characters.txt): the
// messages keep to them too.
const kept = fs.readFileSync(path.join(__dirname, '../../scripts/web/font-characters.txt'), 'utf8')
  .trim().split(',').map((r) => r.replace(/U\+/g, '').split('-').map((h) => parseInt(h, 16)));
const outsideFaces = (text) => [...new Set(text)].filter((c) => c >= ' ' &&
  !kept.some(([from, to = from]) => c.codePointAt(0) >= from && c.codePointAt(0) <= to));

// What a load shows, once it has settled: 'A' or 'B' (the page, the script
// and the WebAssembly of one build, the plot drawn), 'message', or what is
// wrong with it.
async function shown(page) {
  let state;
  for (const until = Date.now() + 30000; Date.now() < until; await sleep(100)) {
    state = await page.evaluate(() => {
      const failed = document.getElementById('StartFailed');
      if (failed) return { message: failed.innerText, lang: failed.lang || document.documentElement.lang };
      const c = document.getElementById('PaintBox1');
      if (!c || c.getContext('2d').getImageData(320, 100, 1, 1).data.join() !== '0,0,0,255') return null;
      /* global INITIAL_MEMORY, wasmMemory */
      return { script: document.querySelector('script[src^="velkora."]').getAttribute('src'),
               preload: document.querySelector('link[rel=preload]').getAttribute('href'),
               js: typeof INITIAL_MEMORY === 'number' ? INITIAL_MEMORY : null,
               wasm: typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : null };
    }).catch(() => null);
    if (state) break;
  }
  if (!state) return { what: 'a blank page' };
  if (state.message) return { what: 'message', ...state };
  for (const b of [A, B])
    if (state.script === b.script && state.preload === b.wasm && state.js === b.memory && state.wasm === b.memory)
      return { what: b.name };
  return { what: `a mix: ${JSON.stringify(state)}` };
}

// Waits until the site's worker, if any, is done installing (the browser
// checks for a new one on a navigation; asked here at once).
async function settled(page) {
  await page.evaluate(async () => {
    if (!('serviceWorker' in navigator)) return;
    for (let i = 0; i < 150; i++) {
      const r = await navigator.serviceWorker.getRegistration();
      if (r && !r.installing && !r.waiting && r.active && r.active.state === 'activated') {
        if (!window.__asked) { window.__asked = true; await r.update().catch(() => {}); continue; }
        return;
      }
      if (!r && document.getElementById('StartFailed')) return;
      await new Promise((done) => setTimeout(done, 100));
    }
  }).catch(() => {});
}

// Loads the page n times (a reload each), each either a whole build or the
// message; returns what each showed.
async function loads(page, n, what, check) {
  const seen = [];
  for (let i = 0; i < n; i++) {
    await page.goto(url(), { waitUntil: 'load' });
    const s = await shown(page);
    seen.push(s.what);
    check(['A', 'B', 'message'].includes(s.what), `${what}: load ${seen.length}: ${s.what}`);
    // What the message said, for a load that should not have shown it.
    if (s.what === 'message') console.log(`  (${what}: load ${seen.length} said: ${s.message.replace(/\s+/g, ' ')})`);
    await settled(page);
  }
  console.log(`  (${what}: ${seen.join(', ')})`);
  return seen;
}

async function ourCaches(page) {
  return page.evaluate(async () => (await caches.keys()).sort());
}

// Each check in a browser of its own, with a profile of its own on disk.
async function session(engine, run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `velkora-${engine}-`));
  let browser, page;
  try {
    if (engine === 'webkit') {
      browser = new WebKit();
      page = await browser.newPage();
    } else {
      const puppeteer = require('puppeteer-core');
      browser = await puppeteer.launch(engine === 'chromium'
        ? { executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
            args: ['--no-sandbox', '--accept-lang=de-DE'] }
        : { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: profile,
            extraPrefsFirefox: { 'intl.accept_languages': 'de-DE', 'intl.locale.requested': 'de-DE' } });
      page = (await browser.pages())[0] || await browser.newPage();
    }
    await run(page, browser);
  } finally {
    if (engine === 'webkit' && page) await page.close().catch(() => {});
    if (browser) await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A button that loads the page again, pressed; returns once the new page is there.
async function clickToLoad(page, selector) {
  if (page.waitForNavigation) {
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(selector)]);
  } else {
    const before = await page.evaluate(() => performance.timeOrigin);
    await page.click(selector);
    for (let i = 0; i < 100 && await page.evaluate(() => performance.timeOrigin).catch(() => before) === before; i++)
      await sleep(100);
    await page.navigated();
  }
}
const loadAgain = (page) => clickToLoad(page, '#StartFailed button');

const checks = {
  // The HTTP cache keeps A's page fresh (a tenth of its age, by its old
  // time); B's worker must not pair it with B. Another app's caches on the
  // same origin outlive both builds' workers. A page open when B arrives
  // shows a note, keeps its orbit, and loads B when asked.
  async 'stale HTTP cache, the update note, other apps\' caches'(page, engine, check) {
    replaceWith(A, { age: 300 * days });
    await page.goto(url(), { waitUntil: 'load' });
    // A's worker registered before the next load: a load that cuts a
    // registration short leaves WebKitGTK's worker installing for good.
    await shown(page);
    await settled(page);
    await page.evaluate(async () => {
      await (await caches.open('other-app')).put('/other/data.json', new Response('{}'));
      await (await caches.open('velkora-notes')).put('/notes/1', new Response('kept'));
    });
    const first = await loads(page, 2, `${engine}: A`, check);
    check(first.every((s) => s === 'A'), `${engine}: A's first loads showed ${first.join(', ')}`);
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), `${engine}: A's worker does not control the page`);
    replaceWith(B, { age: 0 });
    for (const name of ['velkora.css', 'manifest.webmanifest', 'icon.svg']) put(B, name, { age: 300 * days });
    await page.click('#ButtonIteriere');
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    let note = false;
    for (let i = 0; i < 100 && !(note = await page.evaluate(() => !!document.querySelector('#UpdateNote button'))); i++)
      await sleep(100);
    check(note, `${engine}: no note of the new build on the open page`);
    check(await page.$eval('#LabelIter', (e) => e.textContent) === 'n = 1', `${engine}: the open page lost its orbit`);
    if (note) {
      await clickToLoad(page, '#UpdateNote button');
      const s = await shown(page);
      check(s.what === 'B', `${engine}: the note's button loaded ${s.what}`);
      await settled(page);
    }
    const after = await loads(page, 4, `${engine}: B through a stale cache`, check);
    check(after.at(-1) === 'B' && after.slice(after.indexOf('B')).every((s) => s === 'B'),
      `${engine}: B through a stale cache: ${after.join(', ')}`);
    const keys = await ourCaches(page);
    check(keys.includes('other-app') && keys.includes('velkora-notes'), `${engine}: another app's cache went: ${keys.join(', ')}`);
    check(keys.filter((k) => /^velkora-[0-9a-f]{16} /.test(k)).length === 1, `${engine}: the site's caches: ${keys.join(', ')}`);
  },

  // B's page, worker and script are up, its WebAssembly half written: A
  // stays, whole; once B is all there, B comes.
  async 'an upload half done, then done'(page, engine, check) {
    replaceWith(A, { age: 30 * days });
    const first = await loads(page, 2, `${engine}: A`, check);
    check(first.every((s) => s === 'A'), `${engine}: A's loads showed ${first.join(', ')}`);
    copyOver(B, { except: [B.wasm, 'velkora.css', 'manifest.webmanifest'] });
    put(B, B.wasm, { bytes: cut(B, B.wasm) });
    const during = await loads(page, 3, `${engine}: during the upload`, check);
    check(during.every((s) => s === 'A' || s === 'message'), `${engine}: during the upload: ${during.join(', ')}`);
    copyOver(B);
    const after = await loads(page, 4, `${engine}: after the upload`, check);
    check(after.at(-1) === 'B', `${engine}: after the upload: ${after.join(', ')}`);
  },

  // A first visit with the WebAssembly cut short, then missing: the message,
  // which loads again once the file is whole. Then A's worker's own cache
  // damaged: the message, the worker dropped, the next load from the server.
  async 'a WebAssembly cut short or missing'(page, engine, check) {
    replaceWith(A);
    put(A, A.wasm, { bytes: cut(A, A.wasm) });
    const cutShort = await loads(page, 1, `${engine}: cut short`, check);
    check(cutShort[0] === 'message', `${engine}: a WebAssembly cut short showed ${cutShort[0]}`);
    fs.rmSync(path.join(served, A.wasm));
    const missing = await loads(page, 1, `${engine}: missing`, check);
    check(missing[0] === 'message', `${engine}: a missing WebAssembly showed ${missing[0]}`);
    put(A, A.wasm);
    await loadAgain(page);
    const again = await shown(page);
    check(again.what === 'A', `${engine}: the message's button loaded ${again.what}`);
    await settled(page);
    check((await loads(page, 1, `${engine}: A`, check))[0] === 'A', `${engine}: A does not load`);
    // The worker's cache spoilt under it (as a disk's fault would).
    await page.evaluate(async (wasm) => {
      const key = (await caches.keys()).find((k) => k.startsWith('velkora-'));
      await (await caches.open(key)).put(wasm, new Response(new Uint8Array([0, 97, 115, 109, 1]),
        { headers: { 'Content-Type': 'application/wasm' } }));
    }, A.wasm);
    const spoilt = await loads(page, 1, `${engine}: the worker's cache spoilt`, check);
    check(spoilt[0] === 'message', `${engine}: the worker's spoilt cache showed ${spoilt[0]}`);
    for (let i = 0; i < 50 && await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())); i++)
      await sleep(100);
    check(await page.evaluate(async () => !(await navigator.serviceWorker.getRegistration()) &&
      !(await caches.keys()).some((k) => k.startsWith('velkora-'))), `${engine}: the spoilt worker or its cache stays`);
    await loadAgain(page);
    const fresh = await shown(page);
    check(fresh.what === 'A', `${engine}: after the spoilt cache, the button loaded ${fresh.what}`);
  },
};

// The one file (velkora.html, opened from disk) cut short, as a copy to a
// stick can be: in its style sheet, its WebAssembly or its script, the
// message; in the licence notice at its end, the program.
async function oneFileCutShort(page, engine, check) {
  const whole = fs.readFileSync(singleFile);
  const text = whole.toString('latin1');
  const cuts = [['the style sheet', text.indexOf('<style>') + 300, 'message'],
    ['the WebAssembly', text.indexOf("atob('") + 100000, 'message'],
    ['the script', text.lastIndexOf('<script>') + 30000, 'message'],
    ['the licence notice', text.lastIndexOf('<!--') + 2000, 'program']];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-cut-'));
  try {
    for (const [where, at, wanted] of cuts) {
      const file = path.join(folder, `velkora-${at}.html`);
      fs.writeFileSync(file, whole.subarray(0, at));
      await page.goto(`file://${file}`, { waitUntil: 'load' });
      let s = { what: 'a blank page' };
      for (const until = Date.now() + 20000; s.what === 'a blank page' && Date.now() < until; await sleep(100)) {
        s.what = await page.evaluate(() => document.getElementById('StartFailed') ? 'message' : document.getElementById('PaintBox1') &&
          document.getElementById('PaintBox1').getContext('2d').getImageData(320, 100, 1, 1).data.join() === '0,0,0,255'
          ? 'program' : 'a blank page').catch(() => 'a blank page');
      }
      console.log(`  (${engine}: velkora.html cut short in ${where}: ${s.what})`);
      check(s.what === wanted, `${engine}: velkora.html cut short in ${where}: ${s.what}`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// No WebAssembly (taken away before the page's scripts run): the message,
// German or English as the browser's language is, in the carried faces'
// characters (the damaged file's and the update's texts too). Then a start
// that fails after the WebAssembly is running.
async function noWebAssembly(page, engine, check) {
  replaceWith(A);
  for (const language of ['de-DE', 'en-US']) {
    const p = await page.browser().newPage();
    await p.evaluateOnNewDocument((lang) => {
      delete window.WebAssembly;
      Object.defineProperty(navigator, 'language', { get: () => lang });
    }, language);
    await p.goto(url(), { waitUntil: 'load' });
    const s = await shown(p);
    const german = language === 'de-DE';
    check(s.what === 'message' && s.message.includes(german ? 'kein WebAssembly' : 'does not run WebAssembly') &&
      (s.lang === (german ? 'de' : 'en')), `${engine}, ${language}: without WebAssembly: ${JSON.stringify(s)}`);
    check(await p.evaluate(() => document.activeElement && document.activeElement.closest('#StartFailed') !== null),
      `${engine}, ${language}: the message's button has no focus`);
    check(outsideFaces(s.message || '').length === 0, `${engine}, ${language}: the message holds characters of no carried face`);
    const texts = await p.evaluate(async () => (await fetch(document.querySelector('script[src^="start."]').src)).text());
    const outside = outsideFaces(texts.match(/'[^']*'/g).join(''));
    check(outside.length === 0, `${engine}, ${language}: the page's messages hold characters of no carried face: ${outside.join(' ')}`);
    await p.close();
  }
  // The program's start stopped halfway (here: the font loading it asks
  // for first fails; a browser without FontFace at all is below the floor,
  // tests/web/old-browsers.test.cjs): the message too.
  const p = await page.browser().newPage();
  await p.evaluateOnNewDocument(() => { delete FontFace.prototype.load; });
  await p.goto(url(), { waitUntil: 'load' });
  const s = await shown(p);
  check(s.what === 'message' && s.message.includes('Beim Start ist ein Fehler aufgetreten'),
    `${engine}: a start that stops halfway: ${JSON.stringify(s)}`);
  await p.close();
}

before(serve);
after(() => {
  server.kill();
  fs.rmSync(served, { recursive: true, force: true });
});

for (const engine of process.env.WEB_ENGINE ? [process.env.WEB_ENGINE] : ['chromium', 'firefox', 'webkit']) {
  describe(engine, () => {
    // WebKit's automated browser may keep no service worker: then only the
    // start's messages are checked there.
    let workers = true;
    if (engine === 'webkit') before(async () => { workers = await webkitServiceWorkers(); });
    const withoutWorkers = 'its WebDriver session keeps no service worker';
    for (const [name, run] of Object.entries(checks)) {
      test(name, checked((check, t) => {
        if (!workers && name !== 'a WebAssembly cut short or missing') return t.skip(withoutWorkers);
        return session(engine, (page) => run(page, engine, check));
      }));
    }
    test('velkora.html cut short', checked((check, t) => {
      if (!workers) return t.skip(withoutWorkers);
      return session(engine, (page) => oneFileCutShort(page, engine, check));
    }));
    test('no WebAssembly, a start that stops halfway', checked((check, t) => {
      if (engine === 'webkit') return t.skip("WebDriver runs no script before the page's own: checked in the others");
      return session(engine, (page) => noWebAssembly(page, engine, check));
    }));
  });
}

// Whether WebKit's automated browser registers a service worker at all.
async function webkitServiceWorkers() {
  replaceWith(A);
  let works = false;
  await session('webkit', async (page) => {
    await page.goto(url());
    await shown(page);
    works = await page.evaluate(async () => {
      if (!('serviceWorker' in navigator)) return false;
      for (let i = 0; i < 100; i++) {
        const r = await navigator.serviceWorker.getRegistration();
        if (r && r.active) return true;
        await new Promise((done) => setTimeout(done, 100));
      }
      return false;
    });
  });
  return works;
}
