// The phones and small tablets in WPE WebKit (Safari's engine), by real
// touch points, as WebKitGTK's window cannot be that small nor touched: the
// fit, ten quick taps, a turn that loses nothing, a screenshot of each
// (tests/web/devices.cjs). The page's own errors and warnings: none.
// Usage: node --test tests/web/wpe.test.cjs   (SITE_URL, PLOT_REFERENCE,
// ARTIFACTS and WPE_LAUNCHER as web-test.sh sets them)
'use strict';
const { describe, before, after } = require('node:test');
const { Wpe } = require('./wpe.cjs');
const { deviceTests } = require('./devices.cjs');
const { strict } = require('./checks.cjs');
const { frame } = require('./plot-pixels.cjs');

const phonesAndSmallTablets = ['phone', 'small-phone', 'older-phone', 'large-android-phone', 'tablet'];

async function open(engine, language, viewport) {
  const page = await engine.newPage({ language, viewport });
  const what = `wpe ${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}`;
  await page.goto(process.env.SITE_URL);
  await page.waitForSelector('#PaintBox1', { timeout: 30000 });
  await frame(page);
  strict(await page.$eval('#PaintBox1', (c) => c.getContext('2d').getImageData(320, 100, 1, 1).data.join()) === '0,0,0,255',
    `${what}: the plot is not drawn`);
  const close = page.close.bind(page);
  page.close = async () => {
    const problems = await page.problems();
    await close();
    strict(problems.length === 0, `${what}: ${problems.join(' / ')}`);
  };
  return page;
}

describe('wpe', () => {
  let engine;
  before(() => { engine = new Wpe(); });
  after(async () => { if (engine) await engine.close(); });
  deviceTests(() => engine, (viewport, language) => open(engine, language, viewport), { only: phonesAndSmallTablets });
});
