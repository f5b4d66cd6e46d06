// The browser version's figures in headless Chromium and Firefox, and in
// WebKit over WebDriver (fresh loads and the in-page figures): page load
// to the first drawn plot against a bare page that fills a canvas from
// JavaScript and against the program's files loaded without running it
// (fresh profile each load, alternating), the second and third load of one
// profile against the bare page's, the cost of a click and of a plane
// redraw, and the memory before and after 11000 clicks.
// Usage: node figures.cjs   (BASE_URL serves site/ and bench/ from build-web;
// LOADS, RETURNS: how many loads of each kind; LOADS_ONLY=1: no click figures;
// ONLY=Chromium, Firefox or WebKit: that engine alone)
'use strict';
const puppeteer = require('puppeteer-core');
const { WebKit } = require('../../tests/web/webkit.cjs');
const base = process.env.BASE_URL;
const loads = Number(process.env.LOADS || 7);
const returns = Number(process.env.RETURNS || 4);

const browsers = [
  { name: 'Chromium', options: { executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--accept-lang=de-DE', '--enable-precise-memory-info', '--js-flags=--expose-gc'] } },
  { name: 'Firefox', options: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true } },
];

const median = (a) => { const s = [...a].sort((x, y) => x - y); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

// A page that notes the moment of the first frame whose canvas shows the
// axis pixel opaque black (a canvas not yet drawn is transparent black), in
// milliseconds from the start of its navigation.
async function watchedPage(context) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const watch = () => {
      const c = document.getElementById('PaintBox1');
      if (c && c.width === 641 && c.getContext('2d').getImageData(320, 100, 1, 1).data.join() === '0,0,0,255') {
        window.__drawnAt = performance.now();
        return;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  return page;
}

async function drawnAfter(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__drawnAt !== undefined, { timeout: 30000 });
  return page.evaluate(() => window.__drawnAt);
}

// Load to the drawn plot in a fresh profile: nothing cached, nothing compiled.
async function loadTime(browser, url) {
  const context = await browser.createBrowserContext();
  const ms = await drawnAfter(await watchedPage(context), url);
  await context.close();
  return ms;
}

// The same load in a frame of bench/frame.html, as WebKit's is measured.
async function frameLoadTime(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(base + 'bench/frame.html', { waitUntil: 'load' });
  await page.waitForFunction(() => window.drawnAt !== undefined, { timeout: 30000 });
  const ms = await page.evaluate(() => window.drawnAt);
  await context.close();
  return ms;
}

// The second and third load of a page in one profile: the service worker
// (where the page has one) installed and the browser's caches warm.
async function returnTimes(browser, url, worker) {
  const context = await browser.createBrowserContext();
  const page = await watchedPage(context);
  await drawnAfter(page, url);
  if (worker) await page.evaluate(() => navigator.serviceWorker.ready);
  // Time for the browser to write what it caches after a load: Chromium
  // keeps a page's compiled WebAssembly once it has compiled nothing more
  // for 2 s, as it would have long before a real return visit.
  await new Promise((r) => setTimeout(r, 2500));
  const second = await drawnAfter(page, url);
  await new Promise((r) => setTimeout(r, 2500));
  const third = await drawnAfter(page, url);
  await context.close();
  return [second, third];
}

async function inPage(page) {
  await page.goto(base + 'site/', { waitUntil: 'load' });
  await page.waitForSelector('#PaintBox1');
  return page.evaluate(async () => {
    const set = (id, v) => { const e = document.getElementById(id); e.focus(); e.value = v; };
    // c = i keeps the orbit bounded for ever, as in the desktop benchmark.
    // The focus on the button, as after a press of it: the fields' exits
    // take the values, and no field the handler writes to holds the caret.
    set('Edit_cRe', '0'); set('Edit_cIm', '1');
    const button = document.getElementById('ButtonIteriere');
    button.focus();
    const reset = document.getElementById('ButtonReset');
    const memory = () => (window.gc && gc(), { wasm: Module.HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : null });
    const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    reset.click(); await frame();
    const before = memory();
    // Eleven rounds: the first run in the browsers' baseline code, the
    // median is the steady state. A thousand clicks a round, as Firefox's
    // clock counts whole milliseconds.
    const clicks = [];
    for (let round = 0; round < 11; round++) {
      const t = performance.now();
      for (let i = 0; i < 1000; i++) button.click();
      clicks.push((performance.now() - t) / 1000 * 1000);
      await frame();
    }
    const after = memory();
    const redraws = [];
    for (let round = 0; round < 11; round++) {
      const t = performance.now();
      for (let i = 0; i < 20; i++) reset.click();
      redraws.push((performance.now() - t) / 20);
      await frame();
    }
    // What the browser's own dispatch of a click costs: a button of the
    // same page with one empty listener.
    const idle = document.createElement('button');
    idle.addEventListener('click', () => {});
    document.body.appendChild(idle);
    const dispatches = [];
    for (let round = 0; round < 5; round++) {
      const t = performance.now();
      for (let i = 0; i < 5000; i++) idle.click();
      dispatches.push((performance.now() - t) / 5000 * 1000);
    }
    idle.remove();
    return { clicks, dispatches, redraws, before, after };
  });
}

(async () => {
  for (const b of browsers) {
    if (process.env.ONLY && process.env.ONLY !== b.name) continue;
    const browser = await puppeteer.launch(b.options);
    const program = [], bare = [], floor = [], programAgain = [], bareAgain = [], framed = [];
    for (let i = 0; i < loads; i++) {
      program.push(await loadTime(browser, base + 'site/'));
      framed.push(await frameLoadTime(browser));
      bare.push(await loadTime(browser, base + 'bench/bare.html'));
      floor.push(await loadTime(browser, base + 'bench/floor.html'));
    }
    for (let i = 0; i < returns; i++) {
      programAgain.push(...await returnTimes(browser, base + 'site/', true));
      bareAgain.push(...await returnTimes(browser, base + 'bench/bare.html', false));
    }
    const p = median(program), q = median(bare), f = median(floor);
    const pa = median(programAgain), qa = median(bareAgain);
    const loadFigures = `${b.name}: load to drawn plot ${p.toFixed(0)} ms (in a frame ${median(framed).toFixed(0)} ms), bare canvas page ${q.toFixed(0)} ms (${(p / q).toFixed(2)}x), ` +
      `the program's files alone (fetched, compiled, instantiated, main not run) ${f.toFixed(0)} ms (${(f / q).toFixed(2)}x; ` +
      `the load ${(p / f).toFixed(2)}x the files alone), medians of ${loads}; ` +
      `return visit (second and third load of a profile) ${pa.toFixed(0)} ms, bare page ${qa.toFixed(0)} ms (${(pa / qa).toFixed(2)}x), ` +
      `medians of ${2 * returns}`;
    if (process.env.LOADS_ONLY) {
      await browser.close();
      console.log(loadFigures);
      continue;
    }
    const r = await inPage(await browser.newPage());
    await browser.close();
    console.log(`${loadFigures}; ${inPageFigures(r)}`);
  }
  if (!process.env.ONLY || process.env.ONLY === 'WebKit') await webkitFigures();
})();

function inPageFigures(r) {
  const click = median(r.clicks), dispatch = median(r.dispatches), redraw = median(r.redraws);
  return `click ${click.toFixed(1)} us (the first thousand ${r.clicks[0].toFixed(1)} us each; the browser's dispatch of a click to an empty listener ${dispatch.toFixed(1)} us of it); Reset (plane redraw) ${redraw.toFixed(2)} ms; ` +
    `wasm heap ${r.before.wasm} -> ${r.after.wasm} bytes after 11000 clicks` +
    (r.before.js !== null ? `, JS heap ${(r.before.js / 1e6).toFixed(2)} -> ${(r.after.js / 1e6).toFixed(2)} MB` : '');
}

// WebKit: no script can run before a page's own there, so the site is
// loaded into a frame of bench/frame.html, which watches it and times it by
// the frame's clock. Each load is a new session, a browser with a fresh
// profile.
async function webkitLoad(engine) {
  const page = await engine.newPage();
  try {
    await page.goto(base + 'bench/frame.html');
    for (const until = Date.now() + 30000; Date.now() < until;) {
      const drawnAt = await page.evaluate(() => window.drawnAt);
      if (drawnAt !== null) return drawnAt;
      await new Promise((r) => setTimeout(r, 20));
    }
    throw new Error('WebKit: the site in a frame not drawn within 30 s');
  } finally {
    await page.close();
  }
}

async function webkitFigures() {
  const engine = new WebKit();
  try {
    const program = [];
    for (let i = 0; i < loads; i++) program.push(await webkitLoad(engine));
    const p = median(program);
    const page = await engine.newPage();
    const r = await inPage(page);
    await page.close();
    console.log(`WebKit: load to drawn plot (in a frame) ${p.toFixed(0)} ms, median of ${loads} fresh loads; ${inPageFigures(r)}`);
  } finally {
    await engine.close();
  }
}
