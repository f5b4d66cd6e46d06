// The browser version in real browsers: headless Chromium and Firefox ESR
// (driven by puppeteer-core) and WebKit (over WebDriver), on the site served
// at SITE_URL and as the one file opened from disk (SINGLE_FILE_URL).
// Compares with the desktop: the default orbit's texts and error boxes
// (tests/data), the plot's pixels against PLOT_REFERENCE (the desktop
// program's canvas), and what bad input does against INPUT_REFERENCE (the
// desktop program's window given the same texts).
// Usage: WEB_ENGINE=chromium|firefox|webkit node --test tests/web/browser.test.cjs
//   (every engine without WEB_ENGINE; the other variables as web-test.sh sets them)
'use strict';
const { describe, test, before, after } = require('node:test');
const { PNG } = require('pngjs');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const engines = require('./engines.cjs');
const { checked, strict } = require('./checks.cjs');
const { canvasPixels, referencePlot, plotDifference } = require('./plot-pixels.cjs');
const { deviceTests } = require('./devices.cjs');
const { safariRuleTests, atHomeTests } = require('./safari.cjs');
const { badTexts, languages, caseName, badInput } = require('./bad-input.cjs');
const { open, reloaded, value, text, focused, quiet, inCarriedFaces, errorBox, modalBox, typeInto } = require('./page.cjs');

const singleFile = process.env.SINGLE_FILE_URL;

// The texts of z and n after each of the first 25 clicks and the error boxes
// where the desktop shows them.
async function defaultOrbit(page, name, check) {
  const rows = fs.readFileSync(path.join(__dirname, '..', 'data', 'orbit_default.tsv'), 'utf8').trim().split('\n')
    .slice(1).map((l) => l.split('\t'));
  let re = '0', im = '0';
  for (const row of rows.slice(0, 25)) {
    const [click, n, , , reText, imText, , , outcome] = row;
    await page.click('#ButtonIteriere');
    if (reText !== '-') { re = reText; im = imText; }
    // (Each read once: a round trip to Firefox is dear.)
    const [zRe, zIm, label] = [await value(page, 'Edit_zRe'), await value(page, 'Edit_zIm'), await text(page, 'LabelIter')];
    check(zRe === re && zIm === im, `${name}: click ${click}: z = ${zRe} | ${zIm}, not ${re} | ${im}`);
    check(label === `n = ${n}`, `${name}: click ${click}: ${label}`);
    const box = await errorBox(page);
    const wanted = outcome.startsWith('Ungültige') ? 'Ungültige Gleitkommaoperation.'
      : outcome.startsWith('Gleitkommaüberlauf') ? 'Gleitkommaüberlauf.' : null;
    check((box && box.text) === wanted && (!box || box.title === 'Velkora'),
      `${name}: click ${click}: box ${JSON.stringify(box)}, not ${wanted}`);
    if (box) {
      await page.click('#ErrorBoxOK');
      check(await errorBox(page) === null, `${name}: click ${click}: the box did not close`);
      const focus = await focused(page);
      check(focus === 'ButtonIteriere', `${name}: click ${click}: focus ${focus} after the box`);
    }
  }
}

// Typed c and z, some clicks: the canvas equals the desktop's, every pixel.
const typedOrbits = [
  ['-0,3', '0,7', '0', '0', 0], ['-0,3', '0,7', '0', '0', 12], ['-1', '0', '0,5', '0', 30],
  ['0,25', '0,5', '-1,2', '0,3', 40], ['0,4', '0,4', '0', '0', 9], ['-2', '0', '1,9', '-0,05', 4],
];
const orbitName = ([cRe, cIm, zRe, zIm, clicks]) => `c = ${cRe} + ${cIm} i, z = ${zRe} + ${zIm} i, ${clicks} clicks`;
async function typedOrbit(page, name, [cRe, cIm, zRe, zIm, clicks], check) {
  await reloaded(page);
  await typeInto(page, 'Edit_cRe', cRe); await page.keyboard.press('Tab');
  await typeInto(page, 'Edit_cIm', cIm); await page.keyboard.press('Tab');
  await typeInto(page, 'Edit_zRe', zRe); await page.keyboard.press('Tab');
  await typeInto(page, 'Edit_zIm', zIm); await page.keyboard.press('Tab');
  for (let i = 0; i < clicks; i++) {
    await page.click('#ButtonIteriere');
    if (await errorBox(page)) await page.click('#ErrorBoxOK');
  }
  const differs = plotDifference(await canvasPixels(page), referencePlot(',', cRe, cIm, zRe, zIm, clicks),
    `${name}-${cRe}_${cIm}_${zRe}_${zIm}_${clicks}`);
  check(!differs, `${name}: ${orbitName([cRe, cIm, zRe, zIm, clicks])}: the plot differs from the desktop's: ${differs}`);
}

