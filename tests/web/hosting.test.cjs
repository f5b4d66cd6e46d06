// The site where schools put it: served with the headers a school's server
// sends (a strict Content-Security-Policy, frame-ancestors), inside a learning
// platform's cross-origin frame, sandboxed, and in browsers that refuse it a
// service worker. A server of our own sends the site from 127.0.0.1 with
// each case's headers and collects the policies' reports; the host page
// (a course page with a field before the frame and one after it) comes from
// 127.0.0.2.
// Usage: WEB_ENGINE=chromium|firefox|webkit node --test tests/web/hosting.test.cjs
//   SITE_DIR (build-web/site), SINGLE_FILE (build-web/velkora.html, its
//   policy in velkora.html.csp beside it), PLOT_REFERENCE; NODE_PATH, and
//   DISPLAY for WebKit.
'use strict';
const { describe, test, before, after } = require('node:test');
const fs = require('fs');
const path = require('path');
const engines = require('./engines.cjs');
const { checked } = require('./checks.cjs');
const { ViewportUnavailable } = require('./webkit.cjs');
const { referencePlot, plotDifference } = require('./plot-pixels.cjs');
const { open, value, text, errorBox, typeInto } = require('./page.cjs');

// The page's errors and warnings: none allowed (but Chromium's hint to the
// checks themselves, which read the canvas back more than once).
async function quiet(page, what, check, options) {
  const problems = (await page.problems(options)).filter((m) => !/willReadFrequently/.test(m) &&
    !(options && options.refusedFetch && /^Error: Cross-Origin Request Blocked/.test(m)) &&
    !(options && options.refusedWorker && /^Error: Failed to register\/update a ServiceWorker/.test(m)));
  check(problems.length === 0, `${what}: ${problems.join(' / ')}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = require('./school-server.cjs');
const { siteUrl, reportsOf } = server;
let hostOrigin;

// The canvas's R, G, B bytes in the frame.
async function framePixels(page) {
  const data = await page.inFrame(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const c = document.getElementById('PaintBox1');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    done(btoa(s));
  }))));
  return Buffer.from(data, 'base64');
}

// Typed c and z, some clicks, a failed step's box, "Beenden" and a restart:
// what the page builds as it goes (the box, the note) is built under the
// policy too. The plot before the box is returned.
async function session(page) {
  await typeInto(page, 'Edit_cRe', '0,25'); await page.keyboard.press('Tab');
  await typeInto(page, 'Edit_cIm', '0,5'); await page.keyboard.press('Tab');
  await typeInto(page, 'Edit_zRe', '-1,2'); await page.keyboard.press('Tab');
  await typeInto(page, 'Edit_zIm', '0,3'); await page.keyboard.press('Tab');
  for (let i = 0; i < 12; i++) await page.click('#ButtonIteriere');
  const { canvasPixels } = require('./plot-pixels.cjs');
  const plot = await canvasPixels(page);
  await typeInto(page, 'Edit_cRe', '1E500'); await page.keyboard.press('Tab');
  await page.click('#ButtonIteriere');
  const box = await errorBox(page);
  if (box) await page.click('#ErrorBoxOK');
  await page.click('#Beenden');
  for (let i = 0; i < 100 && !(await page.$('#Restart')); i++) await sleep(30);
  const ended = await page.$('#Restart') ? await text(page, 'Ended') : null;
  if (ended) await page.click('#Restart');
  await page.waitForSelector('#PaintBox1');
  return { plot, box: box && box.text, ended, restarted: await value(page, 'Edit_cRe') };
}

// What a frame shows once it has settled: the form, the start's message or
// the page's own text.
async function frameState(page) {
  let state = null;
  for (const until = Date.now() + 30000; Date.now() < until; await sleep(100)) {
    state = await page.inFrame(() => {
      const failed = document.getElementById('StartFailed');
      const own = document.getElementById('StartText');
      const unscripted = document.readyState === 'complete' && own && own.offsetHeight > 0 && own.innerText;
      const c = document.getElementById('PaintBox1');
      const drawn = c && c.getContext('2d').getImageData(320, 100, 1, 1).data.join() === '0,0,0,255';
      return failed || drawn || unscripted ? { failed: (failed && failed.innerText) || unscripted, drawn,
        active: document.activeElement.tagName, scrolled: document.scrollingElement.scrollTop } : null;
    }).catch(() => null);
    if (state) return state;
  }
  return { failed: null, drawn: false };
}

// Either the worker took the site (registered) or a note says it did not.
async function workerOrNote(page, inFrame) {
  const run = inFrame ? page.inFrame.bind(page) : page.evaluate.bind(page);
  return run(async () => {
    for (let i = 0; i < 100; i++) {
      if (document.getElementById('OfflineNote')) return 'note';
      let registration = null;
      try { registration = navigator.serviceWorker && await navigator.serviceWorker.getRegistration(); } catch { /* refused */ }
      if (registration) return 'worker';
      await new Promise((done) => setTimeout(done, 100));
    }
    return 'neither';
  });
}

const hostState = (page) => page.evaluate(() => ({ active: document.activeElement.id || document.activeElement.tagName,
  scrolled: scrollY }));
// The control focused in the frame, if the host's focus is in the frame.
// (Read from the host first: WebKit's frame says it has the focus whenever
// WebDriver looks into it.)
const frameFocus = async (page) => {
  const host = (await hostState(page)).active;
  return host !== 'frame' ? `the host's ${host}` : page.inFrame(() => document.activeElement.id || document.activeElement.tagName);
};
// What read gives once it is wanted, or after 3 s what it gives then: a key
// reaches a page a moment after the driver has sent it (WebKit answers
// first), and the focus moves into a frame a moment after that.
async function settled(read, wanted) {
  let got;
  for (const until = Date.now() + 3000; Date.now() < until; await sleep(50))
    if ((got = await read()) === wanted) break;
  return got;
}
const hostFocus = async (page) => (await hostState(page)).active;
// A click on a field of the host, scrolled into sight first (Chromium's
// own scroll before a click may leave the click on the frame).
async function clickHost(page, id) {
  await page.evaluate((i) => document.getElementById(i).scrollIntoView({ block: 'center' }), id);
  await sleep(100);
  await page.click('#' + id);
}
const shiftTab = async (page) => { await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift'); };

async function framed(engine, viewport, check, t) {
  let page;
  try {
    page = await engine.newPage({ viewport });
  } catch (e) {
    if (e instanceof ViewportUnavailable) return t.skip(e.message);
    throw e;
  }
  try {
    const lift = viewport.height - 150;
    await page.goto(`${hostOrigin}/host?case=framed&lift=${lift}`, { waitUntil: 'load' });
    const state = await frameState(page);
    const at = `${viewport.width}x${viewport.height}`;
    if (!check(state.drawn && !state.failed, `${at}: the frame shows ${JSON.stringify(state)}`)) return;
    // On load: the host keeps its focus and its place, the frame its top.
    const host = await hostState(page);
    check(host.active === 'before' && host.scrolled === 0, `${at}: on load the host has ${JSON.stringify(host)}`);
    check(state.scrolled === 0 && state.active === 'BODY', `${at}: on load the frame has ${JSON.stringify(state)}`);
    // Tab comes in at the form's first tab stop, Shift+Tab goes back out.
    // (The host's field clicked first: WebKitGTK's driver sends keys to the
    // frame it last looked into until the user moves the focus.)
    await clickHost(page, 'before');
    await page.keyboard.press('Tab');
    let got = await settled(() => frameFocus(page), 'Edit_zRe');
    check(got === 'Edit_zRe', `${at}: Tab from the host: ${got}`);
    await shiftTab(page);
    got = await settled(() => hostFocus(page), 'before');
    check(got === 'before', `${at}: Shift+Tab from the first: ${got}`);
    // Shift+Tab from after the frame comes in at the last, Tab goes out.
    await clickHost(page, 'after');
    await shiftTab(page);
    got = await settled(() => frameFocus(page), 'Edit_cIm');
    check(got === 'Edit_cIm', `${at}: Shift+Tab from after the frame: ${got}`);
    await page.keyboard.press('Tab');
    got = await settled(() => hostFocus(page), 'after');
    check(got === 'after', `${at}: Tab from the last: ${got}`);
    // Typed and stepped inside by the keyboard alone, then Tab through the
    // rest and out: the plot is the desktop's.
    await clickHost(page, 'before');
    await page.keyboard.press('Tab');
    got = await settled(() => frameFocus(page), 'Edit_zRe');
    check(got === 'Edit_zRe', `${at}: Tab from the host again: ${got}`);
    await page.keyboard.type('0,5');
    for (const key of ['Tab', 'Tab', 'Tab']) await page.keyboard.press(key);
    got = await settled(() => frameFocus(page), 'ButtonIteriere');
    check(got === 'ButtonIteriere', `${at}: three Tabs on: ${got}`);
    for (let i = 0; i < 3; i++) await page.keyboard.press(' ');
    const steps = () => page.inFrame(() => document.getElementById('LabelIter').textContent);
    await settled(steps, 'n = 3');
    const shown = await page.inFrame(() => [document.getElementById('LabelIter').textContent,
      document.getElementById('Edit_zRe').value]);
    check(shown[0] === 'n = 3', `${at}: after three presses of Space: ${shown}`);
    const web = await framePixels(page), desktop = referencePlot(',', '-0,3', '0,7', '0,5', '0', 3);
    const differs = plotDifference(web, desktop, `${engine.name}-framed-${at}`);
    check(!differs, `${at}: in the frame (z = ${shown[1]}), the plot differs from the desktop's: ${differs}`);
    for (let i = 0; i < 4; i++) await page.keyboard.press('Tab');
    got = await settled(() => hostFocus(page), 'after');
    check(got === 'after', `${at}: Tab past the last control: the host's focus on ${got}, the frame's on ${await frameFocus(page)}`);
    const worker = await workerOrNote(page, true);
    check(worker !== 'neither', `${at}: in the frame neither a worker nor a note`);
    t.diagnostic(`${engine.name} ${at}: offline use in the frame: ${worker}`);
    check(reportsOf('framed').length === 0, `${at}: the policy reported ${reportsOf('framed').join(' / ')}`);
    await quiet(page, `${at}: console`, check);
  } finally {
    await page.close();
  }
}

// sandbox="allow-scripts" alone: an opaque origin. Either the program runs
// without offline use and says so, or it says the frame needs
// allow-same-origin (WebKit runs no script of a policy's 'self' there: the
// page's own text says it); nothing is left uncaught.
async function sandboxed(engine, check, t) {
  const page = await engine.newPage({ viewport: { width: 1000, height: 800 } });
  try {
    await page.goto(`${hostOrigin}/host?case=framed&lift=0&sandbox=allow-scripts`, { waitUntil: 'load' });
    const state = await frameState(page);
    const works = state.drawn && !state.failed;
    if (works) {
      for (let i = 0; i < 50 && !(await page.inFrame(() => !!document.getElementById('OfflineNote'))); i++) await sleep(100);
      check(await page.inFrame(() => !!document.getElementById('OfflineNote')), 'sandboxed: it works, but no note says it is not offline');
    } else {
      check(state.failed && state.failed.includes('allow-same-origin'), `sandboxed: ${JSON.stringify(state)}`);
    }
    t.diagnostic(`${engine.name}: in a sandboxed frame ${works ? 'it works, not offline' : 'it asks for allow-same-origin'}`);
    // (Refused, the WebAssembly's fetch is reported by Firefox as an error
    // of the page's: the browser's word, not an error the page left.)
    await quiet(page, 'sandboxed: uncaught', check, { console: false, refusedFetch: !works });
    const host = await hostState(page);
    check(host.active === 'before', `sandboxed: the host's focus went to ${host.active}`);
  } finally {
    await page.close();
  }
}

// A browser that refuses the worker, top-level: the program works, a note
// says it will not work offline, nothing goes uncaught.
async function refused(engine, what, check, framed) {
  if (framed) return refusedInFrame(engine, what, check);
  const page = await open(engine, check, 'de-DE', undefined, siteUrl('strict'));
  try {
    await page.click('#ButtonIteriere');
    check(await text(page, 'LabelIter') === 'n = 1', `${what}: a step: ${await text(page, 'LabelIter')}`);
    check(await workerOrNote(page, false) === 'note', `${what}: no note that it is not offline`);
    await quiet(page, `${what}: console`, check);
  } finally {
    await page.close();
  }
}

// The same in a frame of another site, whose storage the browser keeps
// from it: a step by the keyboard, and the note.
async function refusedInFrame(engine, what, check) {
  const page = await engine.newPage({ viewport: { width: 1000, height: 800 } });
  try {
    await page.goto(`${hostOrigin}/host?case=framed&lift=0`, { waitUntil: 'load' });
    const state = await frameState(page);
    if (!check(state.drawn && !state.failed, `${what}: the frame shows ${JSON.stringify(state)}`)) return;
    await clickHost(page, 'before');
    for (const key of ['Tab', 'Tab', 'Tab', 'Tab']) await page.keyboard.press(key);
    await page.keyboard.press(' ');
    const steps = await settled(() => page.inFrame(() => document.getElementById('LabelIter').textContent), 'n = 1');
    check(steps === 'n = 1', `${what}: a step in the frame: ${steps}`);
    check(await workerOrNote(page, true) === 'note', `${what}: no note in the frame that it is not offline`);
    // (Firefox reports the refusal itself as an error of the page's, caught
    // or not: the browser's word. A rejection left unhandled is one more.)
    await quiet(page, `${what}: console`, check, { refusedWorker: true });
  } finally {
    await page.close();
  }
}

const refusals = {
  chromium: [['site data blocked', { chromiumPrefs: { profile: { default_content_setting_values: { cookies: 2 } } } }]],
  firefox: [['service workers off', { firefoxPrefs: { 'dom.serviceWorkers.enabled': false } }],
    ["a third-party frame, its cookies blocked", { firefoxPrefs: { 'network.cookie.cookieBehavior': 1 } }, 'framed']],
};

const chosen = process.env.WEB_ENGINE ? [process.env.WEB_ENGINE] : engines.names;
before(async () => { ({ hostOrigin } = await server.start()); });
after(() => server.stop());

for (const name of chosen) {
  describe(name, () => {
    let engine;
    before(async () => { engine = await engines.launch(name); });
    after(async () => { if (engine) await engine.close(); });

    test('under a strict policy: no violation, the same plot and boxes as without one', checked(async (check) => {
      const runs = {};
      for (const c of ['open', 'strict']) {
        const page = await open(engine, check, 'de-DE', undefined, siteUrl(c));
        try {
          runs[c] = await session(page);
          await quiet(page, `${c}: console`, check);
        } finally {
          await page.close();
        }
      }
      const { open: free, strict: held } = runs;
      const differs = plotDifference(held.plot, free.plot, `${engine.name}-strict`);
      check(!differs, `strict: the plot differs from the run without a policy: ${differs}`);
      check(held.box === 'Ungültige Gleitkommaoperation.' && held.box === free.box, `strict: the box ${held.box}, without: ${free.box}`);
      check(held.ended && held.ended === free.ended && held.restarted === '-0,3', `strict: ended ${held.ended}, restarted ${held.restarted}`);
      check(reportsOf('strict').length === 0, `strict: the policy reported ${reportsOf('strict').join(' / ')}`);
    }));

    test("velkora.html under the policy the build printed", checked(async (check) => {
      const page = await open(engine, check, 'de-DE', undefined, siteUrl('one'));
      try {
        await page.click('#ButtonIteriere');
        check(await value(page, 'Edit_zRe') === '-0,3', `one file: z after a step ${await value(page, 'Edit_zRe')}`);
        check(reportsOf('one').length === 0, `one file: the policy reported ${reportsOf('one').join(' / ')}`);
        await quiet(page, 'one file: console', check);
      } finally {
        await page.close();
      }
    }));

    // Never a blank page: where the policy blocks the WebAssembly, the
    // start says so and names the directive; where it blocks every script,
    // the page's own text does. (And the policy's report reaches the
    // server, so that "no report" above means what it says.)
    test('a policy that blocks the start: the page says why and what to do', checked(async (check) => {
      const page = await engine.newPage();
      try {
        await page.goto(siteUrl('nowasm'), { waitUntil: 'load' });
        await page.waitForSelector('#StartFailed');
        const failed = await page.$eval('#StartFailed', (e) => ({ text: e.innerText, height: e.offsetHeight }));
        check(failed.height > 0 && /Velkora kann nicht starten/.test(failed.text) && /script-src/.test(failed.text) &&
          failed.text.includes("'wasm-unsafe-eval'"), `without 'wasm-unsafe-eval': ${JSON.stringify(failed)}`);
        await page.goto(siteUrl('noscript'), { waitUntil: 'load' });
        const own = await page.$eval('#StartText', (e) => ({ text: e.innerText, height: e.offsetHeight }));
        check(own.height > 0 && /Velkora kann nicht starten/.test(own.text) && /Velkora cannot start/.test(own.text) &&
          own.text.includes("script-src 'self' 'wasm-unsafe-eval'"), `no script: ${JSON.stringify(own)}`);
        for (let i = 0; i < 50 && reportsOf('noscript').length === 0; i++) await sleep(100);
        check(reportsOf('noscript').some((r) => r.includes('script-src')), `no report of the blocked scripts: ${reportsOf('noscript')}`);
      } finally {
        await page.close();
      }
    }));

    describe("in a learning platform's frame", () => {
      for (const viewport of [{ width: 800, height: 600 }, { width: 360, height: 640 }])
        test(`${viewport.width} x ${viewport.height}`, checked((check, t) => framed(engine, viewport, check, t)));
      test('sandboxed, without allow-same-origin', checked((check, t) => sandboxed(engine, check, t)));
    });

    describe('a browser that refuses the worker', () => {
      if (!refusals[name])
        test('top-level', (t) => t.skip('WebKitGTK has no setting that refuses it through WebDriver: its frames above'));
      for (const [what, settings, framed] of refusals[name] || []) {
        test(what, checked(async (check) => {
          const refusing = await engines.launch(name, settings);
          try {
            await refused(refusing, what, check, framed);
          } finally {
            await refusing.close();
          }
        }));
      }
    });
  });
}
