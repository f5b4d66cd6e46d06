// The plot's pixels in a page and the desktop's for the same orbit, shared
// by the browser tests.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

// Two frames: whatever the last input changed has reached the page.
const frame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// The canvas's R, G, B bytes, row by row.
async function canvasPixels(page) {
  await frame(page);
  const data = await page.evaluate(() => {
    const c = document.getElementById('PaintBox1');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s);
  });
  return Buffer.from(data, 'base64');
}

// The desktop program's canvas (PLOT_REFERENCE) after typing c and z and
// that many clicks, as the same bytes.
function referencePlot(separator, cRe, cIm, zRe, zIm, clicks) {
  const out = path.join(os.tmpdir(), `velkora-ref-${process.pid}.ppm`);
  execFileSync(process.env.PLOT_REFERENCE, [separator, cRe, cIm, zRe, zIm, String(clicks), out],
    { stdio: ['ignore', 'ignore', 'ignore'] });
  const ppm = fs.readFileSync(out);
  fs.unlinkSync(out);
  // "P6\n641 641\n255\n" then the pixels.
  let offset = 0;
  for (let lines = 0; lines < 3; offset++) if (ppm[offset] === 10) lines++;
  return ppm.subarray(offset);
}

// Keeps a plot that differs, and the desktop's, in ARTIFACTS as images
// (STEM-web.ppm, STEM-desktop.ppm), where ARTIFACTS is set.
function keepPlots(stem, web, desktop) {
  const artifacts = process.env.ARTIFACTS;
  if (!artifacts) return;
  const header = Buffer.from('P6\n641 641\n255\n');
  fs.mkdirSync(artifacts, { recursive: true });
  for (const [what, data] of [['web', web], ['desktop', desktop]])
    fs.writeFileSync(path.join(artifacts, `${stem}-${what}.ppm`), Buffer.concat([header, data]));
}

module.exports = { frame, canvasPixels, referencePlot, keepPlots };