// The fields' exits and focus order, the buttons by key, the readout under
// the mouse and a finger.
async function fieldsAndReadout(page, name, engine, check, t) {
  await reloaded(page);
  await typeInto(page, 'Edit_cRe', '0,125'); await page.keyboard.press('Tab');
  check(await value(page, 'Edit_cRe') === '0,125' && await focused(page) === 'Edit_cIm', `${name}: typed value kept, focus on`);
  await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift');
  check(await focused(page) === 'Edit_cRe', `${name}: Shift+Tab: focus ${await focused(page)}`);
  // A rejected text keeps the focus, with no box.
  await typeInto(page, 'Edit_cRe', 'abc'); await page.keyboard.press('Tab');
  check(await focused(page) === 'Edit_cRe', `${name}: rejected text: focus ${await focused(page)}`);
  check(await errorBox(page) === null, `${name}: rejected text showed a box`);
  await typeInto(page, 'Edit_cRe', '-0,3'); await page.keyboard.press('Tab');
  await page.click('#ButtonIteriere');
  await page.click('#ButtonReset');
  check(await value(page, 'Edit_zRe') === '0' && await text(page, 'LabelIter') === 'n = 1', `${name}: Reset`);
  // Enter, keypad Enter and Space press the focused button.
  await page.focus('#ButtonIteriere');
  // (WebDriver BiDi names no keypad Enter of its own: its Enter is the keypad's.)
  for (const key of ['Enter', 'NumpadEnter', 'Space']) await page.keyboard.press(key).catch(() => page.keyboard.press('Enter'));
  check(await text(page, 'LabelIter') === 'n = 3', `${name}: keys on the button: ${await text(page, 'LabelIter')}`);
  await page.click('#ButtonReset');
  const box = await page.$eval('#PaintBox1', (c) => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top }; });
  for (const [px, py, shown] of [[320, 320, '( 0 | 0 )'], [0, 0, '( -2,5 | 2,5 )'], [448, 192, '( 1 | 1 )']]) {
    await page.mouse.move(box.x + px, box.y + py);
    const readout = await text(page, 'LabelMauspos');
    check(readout.endsWith(shown), `${name}: readout at ${px},${py}: ${readout}`);
  }
  // A button pressed over the plot and held: the readout follows the
  // pointer off the plot; once released, moves off the plot show nothing.
  await page.mouse.move(box.x + 600, box.y + 600);
  await page.mouse.down();
  await page.mouse.move(box.x - 1, box.y + 641);
  const held = await text(page, 'LabelMauspos');
  await page.mouse.up();
  check(held.endsWith('( -2,508 | -2,508 )'), `${name}: readout off the plot with the button held: ${held}`);
  await page.mouse.move(box.x - 20, box.y + 660);
  check(await text(page, 'LabelMauspos') === held, `${name}: readout off the plot after the release: ${await text(page, 'LabelMauspos')}`);
  if (!engine.touch) {
    t.diagnostic(`${engine.name} reports no touch points; the touch readout is checked in the others`);
    return;
  }
  await page.touchscreen.touchStart(box.x + 64, box.y + 576);
  await page.touchscreen.touchMove(box.x + 576, box.y + 64);
  check((await text(page, 'LabelMauspos')).endsWith('( 2 | 2 )'), `${name}: readout under a touch: ${await text(page, 'LabelMauspos')}`);
  await page.touchscreen.touchEnd();
}

async function english(engine, name, check) {
  const page = await open(engine, check, 'en-US');
  try {
    check(await value(page, 'Edit_cRe') === '-0.3' && await value(page, 'Edit_cIm') === '0.7', `${name}: English defaults`);
    await page.click('#ButtonIteriere');
    await page.click('#ButtonIteriere');
    check(await value(page, 'Edit_zRe') === '-0.7' && await value(page, 'Edit_zIm') === '0.28', `${name}: English step`);
    await inCarriedFaces(page, `${name}: English`, check);
    await quiet(page, `${name}: console`, check);
  } finally {
    await page.close();
  }
}

