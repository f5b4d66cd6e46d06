// The page on the screens students carry: phones, tablets, Chromebooks and
// laptops, each at its CSS viewport and device pixel ratio, with touch where
// the device has it. For each: the page fits (no horizontal scroll, all in
// sight where the screen has room, controls at one CSS pixel per form pixel
// or more, the plot at whole device pixels), ten quick taps take ten steps,
// a finger over the plot reads out the plane, and a rotation keeps every
// plot pixel and every text. Screenshots land in ARTIFACTS.
// Uses only these page methods, which every engine's driver here provides:
// evaluate, $eval, click, focus, keyboard, mouse, touchscreen, setViewport,
// screenshot, close.
'use strict';
const fs = require('fs');
const path = require('path');
const { frame, canvasPixels, referencePlot, plotDifference } = require('./plot-pixels.cjs');

// CSS viewport, device pixel ratio, whether it is a phone or tablet (a
// mobile viewport) and has touch, and the arrangement expected; then the
// other shape it takes (a phone or tablet turned a quarter, a laptop's
// browser snapped to half the screen) and the arrangement there.
const devices = [
  // Where students meet the program most.
  { name: 'phone', width: 390, height: 664, ratio: 3, mobile: true, touch: true, shown: 'upright', other: [664, 390, 'sideways'] },
  { name: 'phone-sideways', width: 844, height: 340, ratio: 3, mobile: true, touch: true, shown: 'sideways', other: [340, 844, 'upright'] },
  { name: 'small-phone', width: 360, height: 640, ratio: 2, mobile: true, touch: true, shown: 'upright', other: [640, 360, 'sideways'] },
  { name: 'tablet', width: 768, height: 960, ratio: 2, mobile: true, touch: true, shown: 'upright', other: [960, 768, 'window'] },
  { name: 'android-tablet', width: 800, height: 1184, ratio: 1.5, mobile: true, touch: true, shown: 'upright', other: [1184, 800, 'sideways'] },
  { name: 'chromebook', width: 1366, height: 600, ratio: 1, mobile: false, touch: true, shown: 'sideways', other: [683, 600, 'upright'] },
  { name: 'laptop-125', width: 1536, height: 730, ratio: 1.25, mobile: false, touch: false, shown: 'sideways', other: [768, 730, 'sideways'] },
  { name: 'tablet-sideways', width: 1024, height: 704, ratio: 2, mobile: true, touch: true, shown: 'window', other: [704, 1024, 'upright'] },
  // And four more.
  { name: 'older-phone', width: 375, height: 667, ratio: 2, mobile: true, touch: true, shown: 'upright', other: [667, 375, 'sideways'] },
  { name: 'large-android-phone', width: 412, height: 915, ratio: 2.625, mobile: true, touch: true, shown: 'upright', other: [915, 412, 'sideways'] },
  { name: 'tablet-5-7', width: 834, height: 1194, ratio: 2, mobile: true, touch: true, shown: 'upright', other: [1194, 834, 'window'] },
  { name: 'chromebook-125', width: 1280, height: 610, ratio: 1.25, mobile: false, touch: true, shown: 'sideways', other: [640, 610, 'upright'] },
];

const controls = ['PaintBox1', 'Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm', 'ButtonIteriere', 'ButtonReset', 'Beenden',
  'LabelIter', 'LabelMauspos'];

// What the page shows: its arrangement, its scroll sizes, every control's
// box and text size in CSS pixels, the plot's device pixels per plot pixel.
function layout(page) {
  return page.evaluate((ids) => {
    const root = document.documentElement;
    const form = document.getElementById('Form1');
    // The window is scaled as a whole; a compact form is not.
    const scale = form.getBoundingClientRect().width / form.offsetWidth;
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const plot = box(document.getElementById('PaintBox1'));
    const panel = box(document.getElementById('Panel1'));
    const arrangement = !form.classList.contains('compact') ? 'window'
      : panel.top >= plot.bottom - 0.01 ? 'upright' : plot.left >= panel.right - 0.01 ? 'sideways' : 'overlapping';
    const texts = [...form.querySelectorAll('.label, .caption, input, button')]
      .map((e) => ({ id: e.id || e.parentElement.id, size: parseFloat(getComputedStyle(e).fontSize) * scale }));
    return {
      arrangement, width: root.clientWidth, height: root.clientHeight, scrollWidth: root.scrollWidth,
      ratio: devicePixelRatio, boxes: Object.fromEntries(ids.map((id) => [id, box(document.getElementById(id))])),
      targets: [...form.querySelectorAll('input, button')].map((e) => ({ id: e.id, ...box(e) })),
      texts, pixelated: getComputedStyle(document.getElementById('PaintBox1')).imageRendering === 'pixelated',
      plotPixel: plot.width * devicePixelRatio / 641, plotLeft: plot.left * devicePixelRatio, plotTop: plot.top * devicePixelRatio,
    };
  }, controls);
}

