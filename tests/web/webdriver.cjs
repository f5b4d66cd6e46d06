// WebKit (WebKitGTK's MiniBrowser, the engine of Safari) driven over the W3C
// WebDriver protocol: plain HTTP to Debian's WebKitWebDriver. The pages it
// gives have the methods of puppeteer's pages that the browser checks use,
// so that one check runs in every engine.
//
// A page's language comes from the driver's LANG and its device pixel ratio
// from GDK_SCALE, so each such setting has drivers of its own; every page is
// a session of its own (a browser process with a fresh profile), and a driver
// holds one session at a time.
'use strict';
const { spawn } = require('child_process');
const net = require('net');

const miniBrowser = process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const driverBinary = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => { const { port } = server.address(); server.close(() => resolve(port)); });
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class WebDriverError extends Error {}

// A viewport the browser's window cannot take (its toolbar keeps it from
// getting narrower than about 447 CSS pixels).
class ViewportUnavailable extends Error {
  constructor(message) { super(message); this.name = 'ViewportUnavailable'; }
}

class Driver {
  static async start(environment, binary = driverBinary) {
    const port = await freePort();
    const child = spawn(binary, [`--port=${port}`], { env: { ...process.env, ...environment }, stdio: 'ignore' });
    const driver = new Driver(child, `http://127.0.0.1:${port}`);
    for (let i = 0; i < 100; i++) {
      try { if ((await driver.command('GET', '/status')).ready) return driver; } catch { /* not listening yet */ }
      await sleep(50);
    }
    child.kill();
    throw new Error(`${binary} did not start`);
  }

  constructor(child, base) { this.child = child; this.base = base; }

