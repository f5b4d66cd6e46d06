// The page in the browsers schools still run. OLD_BROWSER names one:
//   chromium80, chromium92, chromium109: real old Chromium
//     (scripts/old-chromium.sh), driven by the puppeteer-core of its time,
//     started without a locale, as a system without one reports its
//     language ("en-US@posix", which Intl refuses);
//   stand-ins, stand-ins-firefox: today's Chromium or Firefox ESR with what
//     older Safari and Firefox lack deleted before the page runs
//     (DecompressionStream, <dialog>.showModal,
//     replaceChildren), and below the floor, without WebAssembly or with
//     less than the page needs.
// Each opens the site over HTTP, and velkora.html from disk and over HTTP:
// a typed orbit whose plot equals the desktop's to the pixel, the error box
// modal and closed again, no service worker for the one file.
// Environment: OLD_BROWSER; for real ones OLD_CHROMIUM (the browser) and
// OLD_PUPPETEER (the node_modules of its puppeteer-core); SITE_URL,
// SINGLE_FILE_URL, PLOT_REFERENCE, NODE_PATH (today's puppeteer-core).
'use strict';
const { test, describe, before, after } = require('node:test');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { checked, strict } = require('./checks.cjs');
const { frame, canvasPixels, referencePlot, plotDifference } = require('./plot-pixels.cjs');
const { modalBox } = require('./page.cjs');

const which = process.env.OLD_BROWSER;
const real = !which.startsWith('stand-ins');
const firefox = which === 'stand-ins-firefox';
const puppeteer = real ? require(path.join(process.env.OLD_PUPPETEER, 'puppeteer-core')) : require('puppeteer-core');
const singleFile = new URL(process.env.SINGLE_FILE_URL).pathname;

// What older Safari and Firefox lack, taken from today's Chromium.
const withoutNewer = () => {
  delete window.DecompressionStream;
  delete HTMLDialogElement.prototype.showModal;
  delete Element.prototype.replaceChildren;
};
const belowFloor = {
  'without WebAssembly': () => { delete window.WebAssembly; },
  'without pointer events (Safari 12)': () => { delete window.PointerEvent; },
};

// The one file over HTTP, each request noted.
function serveOneFile() {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url !== '/velkora.html') {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(fs.readFileSync(singleFile));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () =>
    done({ url: `http://127.0.0.1:${server.address().port}/velkora.html`, asked, close: () => server.close() })));
}

let browser;
// Chromium will not start as root with its sandbox.
const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
async function launch() {
  if (firefox) {
    return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: { 'intl.accept_languages': 'de-DE', 'intl.locale.requested': 'de-DE' } });
  }
  if (!real) {
    return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
      args: [...sandbox, '--accept-lang=de-DE', '--disable-background-networking', '--disable-component-update'] });
  }
  // No locale: the language such a system reports.
  const env = { ...process.env };
  for (const name of ['LANG', 'LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) delete env[name];
  return puppeteer.launch({ executablePath: process.env.OLD_CHROMIUM, headless: true, env,
    args: [...sandbox, '--use-gl=swiftshader', '--disable-background-networking', '--disable-component-update', '--no-first-run'] });
}

// A page that has started: the form and its drawn plot, or the start's message.
async function opened(url, prepare, language) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  if (language) {
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => l });
    }, language);
  }
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('PaintBox1') || document.getElementById('StartFailed'),
    { timeout: 30000 });
  await frame(page);
  return page;
}

const started = (page) => page.evaluate(() => !!document.getElementById('PaintBox1'));
const value = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);
const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const boxOpen = (page) => page.evaluate(() => { const d = document.getElementById('ErrorBox'); return !!(d && d.open); });

async function typeInto(page, id, typed) {
  await page.click('#' + id);
  await page.evaluate((i) => document.getElementById(i).select(), id);
  await page.keyboard.type(typed);
  await page.keyboard.press('Tab');
}

// The plot after a typed orbit against the desktop's, every pixel, in the
// separator the page took from its language.
async function typedOrbit(page, name, check) {
  const separator = (await value(page, 'Edit_cRe')).includes(',') ? ',' : '.';
  const orbit = ['-1', '0', '0,5', '0'].map((v) => v.replace(',', separator));
  await typeInto(page, 'Edit_cRe', orbit[0]);
  await typeInto(page, 'Edit_cIm', orbit[1]);
  await typeInto(page, 'Edit_zRe', orbit[2]);
  await typeInto(page, 'Edit_zIm', orbit[3]);
  for (let i = 0; i < 30; i++) await page.click('#ButtonIteriere');
  check(!await boxOpen(page), `${name}: an error box during the orbit`);
  const differs = plotDifference(await canvasPixels(page), referencePlot(separator, ...orbit, 30), `old-${name}`);
  check(!differs, `${name}: the plot differs from the desktop's: ${differs}`);
}

