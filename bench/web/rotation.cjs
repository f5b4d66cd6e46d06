// The time from turning a phone (or a tablet) to the frame that shows the
// page rearranged, in headless Chromium and Firefox: the viewport swapped
// between upright and on its side, each time measured in the page from the
// start of the resize event to the end of the program's handler with the
// page laid out anew, and to the end of the next frame (a task posted from
// that frame's animation callback runs once it is rendered).
// Usage: node rotation.cjs URL [TURNS]
'use strict';
const puppeteer = require('puppeteer-core');
const url = process.argv[2];
const turns = Number(process.argv[3] || 20);

const browsers = [
  { name: 'Chromium', options: { executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--accept-lang=de-DE'] } },
  { name: 'Firefox', options: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true } },
];
const devices = [
  { name: 'phone 390 x 664 at 3', width: 390, height: 664, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'tablet 768 x 960 at 2', width: 768, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const median = (a) => { const s = [...a].sort((x, y) => x - y); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

(async () => {
  for (const b of browsers) {
    const browser = await puppeteer.launch(b.options);
    for (const device of devices) {
      const page = await browser.newPage();
      await page.setViewport(device);
      // First among the page's resize listeners: the moment the event starts.
      await page.evaluateOnNewDocument(() => {
        window.__turns = [];
        addEventListener('resize', () => {
          const start = performance.now();
          window.__turn = { start };
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => window.__turns.push({ ...window.__turn, framed: performance.now() });
            channel.port2.postMessage(0);
          });
        });
      });
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForSelector('#PaintBox1');
      // After the program's own listener: its work, with layout forced.
      await page.evaluate(() => addEventListener('resize', () => {
        document.getElementById('PaintBox1').getBoundingClientRect();
        window.__turn.handled = performance.now();
      }));
      for (let i = 0; i < turns; i++) {
        const upright = i % 2 === 1;
        await page.setViewport({ ...device, width: upright ? device.width : device.height, height: upright ? device.height : device.width });
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      }
      const measured = await page.evaluate(() => window.__turns.filter((t) => t.handled !== undefined));
      const handled = measured.map((t) => t.handled - t.start), framed = measured.map((t) => t.framed - t.start);
      console.log(`${b.name}, ${device.name}, ${measured.length} turns: rearranged and laid out ${median(handled).toFixed(2)} ms` +
        ` (max ${Math.max(...handled).toFixed(2)}), frame done ${median(framed).toFixed(2)} ms (max ${Math.max(...framed).toFixed(2)})`);
      await page.close();
    }
    await browser.close();
  }
})();
