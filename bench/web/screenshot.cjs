// Retakes the browser screenshots in README: the page in headless Chromium
// after ten steps of the default orbit, the pointer over the plot; at a
// desktop's window size, or on a phone or tablet (its CSS viewport and
// device pixel ratio, touch).
// Usage: node screenshot.cjs URL OUT.png [WIDTHxHEIGHT@RATIO]   (bench/web/screenshot.sh)
'use strict';
const puppeteer = require('puppeteer-core');
(async () => {
  const [url, out, device] = process.argv.slice(2);
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--accept-lang=de-DE'] });
  const page = await browser.newPage();
  const [, width, height, ratio] = (device || '900x658@1').match(/^(\d+)x(\d+)@([\d.]+)$/).map(Number);
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: !!device, hasTouch: !!device });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#PaintBox1');
  for (let i = 0; i < 10; i++) await page.click('#ButtonIteriere');
  const box = await page.$eval('#PaintBox1', (c) => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width }; });
  await page.mouse.move(box.x + box.w * 400 / 641, box.y + box.w * 250 / 641);
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: out });
  await browser.close();
})();
