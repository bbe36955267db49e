"""Sprite-frame atlases: shelf packing, the texture, and the format-2 property list."""

from xml.sax.saxutils import escape

from . import png

PADDING = 2
# The largest side of a texture the engine decodes; a larger atlas would load as no sheet at all.
MAX_SIDE = 4096


class Placement:
    def __init__(self, name, canvas, x, y, rotated):
        self.name, self.canvas, self.x, self.y, self.rotated = name, canvas, x, y, rotated


def _shelf_width(canvases):
    """A power-of-two width near the square root of the total area, no wider than a texture may be
    (a large sheet grows taller instead)."""
    area = sum((c.width + PADDING) * (c.height + PADDING) for c in canvases)
    widest = max((max(c.width, c.height) + 2 * PADDING for c in canvases), default=1)
    width = 64
    while (width * width < area * 1.3 and width < MAX_SIDE) or width < widest:
        width *= 2
    return width


def pack(frames, rotated_names=()):
    """frames: (name, canvas) pairs; tallest first on shelves. Returns (placements, width, height)."""
    stored = [(name, canvas.rotated_clockwise() if name in rotated_names else canvas)
              for name, canvas in frames]
    stored.sort(key=lambda item: (-item[1].height, item[0]))
    max_width = _shelf_width([c for _, c in stored])
    placements, x, y, shelf, width = [], PADDING, PADDING, 0, PADDING
    for name, canvas in stored:
        if x + canvas.width + PADDING > max_width and x > PADDING:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        placements.append(Placement(name, canvas, x, y, name in rotated_names))
        x += canvas.width + PADDING
        width = max(width, x)
        shelf = max(shelf, canvas.height)
    height = y + shelf + PADDING
    if width > MAX_SIDE or height > MAX_SIDE:
        raise ValueError("an atlas of %dx%d is over the %d a texture side may be: move pictures to another sheet"
                         % (width, height, MAX_SIDE))
    return placements, width, height


def texture(placements, width, height):
    sheet = png.Canvas(width, height)
    for p in placements:
        sheet.blit(p.canvas, p.x, p.y)
    return sheet


def _frame_dict(p):
    # The frame rectangle keeps the picture's own width and height even when stored turned.
    w, h = (p.canvas.height, p.canvas.width) if p.rotated else (p.canvas.width, p.canvas.height)
    return ("\t\t<key>%s</key>\n\t\t<dict>\n"
            "\t\t\t<key>frame</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n"
            "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            "\t\t\t<key>rotated</key>\n\t\t\t<%s/>\n"
            "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{%d,%d}}</string>\n"
            "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
            "\t\t</dict>\n") % (escape(p.name), p.x, p.y, w, h,
                                "true" if p.rotated else "false", w, h, w, h)


def plist(placements, texture_name, width, height):
    frames = "".join(_frame_dict(p) for p in sorted(placements, key=lambda p: p.name))
    # The frames go in after the formatting, so a "%" in a frame name stays as it is.
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n') + frames + (
            '\t</dict>\n\t<key>metadata</key>\n\t<dict>\n'
            '\t\t<key>format</key>\n\t\t<integer>2</integer>\n'
            '\t\t<key>realTextureFileName</key>\n\t\t<string>%s</string>\n'
            '\t\t<key>size</key>\n\t\t<string>{%d,%d}</string>\n'
            '\t\t<key>textureFileName</key>\n\t\t<string>%s</string>\n'
            '\t</dict>\n</dict>\n</plist>\n') % (escape(texture_name), width, height,
                                                  escape(texture_name))
    return text.encode("utf-8")