// Every page of the program there is, as the browser meets it.
function pageTests(name, url, prepare, more) {
  describe(name, () => {
    let page;
    let where;
    before(async () => {
      where = await url();
      page = await opened(where.url, prepare);
    });
    after(async () => {
      if (page) await page.close();
      if (where && where.close) where.close();
    });
    test('starts', checked(async (check) => {
      const failed = await page.evaluate(() => document.getElementById('StartFailed') && document.getElementById('StartFailed').innerText);
      strict(await started(page), `${name}: not started: ${failed} ${page.problems.join(' / ')}`);
      if (real) {
        const language = await page.evaluate(() => navigator.language);
        check(await value(page, 'Edit_cRe') === '-0.3', `${name}: Re(c) ${await value(page, 'Edit_cRe')} in ${language}, not -0.3`);
      }
      check(page.problems.length === 0, `${name}: ${page.problems.join(' / ')}`);
      if (!real) {
        check(await page.evaluate(() => !window.DecompressionStream && !('showModal' in HTMLDialogElement.prototype) &&
          !('replaceChildren' in Element.prototype)), `${name}: the stand-in left a newer feature in place`);
      }
    }));
    test("a typed orbit against the desktop's plot", checked((check) => typedOrbit(page, name, check)));
    test('the error box', checked((check) => modalBox(page, name, check)));
    if (more) more(() => page, () => where);
  });
}

const site = async () => ({ url: process.env.SITE_URL });
const fromDisk = async () => ({ url: process.env.SINGLE_FILE_URL });
const noWorker = (page, where) => test('no service worker', checked(async (check) => {
  await new Promise((r) => setTimeout(r, 1000));
  const registrations = await page().evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length));
  check(registrations === 0, `${registrations} service workers registered`);
  check(where().asked.every((u) => u === '/velkora.html' || u === '/favicon.ico'), `asked for ${where().asked.join(', ')}`);
}));

describe(which, () => {
  before(async () => { browser = await launch(); });
  after(async () => { if (browser) await browser.close(); });
  const prepare = real ? null : withoutNewer;
  pageTests('the site over HTTP', site, prepare);
  pageTests('velkora.html from disk', fromDisk, prepare);
  pageTests('velkora.html over HTTP', serveOneFile, prepare, noWorker);

  if (!real) {
    // Below the floor: a true message in the page's language, with the
    // least versions; never "damaged", never a blank page.
    describe('below the floor', () => {
      const cases = [];
      for (const [lack, prepareLack] of Object.entries(belowFloor))
        for (const [language, says, needs] of [['de-DE', /(kein WebAssembly|zu alt)/, /mindestens Safari 14 .*Chrome 80.*Firefox 78/],
          ['en-US', /(does not run WebAssembly|too old)/, /at least Safari 14 .*Chrome 80.*Firefox 78/]])
          for (const [where, url] of [['the site', process.env.SITE_URL], ['velkora.html', process.env.SINGLE_FILE_URL]])
            cases.push({ name: `${where} ${lack}, ${language}`, prepareLack, language, says, needs, url });
      for (const c of cases) {
        test(c.name, checked(async (check) => {
          const page = await opened(c.url, c.prepareLack, c.language);
          const message = await page.evaluate(() => document.getElementById('StartFailed') && document.getElementById('StartFailed').innerText);
          await page.close();
          check(message && c.says.test(message) && c.needs.test(message) && !/beschädigt|damaged/.test(message),
            `${c.name}: ${JSON.stringify(message)}`);
        }));
      }
    });

    // Older still, a browser that cannot even parse the page's scripts
    // meets the page's own text: it names the least versions too.
    describe('where no script runs', () => {
      for (const [where, url] of [['the site', process.env.SITE_URL], ['velkora.html', process.env.SINGLE_FILE_URL]]) {
        test(where, checked(async (check, t) => {
          if (firefox) return t.skip('WebDriver BiDi cannot turn scripts off: checked in Chromium');
          const page = await browser.newPage();
          await page.setJavaScriptEnabled(false);
          await page.goto(url, { waitUntil: 'load' });
          const text = await page.evaluate(() => document.getElementById('StartText').innerText);
          await page.close();
          check(/zu alt: Velkora braucht mindestens Safari 14 .*Chrome 80.*Firefox 78/s.test(text) &&
            /too old: Velkora needs at least Safari 14 .*Chrome 80.*Firefox 78/s.test(text), `${where}: ${JSON.stringify(text)}`);
        }));
      }
    });

    // A damaged copy of the one file (a stretch of its WebAssembly changed)
    // still says so, inflated by the browser or by the page.
    describe('a damaged velkora.html', () => {
      let damaged;
      before(() => {
        const page = fs.readFileSync(singleFile, 'utf8');
        const start = page.indexOf("atob('") + 6 + 20000;
        damaged = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-damaged-')), 'velkora.html');
        fs.writeFileSync(damaged, page.slice(0, start) + 'AAAAAAAA' + page.slice(start + 8));
      });
      after(() => fs.rmSync(path.dirname(damaged), { recursive: true, force: true }));
      for (const [how, prepareHow] of [['with DecompressionStream', null], ['without it', withoutNewer]]) {
        test(how, checked(async (check) => {
          const page = await opened('file://' + damaged, prepareHow);
          const message = await page.evaluate(() => document.getElementById('StartFailed') && document.getElementById('StartFailed').innerText);
          await page.close();
          check(message && /unvollständig oder beschädigt/.test(message), `damaged, ${how}: ${JSON.stringify(message)}`);
        }));
      }
    });
  }
});
