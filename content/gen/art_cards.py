"""Pictures of the card screens that the kinds by name would draw wrong.

A card's party marks are a crown for a leader and a sword for a member, in the party's colour (quest,
hell gate, battle). A card the picker cannot take is crossed out. The composition's grade graph is three pictures laid over each other: a trough, the fill that grows
along it and a frame on top; drawn as the panels their names suggest, the frame would hide the fill.
"""

from . import paint
from .paint import COLOURS, Layer, rgba, shade

_GRAPH = "composition_box02"


def picture(name, w, h):
    """The card screens' own drawing of the name, or None for the kinds by name."""
    if name == _GRAPH + "_bg.png":
        return _graph_trough(w, h)
    if name == _GRAPH + ".png":
        return _graph_fill(w, h)
    if name == _GRAPH + "_ov.png":
        return _graph_frame(w, h)
    if name == "do_not_select.png":
        return _crossed_out(w, h)
    if name in _PARTY_MARKS:
        symbol, colour = _PARTY_MARKS[name]
        return _party_mark(symbol, COLOURS[colour], w, h)
    return None


_PARTY_MARKS = {
    "quest_reader_mark.png": ("crown", "gold"), "quest_hell_mark.png": ("crown", "red"),
    "quest_battle_mark.png": ("crown", "blue"), "in_party_mark.png": ("sword", "yellow"),
    "in_party_mark_2.png": ("sword", "red"), "in_party_mark_3.png": ("sword", "green"),
}


def _party_mark(symbol, colour, w, h):
    layer = Layer(w, h)
    s = min(w, h)
    layer.ellipse((w - s) / 2, (h - s) / 2, (w + s) / 2, (h + s) / 2, fill=(30, 24, 36, 200))
    paint.draw_symbol(layer, symbol, w / 2, h / 2, s * 0.38, fill=rgba(colour), outline=rgba(shade(colour, 0.4)))
    return layer.finish()


def _crossed_out(w, h):
    layer = Layer(w, h)
    s = min(w, h)
    layer.ellipse((w - s) / 2 + 1, (h - s) / 2 + 1, (w + s) / 2 - 1, (h + s) / 2 - 1, fill=(40, 30, 50, 200),
                  outline=(240, 80, 70, 255), width=max(1, s / 12))
    paint.draw_symbol(layer, "x", w / 2, h / 2, s * 0.3, fill=(240, 80, 70, 255))
    return layer.finish()


def _graph_trough(w, h):
    layer = Layer(w, h)
    layer.rounded(0, 0, w, h, h / 2.0, fill=(30, 24, 36, 230))
    return layer.finish()


def _graph_fill(w, h):
    layer = Layer(w, h)
    colour = COLOURS["orange"]
    layer.rounded(0, 0, w, h, h / 2.0, fill=rgba(shade(colour, 0.8)))
    layer.rounded(0, 0, w, h * 0.55, h / 2.0, fill=rgba(shade(colour, 1.2)))
    return layer.finish()


def _graph_frame(w, h):
    """Only a border, with a mark every fifth of the length, so the fill shows through."""
    layer = Layer(w, h)
    edge = max(1.0, h / 8.0)
    layer.rounded(0, 0, w, h, h / 2.0, outline=(224, 186, 96, 255), width=edge)
    for step in range(1, 6):
        x = w * step / 6.0
        layer.rect(x - edge / 2, h * 0.2, x + edge / 2, h * 0.8, fill=(224, 186, 96, 200))
    return layer.finish()
