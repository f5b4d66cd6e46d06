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
    fs.writeFileSync(path.join(artifacts, `${stem.replace(/[^\w.,+-]/g, '_')}-${what}.ppm`), Buffer.concat([header, data]));
}

const hex = (bytes, at) => '#' + bytes.subarray(at, at + 3).toString('hex');

// How a page's plot differs from another (both as canvasPixels gives them),
// in one line, or '' where it does not: CI shows its log, not the
// artifacts, so the line must tell a plot drawn otherwise (a few lines or
// texts) from one read back otherwise (every pixel, a shift, a colour).
// A plot that differs is kept as STEM-web.ppm and STEM-desktop.ppm.
function plotDifference(web, desktop, stem) {
  if (web.equals(desktop)) return '';
  if (web.length !== desktop.length) return `${web.length} bytes, not ${desktop.length}`;
  if (stem) keepPlots(stem, web, desktop);
  let count = 0, first = null, left = 641, right = -1, top = 641, bottom = -1;
  for (let i = 0; i < web.length; i += 3) {
    if (web[i] === desktop[i] && web[i + 1] === desktop[i + 1] && web[i + 2] === desktop[i + 2]) continue;
    const x = (i / 3) % 641, y = Math.floor(i / 3 / 641);
    first = first || { i, x, y };
    count++;
    left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
  }
  return `${count} pixels differ, in x ${left} to ${right}, y ${top} to ${bottom}; ` +
    `the first at ${first.x}, ${first.y}: ${hex(web, first.i)}, not ${hex(desktop, first.i)}`;
}

module.exports = { frame, canvasPixels, referencePlot, plotDifference };
