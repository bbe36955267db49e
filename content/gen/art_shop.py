"""Sample pictures of the shop, the summon and the stones that are words or marks of the game: the
sale banners, the "new" badges and the pack banners carry their words (a pack banner also its fighter
or goods); the stone screen's sockets, cradle and cursor are shapes of their own, not stones."""

import re

from . import paint
from .paint import COLOURS, Layer, rgba, shade

_RED = COLOURS["red"]
_GOLD = (255, 214, 90)
_RIM = (70, 30, 10, 255)


def _ribbon(layer, w, h, colour):
    """A banner ribbon with notched ends, a darker fold and a gold edge."""
    notch = min(w * 0.08, h * 0.45)
    points = [(0, 0), (w, 0), (w - notch, h / 2), (w, h), (0, h), (notch, h / 2)]
    layer.polygon(points, fill=rgba(shade(colour, 0.45)))
    edge = max(1.0, h * 0.08)
    inner = [(edge * 2, edge), (w - edge * 2, edge), (w - notch - edge, h / 2), (w - edge * 2, h - edge),
             (edge * 2, h - edge), (notch + edge, h / 2)]
    layer.polygon(inner, fill=rgba(colour))
    layer.rect(notch, edge, w - notch, edge + h * 0.18, rgba(shade(colour, 1.35)))


def _words(layer, cx, cy, text, band, room):
    size = min(band * 0.72, room * band / max(1.0, paint.text_width(text, band)))
    layer.text(cx, cy, text, size, rgba(_GOLD), _RIM, max(0.8, size / 9.0))


def _price_tag(layer, cx, cy, s, colour):
    """A price tag with its hole: the picture of a sale."""
    points = [(cx - s, cy - s * 0.6), (cx + s * 0.45, cy - s * 0.6), (cx + s, cy), (cx + s * 0.45, cy + s * 0.6),
              (cx - s, cy + s * 0.6)]
    layer.polygon(points, fill=rgba(colour), outline=_RIM)
    r = s * 0.16
    layer.ellipse(cx + s * 0.35 - r, cy - r, cx + s * 0.35 + r, cy + r, fill=rgba(shade(colour, 0.4)))


def _big_sale(w, h):
    """The sale window's banner: a red ribbon with a gold tag and BIG SALE."""
    layer = Layer(w, h)
    _ribbon(layer, w, h, _RED)
    tag = h * 0.34
    _price_tag(layer, w * 0.06 + tag * 1.4, h / 2, tag, _GOLD)
    left = w * 0.06 + tag * 2.6
    _words(layer, (left + w * 0.94) / 2, h / 2, "BIG SALE", h, w * 0.94 - left)
    return layer.finish()


def _sale_bar(w, h):
    """The bar under the sale banner: dark red with gold stripes running off both ends."""
    layer = Layer(w, h)
    layer.rounded(0, 0, w, h, h * 0.3, fill=rgba(shade(_RED, 0.35)))
    layer.rounded(h * 0.08, h * 0.08, w - h * 0.08, h * 0.92, h * 0.26, fill=rgba(shade(_RED, 0.7)))
    for x in range(0, int(w), max(4, int(h * 0.8))):
        layer.polygon([(x, h * 0.85), (x + h * 0.25, h * 0.85), (x + h * 0.55, h * 0.15), (x + h * 0.3, h * 0.15)],
                      fill=rgba(_GOLD, 70))
    return layer.finish()


def _sale_row(w, h):
    """The head of a sale row: a red tag reading SALE, the countdown written to its right."""
    layer = Layer(w, h)
    _ribbon(layer, w, h, _RED)
    tag = h * 0.3
    _price_tag(layer, h * 0.25 + tag, h / 2, tag, _GOLD)
    left = h * 0.25 + tag * 2.3
    _words(layer, (left + w * 0.9) / 2, h / 2, "SALE", h, w * 0.9 - left)
    return layer.finish()


def _new_badge(w, h):
    layer = Layer(w, h, factor=4)
    layer.rounded(0.5, 0.5, w - 0.5, h - 0.5, h / 2, fill=rgba(_RED), outline=(255, 240, 200, 255),
                  width=max(0.5, h / 12.0))
    size = min(h * 0.72, w * 0.78 * h / max(1.0, paint.text_width("NEW", h)))
    layer.text(w / 2, h / 2, "NEW", size, (255, 255, 255, 255), (90, 10, 10, 255), size / 10.0)
    return layer.finish()


def _daily(glow):
    """The daily free summon's words; the glowing copy fades over them while the summon is free."""
    def draw(w, h):
        layer = Layer(w, h)
        fill = (255, 255, 220, 200) if glow else rgba(_GOLD)
        text = "DAILY FREE SUMMON"
        size = min(h * 0.75, w * 0.95 * h / max(1.0, paint.text_width(text, h)))
        layer.text(w / 2, h / 2, text, size, fill, _RIM, max(0.8, size / 9.0))
        return layer.finish()
    return draw


# The twelve stone kinds in the colours of their names (ruby, sapphire, emerald, topaz, amethyst, opal,
# garnet, aquamarine, jade, amber, onyx, diamond), as the numbered beads of the board are drawn.
_STONE_BEADS = (0, 1, 8, 3, 4, 12, 7, 6, 2, 5, 10, 11)


def _stone(index):
    def draw(w, h):
        from . import art  # art draws the beads and calls into this module
        return art.picture("bead%d.png" % _STONE_BEADS[index], w, h)
    return draw


