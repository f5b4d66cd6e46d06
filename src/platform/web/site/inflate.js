// The gzip'd WebAssembly of velkora.html inflated in the page, for browsers
// without DecompressionStream (Safari and iOS before 16.4, Firefox before
// 113). Canonical Huffman codes decoded a bit at a time: the file is read
// once per start, and small code matters more here than speed.
function velkoraGunzip(data) {
  var at = 10 * 8;  // the reading position, in bits
  var flags = data[3];
  if (data[0] !== 0x1f || data[1] !== 0x8b || data[2] !== 8) throw new Error('not gzip data');
  var skip = function () { while (data[at >> 3]) at += 8; at += 8; };
  if (flags & 4) at += (2 + (data[10] | data[11] << 8)) * 8;
  if (flags & 8) skip();
  if (flags & 16) skip();
  if (flags & 2) at += 16;
  var end = data.length;
  var out = new Uint8Array((data[end - 4] | data[end - 3] << 8 | data[end - 2] << 16 | data[end - 1] << 24) >>> 0);
  var n = 0;
  var bits = function (count) {
    var value = 0;
    if ((at + count) >> 3 >= end) throw new Error('data cut short');
    for (var i = 0; i < count; i++, at++) value |= (data[at >> 3] >> (at & 7) & 1) << i;
    return value;
  };
  // A code from code lengths: how many codes of each length, and the
  // symbols in code order.
  var code = function (lengths) {
    var count = new Uint16Array(16), symbol = new Uint16Array(lengths.length), offset = new Uint16Array(16), i;
    for (i = 0; i < lengths.length; i++) count[lengths[i]]++;
    count[0] = 0;
    for (i = 1; i < 16; i++) offset[i] = offset[i - 1] + count[i - 1];
    for (i = 0; i < lengths.length; i++) if (lengths[i]) symbol[offset[lengths[i]]++] = i;
    return { count: count, symbol: symbol };
  };
  var decode = function (h) {
    for (var length = 1, value = 0, first = 0, index = 0; length < 16; length++) {
      value |= bits(1);
      var count = h.count[length];
      if (value - count < first) return h.symbol[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    throw new Error('bad Huffman code');
  };
  var lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  var lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  var distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049,
    3073, 4097, 6145, 8193, 12289, 16385, 24577];
  var distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  var order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  var last, i;
  do {
    last = bits(1);
    var type = bits(2), literals, distances, lengths;
    if (type === 0) {  // stored
      at = (at + 7) & ~7;
      var size = data[at >> 3] | data[(at >> 3) + 1] << 8;
      at += 32;
      out.set(data.subarray(at >> 3, (at >> 3) + size), n);
      n += size;
      at += size * 8;
      continue;
    }
    if (type === 1) {  // the fixed codes
      lengths = new Uint8Array(288);
      for (i = 0; i < 288; i++) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      literals = code(lengths);
      distances = code(new Uint8Array(30).fill(5));
    } else if (type === 2) {  // codes of the block's own
      var literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
      var codeLengths = new Uint8Array(19);
      for (i = 0; i < lengthCount; i++) codeLengths[order[i]] = bits(3);
      var lengthCode = code(codeLengths);
      lengths = new Uint8Array(literalCount + distanceCount);
      for (i = 0; i < lengths.length;) {
        var symbol = decode(lengthCode), repeat = 0, value = 0;
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        if (symbol === 16) {
          if (!i) throw new Error('bad code lengths');
          value = lengths[i - 1];
          repeat = 3 + bits(2);
        } else {
          repeat = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        }
        if (i + repeat > lengths.length) throw new Error('bad code lengths');
        while (repeat--) lengths[i++] = value;
      }
      literals = code(lengths.subarray(0, literalCount));
      distances = code(lengths.subarray(literalCount));
    } else {
      throw new Error('bad block type');
    }
    for (;;) {
      var s = decode(literals);
      if (s < 256) {
        out[n++] = s;
      } else if (s === 256) {
        break;
      } else {
        s -= 257;
        if (s >= 29) throw new Error('bad length');
        var length = lengthBase[s] + bits(lengthExtra[s]);
        var d = decode(distances);
        var distance = distanceBase[d] + bits(distanceExtra[d]);
        if (distance > n || n + length > out.length) throw new Error('bad distance');
        for (; length > 0; length--, n++) out[n] = out[n - distance];
      }
    }
  } while (!last);
  if (n !== out.length) throw new Error('inflated size differs from the gzip trailer');
  return out;
}