// At a device pixel ratio of 1.5 (Chromium, Firefox) or 2 (WebKitGTK takes
// whole scales only) the form is drawn at 2 device pixels a pixel (as a
// window at 150 % or 200 % on the desktop), so every plot pixel is a whole
// block: on the screen, each block is the desktop plot's pixel, and each CSS
// position inside a block reads that block's pixel.
async function deviceScale(engine, name, check) {
  const ratio = engine.name === 'webkit' ? 2 : 1.5;
  const factor = Math.round(ratio);
  const page = await open(engine, check, 'de-DE', { width: 1400, height: 1000, deviceScaleFactor: ratio });
  try {
    const r = await page.$eval('#PaintBox1', (c) => {
      const b = c.getBoundingClientRect();
      return { x: b.left, y: b.top, w: b.width, ratio: devicePixelRatio, left: b.left * devicePixelRatio, top: b.top * devicePixelRatio };
    });
    // (Layout works in 1/64 CSS pixels: a hair off a whole number is whole.)
    check(r.ratio === ratio && Math.abs(r.w * r.ratio - 641 * factor) < 0.01,
      `${name}: plot ${r.w * r.ratio} device pixels wide at ratio ${r.ratio}`);
    check(Math.abs(r.left - Math.round(r.left)) < 0.01 && Math.abs(r.top - Math.round(r.top)) < 0.01,
      `${name}: plot starts at device pixel ${r.left}, ${r.top}`);
    const shot = PNG.sync.read(await page.screenshot());
    if (check(shot.width === Math.round(1400 * ratio), `${name}: the screenshot is ${shot.width} pixels wide, not in device pixels`)) {
      const plot = referencePlot(',', '-0,3', '0,7', '0', '0', 0);
      let differing = 0;
      for (let y = 0; y < 641 * factor; y++) {
        for (let x = 0; x < 641 * factor; x++) {
          const s = ((Math.round(r.top) + y) * shot.width + Math.round(r.left) + x) * 4;
          const p = (Math.floor(y / factor) * 641 + Math.floor(x / factor)) * 3;
          if (shot.data[s] !== plot[p] || shot.data[s + 1] !== plot[p + 1] || shot.data[s + 2] !== plot[p + 2]) differing++;
        }
      }
      check(differing === 0, `${name}: on the screen at ratio ${ratio}, ${differing} device pixels differ from the desktop's plot in blocks of ${factor}`);
    }
    // Plot pixel 300 covers the CSS pixels [300, 301) x factor / ratio from
    // the plot's edge; the whole CSS positions inside it (Firefox and WebKit
    // move the pointer to whole CSS pixels only).
    const from = r.x + 300 * factor / ratio, to = r.x + 301 * factor / ratio;
    for (let at = Math.ceil(from - 0.01); at < to - 0.01; at++) {
      const y = r.y + (at - r.x);
      await page.mouse.move(at, y);
      check((await text(page, 'LabelMauspos')).endsWith('( -0,156 | 0,156 )'), `${name}: ratio ${ratio}, CSS ${at}: ${await text(page, 'LabelMauspos')}`);
    }
    await typedOrbit(page, `${name}-ratio-${ratio}`, typedOrbits[1], check);
    await quiet(page, `${name}: console at ratio ${ratio}`, check);
  } finally {
    await page.close();
  }
}

// axe-core's rules on the page as it is now: the violations, each with the
// ids of the elements it names.
async function axe(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined')))
    await page.evaluate((source) => { (0, eval)(source); }, fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  return page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => ({ id: v.id, targets: v.nodes.map((n) => String(n.target)) })));
}

// The one allowed exception: the red texts of the default colours.
function onlyDefaultRed(violations) {
  return violations.every((v) => v.id === 'color-contrast' &&
    v.targets.every((t) => t === '#LabelMauspos' || t === '#ButtonIteriere'));
}