def _socket(w, h):
    """An empty stone socket: a dark round hollow with a lit lower rim."""
    layer = Layer(w, h)
    layer.ellipse(0.5, 0.5, w - 0.5, h - 0.5, fill=(24, 20, 30, 255), outline=(150, 120, 80, 255), width=max(1, w / 20))
    layer.ellipse(w * 0.16, h * 0.16, w * 0.84, h * 0.84, fill=(46, 38, 56, 255))
    layer.ellipse(w * 0.22, h * 0.5, w * 0.78, h * 0.86, fill=(70, 58, 84, 120))
    return layer.finish()


def _holder(w, h):
    """The cradle the chosen stone rests on: a gold stand with a dish."""
    layer = Layer(w, h)
    layer.polygon([(w * 0.3, h * 0.45), (w * 0.7, h * 0.45), (w * 0.82, h * 0.95), (w * 0.18, h * 0.95)],
                  fill=rgba(shade(_GOLD, 0.6)), outline=_RIM)
    layer.ellipse(w * 0.04, h * 0.12, w * 0.96, h * 0.56, fill=rgba(_GOLD), outline=_RIM, width=max(1, h / 30))
    layer.ellipse(w * 0.16, h * 0.2, w * 0.84, h * 0.46, fill=rgba(shade(_GOLD, 0.55)))
    return layer.finish()


def _cursor(w, h):
    """The ring round the chosen stone."""
    layer = Layer(w, h)
    edge = max(1.5, w * 0.08)
    layer.ellipse(0.5, 0.5, w - 0.5, h - 0.5, outline=(255, 240, 150, 255), width=edge)
    layer.ellipse(edge * 1.2, edge * 1.2, w - edge * 1.2, h - edge * 1.2, outline=(255, 200, 60, 160), width=edge / 2)
    return layer.finish()


# Pack banners: words, colour and what stands at the left. The countdown is written over the lower
# right corner, so the words keep to the upper part.
_PACKS = {
    "goldpack": ("CARD SUMMON", COLOURS["gold"], "star"),
    "equipmentpack": ("EQUIPMENT SUMMON", COLOURS["emerald"], "sword"),
    "warrior": ("WARRIOR PACK", COLOURS["red"], "warrior"),
    "wizard": ("WIZARD PACK", COLOURS["blue"], "wizard"),
    "archer": ("ARCHER PACK", COLOURS["green"], "archer"),
    "thief": ("THIEF PACK", COLOURS["yellow"], "thief"),
    "emeraldpack": ("UR CARD PACK", COLOURS["emerald"], "star"),
    "srpack": ("SR CARD PACK", COLOURS["purple"], "star"),
}
_JOBS = ("warrior", "wizard", "archer", "thief")


def _pack_banner(pack):
    text, colour, figure = _PACKS[pack]

    def draw(w, h):
        layer = Layer(w, h)
        layer.rounded(0, 0, w, h, h * 0.18, fill=rgba(shade(colour, 0.35)))
        layer.rounded(h * 0.05, h * 0.05, w - h * 0.05, h * 0.95, h * 0.15, fill=rgba(_GOLD))
        layer.rounded(h * 0.09, h * 0.09, w - h * 0.09, h * 0.91, h * 0.13, fill=rgba(shade(colour, 0.7)))
        layer.image.alpha_composite(paint.radial(int(w * 0.6 * layer.k), int(h * layer.k), shade(colour, 1.5),
                                                 inner_alpha=110), (int(w * 0.2 * layer.k), 0))
        side = h * 0.8
        if figure in _JOBS:
            body = paint.figure(int(side * 0.9), int(side), figure, shade(colour, 1.25))
            layer.paste(body, h * 0.2, h * 0.12)
        else:
            s = side * 0.4
            cx, cy = h * 0.2 + side / 2, h / 2
            if figure == "star":
                layer.polygon(paint.star(cx, cy, s, s * 0.45), fill=rgba(_GOLD), outline=_RIM)
            else:
                paint.draw_symbol(layer, figure, cx, cy, s, fill=(236, 236, 244, 255), outline=_RIM)
        left = h * 0.25 + side
        _words(layer, (left + w * 0.95) / 2, h * 0.38, text, h * 0.62, w * 0.95 - left)
        return layer.finish()
    return draw


_DRAWN = {
    "bigsale_img.png": _big_sale,
    "top_sale_bar.png": _sale_bar,
    "sale_img2.png": _sale_row,
    "summon_new.png": _new_badge,
    "daily.png": _daily(False),
    "daily_ov.png": _daily(True),
    "stone_main_hole.png": _socket,
    "stone_sub_hole.png": _socket,
    "stone_holder.png": _holder,
    "stone_selected.png": _cursor,
}


def draw(name, w, h):
    """The picture of a name this family draws itself, or None."""
    routine = _DRAWN.get(re.sub(r"^.*/", "", name))
    stone = re.match(r"^stone_(\d+)\.png$", name)
    if routine is None and stone and int(stone.group(1)) < len(_STONE_BEADS):
        routine = _stone(int(stone.group(1)))
    pack = re.match(r"^shop_img_([a-z]+)_[a-z]+\.png$", name)
    if routine is None and pack and pack.group(1) in _PACKS:
        routine = _pack_banner(pack.group(1))
    return routine(w, h) if routine else None
