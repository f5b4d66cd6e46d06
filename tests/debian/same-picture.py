"""Whether two sets of xwd pictures (X's window dumps; a window in each of
its states, the text cursor shown and hidden) are the same: every picture of
one has one of the same size and pixels in the other, from column LEFT on
(default 0). If not, how many pixels differ and the box that holds them,
for the closest pair.
Usage: same-picture.py A.xwd[,A2.xwd...] B.xwd[,B2.xwd...] [LEFT]"""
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


def differences(a, b, left):
    """The pixels that differ, or None where the sizes do."""
    if a[:2] != b[:2]:
        return None
    width, height = a[:2]
    differing = []
    for y in range(height):
        if a[2][y] == b[2][y]:
            continue
        for x in range(left, width):
            # The padding byte of each pixel aside.
            if a[2][y][4 * x:4 * x + 3] != b[2][y][4 * x:4 * x + 3]:
                differing.append((x, y))
    return differing


def main():
    firsts, seconds = ([read(p) for p in arg.split(',')] for arg in sys.argv[1:3])
    left = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    failed = False
    for one, other in ((firsts, seconds), (seconds, firsts)):
        for picture in one:
            found = [differences(picture, candidate, left) for candidate in other]
            if any(d == [] for d in found):
                continue
            failed = True
            sized = [d for d in found if d is not None]
            if not sized:
                print('sizes differ: %dx%d and %s' % (picture[0], picture[1],
                                                       ', '.join('%dx%d' % c[:2] for c in other)))
                continue
            closest = min(sized, key=len)
            xs, ys = [x for x, _ in closest], [y for _, y in closest]
            print('%d pixels differ, within x %d..%d, y %d..%d' % (len(closest), min(xs), max(xs), min(ys), max(ys)))
    if failed:
        return 1
    width, height = firsts[0][:2]
    print('the same %dx%d pixels%s (%d and %d pictures)' % (width, height, ' from column %d on' % left if left else '',
                                                          len(firsts), len(seconds)))
    return 0


sys.exit(main())
