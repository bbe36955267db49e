"""Drawing helpers over Pillow: anti-aliased shapes, gradients, glyphs and silhouettes.

Every shape is drawn on a canvas several times larger and scaled down, which is Pillow's only way to
smooth polygon edges; all of it is deterministic for one Pillow version.
"""

import colorsys
import functools
import hashlib
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
BOLD_FONT = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")

COLOURS = {
    "red": (222, 58, 58), "blue": (56, 128, 236), "green": (62, 186, 84), "yellow": (244, 202, 48),
    "purple": (150, 86, 214), "orange": (240, 140, 40), "gold": (236, 188, 64), "silver": (190, 198, 210),
    "platinum": (170, 220, 230), "pink": (236, 120, 180), "grey": (128, 128, 136), "brown": (150, 100, 60),
    "white": (240, 240, 240), "black": (40, 40, 48), "cyan": (60, 200, 220), "emerald": (40, 190, 130),
}


def hashed(text, salt=""):
    return hashlib.md5((salt + text).encode("utf-8")).digest()


def hue_colour(text, saturation=0.55, value=0.80):
    """A colour picked from the text's hash: the same words always give the same colour."""
    hue = hashed(text)[0] / 255.0
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value)
    return int(r * 255), int(g * 255), int(b * 255)


def shade(colour, factor):
    """Lighter above 1, darker below."""
    if factor >= 1:
        return tuple(int(c + (255 - c) * (factor - 1)) for c in colour[:3])
    return tuple(int(c * factor) for c in colour[:3])


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


class Layer:
    """A supersampled RGBA drawing surface of a final size; finish() gives the picture."""

    def __init__(self, width, height, factor=None):
        self.width, self.height = max(1, int(width)), max(1, int(height))
        if factor is None:
            area = self.width * self.height
            factor = 4 if area <= 96 * 96 else 2 if area <= 400 * 400 else 1
        self.k = factor
        self.image = Image.new("RGBA", (self.width * factor, self.height * factor), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @classmethod
    def over(cls, image):
        """Draws straight onto a finished picture, without smoothing."""
        layer = cls(1, 1, factor=1)
        layer.width, layer.height, layer.image, layer.draw = image.width, image.height, image, ImageDraw.Draw(image)
        return layer

    # Coordinates are in final pixels; fractions are fine.
    def _box(self, x0, y0, x1, y1):
        k = self.k
        return [x0 * k, y0 * k, max(x0 * k, x1 * k - 1), max(y0 * k, y1 * k - 1)]

    def _points(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def rounded(self, x0, y0, x1, y1, radius, fill=None, outline=None, width=1):
        self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * self.k, fill=fill,
                                    outline=outline, width=max(1, int(width * self.k)))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=1):
        self.draw.ellipse(self._box(x0, y0, x1, y1), fill=fill, outline=outline,
                          width=max(1, int(width * self.k)))

    def polygon(self, points, fill=None, outline=None):
        self.draw.polygon(self._points(points), fill=fill, outline=outline)

    def line(self, points, fill, width=1):
        self.draw.line(self._points(points), fill=fill, width=max(1, int(width * self.k)), joint="curve")

    def rect(self, x0, y0, x1, y1, fill):
        self.draw.rectangle(self._box(x0, y0, x1, y1), fill=fill)

    def paste(self, picture, x, y):
        """Lays a finished picture (final pixels) over this one."""
        big = picture.resize((picture.width * self.k, picture.height * self.k), Image.NEAREST)
        self.image.alpha_composite(big, (int(x * self.k), int(y * self.k)))

    def text(self, cx, cy, text, size, fill, outline=None, stroke=0):
        font = bold_font(max(1, int(size * self.k)))
        self.draw.text((cx * self.k, cy * self.k), text, font=font, fill=fill, anchor="mm",
                       stroke_width=int(stroke * self.k), stroke_fill=outline)

    def finish(self):
        if self.k == 1:
            return self.image
        return self.image.resize((self.width, self.height), Image.LANCZOS)


@functools.lru_cache(maxsize=None)
def bold_font(pixels):
    return ImageFont.truetype(BOLD_FONT, pixels)


def text_width(text, size):
    """The width of a text in the bold font at a size, in the same units."""
    return bold_font(100).getlength(text) * size / 100.0


def vertical_gradient(width, height, top, bottom):
    """An opaque top-to-bottom blend, made from a one-pixel column."""
    column = Image.new("RGBA", (1, 256))
    column.putdata([rgba(tuple(int(top[i] + (bottom[i] - top[i]) * t / 255) for i in range(3)))
                    for t in range(256)])
    return column.resize((max(1, width), max(1, height)), Image.BILINEAR)