// WCAG 2.2's 2.5.8: a target of 24 x 24 CSS pixels, or a 24 px circle round
// a smaller one's centre that meets no other target nor such a circle.
function crowdedTargets(targets) {
  const small = (t) => t.width < 24 - 0.01 || t.height < 24 - 0.01;
  const centre = (t) => [(t.left + t.right) / 2, (t.top + t.bottom) / 2];
  const distance = ([x, y], t) => Math.hypot(Math.max(t.left - x, 0, x - t.right), Math.max(t.top - y, 0, y - t.bottom));
  return targets.filter(small).filter((t) => targets.some((o) => o !== t &&
    (distance(centre(t), o) < 12 || (small(o) && Math.hypot(...centre(t).map((v, i) => v - centre(o)[i])) < 24))))
    .map((t) => `${t.id} ${t.width.toFixed(1)} x ${t.height.toFixed(1)}`);
}

// The controls' area of each compact arrangement, from the form description.
const arrangements = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'resources', 'VelkoraU.form.json'), 'utf8')).arrangements;
const area = (name) => { const [, , width, height] = arrangements[name].Panel1; return { width, height }; };

// Whether the smallest plot (641 device pixels) and the controls fit in sight
// at once, below it or beside it, with margins of 4 CSS pixels.
function roomForAll(l) {
  const plot = 641 / l.ratio, margin = Math.round(4 * l.ratio) / l.ratio, up = area('upright'), side = area('sideways');
  return (Math.max(plot, up.width) + 2 * margin <= l.width && plot + up.height + 3 * margin <= l.height) ||
    (plot + side.width + 3 * margin <= l.width && Math.max(plot, side.height) + 2 * margin <= l.height);
}

function checkFit(l, wanted, what, check) {
  check(l.arrangement === wanted, `${what}: arranged ${l.arrangement}, not ${wanted}`);
  check(l.scrollWidth <= l.width, `${what}: scrolls across, ${l.scrollWidth} CSS px in ${l.width}`);
  // In sight at once wherever there is room for it; otherwise the page may
  // scroll down.
  const all = roomForAll(l);
  for (const [id, b] of Object.entries(l.boxes)) {
    check(b.left >= -0.01 && b.right <= l.width + 0.01, `${what}: ${id} across ${b.left.toFixed(1)} to ${b.right.toFixed(1)}`);
    if (all) check(b.top >= -0.01 && b.bottom <= l.height + 0.01, `${what}: ${id} out of sight, ${b.top.toFixed(1)} to ${b.bottom.toFixed(1)}`);
  }
  const tiny = l.texts.filter((t) => t.size < 10.66);
  check(tiny.length === 0, `${what}: texts below 10.67 CSS px: ${tiny.map((t) => `${t.id} ${t.size.toFixed(2)}`).join(', ')}`);
  const crowded = crowdedTargets(l.targets);
  check(crowded.length === 0, `${what}: targets too small and too close: ${crowded.join(', ')}`);
  // Device pixels per plot pixel: 1 or more, whole below 2 per CSS pixel,
  // from a whole device pixel, never smoothed.
  // (Layout works in 1/64 CSS pixels.)
  const whole = (v) => Math.abs(v - Math.round(v)) <= l.ratio / 64 + 1e-3;
  check(l.plotPixel >= 1 - 0.01 && (l.ratio >= 2 || whole(l.plotPixel)),
    `${what}: ${l.plotPixel.toFixed(3)} device pixels per plot pixel at ratio ${l.ratio}`);
  check(whole(l.plotLeft) && whole(l.plotTop), `${what}: plot at device pixel ${l.plotLeft.toFixed(2)}, ${l.plotTop.toFixed(2)}`);
  check(l.pixelated, `${what}: the plot is smoothed when scaled`);
}

