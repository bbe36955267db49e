"""Pictures of the card screens that the kinds by name would draw wrong.

The composition's grade graph is three pictures laid over each other: a trough, the fill that grows
along it and a frame on top; drawn as the panels their names suggest, the frame would hide the fill.
"""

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
    return None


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
