"""The user's side of the virtual screen: the pointer and the keyboard through
xdotool (XTEST, as real devices), and the screen's pixels through xwd."""

import struct
import subprocess


class Screen:
    def __init__(self, display):
        self.env = {'DISPLAY': display.name, 'PATH': '/usr/bin:/bin'}

    def xdotool(self, *args, text=None):
        subprocess.run(['xdotool'] + [str(a) for a in args], env=self.env, check=True,
                       input=text.encode() if text is not None else None)

    def move(self, x, y):
        self.xdotool('mousemove', x, y)

    def click(self, x, y):
        self.xdotool('mousemove', x, y, 'click', 1)

    def press(self, x, y):
        self.xdotool('mousemove', x, y, 'mousedown', 1)

    def release(self):
        self.xdotool('mouseup', 1)

    def key(self, *keys):
        self.xdotool('key', '--delay', 30, *keys)

    def type(self, text):
        # From standard input: a text starting with "-" is no option.
        self.xdotool('type', '--delay', 30, '--file', '-', text=text)

    def grab(self, x, y, width, height):
        """The RGB bytes of a rectangle of the screen, row by row."""
        data = subprocess.run(['xwd', '-root', '-silent'], env=self.env, check=True, capture_output=True).stdout
        (header_size, _version, pixmap_format, _depth, screen_width, screen_height, _xoffset, byte_order, _unit,
         _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class, red, green, blue, _bits, _entries,
         colours) = struct.unpack('>20I', data[:80])
        # Once Wine runs, the root image comes as 24 bits a pixel and a
        # DirectColor visual; before, as 32 bits and TrueColor.
        size = bits_per_pixel // 8
        if (pixmap_format, byte_order, red, green, blue) != (2, 0, 0xFF0000, 0xFF00, 0xFF) or size not in (3, 4):
            raise RuntimeError(f'xwd image of an unknown layout: {struct.unpack(">20I", data[:80])}')
        if x < 0 or y < 0 or x + width > screen_width or y + height > screen_height:
            raise RuntimeError(f'rectangle {x},{y} {width}x{height} leaves the screen')
        pixels = header_size + colours * 12
        out = bytearray(width * height * 3)
        for row in range(height):
            start = pixels + (y + row) * bytes_per_line + x * size
            line = data[start:start + width * size]
            at = row * width * 3
            out[at:at + width * 3:3] = line[2::size]
            out[at + 1:at + width * 3:3] = line[1::size]
            out[at + 2:at + width * 3:3] = line[0::size]
        if visual_class == 5:
            out = self.through_colourmap(out, data[header_size:pixels], colours)
        return bytes(out)

    @staticmethod
    def through_colourmap(rgb, colourmap, colours):
        """A DirectColor image's channels looked up in its colour map (the
        identity unless someone set a gamma ramp)."""
        tables = [bytearray(range(256)) for _ in range(3)]
        for i in range(colours):
            pixel, r, g, b = struct.unpack('>IHHH', colourmap[i * 12:i * 12 + 10])
            if pixel < 256:
                tables[0][pixel], tables[1][pixel], tables[2][pixel] = r >> 8, g >> 8, b >> 8
        if all(t == bytearray(range(256)) for t in tables):
            return rgb
        out = bytearray(rgb)
        for channel in range(3):
            out[channel::3] = bytes(rgb[channel::3]).translate(bytes(tables[channel]))
        return out


def read_ppm(path):
    """Width, height and the RGB bytes of a binary PPM."""
    with open(path, 'rb') as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b'P6' or fields[3] != b'255':
        raise RuntimeError(f'{path}: not an 8-bit binary PPM')
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def write_ppm(path, width, height, rgb):
    with open(path, 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (width, height))
        f.write(rgb)


def scaled(rgb, width, height, factor):
    """An image with every pixel made a factor × factor block."""
    out = bytearray()
    for row in range(height):
        line = bytearray()
        for column in range(width):
            line += rgb[(row * width + column) * 3:(row * width + column) * 3 + 3] * factor
        out += bytes(line) * factor
    return bytes(out)
