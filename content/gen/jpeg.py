"""Baseline JPEG of a canvas, one flat colour per 8x8 block (DC terms only).

Placeholders are flat fills, so dropping the AC terms keeps the file tiny and the
encoder short; borders and text survive when drawn on the 8-pixel grid.
"""

import struct

# The usual DC table (categories 0..11); it serves all three components.
_DC_BITS = (0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0)
_DC_VALS = tuple(range(12))
# Every AC run is empty, so the AC table only needs end-of-block.
_AC_BITS = (1,) + (0,) * 15
_AC_VALS = (0x00,)
_QUANT = 8  # a flat block's DC term is 8 x (value - 128): one step per level


def _codes(bits, vals):
    table, code, k = {}, 0, 0
    for length, count in enumerate(bits, start=1):
        for _ in range(count):
            table[vals[k]] = (code, length)
            code, k = code + 1, k + 1
        code <<= 1
    return table


_DC_CODES = _codes(_DC_BITS, _DC_VALS)
_EOB = _codes(_AC_BITS, _AC_VALS)[0x00]


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc, self.count = 0, 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            pad = 8 - self.count
            self.put((1 << pad) - 1, pad)
        return bytes(self.out)


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def _huffman_segment(table_class, table_id, bits, vals):
    return _segment(0xC4, bytes([(table_class << 4) | table_id]) + bytes(bits) + bytes(vals))


def _ycbcr(r, g, b):
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = -0.168736 * r - 0.331264 * g + 0.5 * b + 128
    cr = 0.5 * r - 0.418688 * g - 0.081312 * b + 128
    return [min(255, max(0, int(round(v)))) for v in (y, cb, cr)]


def _put_dc(writer, diff):
    category = abs(diff).bit_length()
    code, length = _DC_CODES[category]
    writer.put(code, length)
    if category:
        writer.put(diff if diff > 0 else diff + (1 << category) - 1, category)


def encode(canvas):
    w, h = canvas.width, canvas.height
    header = (b"\xff\xd8" + _segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
              + _segment(0xDB, b"\x00" + bytes([_QUANT]) * 64)
              + _segment(0xC0, struct.pack(">BHHB", 8, h, w, 3)
                         + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00")
              + _huffman_segment(0, 0, _DC_BITS, _DC_VALS)
              + _huffman_segment(1, 0, _AC_BITS, _AC_VALS)
              + _segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00"))
    writer, previous, levels = _BitWriter(), [0, 0, 0], {}
    px = canvas.pixels
    for by in range((h + 7) // 8):
        for bx in range((w + 7) // 8):
            sx, sy = min(w - 1, bx * 8 + 4), min(h - 1, by * 8 + 4)
            i = (sy * w + sx) * 4
            rgb = bytes(px[i:i + 3])
            if rgb not in levels:
                levels[rgb] = [v - 128 for v in _ycbcr(*rgb)]
            for comp, level in enumerate(levels[rgb]):
                _put_dc(writer, level - previous[comp])
                previous[comp] = level
                writer.put(*_EOB)
    return header + writer.flush() + b"\xff\xd9"
