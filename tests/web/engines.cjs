// The three engines the browser checks run in, behind one interface:
// Chromium and Firefox ESR through puppeteer-core, WebKit (Safari's engine)
// through selenium-webdriver (tests/web/webkit.cjs). engine.newPage({language, viewport}) gives a
// page with puppeteer's methods, plus problems() (the page's errors and the
// console's errors and warnings so far; problems({ console: false }): the
// page's own errors only), clearProblems() and fetched() (the addresses it
// fetched).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { WebKit } = require('./webkit.cjs');

const launchOptions = {
  chromium: { executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--accept-lang=de-DE', '--window-size=1000,720'] },
  firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    extraPrefsFirefox: { 'intl.accept_languages': 'de-DE', 'intl.locale.requested': 'de-DE' } },
};

class Puppeteer {
  constructor(name, browser) {
    this.name = name;
    this.browser = browser;
    this.touch = true;
  }

  async newPage({ language = 'de-DE', viewport = { width: 1000, height: 700 } } = {}) {
    const page = await this.browser.newPage();
    await page.setViewport(viewport);
    const messages = [];
    const fetched = [];
    page.on('console', (m) => { if (['error', 'warn', 'warning'].includes(m.type())) messages.push(`console.${m.type()}: ${m.text()}`); });
    page.on('pageerror', (e) => messages.push(String(e)));
    page.on('request', (r) => fetched.push(r.url()));
    page.problems = async ({ console = true } = {}) =>
      messages.filter((m) => console || !m.startsWith('console.'));
    page.clearProblems = async () => { messages.length = 0; };
    page.fetched = async () => [...fetched];
    // A function run in the page's (one) frame.
    page.inFrame = (fn, ...args) => page.frames().find((f) => f !== page.mainFrame()).evaluate(fn, ...args);
    // Chromium takes the language from its command line, Firefox from its
    // preferences; the page reads it from navigator in both.
    await page.evaluateOnNewDocument((lang) => {
      Object.defineProperty(navigator, 'language', { get: () => lang });
      Object.defineProperty(navigator, 'languages', { get: () => [lang] });
    }, language);
    return page;
  }

  // Whether the page can be shown as in a stronger-contrast mode.
  async emulateStrongContrast(page) {
    if (this.name !== 'chromium') return false;
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
    return page.evaluate(() => matchMedia('(prefers-contrast: more)').matches);
  }

  close() { return this.browser.close(); }
}

const names = ['chromium', 'firefox', 'webkit'];

// settings: { firefoxPrefs } for Firefox's preferences, { chromiumPrefs }
// for a Chromium profile's (in a profile of its own, removed on close).
async function launch(name, { firefoxPrefs, chromiumPrefs } = {}) {
  if (name === 'webkit') return new WebKit();
  const puppeteer = require('puppeteer-core');
  const options = { ...launchOptions[name] };
  if (firefoxPrefs) options.extraPrefsFirefox = { ...options.extraPrefsFirefox, ...firefoxPrefs };
  let profile = null;
  if (chromiumPrefs) {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-profile-'));
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(chromiumPrefs));
    options.userDataDir = profile;
  }
  const engine = new Puppeteer(name, await puppeteer.launch(options));
  if (profile) {
    const close = engine.close.bind(engine);
    engine.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  }
  return engine;
}

module.exports = { names, launch };