  async command(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) throw new WebDriverError(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  stop() { this.child.kill(); }
}

// WebDriver's codes for the keys puppeteer names (the W3C WebDriver standard's table).
const keyCodes = {
  Enter: '\uE006', NumpadEnter: '\uE007', Tab: '\uE004', Space: ' ', Escape: '\uE00C', Backspace: '\uE003',
  Delete: '\uE017', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Home: '\uE011', End: '\uE010',
};
const keyValue = (key) => keyCodes[key] || (/^Key[A-Z]$/.test(key) ? key.slice(3).toLowerCase() : key);

// Collects what the page itself reports as wrong: WebDriver has no console.
// Installed after each navigation; anything the page's start got wrong shows
// as a form that never appears, which the checks see anyway.
function watchPage() {
  if (window.__velkoraProblems) return;
  const problems = window.__velkoraProblems = [];
  addEventListener('error', (e) => problems.push(`error: ${e.message}`));
  addEventListener('unhandledrejection', (e) => problems.push(`unhandled rejection: ${e.reason}`));
  for (const kind of ['error', 'warn']) {
    const original = console[kind];
    console[kind] = (...args) => { problems.push(`console.${kind}: ${args.join(' ')}`); original.apply(console, args); };
  }
}

// Runs a function of the page's with JSON arguments; its promise (if any) is
// awaited in the page.
const asyncWrapper = (source) => `
  const args = Array.prototype.slice.call(arguments, 0, -1), done = arguments[arguments.length - 1];
  Promise.resolve().then(() => (${source}).apply(null, args))
    .then((v) => done({ value: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`;

class Page {
  constructor(driver, session) {
    this.driver = driver;
    this.session = session;
    this.problemsBefore = [];
    this.fetchedBefore = [];
    this.url = null;
    const input = (actions) => this.actions(actions);
    this.keyboard = {
      down: (key) => input([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: keyValue(key) }] }]),
      up: (key) => input([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyUp', value: keyValue(key) }] }]),
      press: (key) => input([{ type: 'key', id: 'keyboard', actions: [
        { type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }] }]),
      type: async (text) => {
        const characters = [...text];
        for (let i = 0; i < characters.length; i += 200)
          await input([{ type: 'key', id: 'keyboard', actions: characters.slice(i, i + 200)
            .flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }]) }]);
      },
    };
    const mouse = (actions) => input([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
    this.mouse = {
      move: (x, y) => mouse([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }]),
      down: () => mouse([{ type: 'pointerDown', button: 0 }]),
      up: () => mouse([{ type: 'pointerUp', button: 0 }]),
      click: (x, y, count = 1) => mouse([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
        ...Array.from({ length: count }, () => [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]).flat()]),
    };
    const unsupported = () => { throw new Error('WebKitGTK reports no touch points'); };
    this.touchscreen = { tap: unsupported, touchStart: unsupported, touchMove: unsupported, touchEnd: unsupported };
  }

  // pageLoadStrategy 'none': navigations return at once, not at the load.
  static async open(driver, pageLoadStrategy = 'normal') {
    const { sessionId } = await driver.command('POST', '/session', { capabilities: { alwaysMatch: {
      ...this.browser, pageLoadStrategy } } });
    return new this(driver, sessionId);
  }

  static browser = { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } };

  command(method, path, body) { return this.driver.command(method, `/session/${this.session}${path}`, body); }
  actions(actions) { return this.command('POST', '/actions', { actions }); }

  // fn: a function, or a function's source.
  async evaluate(fn, ...args) {
    const source = fn.toString();
    const result = await this.command('POST', '/execute/async', { script: asyncWrapper(source), args });
    if (result && result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  async $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element ' + selector);
      return (${fn.toString()})(element, ...args);
    }`, selector, ...args);
  }

  async $(selector) { return (await this.evaluate((s) => !!document.querySelector(s), selector)) ? { selector } : null; }

  async waitForSelector(selector, { timeout = 30000 } = {}) {
    const until = Date.now() + timeout;
    while (!(await this.$(selector))) {
      if (Date.now() > until) throw new Error(`waiting for ${selector} timed out after ${timeout} ms`);
      await sleep(30);
    }
  }

  // Sets the size the page lays out in (the window's rest, a toolbar, is
  // measured and added); fails where the window cannot take it. One resize
  // where it can: a page laid out at a size on the way moves its plot under
  // a resting mouse, and WebKit sends the page a move of that mouse.
  async setViewport({ width, height }) {
    const outer = await this.command('GET', '/window/rect');
    const [innerW, innerH] = await this.evaluate(() => [innerWidth, innerHeight]);
    let rect = await this.command('POST', '/window/rect',
      { width: width + outer.width - innerW, height: height + outer.height - innerH });
    let w, h;
    for (let i = 0; i < 3; i++) {
      [w, h] = await this.settledViewport(width, height);
      if (w === width && h === height) return;
      rect = await this.command('POST', '/window/rect', { width: rect.width + width - w, height: rect.height + height - h });
    }
    throw new ViewportUnavailable(`WebKitGTK's window cannot lay a page out in ${width} x ${height} CSS px (it gives ${w} x ${h})`);
  }

  // The page learns of its window's new size a while after the driver has
  // answered (on a busy machine, after several reads): read until it is the
  // size asked for or stays the same for half a second.
  async settledViewport(width, height) {
    let size = await this.evaluate(() => [innerWidth, innerHeight]);
    for (let same = 0, until = Date.now() + 3000; same < 10 && Date.now() < until;) {
      if (size[0] === width && size[1] === height) break;
      await sleep(50);
      const next = await this.evaluate(() => [innerWidth, innerHeight]);
      same = next[0] === size[0] && next[1] === size[1] ? same + 1 : 0;
      size = next;
    }
    return size;
  }

  // What the document about to be left reported and fetched, kept.
  async harvest() {
    if (!this.url) return;
    try {
      const [problems, fetched] = await this.evaluate(() => [window.__velkoraProblems || [],
        performance.getEntriesByType('resource').map((e) => e.name)]);
      this.problemsBefore.push(...problems);
      this.fetchedBefore.push(...fetched);
    } catch { /* the page is gone already */ }
  }

  // (Just after a navigation, on a busy machine, WebKit's driver may still
  // be between documents: "Could not parse script result". Asked again.)
  async navigated() {
    this.url = await this.command('GET', '/url');
    for (let attempt = 1; ; attempt++) {
      try {
        await this.evaluate(watchPage);
        return;
      } catch (e) {
        if (!(e instanceof WebDriverError) || attempt === 5) throw e;
        await sleep(100);
      }
    }
  }

  async goto(url) { await this.harvest(); await this.command('POST', '/url', { url }); await this.navigated(); }
  async reload() { await this.harvest(); await this.command('POST', '/refresh', {}); await this.navigated(); }

  async problems({ console = true } = {}) {
    const now = await this.evaluate(() => window.__velkoraProblems || []);
    return [...this.problemsBefore, ...now].filter((m) => console || !m.startsWith('console.'));
  }

  async clearProblems() {
    this.problemsBefore = [];
    await this.evaluate(() => { if (window.__velkoraProblems) window.__velkoraProblems.length = 0; });
  }

  // Every address the page fetched since it was opened, by the browser's own
  // resource timing (WebDriver shows no network).
  async fetched() {
    return [...this.fetchedBefore, ...await this.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name))];
  }

  async centre(selector) {
    return this.$eval(selector, (e) => {
      e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
  }

  async click(selector, { clickCount = 1 } = {}) {
    const { x, y } = await this.centre(selector);
    await this.mouse.click(x, y, clickCount);
  }

  async focus(selector) { await this.$eval(selector, (e) => e.focus()); }

  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    if (path) require('fs').writeFileSync(path, png);
    return png;
  }

  async close() {
    await this.command('DELETE', '');
    this.driver.busy = false;
  }
}

// The engine: drivers for each language and device scale asked for, one
// for each page open at once.
// A page just opened, set to the viewport; closed again where it cannot be.
async function sized(page, viewport) {
  try {
    await page.setViewport(viewport);
  } catch (e) {
    await page.close();
    throw e;
  }
  return page;
}

class WebKit {
  constructor() { this.name = 'webkit'; this.touch = false; this.wholeScalesOnly = true; this.drivers = []; }

  async driver(language, scale) {
    const key = `${language}@${scale}`;
    let driver = this.drivers.find((d) => d.key === key && !d.busy);
    if (!driver) {
      const locale = `${language.replace('-', '_')}.UTF-8`;
      driver = await Driver.start({ LANG: locale, LANGUAGE: language.replace('-', '_'), LC_ALL: locale,
        GDK_SCALE: String(scale) });
      driver.key = key;
      this.drivers.push(driver);
    }
    driver.busy = true;
    return driver;
  }

  async newPage({ language = 'de-DE', viewport = { width: 1000, height: 700 }, pageLoadStrategy } = {}) {
    const scale = viewport.deviceScaleFactor || 1;
    if (!Number.isInteger(scale)) throw new Error(`WebKitGTK takes whole device scales only, not ${scale}`);
    return sized(await Page.open(await this.driver(language, scale), pageLoadStrategy), viewport);
  }

  // WebDriver has no way to show a page as in a stronger-contrast mode.
  async emulateStrongContrast() { return false; }

  async close() { for (const d of this.drivers) d.stop(); }
}

module.exports = { WebKit, Driver, Page, WebDriverError, ViewportUnavailable, sleep, sized };
