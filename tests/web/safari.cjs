// Typed values under Safari's rules, which no engine here has: Safari (every
// iPhone and iPad, and the Mac) never focuses a button that is pressed, by
// mouse or finger, so the field typed in is blurred with no control to go
// to; the iPhone keyboard's Done blurs the field to nothing as well. The
// page is made to follow those rules by the test (SAFARI_RULE), then a value
// is typed into each field and a button pressed: the form must show what the
// same input shows when the field is left by Tab (checked against the
// desktop elsewhere), and the desktop's plot.
'use strict';
const { canvasPixels, referencePlot, plotDifference } = require('./plot-pixels.cjs');

// Run inside the page: a press on a button leaves the focus where it is,
// then, once the press has been dispatched, the focused element is blurred.
// Each press of a button records what had the focus when it was released.
const SAFARI_RULE = () => {
  let pressed = false;
  window.releasedWithFocusOn = [];
  document.addEventListener('mousedown', (e) => {
    if (!e.target.closest || !e.target.closest('button')) return;
    e.preventDefault();
    pressed = true;
  }, true);
  window.addEventListener('mousedown', () => {
    if (!pressed) return;
    pressed = false;
    if (document.activeElement) document.activeElement.blur();
  });
  document.addEventListener('mouseup', (e) => {
    if (e.target.closest && e.target.closest('button')) window.releasedWithFocusOn.push(document.activeElement.tagName);
  }, true);
};
// The keyboard's Done.
const DONE = () => document.activeElement.blur();

const fields = { Edit_cRe: '0,25', Edit_cIm: '-0,5', Edit_zRe: '0,5', Edit_zIm: '-0,25' };
const defaults = { Edit_cRe: '-0,3', Edit_cIm: '0,7', Edit_zRe: '0', Edit_zIm: '0' };
// What is pressed after typing, and how many steps it makes from z.
const presses = [
  { name: 'Iteriere', buttons: ['ButtonIteriere'] },
  { name: 'Iteriere three times', buttons: ['ButtonIteriere', 'ButtonIteriere', 'ButtonIteriere'] },
  { name: 'Reset, then Iteriere', buttons: ['ButtonReset', 'ButtonIteriere'] },
];

const centreOf = (page, id) => page.$eval('#' + id, (e) => {
  const r = e.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
});

async function press(page, id, touch) {
  if (!touch) return page.click('#' + id);
  const { x, y } = await centreOf(page, id);
  return page.touchscreen.tap(x, y);
}

async function type(page, id, text, touch) {
  await press(page, id, touch);
  await page.evaluate((i) => document.getElementById(i).select(), id);
  await page.keyboard.type(text);
}

async function state(page) {
  const shown = await page.evaluate(() => {
    const d = document.getElementById('ErrorBox');
    return {
      fields: ['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm'].map((id) => document.getElementById(id).value),
      n: document.getElementById('LabelIter').textContent, focus: document.activeElement.id,
      box: d && d.open ? document.getElementById('ErrorBoxText').textContent : null,
    };
  });
  return { shown, plot: await canvasPixels(page) };
}

// The desktop's plot for the values in the fields before the presses.
function desktopPlot(field, text, { buttons }) {
  const v = { ...defaults, [field]: text };
  if (buttons[0] === 'ButtonReset') { v.Edit_zRe = '0'; v.Edit_zIm = '0'; }
  if (field === 'Edit_cRe' || field === 'Edit_cIm') { v.Edit_zRe = '0'; v.Edit_zIm = '0'; }
  return referencePlot(',', v.Edit_cRe, v.Edit_cIm, v.Edit_zRe, v.Edit_zIm, buttons.filter((b) => b === 'ButtonIteriere').length);
}