@functools.lru_cache(maxsize=None)
def _radial_mask(inner_alpha, falloff):
    size = 64
    mask = Image.new("L", (size, size))
    values = []
    for y in range(size):
        for x in range(size):
            d = math.hypot((x + 0.5 - size / 2) / (size / 2), (y + 0.5 - size / 2) / (size / 2))
            values.append(int(inner_alpha * max(0.0, 1.0 - d) ** falloff))
    mask.putdata(values)
    return mask


def radial(width, height, colour, inner_alpha=255, falloff=1.6):
    """A soft round sprite: full in the middle, fading to nothing at the rim."""
    mask = _radial_mask(inner_alpha, falloff).resize((max(1, width), max(1, height)), Image.BILINEAR)
    glow = Image.new("RGBA", mask.size, rgba(colour))
    glow.putalpha(mask)
    return glow


def with_alpha(picture, factor):
    alpha = picture.getchannel("A").point(lambda a: int(a * factor))
    out = picture.copy()
    out.putalpha(alpha)
    return out


def hexagon(cx, cy, rx, ry, flat=True):
    start = 0 if flat else 30
    return [(cx + rx * math.cos(math.radians(start + 60 * i)), cy + ry * math.sin(math.radians(start + 60 * i)))
            for i in range(6)]


def star(cx, cy, outer, inner, points=5, turn=-90):
    result = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180.0 * i / points)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def scaled(points, cx, cy, s):
    """Points given in a unit box centred on 0,0 (-1..1), placed at cx,cy with half-size s."""
    return [(cx + x * s, cy + y * s) for x, y in points]


