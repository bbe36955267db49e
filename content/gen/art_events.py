"""Pictures of the hell-gate and event screens that the generic kinds draw wrongly.

The closed gate's chest comes in two halves laid over each other at one point (the base and its lid,
each with a white copy for the opening flash), the daily dungeon's prize rows are plates, not icons,
a beaten boss's mini stamp is a small "CLEAR" mark, and the gate's clock is a light plate with its dial at
the left, so the black countdown drawn at its right end reads beside the dial, not over it.
"""

import re

from .paint import Layer, rgba, shade

_CHEST = re.compile(r"^hellgate_box_([a-d])_(down|up)(_white)?\.png$")
_CHEST_COLOURS = {"a": (150, 96, 52), "b": (120, 130, 150), "c": (200, 160, 60), "d": (150, 60, 170)}


def _chest(letter, half, white, w, h):
    layer = Layer(w, h)
    wood = (250, 250, 250) if white else _CHEST_COLOURS[letter]
    band = (255, 255, 255) if white else (230, 200, 110)
    alpha = 230 if white else 255
    split = h * 0.45
    if half == "down":
        layer.rounded(w * 0.06, split, w * 0.94, h * 0.96, w * 0.06, fill=rgba(shade(wood, 0.55), alpha))
        layer.rounded(w * 0.09, split + 2, w * 0.91, h * 0.93, w * 0.05, fill=rgba(wood, alpha))
        for x in (0.2, 0.76):
            layer.rect(w * x, split, w * (x + 0.06), h * 0.95, fill=rgba(band, alpha))
        layer.rounded(w * 0.43, split, w * 0.57, split + h * 0.16, 3, fill=rgba(band, alpha),
                      outline=rgba(shade(band, 0.5), alpha))
    else:
        layer.rounded(w * 0.04, h * 0.08, w * 0.96, split + 2, w * 0.2, fill=rgba(shade(wood, 0.55), alpha))
        layer.rounded(w * 0.07, h * 0.11, w * 0.93, split, w * 0.18, fill=rgba(shade(wood, 1.15), alpha))
        for x in (0.2, 0.76):
            layer.rect(w * x, h * 0.1, w * (x + 0.06), split, fill=rgba(band, alpha))
        layer.rect(w * 0.04, split - 3, w * 0.96, split + 2, fill=rgba(shade(band, 0.8), alpha))
    return layer.finish()


def _gate_clock(name, w, h):
    layer = Layer(w, h)
    plate = (120, 120, 128) if "end" in name else (236, 226, 200)
    layer.rounded(h * 0.5, h * 0.1, w, h * 0.9, h * 0.35, fill=rgba(shade(plate, 0.5)))
    layer.rounded(h * 0.5 + 1, h * 0.1 + 1, w - 1, h * 0.9 - 1, h * 0.3, fill=rgba(plate))
    layer.ellipse(0, 0, h, h, fill=(60, 50, 40, 255))
    layer.ellipse(2, 2, h - 2, h - 2, fill=(245, 240, 230, 255))
    c = h / 2
    layer.line([(c, c), (c, h * 0.22)], fill=(30, 30, 30, 255), width=max(1, h / 10))
    layer.line([(c, c), (h * 0.72, c)], fill=(30, 30, 30, 255), width=max(1, h / 12))
    return layer.finish()


def _prize_row(name, w, h):
    """A day's prize plate of the daily dungeon; its "over" copy is only the gold rim lit over today's."""
    layer = Layer(w, h)
    r = min(w, h) * 0.25
    if "over" in name:
        layer.rounded(0, 0, w, h, r, outline=(255, 214, 90, 255), width=max(2, h / 14))
        return layer.finish()
    layer.rounded(0, 0, w, h, r, fill=(24, 20, 30, 255))
    layer.rounded(1.5, 1.5, w - 1.5, h - 1.5, r, fill=(62, 52, 72, 235))
    return layer.finish()


def _clear_stamp(name, w, h):
    """A beaten boss's small "CLEAR" stamp on its dark band."""
    layer = Layer(w, h)
    if name.endswith("_bg.png"):
        layer.rounded(0, 0, w, h, h * 0.3, fill=(20, 16, 24, 170))
        return layer.finish()
    red = (220, 50, 40, 255)
    layer.rounded(1, 1, w - 1, h - 1, h * 0.2, outline=red, width=max(1.5, h / 12))
    layer.text(w / 2, h / 2, "CLEAR", h * 0.6, fill=red)
    return layer.finish()


def picture(name, w, h):
    """The picture of a name this module draws, or None when the generic kinds draw it."""
    chest = _CHEST.match(name)
    if chest:
        return _chest(chest.group(1), chest.group(2), bool(chest.group(3)), w, h)
    if name in ("boss_clear_mini_bg.png", "boss_clear_mini_img.png"):
        return _clear_stamp(name, w, h)
    if name in ("daily_rewardbox.png", "daily_rewardbox_over.png"):
        return _prize_row(name, w, h)
    if name in ("hell_time.png", "hell_time_end.png"):
        return _gate_clock(name, w, h)
    return None