async function accessibility(engine, name, check, t) {
  const page = await open(engine, check);
  try {
    const loaded = await axe(page);
    check(onlyDefaultRed(loaded), `${name}: axe after loading: ${JSON.stringify(loaded)}`);
    // The names and roles assistive technology gets, as on the desktop.
    const named = await page.evaluate(() => {
      const name = (id) => { const e = document.getElementById(id); return (e.getAttribute('aria-label') || e.textContent).trim(); };
      return ['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm', 'ButtonIteriere', 'ButtonReset', 'Beenden',
              'GroupBoxCkomplex', 'GroupBoxIterationZ', 'GroupBoxIterationDurchfuehren', 'LabelIter', 'PaintBox1']
        .map((id) => `${id}:${document.getElementById(id).tagName.toLowerCase()}:${document.getElementById(id).getAttribute('role') || ''}:${name(id)}`);
    });
    check(JSON.stringify(named) === JSON.stringify([
      'Edit_cRe:input::Re(c)', 'Edit_cIm:input::Im(c)', 'Edit_zRe:input::Re(z)', 'Edit_zIm:input::Im(z)',
      'ButtonIteriere:button::Iteriere', 'ButtonReset:button::Reset', 'Beenden:button::Beenden',
      'GroupBoxCkomplex:div:group:Komplexe Zahl c eingeben:', 'GroupBoxIterationZ:div:group:Berechnung von z(n+1) = z(n)² + c',
      'GroupBoxIterationDurchfuehren:div:group:Iteration durchführen', 'LabelIter:span::n = 0', 'PaintBox1:canvas:img:Komplexe Ebene']),
    `${name}: names and roles: ${JSON.stringify(named)}`);
    for (let i = 0; i < 3; i++) await page.click('#ButtonIteriere');
    check(await page.$eval('#PaintBox1', (c) => c.getAttribute('aria-describedby')) === 'PaintBox1Description' &&
      await text(page, 'PaintBox1Description') === 'Ebene -2,5 bis 2,5; Start (0 | 0); n = 3, z = (0,1116 | 0,308), innerhalb |z| < 2',
      `${name}: plot description: ${await text(page, 'PaintBox1Description')}`);
    check(await page.$eval('#Announcement', (e) => e.getAttribute('aria-live')) === 'polite' &&
      await text(page, 'Announcement') === 'n = 3, z = 0,1116 + 0,308 i, innerhalb |z| < 2', `${name}: announcement: ${await text(page, 'Announcement')}`);
    await inCarriedFaces(page, `${name}: after three steps`, check);
    const stepped = await axe(page);
    check(onlyDefaultRed(stepped), `${name}: axe after three steps: ${JSON.stringify(stepped)}`);
    for (let i = 0; i < 13; i++) await page.click('#ButtonIteriere');
    check((await errorBox(page)) !== null, `${name}: no error box after 16 steps`);
    check(await page.$eval('#ErrorBox', (d) => d.getAttribute('role') + ' ' + d.getAttribute('aria-modal')) === 'dialog true',
      `${name}: the error box is no modal dialog`);
    await inCarriedFaces(page, `${name}: with the error box open`, check);
    const boxed = await axe(page);
    check(onlyDefaultRed(boxed), `${name}: axe with the error box open: ${JSON.stringify(boxed)}`);
    await page.click('#ErrorBoxOK');
    // In a stronger-contrast mode, no exception at all.
    if (await engine.emulateStrongContrast(page)) {
      const strong = await axe(page);
      check(strong.length === 0, `${name}: axe with prefers-contrast: more: ${JSON.stringify(strong)}`);
    } else {
      t.diagnostic('WebDriver cannot emulate prefers-contrast; checked in Chromium');
    }
    await quiet(page, `${name}: console`, check);
  } finally {
    await page.close();
  }
}