# --- symbols, in a -1..1 box --------------------------------------------------------------------
SYMBOLS = {
    "sword": [(-0.12, 0.55), (-0.12, -0.85), (0, -1), (0.12, -0.85), (0.12, 0.55), (0.45, 0.55),
              (0.45, 0.7), (0.12, 0.7), (0.12, 1), (-0.12, 1), (-0.12, 0.7), (-0.45, 0.7), (-0.45, 0.55)],
    "drop": [(0, -1), (0.55, -0.1), (0.65, 0.3), (0.45, 0.75), (0, 0.95), (-0.45, 0.75), (-0.65, 0.3),
             (-0.55, -0.1)],
    "leaf": [(0, -1), (0.6, -0.4), (0.7, 0.2), (0.35, 0.75), (0, 1), (-0.35, 0.75), (-0.7, 0.2), (-0.6, -0.4)],
    "bolt": [(0.15, -1), (-0.55, 0.1), (-0.05, 0.1), (-0.2, 1), (0.55, -0.15), (0.05, -0.15), (0.3, -1)],
    "flame": [(0, -1), (0.35, -0.45), (0.2, -0.2), (0.6, -0.25), (0.65, 0.35), (0.35, 0.85), (0, 1),
              (-0.35, 0.85), (-0.65, 0.35), (-0.5, -0.2), (-0.25, 0.05)],
    "diamond": [(0, -1), (0.75, 0), (0, 1), (-0.75, 0)],
    "heart": [(0, 1), (-0.85, 0.05), (-0.95, -0.45), (-0.6, -0.85), (-0.2, -0.8), (0, -0.5), (0.2, -0.8),
              (0.6, -0.85), (0.95, -0.45), (0.85, 0.05)],
    "cross": [(-0.3, -1), (0.3, -1), (0.3, -0.3), (1, -0.3), (1, 0.3), (0.3, 0.3), (0.3, 1), (-0.3, 1),
              (-0.3, 0.3), (-1, 0.3), (-1, -0.3), (-0.3, -0.3)],
    "arrow": [(0, -1), (0.7, -0.2), (0.25, -0.2), (0.25, 1), (-0.25, 1), (-0.25, -0.2), (-0.7, -0.2)],
    "shield": [(-0.8, -0.85), (0, -1), (0.8, -0.85), (0.75, 0.2), (0, 1), (-0.75, 0.2)],
    "skull": [(-0.7, -0.2), (-0.6, -0.75), (0, -1), (0.6, -0.75), (0.7, -0.2), (0.45, 0.3), (0.4, 0.8),
              (-0.4, 0.8), (-0.45, 0.3)],
    "bottle": [(-0.2, -1), (0.2, -1), (0.2, -0.5), (0.7, 0), (0.7, 0.9), (-0.7, 0.9), (-0.7, 0), (-0.2, -0.5)],
    "hammer": [(-0.9, -0.9), (0.5, -0.9), (0.5, -0.3), (0.12, -0.3), (0.12, 1), (-0.12, 1), (-0.12, -0.3),
               (-0.9, -0.3)],
    "key": [(-0.2, -1), (0.2, -1), (0.45, -0.7), (0.2, -0.4), (0.1, -0.4), (0.1, 0.4), (0.4, 0.4),
            (0.4, 0.6), (0.1, 0.6), (0.1, 1), (-0.1, 1), (-0.1, -0.4), (-0.2, -0.4), (-0.45, -0.7)],
    "chest": [(-0.9, -0.3), (-0.7, -0.8), (0.7, -0.8), (0.9, -0.3), (0.9, 0.85), (-0.9, 0.85)],
    "crown": [(-0.9, 0.6), (-0.9, -0.6), (-0.45, 0), (0, -0.8), (0.45, 0), (0.9, -0.6), (0.9, 0.6)],
    "flag": [(-0.6, -1), (-0.45, -1), (-0.45, -0.9), (0.8, -0.6), (-0.45, -0.2), (-0.45, 1), (-0.6, 1)],
    "bag": [(-0.3, -0.9), (0.3, -0.9), (0.15, -0.55), (0.7, 0), (0.8, 0.6), (0.5, 0.95), (-0.5, 0.95),
            (-0.8, 0.6), (-0.7, 0), (-0.15, -0.55)],
    "ticket": [(-0.95, -0.5), (0.95, -0.5), (0.95, -0.15), (0.8, 0), (0.95, 0.15), (0.95, 0.5), (-0.95, 0.5),
               (-0.95, 0.15), (-0.8, 0), (-0.95, -0.15)],
    "person": [(-0.3, -0.2), (0.3, -0.2), (0.7, 0.3), (0.7, 1), (-0.7, 1), (-0.7, 0.3)],
    "plus": [(-0.25, -0.9), (0.25, -0.9), (0.25, -0.25), (0.9, -0.25), (0.9, 0.25), (0.25, 0.25),
             (0.25, 0.9), (-0.25, 0.9), (-0.25, 0.25), (-0.9, 0.25), (-0.9, -0.25), (-0.25, -0.25)],
    "minus": [(-0.9, -0.25), (0.9, -0.25), (0.9, 0.25), (-0.9, 0.25)],
    "x": [(-0.8, -0.55), (-0.55, -0.8), (0, -0.25), (0.55, -0.8), (0.8, -0.55), (0.25, 0), (0.8, 0.55),
          (0.55, 0.8), (0, 0.25), (-0.55, 0.8), (-0.8, 0.55), (-0.25, 0)],
    "check": [(-0.9, 0), (-0.6, -0.3), (-0.25, 0.1), (0.6, -0.8), (0.9, -0.5), (-0.25, 0.7)],
    "bomb": [(0.35, -0.95), (0.6, -0.7), (0.35, -0.45), (0.1, -0.7)],
    "bow": [(-0.2, -1), (0.35, -0.55), (0.5, 0), (0.35, 0.55), (-0.2, 1), (0.05, 0.45), (0.15, 0),
            (0.05, -0.45)],
    "brush": [(-0.12, -1), (0.12, -1), (0.12, 0.1), (0.35, 0.3), (0.3, 1), (-0.3, 1), (-0.35, 0.3),
              (-0.12, 0.1)],
}


