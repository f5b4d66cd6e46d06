// What the browser checks read from and do to the page, in any engine.
'use strict';
const fs = require('fs');
const path = require('path');
const { frame } = require('./plot-pixels.cjs');

// A page of the site (or of another address) in a browser language, with
// its errors and warnings watched.
async function open(engine, check, language = 'de-DE', viewport = { width: 1000, height: 700 }, url = process.env.SITE_URL) {
  const page = await engine.newPage({ language, viewport });
  await page.goto(url, { waitUntil: 'load' });
  // The plot is drawn at the first frame after the form appears. Read once:
  // Chromium warns of a canvas read back again and again.
  await page.waitForSelector('#PaintBox1', { timeout: 30000 });
  await frame(page);
  // The axis is opaque black where the plot is drawn; a canvas not yet
  // drawn is transparent black.
  check(await page.$eval('#PaintBox1', (c) => c.getContext('2d').getImageData(320, 100, 1, 1).data.join()) === '0,0,0,255',
    `${url}: the plot is not drawn`);
  return page;
}

async function reloaded(page) {
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#PaintBox1');
}

const value = (page, id) => page.$eval('#' + id, (e) => e.value);
const text = (page, id) => page.$eval('#' + id, (e) => e.textContent);
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// The page's own errors and warnings: none allowed.
async function quiet(page, what, check, options) {
  const problems = await page.problems(options);
  check(problems.length === 0, `${what}: ${problems.join(' / ')}`);
}

// The carried faces are cut to the characters in scripts/web/font-characters.txt:
// any other character the page writes would be drawn in whatever face the
// browser falls back to.
const keptCharacters = fs.readFileSync(path.join(__dirname, '../../scripts/web/font-characters.txt'), 'utf8')
  .trim().split(',').map((range) => range.replace(/U\+/g, '').split('-').map((hex) => parseInt(hex, 16)));
async function inCarriedFaces(page, what, check) {
  const written = await page.evaluate(() =>
    document.body.innerText + [...document.querySelectorAll('input')].map((e) => e.value).join(''));
  const outside = [...new Set(written)].filter((c) => c >= ' ' &&
    !keptCharacters.some(([from, to = from]) => c.codePointAt(0) >= from && c.codePointAt(0) <= to));
  check(outside.length === 0, `${what}: written in no carried face: ${outside.join(' ')}`);
}

async function errorBox(page) {
  return page.evaluate(() => {
    const d = document.getElementById('ErrorBox');
    return d && d.open ? { title: document.getElementById('ErrorBoxTitle').textContent,
                           text: document.getElementById('ErrorBoxText').textContent } : null;
  });
}

const boxOpen = async (page) => (await errorBox(page)) !== null;

// The default orbit's first error: the box, modal (a press on the page
// does nothing, Tab stays in it), closed by OK and by Escape with the focus
// back on the button; the page not loaded anew on the way.
async function modalBox(page, name, check) {
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#PaintBox1');
  await page.evaluate(() => { window.stayed = true; });
  let clicks = 0;
  while (clicks < 25 && !await boxOpen(page)) {
    await page.click('#ButtonIteriere');
    clicks++;
  }
  check(clicks === 16, `${name}: the first error box after ${clicks} clicks, not 16`);
  if (!await boxOpen(page)) return;
  check(await text(page, 'ErrorBoxText') === 'Ungültige Gleitkommaoperation.' && await text(page, 'ErrorBoxTitle') === 'Velkora',
    `${name}: the box says ${await text(page, 'ErrorBoxTitle')}: ${await text(page, 'ErrorBoxText')}`);
  check(await focused(page) === 'ErrorBoxOK', `${name}: focus ${await focused(page)} in the open box`);
  const places = await page.evaluate(() => [document.getElementById('ButtonIteriere'), document.getElementById('ErrorBox')]
    .map((e) => { const r = e.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2, r: [r.left, r.top, r.right, r.bottom] }; }));
  const [button, box] = places;
  const covered = button.x >= box.r[0] && button.x <= box.r[2] && button.y >= box.r[1] && button.y <= box.r[3];
  check(!covered, `${name}: the box covers the button, the press below proves nothing`);
  await page.mouse.click(button.x, button.y);
  check(await text(page, 'LabelIter') === 'n = 16', `${name}: a press on "Iteriere" behind the box stepped: ${await text(page, 'LabelIter')}`);
  await page.keyboard.press('Tab');
  check(await focused(page) === 'ErrorBoxOK', `${name}: Tab left the box for ${await focused(page)}`);
  await page.click('#ErrorBoxOK');
  await frame(page);  // (a dialog's close event comes as a task of its own)
  check(!await boxOpen(page), `${name}: OK did not close the box`);
  check(await page.evaluate(() => {
    const d = document.getElementById('ErrorBox');
    return getComputedStyle(d).display === 'none' && !document.querySelector('.modal-layer');
  }), `${name}: the box or its layer still shows`);
  check(await focused(page) === 'ButtonIteriere', `${name}: focus ${await focused(page)} after the box`);
  check(await page.evaluate(() => window.stayed === true), `${name}: closing the box loaded the page anew`);
  await page.click('#ButtonIteriere');
  check(await text(page, 'LabelIter') === 'n = 17' && await boxOpen(page), `${name}: the next click: ${await text(page, 'LabelIter')}`);
  await page.keyboard.press('Escape');
  await frame(page);
  check(!await boxOpen(page) && await focused(page) === 'ButtonIteriere',
    `${name}: Escape left the box ${await boxOpen(page) ? 'open' : 'closed'}, the focus on ${await focused(page)}`);
}

// The error box's text, if one is open, after closing it.
async function takeBox(page) {
  const box = await errorBox(page);
  if (box) await page.click('#ErrorBoxOK');
  return box ? [box.text] : [];
}

async function typeInto(page, id, textToType) {
  await page.click('#' + id, { clickCount: 3 });
  await page.evaluate((i) => document.getElementById(i).select(), id);
  await page.keyboard.type(textToType);
}

module.exports = { open, reloaded, value, text, focused, quiet, inCarriedFaces, errorBox, modalBox, takeBox, typeInto };
