// velkora.html's own inflate (src/platform/web/site/inflate.js) against
// node's zlib: every kind of deflate block, and data that must be refused.
'use strict';
const { test } = require('node:test');
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

const context = {};
vm.runInNewContext(fs.readFileSync(path.join(__dirname, '../../src/platform/web/site/inflate.js'), 'utf8'), context);
const gunzip = (data) => Buffer.from(context.velkoraGunzip(new Uint8Array(data)));

// Bytes that compress to each kind of block: text (dynamic codes), runs,
// random bytes (stored at level 0, and mostly literals), nothing at all.
let seed = 1;
const random = Buffer.alloc(70000).map(() => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24);
const text = fs.readFileSync(path.join(__dirname, '../../COPYING'));
const inputs = { text, random, runs: Buffer.from('ab'.repeat(40000) + 'c'.repeat(300)), empty: Buffer.alloc(0) };
const ways = {
  'stored (level 0)': { level: 0 }, 'level 1': { level: 1 }, 'level 9': { level: 9 },
  'fixed codes only': { strategy: zlib.constants.Z_FIXED }, 'runs only': { strategy: zlib.constants.Z_RLE },
};

test('inflates what zlib deflates', () => {
  for (const [input, data] of Object.entries(inputs))
    for (const [way, options] of Object.entries(ways))
      assert.ok(gunzip(zlib.gzipSync(data, options)).equals(data), `${input}, ${way}`);
  // A header with a file name and a comment, as other gzip tools write.
  const named = zlib.gzipSync(text);
  const withName = Buffer.concat([named.subarray(0, 3), Buffer.from([8 | 16]), named.subarray(4, 10),
    Buffer.from('velkora.wasm\0a comment\0'), named.subarray(10)]);
  assert.ok(gunzip(withName).equals(text), 'a named file with a comment');
});

test('refuses damaged data', () => {
  const packed = zlib.gzipSync(text, { level: 9 });
  const cases = {
    'not gzip': Buffer.from('not gzip data at all'),
    'cut short': packed.subarray(0, packed.length >> 1),
    'a stretch overwritten': Buffer.concat([packed.subarray(0, 2000), Buffer.alloc(8, 0xff), packed.subarray(2008)]),
    'a wrong length in the trailer': Buffer.concat([packed.subarray(0, packed.length - 4), Buffer.from([1, 0, 0, 0])]),
  };
  // (Thrown in the script's own context: no Error of this one.)
  for (const [name, data] of Object.entries(cases)) assert.throws(() => gunzip(data), (e) => typeof e.message === 'string', name);
});