// Added to a home screen: Chromium finds the site installable, with the
// icons a phone's home screen takes.
async function installable(engine, check) {
  const page = await open(engine, check, 'de-DE', { width: 390, height: 664, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `chromium: not installable: ${JSON.stringify(installabilityErrors)}`);
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const touch = document.querySelector('link[rel=apple-touch-icon]').href;
      const sizes = async (src) => { const image = new Image(); image.src = src; await image.decode(); return `${image.naturalWidth}x${image.naturalHeight}`; };
      return { display: manifest.display, theme: manifest.theme_color, touch: await sizes(touch),
               icons: await Promise.all(manifest.icons.filter((i) => i.type === 'image/png')
                 .map(async (i) => `${i.sizes}:${await sizes(new URL(i.src, location.href).href)}:${i.purpose || 'any'}`)) };
    });
    check(JSON.stringify(icons) === JSON.stringify({ display: 'standalone', theme: '#dbe9f9', touch: '180x180',
      icons: ['192x192:192x192:any', '512x512:512x512:any', '512x512:512x512:maskable'] }), `chromium: home screen icons ${JSON.stringify(icons)}`);
  } finally {
    await page.close();
  }
}

// A phone on its side with a notch and a home indicator: nothing of the
// form under either (Chromium emulates the safe-area insets).
async function notch(engine, check) {
  const page = await engine.newPage({ viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  try {
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 47, right: 47, bottom: 21 } });
    await page.goto(process.env.SITE_URL, { waitUntil: 'load' });
    await page.waitForSelector('#PaintBox1');
    const outside = await page.evaluate(() => [...document.querySelectorAll('#Form1 *')].filter((e) => {
      const r = e.getBoundingClientRect();
      return r.width > 0 && (r.left < 47 || r.right > innerWidth - 47 || r.bottom > innerHeight - 21);
    }).map((e) => e.id || e.className));
    check(outside.length === 0, `chromium: under the notch or the home indicator: ${outside.join(', ')}`);
  } finally {
    await page.close();
  }
}

