// Retakes docs/screenshot-web.png: the page in headless Chromium after ten
// steps of the default orbit, the pointer over the plot.
// Usage: node screenshot.cjs URL OUT.png   (bench/web/screenshot.sh)
'use strict';
const puppeteer = require('puppeteer-core');
(async () => {
  const [url, out] = process.argv.slice(2);
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--accept-lang=de-DE'] });
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 658 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#PaintBox1');
  for (let i = 0; i < 10; i++) await page.click('#ButtonIteriere');
  const box = await page.$eval('#PaintBox1', (c) => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top }; });
  await page.mouse.move(box.x + 400, box.y + 250);
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: out });
  await browser.close();
})();
