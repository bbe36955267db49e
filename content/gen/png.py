"""RGBA canvas with flat fills and tiny text, written out as PNG."""

import struct
import zlib

from . import glyphs


class Canvas:
    def __init__(self, width, height, rgba=(0, 0, 0, 0)):
        self.width = max(1, int(width))
        self.height = max(1, int(height))
        self.pixels = bytearray(bytes(rgba) * (self.width * self.height))

    def fill_rect(self, x, y, w, h, rgba):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        if x0 >= x1 or y0 >= y1:
            return
        run = bytes(rgba) * (x1 - x0)
        stride = self.width * 4
        for row in range(y0, y1):
            start = row * stride + x0 * 4
            self.pixels[start:start + len(run)] = run

    def frame(self, thickness, rgba):
        """A border of the given thickness around the whole canvas."""
        t, w = thickness, self.width
        edge = bytes(rgba) * w
        for row in list(range(min(t, self.height))) + list(range(max(t, self.height - t), self.height)):
            self.pixels[row * w * 4:(row + 1) * w * 4] = edge
        side = bytes(rgba) * min(t, w)
        for row in range(t, self.height - t):
            start = row * w * 4
            self.pixels[start:start + len(side)] = side
            end = (row + 1) * w * 4
            self.pixels[end - len(side):end] = side

    def text(self, x, y, text, ink, background, scale):
        """Prints text over a flat background, one scanline segment per glyph row."""
        ink_px, bg_px = bytes(ink) * scale, bytes(background) * scale
        shapes = {}
        for char in set(text):
            rows = glyphs.rows_of(char)
            shapes[char] = [b"".join(ink_px if bits & (4 >> c) else bg_px for c in range(glyphs.GLYPH_W))
                            for bits in rows]
        for r in range(glyphs.GLYPH_H):
            segment = bg_px.join(shapes[char][r] for char in text)
            for dy in range(scale):
                self._put_segment(x, y + r * scale + dy, segment)

    def _put_segment(self, x, y, segment):
        if not 0 <= y < self.height or x < 0:
            return
        length = min(len(segment), (self.width - x) * 4)
        start = (y * self.width + x) * 4
        self.pixels[start:start + length] = segment[:length]

    def blit(self, other, x, y):
        src_stride, dst_stride = other.width * 4, self.width * 4
        for row in range(other.height):
            s = row * src_stride
            d = (y + row) * dst_stride + x * 4
            self.pixels[d:d + src_stride] = other.pixels[s:s + src_stride]

    def rotated_clockwise(self):
        """The picture turned a quarter clockwise, as atlas packers store rotated frames."""
        out = Canvas(self.height, self.width)
        src, dst = self.pixels, out.pixels
        for y in range(self.height):
            for x in range(self.width):
                s = (y * self.width + x) * 4
                d = (x * out.width + (self.height - 1 - y)) * 4
                dst[d:d + 4] = src[s:s + 4]
        return out


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(canvas):
    stride = canvas.width * 4
    view = memoryview(canvas.pixels)
    raw = b"".join(b"\x00" + view[r * stride:(r + 1) * stride] for r in range(canvas.height))
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(raw, 6)) + _chunk(b"IEND", b""))
