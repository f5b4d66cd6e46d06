// WebKit (WebKitGTK's MiniBrowser, the engine of Safari) driven over the W3C
// WebDriver protocol by selenium-webdriver, talking to Debian's
// WebKitWebDriver. The pages it gives have the methods of puppeteer's pages
// that the browser checks use, so that one check runs in every engine.
//
// A page's language comes from the driver's LANG and its device pixel ratio
// from GDK_SCALE, so each such setting has drivers of its own; every page is
// a session of its own (a browser process with a fresh profile), and a driver
// holds one session at a time.
'use strict';
const fs = require('fs');
const path = require('path');
const { Capabilities, Key, Origin, WebDriver, error } = require('selenium-webdriver');
const { Executor, HttpClient } = require('selenium-webdriver/http');
const { DriverService } = require('selenium-webdriver/remote');
const { findFreePort } = require('selenium-webdriver/net/portprober');

const miniBrowser = process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const driverBinary = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A viewport the browser's window cannot take (its toolbar keeps it from
// getting narrower than about 447 CSS pixels).
class ViewportUnavailable extends Error {
  constructor(message) { super(message); this.name = 'ViewportUnavailable'; }
}

// The page's web process crashed: said as such, never taken for a fault of
// the page.
class EngineCrash extends Error {
  constructor(crashes, cause) {
    super(`WebKit's web process crashed (${crashes.join(' / ')}); then: ${cause.message}`);
    this.name = 'EngineCrash';
  }
}

// What a driver and its browsers print (the browser's own complaints among
// it) goes to a file of its own in ARTIFACTS, its end into a failure's report.
let driversStarted = 0;
function outputFile() {
  if (!process.env.ARTIFACTS) return null;
  const folder = path.join(process.env.ARTIFACTS, 'webkit');
  fs.mkdirSync(folder, { recursive: true });
  return path.join(folder, `driver-${process.pid}-${++driversStarted}.log`);
}

class Driver {
  static async start(environment, binary = driverBinary) {
    const port = await findFreePort('127.0.0.1');
    const output = outputFile();
    const fd = output ? fs.openSync(output, 'w') : 'ignore';
    const service = new DriverService(binary, { port, args: [`--port=${port}`], hostname: '127.0.0.1',
      env: { ...process.env, ...environment }, stdio: ['ignore', fd, fd] });
    const driver = new Driver(service, await service.start(10000));
    if (output) fs.closeSync(fd);
    Object.assign(driver, { output, port });
    return driver;
  }

  constructor(service, url) { this.service = service; this.executor = new Executor(new HttpClient(url)); }

  // The last lines the driver and its browsers printed.
  printed() {
    if (!this.output) return '';
    const text = fs.readFileSync(this.output, 'utf8').trim();
    return text ? `; ${path.basename(this.output)} ends: ${text.slice(-1500)}` : '';
  }

  // What the browsers said of a web process that crashed: MiniBrowser's
  // warning, our WPE launcher's line. WebKit's web process does crash here
  // now and then (a segfault in Mesa's software GL under Skia's GPU worker,
  // in JavaScriptCore, an assertion in WebKit), and a page whose process is
  // gone answers each script with "Could not parse script result".
  crashes() {
    if (!this.output) return [];
    return fs.readFileSync(this.output, 'utf8').split('\n').filter((line) => /WebProcess CRASHED|web process terminated/.test(line)).map((line) => line.trim());
  }

  // (A driver that printed nothing leaves no file.) Each crash its browsers
  // told of is noted in VELKORA_ENGINE_CRASHES, where that names a file, for
  // tests/web/once-more-after-engine-crash.sh.
  async stop() {
    const crashes = this.crashes();
    if (crashes.length && process.env.VELKORA_ENGINE_CRASHES)
      fs.appendFileSync(process.env.VELKORA_ENGINE_CRASHES, crashes.map((c) => `${path.basename(this.output)}: ${c}\n`).join(''));
    await this.service.kill();
    if (this.output && fs.statSync(this.output, { throwIfNoEntry: false })?.size === 0) fs.rmSync(this.output, { force: true });
  }
}

