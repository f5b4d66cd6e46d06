"""Whether two xwd pictures (X's window dumps) have the same size and pixels,
from column LEFT on (default 0); if not, how many pixels differ and the box
that holds them.
Usage: same-picture.py A.xwd B.xwd [LEFT]"""
import struct
import sys


def read(path):
    data = open(path, 'rb').read()
    # The header's 25 32-bit fields, big-endian, then the window's name.
    fields = struct.unpack('>25I', data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, colours = fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        sys.exit('%s: %d bits a pixel, not 32' % (path, bits_per_pixel))
    start = header_size + colours * 12
    rows = [data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4] for y in range(height)]
    return width, height, rows


def main():
    a, b = read(sys.argv[1]), read(sys.argv[2])
    if a[:2] != b[:2]:
        print('sizes differ: %dx%d and %dx%d' % (a[0], a[1], b[0], b[1]))
        return 1
    width, height = a[:2]
    left = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    differing = []
    for y in range(height):
        if a[2][y] == b[2][y]:
            continue
        for x in range(left, width):
            # The padding byte of each pixel aside.
            if a[2][y][4 * x:4 * x + 3] != b[2][y][4 * x:4 * x + 3]:
                differing.append((x, y))
    if differing:
        xs, ys = [x for x, _ in differing], [y for _, y in differing]
        print('%d pixels differ, within x %d..%d, y %d..%d' % (len(differing), min(xs), max(xs), min(ys), max(ys)))
        return 1
    print('the same %dx%d pixels%s' % (width, height, ' from column %d on' % left if left else ''))
    return 0


sys.exit(main())