// Pointers land on whole CSS pixels (touch in every engine here, the mouse
// outside Chromium): whole CSS positions near the plot's corners (one in
// from its edge, where a touch may go to the control beside it) and nearest
// its centre, and the plot pixel each lies in (the one whose square covers it).
function pointsOn(plot) {
  const along = (start, size) => {
    const first = Math.ceil(start) + 1, last = Math.ceil(start + size) - 2, middle = Math.round(start + size / 2);
    return [first, last, middle].map((at) => [at, Math.floor((at - start) * 641 / size)]);
  };
  const [left, right, midX] = along(plot.left, plot.width), [top, bottom, midY] = along(plot.top, plot.height);
  return [[left, top], [right, top], [left, bottom], [right, bottom], [midX, midY]];
}

// The readout's text for a plot pixel: the plane at thousandths, with the
// comma (none of the pixels asked for lies on a half thousandth).
const plane = (p) => String(Number((p / 128).toFixed(3))).replace('.', ',');
const readout = ([, px], [, py]) => `( ${plane(px - 320)} | ${plane(320 - py)} )`;

const text = (page, id) => page.$eval('#' + id, (e) => e.textContent);
const value = (page, id) => page.$eval('#' + id, (e) => e.value);
const centreOf = (page, id) => page.$eval('#' + id, (e) => {
  const r = e.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
});

// A page at the viewport, or null where the engine's window cannot take it
// (said why).
async function openAt(openPage, viewport, note) {
  try {
    return await openPage(viewport, 'de-DE');
  } catch (e) {
    if (e.name !== 'ViewportUnavailable') throw e;
    note(e.message);
    return null;
  }
}

// The page turned to the viewport, or false where the window cannot take it.
async function resized(page, viewport, note) {
  try {
    await page.setViewport(viewport);
    return true;
  } catch (e) {
    if (e.name !== 'ViewportUnavailable') throw e;
    note(`${e.message}: not turned`);
    return false;
  }
}

// Presses a button by touch where the engine can, else by the mouse.
async function press(page, id, touch) {
  if (!touch) return page.click('#' + id);
  const { x, y } = await centreOf(page, id);
  return page.touchscreen.tap(x, y);
}

// Puts a finger down and tells whether the engine gives the page pointer
// events for it. Only a touch that arrived as touch events but as no pointer
// event counts as none (WPE's): an engine that gives neither in time is
// still held to the readout.
async function fingerPoints(page, x, y) {
  await page.evaluate(() => {
    const seen = window.__velkoraSeen = [];
    for (const kind of ['touchstart', 'pointerdown', 'pointermove'])
      addEventListener(kind, (e) => seen.push(e.type), { capture: true, once: true });
  });
  await page.touchscreen.touchStart(x, y);
  const seen = await page.evaluate(() => window.__velkoraSeen);
  return !seen.includes('touchstart') || seen.some((type) => type.startsWith('pointer'));
}

// Every text the form shows, the focus and the plot's bytes.
async function state(page) {
  const shown = await page.evaluate(() => {
    const ids = ['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm'];
    return { fields: ids.map((id) => document.getElementById(id).value), n: document.getElementById('LabelIter').textContent,
             readout: document.getElementById('LabelMauspos').textContent, focus: document.activeElement.id };
  });
  return { shown, plot: await canvasPixels(page) };
}

// The desktop's plot of the default orbit after that many clicks.
const defaultPlots = new Map();
function defaultPlot(clicks) {
  if (!defaultPlots.has(clicks)) defaultPlots.set(clicks, referencePlot(',', '-0,3', '0,7', '0', '0', clicks));
  return defaultPlots.get(clicks);
}

