// One click on "Iteriere" in two or more builds side by side, in one
// headless Chromium: a page of each build, their rounds of a thousand clicks
// taken in turns, so that a machine busy with other work slows each build
// alike. Prints each build's median round and its ratio to the first's.
// Usage: node clicks.cjs URL... (each URL a built site; ROUNDS: rounds per
// build, default 31; CHROMIUM: the browser, default /usr/bin/chromium)
'use strict';
const puppeteer = require('puppeteer-core');
const urls = process.argv.slice(2);
const rounds = Number(process.env.ROUNDS || 31);

const median = (a) => { const s = [...a].sort((x, y) => x - y); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    // (Chromium will not start as root with its sandbox.)
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--accept-lang=de-DE'],
  });
  const pages = [];
  for (const url of urls) {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#PaintBox1');
    // c = i keeps the orbit bounded for ever; the focus on the button, as
    // after a press of it.
    await page.evaluate(() => {
      const set = (id, v) => { const e = document.getElementById(id); e.focus(); e.value = v; };
      set('Edit_cRe', '0'); set('Edit_cIm', '1');
      document.getElementById('ButtonIteriere').focus();
    });
    pages.push({ url, page, times: [] });
  }
  const round = () => {
    const button = document.getElementById('ButtonIteriere');
    const t = performance.now();
    for (let i = 0; i < 1000; i++) button.click();
    return performance.now() - t;  // ms for 1000 = µs for one
  };
  // The first rounds compile and warm each build; they are not counted.
  for (const p of pages) for (let i = 0; i < 3; i++) await p.page.evaluate(round);
  for (let r = 0; r < rounds; r++)
    for (const p of pages) {
      await p.page.bringToFront();
      p.times.push(await p.page.evaluate(round));
    }
  await browser.close();
  const first = median(pages[0].times);
  for (const p of pages) {
    const m = median(p.times);
    console.log(`${p.url}: click ${m.toFixed(2)} us (median of ${rounds} rounds of 1000), ${(m / first).toFixed(3)}x the first`);
  }
})();