// Selenium's codes for the keys puppeteer names.
const keyCodes = {
  Enter: Key.RETURN, NumpadEnter: Key.ENTER, Tab: Key.TAB, Space: ' ', Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE,
  Delete: Key.DELETE, Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT, ArrowLeft: Key.ARROW_LEFT,
  ArrowUp: Key.ARROW_UP, ArrowRight: Key.ARROW_RIGHT, ArrowDown: Key.ARROW_DOWN, Home: Key.HOME, End: Key.END,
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
    this.crashesBefore = driver.crashes().length;
    this.problemsBefore = [];
    this.fetchedBefore = [];
    this.url = null;
    // (Asynchronous: no pauses of the other devices between a device's actions.)
    const input = () => session.actions({ async: true });
    this.keyboard = {
      down: (key) => input().keyDown(keyValue(key)).perform(),
      up: (key) => input().keyUp(keyValue(key)).perform(),
      press: (key) => input().keyDown(keyValue(key)).keyUp(keyValue(key)).perform(),
      type: async (text) => {
        const characters = [...text];
        for (let i = 0; i < characters.length; i += 200) await input().sendKeys(...characters.slice(i, i + 200)).perform();
      },
    };
    // Selenium moves the pointer over 100 ms unless told otherwise.
    const to = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 });
    this.mouse = {
      move: (x, y) => input().move(to(x, y)).perform(),
      down: () => input().press().perform(),
      up: () => input().release().perform(),
      // (count: a number, or puppeteer's { clickCount }.)
      click: (x, y, count = 1) => {
        const actions = input().move(to(x, y));
        for (let i = 0; i < (count.clickCount ?? count); i++) actions.press().release();
        return actions.perform();
      },
    };
    const unsupported = () => { throw new Error('WebKitGTK reports no touch points'); };
    this.touchscreen = { tap: unsupported, touchStart: unsupported, touchMove: unsupported, touchEnd: unsupported };
  }

  // pageLoadStrategy 'none': navigations return at once, not at the load.
  static async open(driver, pageLoadStrategy = 'normal') {
    const session = WebDriver.createSession(driver.executor, new Capabilities({ ...this.browser, pageLoadStrategy }));
    await session.getSession();
    return new this(driver, session);
  }

  static browser = { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } };

  // An error of the driver's, as an EngineCrash where the web process of
  // this page's session has crashed (a driver serves one session after
  // another); the browser tells of it a moment after the driver fails.
  async crashed(e) {
    if (!(e instanceof error.WebDriverError)) return e;
    for (const until = Date.now() + 1000; ; await sleep(50)) {
      const crashes = this.driver.crashes().slice(this.crashesBefore);
      if (crashes.length) return new EngineCrash(crashes, e);
      if (Date.now() > until) return e;
    }
  }

  // fn: a function, or a function's source.
  async evaluate(fn, ...args) {
    let result;
    try {
      result = await this.session.executeAsyncScript(asyncWrapper(fn.toString()), ...args);
    } catch (e) {
      throw await this.crashed(e);
    }
    if (result && result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  // A function run in the page's (first) frame.
  async inFrame(fn, ...args) {
    await this.session.switchTo().frame(0);
    try {
      return await this.evaluate(fn, ...args);
    } finally {
      await this.session.switchTo().defaultContent();
    }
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
    if (await this.appears(selector, timeout)) return;
    // What the page showed instead, for the report.
    const state = await this.evaluate(() => ({ url: location.href, ready: document.readyState,
      failed: document.getElementById('StartFailed')?.innerText || null, problems: window.__velkoraProblems || [],
      body: document.body ? document.body.innerText.slice(0, 200) : null })).catch((e) => ({ unreadable: e.message }));
    throw new Error(`waiting for ${selector} timed out after ${timeout} ms; the page: ${JSON.stringify(state)}${this.driver.printed()}`);
  }

  async appears(selector, timeout) {
    for (const until = Date.now() + timeout; Date.now() <= until; await sleep(30))
      if (await this.$(selector)) return true;
    return false;
  }

  // Sets the size the page lays out in (the window's rest, a toolbar, is
  // measured and added); fails where the window cannot take it. One resize
  // where it can: a page laid out at a size on the way moves its plot under
  // a resting mouse, and WebKit sends the page a move of that mouse.
  async setViewport({ width, height }) {
    const window = this.session.manage().window();
    const outer = await window.getRect();
    const [innerW, innerH] = await this.evaluate(() => [innerWidth, innerHeight]);
    let rect = await window.setRect({ width: width + outer.width - innerW, height: height + outer.height - innerH });
    let w, h;
    for (let i = 0; i < 3; i++) {
      [w, h] = await this.settledViewport(width, height);
      if (w === width && h === height) return;
      rect = await window.setRect({ width: rect.width + width - w, height: rect.height + height - h });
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
  // be between documents: "Could not parse script result". Asked again; a
  // crashed web process is an EngineCrash, and is not.)
  async navigated() {
    this.url = await this.session.getCurrentUrl();
    for (let attempt = 1; ; attempt++) {
      try {
        await this.evaluate(watchPage);
        return;
      } catch (e) {
        if (!(e instanceof error.WebDriverError) || attempt === 5) throw e;
        await sleep(100);
      }
    }
  }

  async goto(url) { await this.harvest(); await this.session.get(url); await this.navigated(); }
  async reload() { await this.harvest(); await this.session.navigate().refresh(); await this.navigated(); }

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
    const png = Buffer.from(await this.session.takeScreenshot(), 'base64');
    if (path) fs.writeFileSync(path, png);
    return png;
  }

  async close() {
    await this.session.quit();
    this.driver.busy = false;
  }
}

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

// The engine: drivers for each language and device scale asked for, one
// for each page open at once.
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

  async close() { await Promise.all(this.drivers.map((d) => d.stop())); }
}

module.exports = { WebKit, Driver, Page, ViewportUnavailable, EngineCrash, sleep, sized };
