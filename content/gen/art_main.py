"""Pictures of the main road's own screens: the notice page's event banners.

A banner is a downloaded advert, so unlike the other panels it carries its own picture and words.
"""

import re

from . import paint
from .paint import COLOURS, Layer, rgba, shade

# The banner's link word (from its file name) -> its headline, its emblem and its colour.
_BANNERS = {
    "search": ("KEY SEARCH EVENT", "key", "gold"),
    "like": ("LIKE US", "heart", "blue"),
    "invite": ("INVITE FRIENDS", "person", "green"),
    "web": ("EVENT NEWS", "flag", "orange"),
    "shop": ("SHOP SALE", "bag", "purple"),
    "summon": ("SUMMON FESTIVAL", "diamond", "pink"),
    "review": ("REVIEW EVENT", "check", "cyan"),
}

# The mission pages' own banners say what the page asks for.
_PAGE_WORDS = {"like": "LIKE OUR PAGE", "invite": "INVITE A FRIEND"}

_BANNER_NAME = r"^banner_(event|page)_([a-z]+)_[a-z]+\.png$"


def is_banner(name):
    match = re.match(_BANNER_NAME, name)
    return bool(match) and match.group(2) in _BANNERS


def banner(name, w, h, panel_image):
    """An event banner: the panel, an emblem in a round plate on the left and the headline on the right."""
    match = re.match(_BANNER_NAME, name)
    words, symbol, colour_name = _BANNERS[match.group(2)]
    if match.group(1) == "page":
        words = _PAGE_WORDS.get(match.group(2), words)
    colour = COLOURS[colour_name]
    picture = panel_image(w, h, shade(colour, 0.55), radius=min(w, h) * 0.2)
    layer = Layer(w, h)
    cy, r = h / 2.0, h * 0.34
    cx = h * 0.55
    layer.ellipse(cx - r, cy - r, cx + r, cy + r, fill=rgba(shade(colour, 0.3)), outline=(250, 230, 170, 255),
                  width=max(1.0, h / 40.0))
    paint.draw_symbol(layer, symbol, cx, cy, r * 0.62, fill=rgba(colour), outline=rgba(shade(colour, 0.35)))
    left, right = cx + r + h * 0.15, w - h * 0.2
    band = h * 0.36
    size = min(band, (right - left) * band / max(1.0, paint.text_width(words, band)))
    layer.text((left + right) / 2.0, cy, words, size, (255, 240, 200, 255), (60, 24, 10, 255),
               max(0.8, size / 9.0))
    picture.alpha_composite(layer.finish())
    return picture
