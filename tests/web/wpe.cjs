// WPE WebKit (Safari's engine as embedded in devices) at a phone's size and
// by touch: our own headless launcher (tests/web/wpe/launcher.c, WPE_LAUNCHER)
// driven by Debian's WPEWebDriver, through selenium-webdriver as WebKitGTK
// is (tests/web/webkit.cjs). The launcher takes the size, device pixel
// ratio and language from its environment, and from a FIFO the touch points
// and size changes a phone's screen would give: a page here is touched and
// turned as on a phone, and lays out anew as there.
//
// What WPE gives a touch: touchstart and touchend, then (for a tap) mouse
// events and a click that WebKit makes of it; a held finger gives no pointer
// events. WebDriver's own pointer input arrives as a mouse, at 1/ratio of
// the coordinates asked for: here the mouse is for ratio 1 only.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Driver, Page, ViewportUnavailable, sleep, sized } = require('./webkit.cjs');

const launcher = process.env.WPE_LAUNCHER;
const driverBinary = process.env.WPE_DRIVER || '/usr/bin/WPEWebDriver';

// In the page: a promise of the touch's arrival, kept in the page until
// awaited. A lifted finger's touch has arrived at WebKit's click, or at the
// touchend if the page cancelled it (then no click follows) or the finger
// had moved (then WebKit scrolls instead).
function expectTouch(kind, moved) {
  window.__velkoraTouch = new Promise((resolve) => {
    const done = (e) => {
      removeEventListener(kind, seen, true);
      removeEventListener('click', done, true);
      resolve(e.type);
    };
    const seen = (e) => {
      if (kind !== 'touchend') return done(e);
      removeEventListener(kind, seen, true);
      // Asked after every listener has run.
      setTimeout(() => { if (moved || e.defaultPrevented) done(e); });
    };
    addEventListener(kind, seen, true);
    if (kind === 'touchend') addEventListener('click', done, true);
  });
}

function arrived(timeout) {
  return Promise.race([window.__velkoraTouch,
    new Promise((resolve) => setTimeout(() => resolve(null), timeout))]);
}

class WpePage extends Page {
  static browser = { browserName: 'velkora-wpe', 'wpe:browserOptions': { binary: launcher, args: ['--automation'] } };

  constructor(driver, session) {
    super(driver, session);
    this.ratio = driver.ratio;
    const finger = { x: 0, y: 0, moved: false };
    this.touchscreen = {
      tap: async (x, y) => {
        await this.touch('touchend', `down 0 ${x} ${y}\nup 0 ${x} ${y}\n`, false);
      },
      touchStart: async (x, y) => {
        Object.assign(finger, { x, y, moved: false });
        await this.touch('touchstart', `down 0 ${x} ${y}\n`);
      },
      touchMove: async (x, y) => {
        Object.assign(finger, { x, y, moved: true });
        await this.touch('touchmove', `move 0 ${x} ${y}\n`);
      },
      touchEnd: async () => {
        await this.touch('touchend', `up 0 ${finger.x} ${finger.y}\n`, finger.moved);
      },
    };
    const mouse = this.mouse;
    const atRatioOne = (f) => (...args) => {
      if (this.ratio !== 1) throw new Error(`WebDriver's pointer lands at 1/${this.ratio} of its coordinates in WPE`);
      return f(...args);
    };
    this.mouse = { move: atRatioOne(mouse.move), down: mouse.down, up: mouse.up, click: atRatioOne(mouse.click) };
  }

  // Writes the lines to the launcher and waits until the page has the touch.
  async touch(kind, lines, moved) {
    await this.evaluate(expectTouch, kind, moved);
    this.driver.input(lines);
    const got = await this.evaluate(arrived, 10000);
    if (!got) throw new Error(`WPE: no ${kind} within 10 s of ${JSON.stringify(lines)}`);
  }

  // The screen changes size (a phone turned, a keyboard shown): WPE's view
  // takes the new size and lays the page out in it.
  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    if (deviceScaleFactor !== this.ratio) throw new ViewportUnavailable(`the launcher's ratio is ${this.ratio}, not ${deviceScaleFactor}`);
    this.driver.input(`size ${width} ${height}\n`);
    // WPE's view takes any size, on a busy machine a while later: one it
    // does not take is a fault, not a limit.
    let size;
    for (const until = Date.now() + 10000; Date.now() < until; await sleep(30)) {
      size = await this.evaluate(() => [innerWidth, innerHeight]);
      if (size[0] === width && size[1] === height) return;
    }
    throw new Error(`WPE lays the page out in ${size[0]} x ${size[1]} CSS px, not ${width} x ${height}`);
  }
}

// The engine: a driver (and so a launcher's environment) for each language,
// ratio and first size asked for, one for each page open at once.
class Wpe {
  constructor() {
    this.name = 'wpe';
    this.touch = true;
    this.drivers = [];
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-wpe-'));
  }

  async driver(language, ratio, width, height) {
    const key = `${language}@${ratio}@${width}x${height}`;
    let driver = this.drivers.find((d) => d.key === key && !d.busy);
    if (!driver) {
      const input = path.join(this.folder, `input-${this.drivers.length}`);
      execFileSync('mkfifo', [input]);
      const locale = `${language.replace('-', '_')}.UTF-8`;
      driver = await Driver.start({ VELKORA_WPE_SIZE: `${width}x${height}`, VELKORA_WPE_SCALE: String(ratio),
        VELKORA_WPE_LANGUAGE: language, VELKORA_WPE_INPUT: input, LANG: locale, LC_ALL: locale }, driverBinary);
      Object.assign(driver, { key, ratio });
      // The launcher holds the FIFO open from its start: opened without
      // waiting, as a FIFO no one reads fails at once.
      driver.input = (lines) => {
        const fd = fs.openSync(input, fs.constants.O_WRONLY | fs.constants.O_NONBLOCK);
        try { fs.writeSync(fd, lines); } finally { fs.closeSync(fd); }
      };
      this.drivers.push(driver);
    }
    driver.busy = true;
    return driver;
  }

  async newPage({ language = 'de-DE', viewport = { width: 1000, height: 700 }, pageLoadStrategy } = {}) {
    const { width, height, deviceScaleFactor = 1 } = viewport;
    return sized(await WpePage.open(await this.driver(language, deviceScaleFactor, width, height), pageLoadStrategy), viewport);
  }

  async emulateStrongContrast() { return false; }

  async close() {
    await Promise.all(this.drivers.map((d) => d.stop()));
    await sleep(100);
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

module.exports = { Wpe };
