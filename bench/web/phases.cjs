// Where the page's start goes, in headless Chromium and Firefox: medians over
// fresh-profile loads of the moments (ms from the start of navigation) when
// the script and the WebAssembly have arrived, the WebAssembly is compiled
// and instantiated (main about to run), the program starts building its form
// once its fonts are ready, the form is shown with its plot drawn, and the
// first frame shows the plot.
// Usage: node phases.cjs   (BASE_URL serves site/; LOADS: loads per browser;
// SITES: other sites' paths under BASE_URL, comma-separated, to compare
// builds side by side: their loads alternate; RETURN=1: the third load of
// each profile, its service worker installed and caches warm, as figures.cjs
// times a return visit)
'use strict';
const puppeteer = require('puppeteer-core');
const base = process.env.BASE_URL;
const loads = Number(process.env.LOADS || 9);
const sites = (process.env.SITES || 'site/').split(',');
const returning = Boolean(process.env.RETURN);

const browsers = [
  { name: 'Chromium', options: { executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--accept-lang=de-DE'] } },
  { name: 'Firefox', options: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true } },
];

const median = (a) => { const s = [...a].sort((x, y) => x - y); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

async function phases(browser, site) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const at = (window.__phases = {});
    const now = () => performance.now();
    // The page's own start script makes Module: the watch goes into it.
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
      module = m;
      m.onRuntimeInitialized = () => {
        at.instantiated = now();
        const start = m.velkoraStart;
        m.velkoraStart = (...args) => { at.formStart = now(); start(...args); at.formShown = now(); };
      };
    } });
    const watch = () => {
      const c = document.getElementById('PaintBox1');
      if (c && c.width === 641 && c.getContext('2d').getImageData(320, 100, 1, 1).data.join() === '0,0,0,255') {
        at.frame = now();
        return;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  const load = async () => {
    await page.goto(base + site, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__phases.frame !== undefined, { timeout: 30000 });
  };
  if (returning)
    for (let visit = 0; visit < 2; visit++) {
      await load();
      await page.evaluate(() => 'serviceWorker' in navigator && navigator.serviceWorker.ready);
      await new Promise((r) => setTimeout(r, 2500));
    }
  await load();
  const result = await page.evaluate(() => {
    // (The files' names may carry their content's hash: velkora.<hash>.js.)
    const got = (ending) => performance.getEntriesByType('resource').find((e) => /\/velkora\.([0-9a-f]+\.)?/.test(e.name) && e.name.endsWith(ending));
    return { script: got('.js').responseEnd, wasm: got('.wasm').responseEnd, ...window.__phases };
  });
  await context.close();
  return result;
}

(async () => {
  for (const b of browsers) {
    const browser = await puppeteer.launch(b.options);
    const runs = sites.map(() => []);
    for (let i = 0; i < loads; i++) for (const [k, site] of sites.entries()) runs[k].push(await phases(browser, site));
    await browser.close();
    for (const [k, site] of sites.entries()) {
    const m = (key) => median(runs[k].map((r) => r[key])).toFixed(0);
    const d = (from, to) => median(runs[k].map((r) => r[to] - r[from])).toFixed(0);
    console.log(`${b.name}${sites.length > 1 ? ' ' + site : ''}${returning ? ', return visit' : ''} (medians of ${loads}, ms from navigation): script ${m('script')}, WebAssembly ${m('wasm')}, ` +
      `compiled and instantiated ${m('instantiated')}, form begun (fonts ready) ${m('formStart')}, form shown and drawn ` +
      `${m('formShown')}, first frame with the plot ${m('frame')}; steps: main to form ${d('instantiated', 'formStart')}, ` +
      `form ${d('formStart', 'formShown')}, to the frame ${d('formShown', 'frame')}`);
    }
  }
})();
