// The phones and small tablets in WPE WebKit (Safari's engine), by real
// touch points, as WebKitGTK's window cannot be that small nor touched: the
// fit, ten quick taps, a turn that loses nothing, a screenshot of each
// (tests/web/devices.cjs). The page's own errors and warnings: none.
// Usage: node wpe-test.cjs   (SITE_URL, PLOT_REFERENCE, ARTIFACTS and
// WPE_LAUNCHER set by web-test.sh)
'use strict';
const { Wpe } = require('./wpe.cjs');
const devices = require('./devices.cjs');
const { frame } = require('./plot-pixels.cjs');

const phonesAndSmallTablets = ['phone', 'small-phone', 'older-phone', 'large-android-phone', 'tablet'];
let failures = 0;

function check(condition, what) {
  if (!condition) {
    failures++;
    console.log(`  FAIL ${what}`);
  }
  return condition;
}

async function open(engine, language, viewport) {
  const page = await engine.newPage({ language, viewport });
  const what = `wpe ${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}`;
  await page.goto(process.env.SITE_URL);
  await page.waitForSelector('#PaintBox1', { timeout: 30000 });
  await frame(page);
  check(await page.$eval('#PaintBox1', (c) => c.getContext('2d').getImageData(320, 100, 1, 1).data.join()) === '0,0,0,255',
    `${what}: the plot is not drawn`);
  const close = page.close.bind(page);
  page.close = async () => {
    const problems = await page.problems();
    check(problems.length === 0, `${what}: ${problems.join(' / ')}`);
    await close();
  };
  return page;
}

(async () => {
  const started = Date.now();
  const engine = new Wpe();
  try {
    await devices(engine, (viewport, language) => open(engine, language, viewport), check, { only: phonesAndSmallTablets });
  } catch (e) {
    check(false, `wpe: ${e.stack}`);
  } finally {
    await engine.close();
  }
  console.log(`wpe: done in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(failures ? `${failures} failures` : 'all WPE checks passed');
  process.exit(failures ? 1 : 0);
})();
