"""Placeholder pictures: size guessed from the name, colour from its hash, name printed."""

import hashlib
import re

from . import glyphs, png

# (pattern, width, height) in design points; the first match wins.
_SIZE_RULES = [
    (r"^(main_bg|title_0|bg_0\d|back_0|temple_bg)\.jpg$", 320, 480),
    (r"\.jpg$", 80, 110),
    (r"logo|_ci\b|_CI", 200, 100),
    (r"^title\d|subtitle", 240, 60),
    (r"taptostart", 160, 24),
    (r"copyright", 120, 12),
    (r"^bead\d+", 40, 40),
    (r"^(hp_top|.*_bar)", 220, 14),
    (r"^hp_", 60, 8),
    (r"^num_|^no\d|_num_", 10, 14),
    (r"button.*small|_small_btn|btn.*small", 60, 26),
    (r"button|btn", 80, 32),
    (r"^tab|_tab", 64, 40),
    (r"pop|dialog|box_common|board_", 260, 160),
    (r"^bg_|_bg\b|_bg_|^back_", 320, 100),
    (r"icon|mini|_mi\b", 24, 24),
    (r"thum|face|card", 48, 56),
    (r"block|marble|bead", 40, 40),
    (r"effect|fx_|ani|eff", 48, 48),
    (r"scroll", 6, 16),
    (r"arrow|mark|cursor|text_end", 16, 16),
    (r"banner|topic|list_", 300, 60),
]
_DEFAULT_SIZE = (48, 48)


def design_size(name, overrides):
    if name in overrides:
        return tuple(overrides[name])
    for pattern, w, h in _SIZE_RULES:
        if re.search(pattern, name):
            return w, h
    return _DEFAULT_SIZE


def colour_of(name):
    digest = hashlib.md5(name.encode("utf-8")).digest()
    # Keep colours mid-bright so black text and white borders both show.
    return tuple(64 + b % 160 for b in digest[:3]) + (255,)


def _label_of(name):
    return re.sub(r"\.(png|jpg)$", "", name)


def _draw_label(canvas, label, background, scale):
    """Prints the name on as many lines as fit; skipped when even one letter does not."""
    per_line = max(0, (canvas.width - 2 * scale) // (glyphs.ADVANCE * scale))
    line_h = (glyphs.GLYPH_H + 1) * scale
    lines = max(0, (canvas.height - 2 * scale) // line_h)
    if per_line == 0 or lines == 0:
        return
    chunks = [label[i:i + per_line] for i in range(0, len(label), per_line)][:lines]
    top = (canvas.height - len(chunks) * line_h) // 2
    for row, chunk in enumerate(chunks):
        left = (canvas.width - glyphs.text_width(chunk, scale)) // 2
        canvas.text(left, top + row * line_h, chunk, (0, 0, 0, 255), background, scale)


def placeholder(name, width, height, scale, block=1):
    """A flat picture of width x height pixels; block > 1 keeps strokes on a JPEG grid."""
    colour = colour_of(name)
    canvas = png.Canvas(width, height, colour)
    border = max(scale, block)
    if width > 2 * border and height > 2 * border:
        canvas.frame(border, (255, 255, 255, 255))
    _draw_label(canvas, _label_of(name).upper(), colour, max(scale, block))
    return canvas