// What a phone's browser reads from the page: pinch zoom left on, the
// notch left to the page, and fields for numbers.
async function declared({ name: engine }, openPage, check, t) {
  const phone = await openAt(openPage, { width: 390, height: 664, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    (why) => t.diagnostic(why)) ||
    await openPage({ width: 1000, height: 700 }, 'de-DE');
  const shown = await phone.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    fields: [...document.querySelectorAll('#Form1 input')].map((e) => ['type', 'inputmode', 'autocapitalize', 'autocorrect',
      'autocomplete'].map((a) => e.getAttribute(a)).concat(e.spellcheck).join()),
  }));
  await phone.close();
  check(!/user-scalable|maximum-scale/.test(shown.viewport) && /viewport-fit=cover/.test(shown.viewport),
    `${engine}: viewport ${shown.viewport}`);
  check(shown.fields.length === 4 && shown.fields.every((f) => f === 'text,text,off,off,off,false'),
    `${engine}: fields ${JSON.stringify(shown.fields)}`);
}

// One device: the fit, ten quick taps, the readout under a finger, a turn
// that loses nothing, a refused text, an on-screen keyboard. t: the test,
// skipped where the engine cannot show the device, told what is left out.
async function onDevice({ name: engine, wholeScalesOnly }, device, openPage, check, t) {
  const artifacts = process.env.ARTIFACTS;
  if (artifacts) fs.mkdirSync(artifacts, { recursive: true });
  const note = (what) => t.diagnostic(what);
  const what = `${engine} ${device.name} ${device.width} x ${device.height} at ${device.ratio}`;
  if (wholeScalesOnly && !Number.isInteger(device.ratio)) {
    t.skip(`whole device pixel ratios only: ${device.ratio} left out`);
    return;
  }
  const viewport = { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
                     isMobile: device.mobile, hasTouch: device.touch };
  const [emptyPlot, fivePlot, tenPlot] = [0, 5, 10].map(defaultPlot);
  const page = await openAt(openPage, viewport, (why) => t.skip(why));
  if (!page) return;
  // How a plot read here differs from the desktop's ('' where it does not).
  const differs = (web, desktop, when) => plotDifference(web, desktop, `${engine}-${device.name}-${when}`);
  try {
    const touch = device.touch && await (async () => {
      try {
        const { x, y } = await centreOf(page, 'LabelIter');
        await page.touchscreen.tap(x, y);
        return true;
      } catch (e) {
        note(`no touch: ${e.message.split('\n')[0]}; the mouse instead`);
        return false;
      }
    })();
    const shown = await layout(page);
    checkFit(shown, device.shown, what, check);
    if (artifacts) await page.screenshot({ path: path.join(artifacts, `${engine}-${device.name}.png`) });

    // Ten quick taps, no pause between them: ten steps.
    for (let i = 0; i < 10; i++) await press(page, 'ButtonIteriere', touch);
    check(await text(page, 'LabelIter') === 'n = 10', `${what}: ten taps: ${await text(page, 'LabelIter')}`);
    const ten = await canvasPixels(page);
    const tenDiffers = differs(ten, tenPlot, 'ten');
    check(!tenDiffers, `${what}: the plot after ten steps differs from the desktop's: ${tenDiffers}`);

    await press(page, 'ButtonReset', touch);
    for (let i = 0; i < 5; i++) await press(page, 'ButtonIteriere', touch);
    // A finger on the plot's corners and centre reads out the plane there;
    // lifted, the last readout stays.
    const points = pointsOn(shown.boxes.PaintBox1);
    let held = true;
    for (const [[x, px], [y, py]] of points) {
      const where = `${touch ? 'finger' : 'mouse'} at ${x}, ${y} (plot pixel ${px}, ${py})`;
      check([px, py].every((p) => p <= 4 || p >= 636 || Math.abs(p - 320) <= 1), `${what}: ${where} is no corner`);
      // Below the screen's edge the page is scrolled first, as a hand does.
      const scrolled = await page.evaluate((at) => {
        const below = at - document.documentElement.clientHeight + 8;
        if (below > 0) window.scrollBy(0, below);
        return window.scrollY;
      }, y);
      if (touch) held = await fingerPoints(page, x, y - scrolled);
      else await page.mouse.move(x, y - scrolled);
      const wanted = readout([x, px], [y, py]);
      if (held) check((await text(page, 'LabelMauspos')).endsWith(wanted), `${what}: ${where}: ${await text(page, 'LabelMauspos')}, not ${wanted}`);
      if (touch) await page.touchscreen.touchEnd();
      await page.evaluate(() => window.scrollTo(0, 0));
      if (!held) {
        note('a held finger gives touch events but no pointer events: the readout under a finger is not shown here');
        break;
      }
    }
    const last = readout(...points[points.length - 1]);
    if (held) check((await text(page, 'LabelMauspos')).endsWith(last), `${what}: the readout after lifting: ${await text(page, 'LabelMauspos')}`);
    const before = await state(page);
    const fiveDiffers = differs(before.plot, fivePlot, 'five');
    check(before.shown.n === 'n = 5' && !fiveDiffers, `${what}: five steps: ${before.shown.n}; ${fiveDiffers || 'the plot is the desktop\'s'}`);

    // Turned or snapped: another arrangement, nothing lost.
    const [otherWidth, otherHeight, otherArrangement] = device.other;
    const as = `${what}, as ${otherWidth} x ${otherHeight}`;
    if (!await resized(page, { ...viewport, width: otherWidth, height: otherHeight }, note)) return;
    await frame(page);
    checkFit(await layout(page), otherArrangement, as, check);
    const after = await state(page);
    check(JSON.stringify(after.shown) === JSON.stringify(before.shown), `${as}: the form shows ${JSON.stringify(after.shown)}, before ${JSON.stringify(before.shown)}`);
    const turnedDiffers = differs(after.plot, fivePlot, 'turned');
    check(!turnedDiffers, `${as}: the plot differs from the desktop's: ${turnedDiffers}`);
    if (artifacts) await page.screenshot({ path: path.join(artifacts, `${engine}-${device.name}-other.png`) });
    // A text the field refuses: the plane drawn afresh, z at 0, the focus
    // kept in the field with the text. Turned back, all of that stays.
    await page.focus('#Edit_cRe');
    await page.evaluate(() => document.getElementById('Edit_cRe').select());
    await page.keyboard.type('abc');
    await page.keyboard.press('Tab');
    const refused = await state(page);
    const refusedDiffers = differs(refused.plot, emptyPlot, 'refused');
    check(refused.shown.focus === 'Edit_cRe' && refused.shown.fields.join() === 'abc,0,7,0,0' && !refusedDiffers,
      `${as}: the refused text: ${JSON.stringify(refused.shown)}; ${refusedDiffers || 'the plot is the desktop\'s'}`);
    await page.setViewport(viewport);
    await frame(page);
    const back = await state(page);
    const backDiffers = differs(back.plot, emptyPlot, 'back');
    check(JSON.stringify(back.shown) === JSON.stringify(refused.shown) && !backDiffers,
      `${what}: turned back, the form shows ${JSON.stringify(back.shown)}, before ${JSON.stringify(refused.shown)}; ${backDiffers || 'the plot is the desktop\'s'}`);

    // An on-screen keyboard takes the bottom of the screen away while a
    // field is typed in: the arrangement stays, the field stays in sight.
    const coarse = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
    if (device.mobile && coarse) {
      await page.setViewport({ ...viewport, height: Math.round(device.height * 0.55) });
      await frame(page);
      const typing = await layout(page);
      check(typing.arrangement === device.shown && Math.abs(typing.boxes.PaintBox1.width - shown.boxes.PaintBox1.width) < 0.01,
        `${what}: a keyboard rearranged the page: ${typing.arrangement}, plot ${typing.boxes.PaintBox1.width}`);
      const field = typing.boxes.Edit_cRe;
      check(field.top >= -0.01 && field.bottom <= typing.height + 0.01, `${what}: the field typed in is out of sight above a keyboard`);
    } else if (device.mobile) {
      note('no coarse pointer emulated: the on-screen keyboard is checked in Chromium');
    }
  } finally {
    await page.close();
  }
}

// The tests of each device (only: the names of those to run, all by
// default), for the engine engine() gives once its hook has launched it.
function deviceTests(engine, openPage, { only } = {}) {
  const { test } = require('node:test');
  const { checked } = require('./checks.cjs');
  test("what a phone's browser reads from the page", checked((check, t) => declared(engine(), openPage, check, t)));
  for (const device of devices) {
    if (only && !only.includes(device.name)) continue;
    test(`${device.name} ${device.width} x ${device.height} at ${device.ratio}`,
      checked((check, t) => onDevice(engine(), device, openPage, check, t)));
  }
}

module.exports = { devices, declared, onDevice, deviceTests };