def draw_symbol(layer, name, cx, cy, s, fill, outline=None):
    if name == "gear":
        layer.ellipse(cx - s, cy - s, cx + s, cy + s, fill=fill)
        layer.ellipse(cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy + s * 0.45, fill=outline or (0, 0, 0, 160))
        return
    if name == "eye":
        layer.ellipse(cx - s, cy - s * 0.55, cx + s, cy + s * 0.55, fill=(250, 250, 240, 255))
        layer.ellipse(cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy + s * 0.45, fill=fill)
        layer.ellipse(cx - s * 0.18, cy - s * 0.18, cx + s * 0.18, cy + s * 0.18, fill=(10, 10, 10, 255))
        return
    if name == "moon":
        layer.ellipse(cx - s, cy - s, cx + s, cy + s, fill=fill)
        layer.ellipse(cx - s * 0.5, cy - s * 1.1, cx + s * 1.2, cy + s * 0.6, fill=outline or (0, 0, 0, 0))
        return
    if name == "lock":
        layer.draw.arc(layer._box(cx - s * 0.45, cy - s * 0.95, cx + s * 0.45, cy + s * 0.1), 180, 360,
                       fill=outline or fill, width=max(1, int(s * 0.22 * layer.k)))
        layer.rounded(cx - s * 0.7, cy - s * 0.3, cx + s * 0.7, cy + s * 0.95, s * 0.15, fill=fill)
        layer.ellipse(cx - s * 0.14, cy + s * 0.15, cx + s * 0.14, cy + s * 0.45, fill=outline or (0, 0, 0, 200))
        return
    if name == "pause":
        for x in (-0.55, 0.15):
            layer.rounded(cx + x * s, cy - s * 0.8, cx + (x + 0.4) * s, cy + s * 0.8, s * 0.1, fill=fill)
        return
    if name == "bomb":
        layer.ellipse(cx - s * 0.8, cy - s * 0.55, cx + s * 0.8, cy + s * 1.0, fill=fill)
        layer.polygon(scaled(SYMBOLS["bomb"], cx, cy, s), fill=(250, 200, 60, 255))
        return
    points = scaled(SYMBOLS[name], cx, cy, s)
    if outline:
        layer.polygon(scaled(SYMBOLS[name], cx, cy + s * 0.08, s * 1.08), fill=outline)
    layer.polygon(points, fill=fill)


# --- fighters --------------------------------------------------------------------------------------
def _figure_parts(job):
    """Body parts of a job's silhouette in a box 0..1 wide, 0..1 high (feet at 1)."""
    body = [("ellipse", (0.36, 0.08, 0.64, 0.32)),                           # head
            ("poly", [(0.3, 0.34), (0.7, 0.34), (0.78, 0.72), (0.22, 0.72)]),  # torso
            ("poly", [(0.3, 0.7), (0.46, 0.7), (0.44, 0.98), (0.3, 0.98)]),    # legs
            ("poly", [(0.54, 0.7), (0.7, 0.7), (0.7, 0.98), (0.56, 0.98)])]
    extra = {
        "warrior": [("poly", [(0.8, 0.1), (0.86, 0.1), (0.86, 0.62), (0.8, 0.62)]),        # sword
                    ("poly", [(0.74, 0.56), (0.92, 0.56), (0.92, 0.6), (0.74, 0.6)]),
                    ("poly", [(0.06, 0.4), (0.3, 0.38), (0.3, 0.68), (0.18, 0.78), (0.06, 0.68)])],  # shield
        "wizard": [("poly", [(0.5, -0.08), (0.72, 0.16), (0.28, 0.16)]),                    # hat
                   ("poly", [(0.22, 0.14), (0.78, 0.14), (0.78, 0.18), (0.22, 0.18)]),
                   ("poly", [(0.84, 0.18), (0.89, 0.18), (0.89, 0.98), (0.84, 0.98)]),      # staff
                   ("ellipse", (0.8, 0.1, 0.93, 0.23)),
                   ("poly", [(0.22, 0.6), (0.78, 0.6), (0.84, 0.98), (0.16, 0.98)])],       # robe
        "archer": [("arc", (0.6, 0.18, 0.98, 0.86)),                                        # bow
                   ("poly", [(0.1, 0.42), (0.9, 0.5), (0.9, 0.53), (0.1, 0.45)]),           # arrow
                   ("poly", [(0.34, 0.06), (0.66, 0.06), (0.6, 0.0), (0.4, 0.0)])],
        "thief": [("poly", [(0.3, 0.3), (0.5, 0.02), (0.7, 0.3), (0.66, 0.36), (0.34, 0.36)]),  # hood
                  ("poly", [(0.1, 0.56), (0.26, 0.5), (0.28, 0.54), (0.12, 0.6)]),           # daggers
                  ("poly", [(0.74, 0.5), (0.9, 0.56), (0.88, 0.6), (0.72, 0.54)]),
                  ("poly", [(0.2, 0.34), (0.8, 0.34), (0.9, 0.6), (0.1, 0.6)])],             # cloak
    }
    return body + extra.get(job, [])


