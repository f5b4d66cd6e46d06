// Texts no user should break the page with, typed or pasted: each must be
// taken or refused as the desktop's window (INPUT_REFERENCE) takes or
// refuses it (the focus leaves the field or stays), then one click on
// "Iteriere" must show what the desktop's shows, with no error of the page
// and no box but the desktop's.
'use strict';
const { execFileSync } = require('child_process');
const { reloaded, value, text, focused, quiet, takeBox, typeInto } = require('./page.cjs');

const badTexts = [
  ['Edit_cRe', '1'.repeat(100000), 'paste'],
  ['Edit_zIm', '0,' + '0'.repeat(99998), 'paste'],
  ['Edit_cIm', '\u{1F600}'.repeat(50000), 'paste'],
  // Longer than the desktop toolkit's default limit for a field.
  ['Edit_cRe', ' '.repeat(49998) + '1,5' + ' '.repeat(49999), 'paste'],
  ['Edit_zRe', '0,5', 'paste'],
  ['Edit_cRe', 'NAN', 'type'],
  ['Edit_cRe', 'INF', 'type'],
  ['Edit_cIm', '-INF', 'type'],
  ['Edit_cRe', '1E99999', 'type'],
  ['Edit_cRe', '1E-99999', 'type'],
  ['Edit_cRe', '1E500', 'type'],
  ['Edit_cRe', '\u22120', 'type'],
  ['Edit_cRe', '-0', 'type'],
  ['Edit_cRe', ',', 'type'],
  ['Edit_cRe', '.', 'type'],
  ['Edit_cRe', '\u{1F600}', 'type'],
  ['Edit_cIm', '\u{1D7CF}', 'type'],
  ['Edit_cRe', '1\u{1F600}', 'paste'],
];
const languages = [['de-DE', ','], ['en-US', '.']];

// What the desktop's window does with each text in each language, asked
// once for all of them.
let desktop;
function desktopInput() {
  if (desktop) return desktop;
  const cases = languages.flatMap(([, separator]) =>
    badTexts.map(([field, given, how]) => ({ separator, field, text: given, paste: how === 'paste' })));
  const out = execFileSync(process.env.INPUT_REFERENCE, { input: JSON.stringify(cases), maxBuffer: 1 << 26,
    stdio: ['pipe', 'pipe', 'ignore'] });
  const results = JSON.parse(out);
  desktop = languages.map((_, l) => results.slice(l * badTexts.length, (l + 1) * badTexts.length));
  return desktop;
}

const shorten = (t) => JSON.stringify(t.length > 12 ? `${t.slice(0, 12)}… (${t.length})` : t);
const caseName = ([field, given, how]) => `${how} ${shorten(given)} into ${field}`;

// Gives a field a text through the browser's own clipboard, as a user pastes
// it: copied from a scratch field outside the form with Ctrl+C, pasted into
// the field with Ctrl+V. Chromium runs a key's editing command only when the
// protocol names it (`commands`); Firefox runs its own shortcut and ignores
// the name. (Not execCommand('insertText'), which would skip the clipboard.)
async function pasteInto(page, id, textToPaste) {
  await page.evaluate((t) => {
    const scratch = document.createElement('textarea');
    scratch.id = 'Scratch';
    scratch.value = t;
    document.body.appendChild(scratch);
    scratch.focus();
    scratch.select();
  }, textToPaste);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC', { commands: ['copy'] });
  await page.keyboard.up('Control');
  await page.$eval('#Scratch', (e) => e.remove());
  await page.click('#' + id, { clickCount: 3 });
  await page.evaluate((i) => document.getElementById(i).select(), id);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV', { commands: ['paste'] });
  await page.keyboard.up('Control');
}

// Case i of badTexts in language l, on a page opened in that language.
async function badInput(page, name, l, i, check) {
  const [field, given, how] = badTexts[i];
  const want = desktopInput()[l][i];
  const what = `${name}, ${languages[l][0]}: ${caseName(badTexts[i])}`;
  // (Whatever an earlier case left behind is its own.)
  await page.clearProblems();
  await reloaded(page);
  if (how === 'paste') await pasteInto(page, field, given);
  else await typeInto(page, field, given);
  check(await value(page, field) === given, `${what}: the field holds ${shorten(await value(page, field))}`);
  await page.keyboard.press('Tab');
  const accepted = await focused(page) !== field;
  check(accepted === want.accepted, `${what}: ${accepted ? 'taken' : 'refused'}, the desktop ${want.accepted ? 'takes' : 'refuses'} it`);
  const boxes = await takeBox(page);
  await page.click('#ButtonIteriere');
  boxes.push(...await takeBox(page));
  const shown = { focus: await focused(page), zRe: await value(page, 'Edit_zRe'), zIm: await value(page, 'Edit_zIm'),
                  n: await text(page, 'LabelIter'), boxes };
  const expected = { focus: want.focus, zRe: want.zRe, zIm: want.zIm, n: want.n, boxes: want.boxes };
  check(JSON.stringify(shown) === JSON.stringify(expected),
    `${what}: then a click shows ${JSON.stringify(shown)}, the desktop ${JSON.stringify(expected)}`);
  await quiet(page, `${what}: console`, check);
}

module.exports = { badTexts, languages, caseName, badInput };