// Beenden ends the program, Restart starts it again; once the service
// worker holds the site, a reload needs no server.
async function endAndOffline(page, name, check) {
  await page.click('#Beenden');
  await page.waitForSelector('#Ended', { timeout: 5000 });
  check(await page.$('#Form1') === null, `${name}: the form is gone after Beenden`);
  await inCarriedFaces(page, `${name}: ended`, check);
  await page.click('#Restart');
  await page.waitForSelector('#Form1', { timeout: 5000 });
  check(await value(page, 'Edit_cRe') === '-0,3', `${name}: started again`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  execFileSync('bash', ['-c', process.env.STOP_SERVER]);
  try {
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#Form1', { timeout: 15000 });
    check(await value(page, 'Edit_cRe') === '-0,3', `${name}: offline reload`);
  } finally {
    execFileSync('bash', ['-c', process.env.START_SERVER]);
  }
}

// The one file's size against all the site's files (a first visit fetches
// each, the service worker keeping them), both as gzip -9.
function oneFileSize(check, t) {
  const gzipped = (file) => require('zlib').gzipSync(fs.readFileSync(file), { level: 9 }).length;
  const file = require('url').fileURLToPath(singleFile);
  const folder = path.join(path.dirname(file), 'site');
  const site = fs.readdirSync(folder).reduce((sum, f) => sum + gzipped(path.join(folder, f)), 0);
  const one = gzipped(file);
  t.diagnostic(`one file ${(one / 1024).toFixed(0)} KB gzip, site ${(site / 1024).toFixed(0)} KB gzip: ${(one / site).toFixed(2)} x`);
  check(one <= 1.4 * site, `the one file is ${(one / site).toFixed(2)} x the site's size`);
}

// The site's folder opened from disk, with no server: either the program
// runs, or the page says which file to open; no error of the page's own.
async function siteFromDisk(engine, name, check, t) {
  const page = await engine.newPage();
  try {
    await page.goto(process.env.SITE_FILE_URL, { waitUntil: 'load' });
    let shown = 'an empty page';
    for (const until = Date.now() + 30000; shown === 'an empty page' && Date.now() < until;) {
      shown = await page.evaluate(() => {
        const c = document.getElementById('PaintBox1');
        if (c && c.getContext('2d').getImageData(320, 100, 1, 1).data.join() === '0,0,0,255') return 'program';
        return document.querySelector('#Velkora a[href$="velkora.html"]') ? 'note' : 'an empty page';
      });
      if (shown === 'an empty page') await new Promise((r) => setTimeout(r, 50));
    }
    t.diagnostic(`the site's folder from disk shows the ${shown}`);
    check(shown !== 'an empty page', `${name}: the site's folder from disk shows an empty page`);
    // (The browser's own console messages of files it refuses are allowed.)
    await quiet(page, `${name}: the site's folder from disk`, check, { console: false });
  } finally {
    await page.close();
  }
}

test('the one file is at most 1.4 x the site, as gzip', checked(oneFileSize));

for (const name of process.env.WEB_ENGINE ? [process.env.WEB_ENGINE] : engines.names) {
  describe(name, () => {
    let engine, page;
    const openPage = (viewport, language = 'de-DE') => open(engine, strict, language, viewport);
    before(async () => { engine = await engines.launch(name); });
    after(async () => {
      if (page) await page.close().catch(() => {});
      if (engine) await engine.close();
    });

    // One page of the site through these, and the last test.
    describe('the site', () => {
      before(async () => { page = await open(engine, strict); });
      test('the German defaults and the first focus', checked(async (check) => {
        check(await value(page, 'Edit_cRe') === '-0,3' && await value(page, 'Edit_cIm') === '0,7', `${name}: German defaults`);
        check(await focused(page) === 'Edit_zRe', `${name}: first focus ${await focused(page)}`);
      }));
      test('the default orbit, click by click', checked((check) => defaultOrbit(page, name, check)));
      test('fields, keys and the readout', checked((check, t) => fieldsAndReadout(page, name, engine, check, t)));
      test('the error box, modal', checked((check) => modalBox(page, name, check)));
      describe("typed orbits against the desktop's plot", () => {
        for (const orbit of typedOrbits) test(orbitName(orbit), checked((check) => typedOrbit(page, name, orbit, check)));
      });
      test('no error or warning', checked((check) => quiet(page, `${name}: console`, check)));
    });
    test('in English', checked((check) => english(engine, name, check)));
    test('at a device pixel ratio', checked((check) => deviceScale(engine, name, check)));
    describe('on devices', () => deviceTests(() => engine, openPage));
    describe("under Safari's rule", () => safariRuleTests(() => engine, (viewport) => openPage(viewport)));
    describe('at home on an iPhone', () => atHomeTests(() => engine, (viewport) => openPage(viewport)));
    test('accessibility', checked((check, t) => accessibility(engine, name, check, t)));
    if (name === 'chromium') {
      test('installable with its icons', checked((check) => installable(engine, check)));
      test('clear of a notch', checked((check) => notch(engine, check)));
    }
    describe('bad input', () => {
      for (const [l, [language]] of languages.entries()) {
        describe(language, () => {
          let languagePage;
          before(async () => { languagePage = await open(engine, strict, language); });
          after(async () => { if (languagePage) await languagePage.close(); });
          for (const i of badTexts.keys())
            test(caseName(badTexts[i]), checked((check) => badInput(languagePage, name, l, i, check)));
        });
      }
    });
    // The one file opened from disk: no server, nothing fetched, the same
    // program as the site.
    describe('the one file', () => {
      const what = `${name}-velkora.html`;
      let onePage;
      before(async () => { onePage = await open(engine, strict, 'de-DE', undefined, singleFile); });
      after(async () => { if (onePage) await onePage.close(); });
      test('the defaults and the first focus, no manifest', checked(async (check) => {
        check(await value(onePage, 'Edit_cRe') === '-0,3' && await focused(onePage) === 'Edit_zRe', `${what}: defaults and first focus`);
        check(await onePage.evaluate(() => !document.querySelector('link[rel=manifest]')), `${what}: a manifest link`);
      }));
      test('the default orbit, click by click', checked((check) => defaultOrbit(onePage, what, check)));
      test('fields, keys and the readout', checked((check, t) => fieldsAndReadout(onePage, what, engine, check, t)));
      for (const orbit of [typedOrbits[3], typedOrbits[5]])
        test(`typed orbit ${orbitName(orbit)}`, checked((check) => typedOrbit(onePage, what, orbit, check)));
      test('nothing fetched, no error or warning', checked(async (check) => {
        const fetched = (await onePage.fetched()).filter((url) => url !== singleFile && !url.startsWith('data:'));
        check(fetched.length === 0, `${what}: fetched ${fetched.join(', ')}`);
        await quiet(onePage, `${what}: console`, check);
      }));
    });
    test("the site's folder from disk", checked((check, t) => siteFromDisk(engine, name, check, t)));
    test('Beenden, started again, reloaded offline', checked((check) => endAndOffline(page, name, check)));
  });
}