def figure(width, height, job, colour, outline=(20, 16, 24), lit=True):
    """A job's silhouette in its class colour, lit from the top left (a shadow is not)."""
    layer = Layer(width, height)
    mx, my = width * 0.08, height * 0.04
    w, h = width - 2 * mx, height - 2 * my

    def place(points):
        return [(mx + x * w, my + y * h) for x, y in points]

    for grow, fill in ((max(1.0, width / 40.0), rgba(outline)), (0, rgba(colour))):
        for kind, data in _figure_parts(job):
            if kind == "ellipse":
                x0, y0, x1, y1 = data
                layer.ellipse(mx + x0 * w - grow, my + y0 * h - grow, mx + x1 * w + grow, my + y1 * h + grow,
                              fill=fill)
            elif kind == "arc":
                x0, y0, x1, y1 = data
                box = layer._box(mx + x0 * w, my + y0 * h, mx + x1 * w, my + y1 * h)
                layer.draw.arc(box, 270, 90, fill=fill, width=max(1, int((grow + w * 0.06) * layer.k)))
            else:
                pts = place(data)
                if grow:
                    cx = sum(p[0] for p in pts) / len(pts)
                    cy = sum(p[1] for p in pts) / len(pts)
                    pts = [(x + (grow if x > cx else -grow), y + (grow if y > cy else -grow)) for x, y in pts]
                layer.polygon(pts, fill=fill)
    if not lit:
        return layer.finish()
    # A light on the upper body and the eyes, so the figure reads as lit rather than flat.
    layer.ellipse(mx + 0.4 * w, my + 0.36 * h, mx + 0.6 * w, my + 0.5 * h, fill=rgba(shade(colour, 1.35), 150))
    layer.ellipse(mx + 0.43 * w, my + 0.17 * h, mx + 0.48 * w, my + 0.21 * h, fill=(255, 255, 255, 230))
    layer.ellipse(mx + 0.53 * w, my + 0.17 * h, mx + 0.58 * w, my + 0.21 * h, fill=(255, 255, 255, 230))
    return layer.finish()


def monster(width, height, seed, colour, boss=False):
    """A beast: a round body, horns or ears, teeth and eyes; the seed picks the shape."""
    layer = Layer(width, height)
    bits = hashed(seed, "monster")
    w, h = float(width), float(height)
    dark = rgba(shade(colour, 0.45))
    top = h * (0.16 if boss else 0.22)
    # horns or ears
    horn = bits[1] % 3
    for side in (-1, 1):
        cx = w / 2 + side * w * 0.26
        if horn == 0:
            layer.polygon([(cx - w * 0.08, top + h * 0.12), (cx + side * w * 0.14, top - h * 0.14),
                           (cx + w * 0.08, top + h * 0.12)], fill=rgba(shade(colour, 1.4)))
        elif horn == 1:
            layer.ellipse(cx - w * 0.1, top - h * 0.08, cx + w * 0.1, top + h * 0.16, fill=dark)
        else:
            layer.polygon([(cx - w * 0.05, top + h * 0.1), (cx + side * w * 0.2, top - h * 0.05),
                           (cx + w * 0.06, top + h * 0.18)], fill=dark)
    # body, with an outline
    layer.ellipse(w * 0.08, top, w * 0.92, h * 0.96, fill=dark)
    layer.ellipse(w * 0.11, top + h * 0.03, w * 0.89, h * 0.93, fill=rgba(colour))
    layer.ellipse(w * 0.24, top + h * 0.07, w * 0.6, top + h * 0.3, fill=rgba(shade(colour, 1.35), 140))
    # eyes and mouth
    eye_y = top + h * (0.22 + (bits[2] % 3) * 0.03)
    eye = w * (0.09 if boss else 0.075)
    for side in (-1, 1):
        ex = w / 2 + side * w * 0.16
        layer.ellipse(ex - eye, eye_y - eye, ex + eye, eye_y + eye, fill=(255, 250, 220, 255))
        layer.ellipse(ex - eye * 0.5, eye_y - eye * 0.3, ex + eye * 0.5, eye_y + eye * 0.7,
                      fill=(200, 30, 30, 255) if boss else (20, 20, 20, 255))
    mouth_y = eye_y + h * 0.2
    layer.rounded(w * 0.3, mouth_y, w * 0.7, mouth_y + h * 0.1, h * 0.04, fill=(40, 10, 20, 255))
    for i in range(4):
        tx = w * (0.34 + 0.09 * i)
        layer.polygon([(tx, mouth_y), (tx + w * 0.06, mouth_y), (tx + w * 0.03, mouth_y + h * 0.05)],
                      fill=(250, 250, 240, 255))
    if boss:
        draw_symbol(layer, "crown", w / 2, top - h * 0.02, w * 0.16, fill=(250, 206, 60, 255),
                    outline=(120, 80, 10, 255))
    return layer.finish()
