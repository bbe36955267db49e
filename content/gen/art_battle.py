"""The battle screen's own pictures whose look the name rules of art.py cannot give.

The top bar is a frame laid over the pool bars and scores, so it stays open in the middle; the pause
menu's plates and icons, the skill dialog's panel and the loading page's corners are drawn as what
they are.
"""

from . import paint
from .paint import Layer, rgba, shade

_GOLD = (224, 186, 96)
_DARK = (40, 30, 50)


def _top_frame(name, w, h):
    """An open frame: a rail along the top and posts down the sides, ending in studs; nothing crosses
    the middle, where the pool bars, scores and counters of every mode stand under it."""
    layer = Layer(w, h)
    bar = max(2.0, w * 0.012)
    layer.rect(0, 0, w, bar * 1.6, rgba(_DARK, 230))
    layer.rect(0, bar * 0.4, w, bar * 1.2, rgba(_GOLD))
    for x0 in (0, w - bar * 1.6):
        layer.rect(x0, 0, x0 + bar * 1.6, h - bar, rgba(_DARK, 230))
        layer.rect(x0 + bar * 0.4, 0, x0 + bar * 1.2, h - bar, rgba(_GOLD))
        cx, r = x0 + bar * 0.8, bar * 1.1
        layer.ellipse(cx - r, h - r * 2, cx + r, h, fill=rgba(shade(_GOLD, 1.2)), outline=rgba(_DARK),
                      width=max(1, bar / 3))
    return layer.finish()


def _dialog_panel(name, w, h):
    from .art import _panel_image
    return _panel_image(w, h, (46, 40, 72), radius=min(w, h) * 0.08)


def _plate(name, w, h):
    """The pause menu's button plate; the pressed one darker."""
    from .art import _panel_image
    colour = (92, 70, 120) if "_down" in name else (120, 92, 156)
    return _panel_image(w, h, colour, radius=min(w, h) * 0.3)


def _pause_icon(name, w, h):
    """A round badge: a play mark to go on, a door with an arrow out to quit."""
    layer = Layer(w, h)
    go_on = "continue" in name
    colour = paint.COLOURS["green"] if go_on else paint.COLOURS["red"]
    layer.ellipse(w * 0.04, h * 0.04, w * 0.96, h * 0.96, fill=rgba(shade(colour, 0.45)))
    layer.ellipse(w * 0.1, h * 0.1, w * 0.9, h * 0.9, fill=rgba(colour))
    light = (255, 250, 235, 255)
    if go_on:
        layer.polygon([(w * 0.38, h * 0.28), (w * 0.38, h * 0.72), (w * 0.74, h * 0.5)], fill=light)
    else:
        layer.rect(w * 0.28, h * 0.26, w * 0.52, h * 0.74, light)
        layer.rect(w * 0.33, h * 0.32, w * 0.47, h * 0.68, rgba(shade(colour, 0.6)))
        layer.polygon([(w * 0.5, h * 0.44), (w * 0.62, h * 0.44), (w * 0.62, h * 0.34), (w * 0.8, h * 0.5),
                       (w * 0.62, h * 0.66), (w * 0.62, h * 0.56), (w * 0.5, h * 0.56)], fill=light)
    return layer.finish()


def _loading_corner(name, w, h):
    """The loading page's corner piece, drawn for the top left: the page mirrors it into the others."""
    layer = Layer(w, h)
    bar = max(2.0, min(w, h) * 0.12)
    for fill, inset in ((rgba(_DARK), 0.0), (rgba(_GOLD), bar * 0.3)):
        layer.rect(inset, inset, w - inset, bar - inset + bar * 0.3, fill)
        layer.rect(inset, inset, bar - inset + bar * 0.3, h - inset, fill)
    r = bar * 1.1
    layer.polygon(paint.scaled(paint.SYMBOLS["diamond"], bar * 1.6, bar * 1.6, r),
                  fill=rgba(shade(_GOLD, 1.25)), outline=rgba(_DARK))
    return layer.finish()


_PICTURES = {
    "loding_coner.png": _loading_corner,
    "board_top_box.png": _top_frame,
    "skilleffectui_0.png": _dialog_panel,
    "pause_bg.png": _plate,
    "pause_bg_down.png": _plate,
    "pause_continue.png": _pause_icon,
    "pause_exit.png": _pause_icon,
}


def picture(name, w, h):
    """The battle's drawing of a name, or None when the general rules draw it."""
    draw = _PICTURES.get(name)
    return draw(name, w, h) if draw else None
