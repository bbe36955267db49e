"""Sample pictures of the social screens that are words or marks of the game: the profile's record
labels and leader mark, the field a friend code is typed into, and the trade keypad (its board, keys
and erase key)."""

import re

from . import paint
from .paint import COLOURS, Layer, rgba, shade


def _label(text, colour):
    """A small word plate of the profile (WIN, LOSE): coloured, rimmed, the word in white."""
    def draw(w, h):
        layer = Layer(w, h, factor=4)
        layer.rounded(0.5, 0.5, w - 0.5, h - 0.5, h * 0.3, fill=rgba(shade(colour, 0.45)))
        layer.rounded(1, 1, w - 1, h - 1.5, h * 0.26, fill=rgba(colour))
        size = min(h * 0.7, w * 0.82 * h / max(1.0, paint.text_width(text, h)))
        layer.text(w / 2, h / 2, text, size, (255, 255, 255, 255), (40, 20, 10, 255), size / 10.0)
        return layer.finish()
    return draw


def _entry_field(w, h):
    """A field text is typed into: pale, so the black typed text reads; flat in the middle, so it
    stretches as a nine-slice."""
    layer = Layer(w, h)
    r = min(w, h) * 0.25
    layer.rounded(0, 0, w, h, r, fill=(60, 44, 30, 255))
    edge = max(1.0, min(w, h) * 0.08)
    layer.rounded(edge, edge, w - edge, h - edge, max(0, r - edge), fill=(246, 240, 224, 255))
    layer.rect(edge * 2, edge, w - edge * 2, edge * 2.2, (200, 190, 170, 255))
    return layer.finish()


def _exchange(w, h):
    """Two arrows passing each other: a trade."""
    layer = Layer(w, h)
    gold, blue = rgba(COLOURS["gold"]), rgba(COLOURS["blue"])
    rim = (40, 24, 10, 255)
    for y, colour, facing in ((h * 0.32, gold, 1), (h * 0.68, blue, -1)):
        tip, tail = (w * 0.92, w * 0.08) if facing > 0 else (w * 0.08, w * 0.92)
        head = w * 0.3 * facing
        layer.polygon([(tail, y - h * 0.08), (tip - head, y - h * 0.08), (tip - head, y - h * 0.2), (tip, y),
                       (tip - head, y + h * 0.2), (tip - head, y + h * 0.08), (tail, y + h * 0.08)],
                      fill=colour, outline=rim)
    return layer.finish()


def _add_mark(w, h):
    """The mark on an empty trade slot: a card can be put here."""
    layer = Layer(w, h)
    s = min(w, h) * 0.32
    layer.ellipse(w / 2 - s * 1.3, h / 2 - s * 1.3, w / 2 + s * 1.3, h / 2 + s * 1.3, fill=(20, 16, 30, 160))
    paint.draw_symbol(layer, "plus", w / 2, h / 2, s, fill=(240, 230, 200, 255), outline=(40, 24, 10, 255))
    return layer.finish()


def _leader_mark(w, h):
    """The leader's crown on the top edge of the first card."""
    layer = Layer(w, h, factor=4)
    s = min(w, h) * 0.46
    paint.draw_symbol(layer, "crown", w / 2, h / 2, s, fill=rgba(COLOURS["gold"]), outline=(90, 50, 10, 255))
    return layer.finish()


def _key(w, h, pressed):
    """A keypad key: a light plate a little lower than its cell, so rows 35 points apart stay apart."""
    layer = Layer(w, h)
    top, bottom = h * 0.14, h * 0.86
    face = (236, 226, 200) if not pressed else (190, 176, 146)
    layer.rounded(w * 0.02, top, w * 0.98, bottom, h * 0.16, fill=rgba(shade(face, 0.45)))
    layer.rounded(w * 0.07, top + h * 0.04, w * 0.93, bottom - h * 0.06, h * 0.13, fill=rgba(face))
    return layer.finish()


def _erase(w, h):
    """The erase key's mark, laid over a key: a left-pointing tag with a cross."""
    layer = Layer(w, h)
    s = min(w, h) * 0.22
    cx, cy = w / 2, h / 2
    layer.polygon([(cx - s * 1.6, cy), (cx - s * 0.5, cy - s), (cx + s * 1.5, cy - s), (cx + s * 1.5, cy + s),
                   (cx - s * 0.5, cy + s)], fill=(60, 50, 40, 255))
    light = (236, 226, 200, 255)
    layer.line([(cx - s * 0.1, cy - s * 0.45), (cx + s * 0.8, cy + s * 0.45)], light, s * 0.25)
    layer.line([(cx - s * 0.1, cy + s * 0.45), (cx + s * 0.8, cy - s * 0.45)], light, s * 0.25)
    return layer.finish()


def _input_box(w, h):
    """The keypad's board: opaque, so the page under the dimming does not show through the keys."""
    layer = Layer(w, h)
    layer.rounded(0, 0, w, h, min(w, h) * 0.06, fill=(30, 22, 16, 255))
    edge = max(1.5, min(w, h) * 0.012)
    layer.rounded(edge, edge, w - edge, h - edge, min(w, h) * 0.055, fill=rgba((224, 186, 96)))
    layer.rounded(edge * 2.5, edge * 2.5, w - edge * 2.5, h - edge * 2.5, min(w, h) * 0.05, fill=(58, 44, 70, 255))
    return layer.finish()


_DRAWN = {
    "win_mi.png": _label("WIN", (60, 140, 230)),
    "lose_mi.png": _label("LOSE", (200, 60, 60)),
    "quest_reader_mark.png": _leader_mark,
    "text_box.png": _entry_field,
    "trade_input_box.png": _input_box,
    "trade_icon.png": _exchange,
    "trade_slot_add.png": _add_mark,
    "trade_key.png": lambda w, h: _key(w, h, False),
    "trade_key_down.png": lambda w, h: _key(w, h, True),
    "trade_key_erase.png": _erase,
}


def draw(name, w, h):
    """The picture of a name this family draws itself, or None."""
    routine = _DRAWN.get(re.sub(r"^.*/", "", name))
    return routine(w, h) if routine else None