// By mouse in a window, and by finger on a phone held upright.
const ways = [
  { name: 'mouse', touch: false, viewport: { width: 1000, height: 700 } },
  { name: 'finger', touch: true, viewport: { width: 390, height: 664, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];
const cases = [
  ...Object.entries(fields).flatMap(([field, text]) => presses.map((p) => ({ field, text, p }))),
  // A text the field refuses: the focus stays in it, no box; the press still clicks.
  ...Object.keys(fields).map((field) => ({ field, text: 'abc', p: presses[0], refused: true })),
  // A start beyond the plot's pixels: the field's exit ends in the error
  // box, which takes the press (left by Tab, the next field's exit would
  // show it again: the press itself leaves the field here).
  { field: 'Edit_zRe', text: '1E20', p: presses[0], boxed: true },
];
const caseName = ({ field, text, p }) => `"${text}" typed into ${field}, then ${p.name}`;

async function fresh(page, rule) {
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#PaintBox1');
  if (rule) await page.evaluate(SAFARI_RULE);
}

// One case on a page opened the way given: typed and left as the engine's
// own rule and Tab leave the field, then under Safari's rule, with and
// without Done first; the two must show the same.
async function underSafarisRule(engine, page, way, { field, text, p, refused, boxed }, check) {
  const what = `${engine.name} by ${way.name}: ${caseName({ field, text, p })}`;
  const stem = `${engine.name}-safari-${way.name}-${field}-${text}-${p.buttons.join('-')}`;
  // As the engine's own rule and Tab leave the field: what Safari must show too.
  await fresh(page, false);
  await type(page, field, text, way.touch);
  if (!boxed) await page.keyboard.press('Tab');
  for (const b of p.buttons) await press(page, b, way.touch);
  const wanted = await state(page);
  const byTab = refused || boxed ? '' : plotDifference(wanted.plot, desktopPlot(field, text, p), `${stem}-tab`);
  check(!byTab, `${what}, the field left by Tab: the plot differs from the desktop's: ${byTab}`);
  check(!refused || (wanted.shown.focus === field && wanted.shown.box === null),
    `${what}, the field left by Tab: ${JSON.stringify(wanted.shown)}`);
  check(!boxed || (wanted.shown.n === 'n = 0' && wanted.shown.box === 'Ungültige Gleitkommaoperation.'),
    `${what}, the engine's own rule: ${JSON.stringify(wanted.shown)}`);
  for (const done of [false, true]) {
    const how = `${what}${done ? ', Done first' : ''}, under Safari's rule that a pressed button takes no focus`;
    await fresh(page, true);
    await type(page, field, text, way.touch);
    if (done) await page.evaluate(DONE);
    for (const b of p.buttons) await press(page, b, way.touch);
    const shown = await state(page);
    const released = await page.evaluate(() => window.releasedWithFocusOn);
    // The rule held: the first press came with the focus nowhere.
    check(released[0] === 'BODY', `${how}: the first press was released with the focus on ${released[0]}`);
    check(JSON.stringify(shown.shown) === JSON.stringify(wanted.shown),
      `${how}: the form shows ${JSON.stringify(shown.shown)}, by Tab ${JSON.stringify(wanted.shown)}`);
    const differs = plotDifference(shown.plot, wanted.plot, `${stem}-${done ? 'done' : 'rule'}`);
    check(!differs, `${how}: the plot differs from the one by Tab: ${differs}`);
  }
}

// The tests of Safari's rule: a page for each way, each case a test on it,
// then the page's errors and warnings, none allowed.
function safariRuleTests(engine, openPage) {
  const { describe, test, before, after } = require('node:test');
  const { checked } = require('./checks.cjs');
  for (const way of ways) {
    describe(`by ${way.name}`, () => {
      let page;
      const untouched = (t) => {
        if (way.touch && !engine().touch) t.skip(`${engine().name} reports no touch points: checked in the others`);
        return !page;
      };
      before(async () => { if (!way.touch || engine().touch) page = await openPage(way.viewport); });
      after(async () => { if (page) await page.close(); });
      for (const c of cases)
        test(caseName(c), checked((check, t) => untouched(t) || underSafarisRule(engine(), page, way, c, check)));
      test('no error or warning', checked(async (check, t) => {
        if (untouched(t)) return;
        const problems = await page.problems();
        check(problems.length === 0, `${engine().name} by ${way.name} under Safari's rule: ${problems.join(' / ')}`);
      }));
    });
  }
}

// What an iPhone asks of the page beyond the rule, on touch screens upright
// and turned: no zoom on a field's focus (iOS zooms in where a field's text
// is under 16 CSS px), the text still as small and fitting as in the window;
// no grey flash on a tap; no selection on a long press outside the fields,
// which stay selectable; and the field typed in kept in sight when a
// keyboard shrinks only the visual viewport, as iOS's does.
const screens = [
  { name: 'phone', width: 390, height: 664, deviceScaleFactor: 3 },
  { name: 'phone-sideways', width: 844, height: 340, deviceScaleFactor: 3 },
  { name: 'tablet', width: 768, height: 960, deviceScaleFactor: 2 },
];
async function atHomeOnAnIPhone(engine, screen, openPage, check, t) {
  const what = `${engine.name} ${screen.name}`;
  let page;
  try {
    page = await openPage({ ...screen, isMobile: true, hasTouch: true });
  } catch (e) {
    if (e.name !== 'ViewportUnavailable') throw e;
    t.skip(`${e.message}: the fields for touch are checked in Chromium`);
    return;
  }
  try {
    if (!await page.evaluate(() => matchMedia('(pointer: coarse)').matches)) {
      t.skip('no coarse pointer emulated: the fields for touch are checked in Chromium');
      return;
    }
    // Against the same screen without touch, where no field is fitted:
    // the same text size, the same boxes.
    const fine = await openPage({ ...screen, isMobile: true, hasTouch: false });
    const [touched, untouched] = await Promise.all([page, fine].map((p) => p.evaluate(fieldsAsSeen)));
    await fine.close();
    for (const [i, f] of touched.entries()) {
      const o = untouched[i];
      check(f.size >= 16, `${what}: ${f.id}'s text is ${f.size} CSS px: iOS zooms in on its focus`);
      check(o.size < 16 && Math.abs(f.seen - o.seen) < 0.01 && f.fits === o.fits &&
        ['left', 'top', 'width', 'height'].every((k) => Math.abs(f.box[k] - o.box[k]) < 0.05),
      `${what}: ${f.id} for touch ${JSON.stringify(f)}, without ${JSON.stringify(o)}`);
    }
    const css = await page.evaluate(() => {
      const style = (id) => getComputedStyle(document.getElementById(id));
      return { flash: CSS.supports('-webkit-tap-highlight-color', 'transparent') ? style('ButtonIteriere').webkitTapHighlightColor : null,
               label: style('LabelIter').userSelect || style('LabelIter').webkitUserSelect,
               button: style('ButtonIteriere').userSelect || style('ButtonIteriere').webkitUserSelect,
               field: style('Edit_cRe').userSelect || style('Edit_cRe').webkitUserSelect };
    });
    check(css.flash === null || css.flash === 'rgba(0, 0, 0, 0)', `${what}: a tap flashes ${css.flash}`);
    check(css.label === 'none' && css.button === 'none' && css.field !== 'none', `${what}: selectable: ${JSON.stringify(css)}`);
    // A double press selects a word wherever text can be selected: not on
    // a label, but in a field.
    for (const [id, selectable] of [['LabelIter', false], ['Label1', false], ['Edit_zRe', true]]) {
      await page.evaluate(() => window.getSelection().removeAllRanges());
      const { x, y } = await centreOf(page, id);
      await page.mouse.click(x, y, { clickCount: 2 });
      const selected = await page.evaluate((i) => {
        const e = document.getElementById(i);
        return e.tagName === 'INPUT' ? e.selectionEnd - e.selectionStart : window.getSelection().toString().length;
      }, id);
      check((selected > 0) === selectable, `${what}: a double press on ${id} selected ${selected} characters`);
    }
    await keyboardOverTheVisualViewport(engine, page, what, check);
  } finally {
    await page.close();
  }
}

function atHomeTests(engine, openPage) {
  const { test } = require('node:test');
  const { checked } = require('./checks.cjs');
  for (const screen of screens)
    test(`${screen.name} ${screen.width} x ${screen.height}`, checked((check, t) => atHomeOnAnIPhone(engine(), screen, openPage, check, t)));
}

// Each field as it is seen, with fifteen digits in it: its text's size, in
// CSS px and as it looks after the field's own scale, whether the text fits,
// its box.
const fieldsAsSeen = () => [...document.querySelectorAll('#Form1 input')].map((e) => {
  e.value = '-0,333333333333333';
  const style = getComputedStyle(e);
  const size = parseFloat(style.fontSize);
  const r = e.getBoundingClientRect();
  return { id: e.id, size, seen: size * new DOMMatrix(style.transform === 'none' ? undefined : style.transform).a, fits: e.scrollWidth <= e.clientWidth,
           box: { left: r.left, top: r.top, width: r.width, height: r.height } };
});

// iOS's keyboard: the visual viewport shrinks, the layout viewport stays.
// Chromium pinch-zooms the visual viewport to the same height; the field
// typed in must then be in it.
async function keyboardOverTheVisualViewport(engine, page, what, check) {
  if (engine.name !== 'chromium') return;
  const session = await page.createCDPSession();
  for (const id of ['Edit_cRe', 'Edit_zIm']) {
    await page.focus('#' + id);
    const before = await page.evaluate(() => ({ width: document.documentElement.clientWidth, height: document.documentElement.clientHeight }));
    await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 / 0.55 });
    await new Promise((r) => setTimeout(r, 300));
    const seen = await page.evaluate((i) => {
      const r = document.getElementById(i).getBoundingClientRect(), v = visualViewport;
      return { layout: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
               visual: { top: v.offsetTop, left: v.offsetLeft, height: v.height, width: v.width },
               field: { top: r.top, bottom: r.bottom, left: r.left, right: r.right }, focus: document.activeElement.id };
    }, id);
    await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
    await page.evaluate(() => window.scrollTo(0, 0));
    const v = seen.visual, f = seen.field;
    check(JSON.stringify(seen.layout) === JSON.stringify(before) && seen.focus === id && v.height < before.height * 0.6,
      `${what}: the keyboard's model: ${JSON.stringify(seen)}`);
    // (The visual viewport scrolls by whole CSS px.)
    check(f.top >= v.top - 1 && f.bottom <= v.top + v.height + 1, `${what}: ${id} out of the visual viewport: ${JSON.stringify(seen)}`);
  }
}

module.exports = { safariRuleTests, atHomeTests };
