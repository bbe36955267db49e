"""The game's little-endian sprite-sheet format: images, modules, frames, animations."""

import struct

BLEND_ADDITIVE = 1 << 28
MIRROR_X = 1


class Sheet:
    def __init__(self):
        self.images = []      # file names
        self.modules = []     # (image, x, y, w, h)
        self.frames = []      # (boxes [(x, y, w, h)], parts [(module, flags, dx, dy)])
        self.animations = []  # [(frame, ticks, flags, dx, dy)]
        self.map_sets = []    # [(replacement, replaced)]


def _s16(v):
    return struct.pack("<h", v)


def encode(sheet):
    out = [b"SD", _s16(len(sheet.images)), _s16(len(sheet.modules)), _s16(len(sheet.frames)),
           _s16(len(sheet.animations)), _s16(len(sheet.map_sets))]
    for name in sheet.images:
        raw = name.encode("ascii")
        out += [_s16(len(raw)), raw]
    for image, x, y, w, h in sheet.modules:
        out.append(struct.pack("<5h", image, x, y, w, h))
    for boxes, parts in sheet.frames:
        out.append(_s16(len(boxes)))
        out += [struct.pack("<4h", *box) for box in boxes]
        out.append(_s16(len(parts)))
        out += [struct.pack("<hIhh", module, flags, dx, dy) for module, flags, dx, dy in parts]
    for entries in sheet.animations:
        out.append(_s16(len(entries)))
        out += [struct.pack("<hhIhh", *entry) for entry in entries]
    for pairs in sheet.map_sets:
        out.append(_s16(len(pairs)))
        out += [struct.pack("<hh", *pair) for pair in pairs]
    return b"".join(out)
