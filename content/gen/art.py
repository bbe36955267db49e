"""Sample pictures drawn by kind: the kind and the size come from the name, colours from its words.

A new name in data/names.json comes out right without work of its own as long as its words say what
it is (button, bg, icon_gold, block_red, ...); data/sizes.json fixes the size where the rule is wrong.
No picture carries its file name: screens draw their own texts over them, and pictures that are
words in the game (tap to start, combo, win) spell those words.
"""

import re

from PIL import Image

from . import art_battle, art_cards, art_events, art_main, art_shop, art_social, paint, png
from .paint import COLOURS, Layer, rgba, shade

# (pattern, width, height) in design points; the first match wins.
_SIZE_RULES = [
    (r"^(main_bg|title_0|bg_0\d|back_0|temple_bg)\.jpg$", 320, 480),
    (r"^tuto_combo", 240, 160),
    (r"\.jpg$", 80, 110),
    (r"logo|_ci\b|_CI", 200, 100),
    (r"^title\d|subtitle", 240, 60),
    (r"taptostart", 160, 24),
    (r"copyright", 120, 12),
    (r"^bead\d+", 40, 40),
    (r"^(boss|hellboss_unit|bossmonster)_?\d*\.png", 120, 120),
    (r"^(hp_top|.*_bar)", 220, 14),
    (r"^hp_", 60, 8),
    (r"^num_|^no\d|_num_", 10, 14),
    (r"button.*small|_small_btn|btn.*small", 60, 26),
    (r"button|btn", 80, 32),
    (r"^tab|_tab", 64, 40),
    (r"^board_bg", 320, 250),
    (r"pop|dialog|box_common|board_", 260, 160),
    (r"^bg_|_bg\b|_bg_|^back_", 320, 100),
    (r"icon|mini|_mi\b", 24, 24),
    (r"^shadow_", 48, 60),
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


def stem(name):
    return re.sub(r"\.(png|jpg)$", "", name)


def words(name):
    return [w for w in re.split(r"[_\s\-]+|(?<=[a-z])(?=\d)", stem(name).lower()) if w]


def mentions(name, word):
    """True when one of the name's words starts with the word (a word with "_" is looked for as is)."""
    if "_" in word:
        return word in name
    return any(w.startswith(word) for w in words(name))


def colour_of(name, default=None):
    """A colour named in the words, else one picked from the name without its numbers."""
    for word in words(name):
        for key, colour in COLOURS.items():
            if word == key or word.startswith(key) or word in _COLOUR_LETTERS and _COLOUR_LETTERS[word] == key:
                return colour
    if default is not None:
        return default
    return paint.hue_colour(re.sub(r"\d+", "", stem(name)))


# Short colour words of the block pictures (block_fa_r, syntheticstone_b, ...).
_COLOUR_LETTERS = {"r": "red", "b": "blue", "g": "green", "y": "yellow"}
GEM_SYMBOLS = {"red": "flame", "blue": "drop", "green": "leaf", "yellow": "bolt", "purple": "moon"}
JOBS = ("warrior", "wizard", "archer", "thief")
JOB_COLOURS = {"warrior": COLOURS["red"], "wizard": COLOURS["blue"], "archer": COLOURS["green"],
               "thief": COLOURS["yellow"]}
GRADES = ("normal", "highnormal", "rare", "superrare", "ultrarare")
GRADE_COLOURS = {"normal": (150, 150, 150), "highnormal": (90, 180, 90), "rare": (70, 130, 230),
                 "superrare": (170, 90, 220), "ultrarare": (240, 190, 50), "glow": (255, 255, 200)}
_GRADE_LETTERS = {"n": "normal", "hn": "highnormal", "r": "rare", "sr": "superrare", "ur": "ultrarare"}


# --- kinds -------------------------------------------------------------------------------------------
# (pattern over the name, kind); the first match wins.
_KIND_RULES = [
    (r"\.jpg$", "jpg"),
    (r"^block_.*(eff|particle|lightning|blast|_hit|target)|^powerup_fire", "effect"),
    (r"^(bead\d+|marble\d*|marblepiece|syntheticstone_|block_(red|blue|green|yellow|purple|rainbow)\b|"
     r"block_(core|ring|fa)_|block_random|stone_\d)", "gem"),
    (r"^block_(sword|bomb|arrow|potion|hammer|brush|ignition|glow|holywater|devilholywater)", "tool"),
    (r"^(block_|lock_block|shield_block|timerbomb|h_block|powerup_block|debuff_block|piece_x)", "obstacle"),
    (r"^shadow_(monster|normal_default)", "ground_shadow"),
    (r"^(shadow_|class_block_|shop_img_(archer|thief|warrior|wizard)|unit_\d|princess|join_ch)", "fighter"),
    (r"^(boss_\d|hellboss_unit|bossmonster|monster_\d|boss_ill|hell_boss_ill|hellboss_thum|boss_thum|"
     r"hellmon)", "monster"),
    (r"logo|_ci$|_CI|quillmor|^mark\d|^grade12", "logo"),
    (r"^title\d|subtitle", "title"),
    (r"^(number_\d+|number_dungeon|bignum|mediumnum|mediumnum_w)\.png$", "charmap"),
    (r"(^|_)(num|no|number)(_[a-z]+)*_?(\d|divide|colon|plus|minus|x|qm)\.png$|^no\d\.png$|^block_num|^number_\d",
     "digit"),
    (r"^text_end", "arrow"),
    (r"^battle_item_(atk|hp|sb|bc)\.png$|^button_(battle|rank)_icon\.png$", "icon"),
    (r"^main_btn_(quest_new|hell_in|hell_boss)\.png$", "corner_badge"),
    (r"^(taptostart|touchtoskip|text_(?!box)|lb_|stagetext|bossstagetext|effect_(win|clear|defeat)|levelup|success|"
     r"combobonus|overkill_img|damage_img|x\d+_text|dubble_text|cp_text|class_text|card_text|main_text|"
     r"battle_(yourturn|enemyturn)|backattack|invalidity|winning_rate_(win|lose)|max_img|newimg|sale_img\d?$|"
     r"skillturn|wake|acquisition|list_clear)", "word"),
    (r"(^|_)(hp|exp|gauge|bar|minibar|expbar|helbar|setskill_bar)(\d*|_bg|_\d)?(_|\.|$)|hpbox", "bar"),
    (r"effect|^fx_|_eff|eff\d|^light|lightning|spark|glow|circle|particle|fever|^heal|flash|dust|"
     r"^ani_|_ani|sleep|smog|^cp_big|targeting|loading_circle|loding", "effect"),
    (r"^(grade_(?!12)|uicard_\d)", "card_badge"),
    (r"^(ui_card|%s|normal|highnormal|rare|superrare|ultrarare)|_frame|thumb_frame|pic_frame|"
     r"card_back|card_t_back|^_w\.png|emblem_w|weapon_w|gold_w|mediumnum_w",
     "card_frame"),
    # The empty card slot's plus mark.
    (r"^addimg\.png$", "icon"),
    # The growth screens' magic circle: a turning ring.
    (r"^magic_ui_\d", "effect"),
    # The list selectors' sort arrows, though named like pressed buttons.
    (r"^list_selectbox_(down|up)\.png$", "arrow"),
    (r"arrow|cursor|text_end|hand_click|direction|page_arrow", "arrow"),
    (r"^scroll", "scroll"),
    (r"check|_x_|button_x|close", "mark"),
    (r"button|btn|^pause\.png|^tab|_tab|^bottom_|joinbutton|_select_button|^more_|^option_(bgm|fx|emblem|hellboss)|"
     r"^pause_(continue|exit)|^daily_(easy|normal|expert|chaos)|_down\.png$", "button"),
    (r"icon|(^|_)(gold|gem|wine|stamina|heart|ticket|key|stone|emblem|coin|moneybag|treasure|reward|shop_item|"
     r"money|crown|trophy|flag|envelope|protecter|question|people|detecter|att|weapon|plus|lock|"
     r"skill|force|hell_time|randombox|gacha|roulette_item|roulette_mid|holder|hole|bignum|mediumnum)|"
     r"syntheticstone|_card\.png$|^(english|korean|japanese|chinese|france|germany|spanish|russia|portugal|"
     r"indonesia|malaysia|thailand|vietnam)|^exp\.|^lv|^hp\.|^for\.|^right\.|^daily\.|^daily_ov", "icon"),
]


def kind_of(name):
    for pattern, kind in _KIND_RULES:
        if re.search(pattern, name):
            return kind
    return "panel"


# --- the kinds' pictures ----------------------------------------------------------------------------
def _background(name, w, h):
    """A full-size backdrop: a gradient sky, a faint pattern or stars, a glow, hills (and a castle on
    the start screens' backdrops)."""
    base = colour_of(name, paint.hue_colour(stem(name), 0.7, 0.7))
    picture = paint.vertical_gradient(w, h, shade(base, 0.3), shade(base, 0.95))
    picture.alpha_composite(paint.radial(w, h // 2, shade(base, 1.6), inner_alpha=90), (0, h // 6))
    overlay = Layer(w, h, factor=1)
    bits = paint.hashed(name, "bg")
    pattern = bits[0] % 3
    unit = max(8, min(w, h) // 6)
    light = rgba(shade(base, 1.4), 36)
    if pattern == 0:  # diagonal stripes
        for x in range(-h, w, unit * 2):
            overlay.polygon([(x, h), (x + unit, h), (x + unit + h, 0), (x + h, 0)], fill=light)
    elif pattern == 1:  # diamonds
        for y in range(0, h + unit, unit * 2):
            for x in range((y // (unit * 2)) % 2 * unit, w + unit, unit * 2):
                overlay.polygon(paint.scaled(paint.SYMBOLS["diamond"], x, y, unit * 0.6), fill=light)
    else:  # stars
        for i in range(40):
            sx, sy = (bits[i % 16] * 37 + i * 53) % max(1, w), (bits[(i + 5) % 16] * 11 + i * 29) % max(1, h // 2)
            r = 1 + (bits[(i + 3) % 16] % 3) * max(1, w // 320)
            overlay.ellipse(sx - r, sy - r, sx + r, sy + r, fill=(255, 255, 230, 160))
    if re.match(r"^(main_bg|title_0)", name):
        _castle(overlay, w, h, rgba(shade(base, 0.22)))
    for i, depth in enumerate((0.72, 0.82)):
        points = [(0, h)]
        for x in range(0, w + 1, max(1, w // 16)):
            wave = 0.04 * h * (1 + (bits[(x // max(1, w // 16) + i) % 16] % 5) / 4.0)
            points.append((x, h * depth - wave))
        points.append((w, h))
        overlay.polygon(points, fill=rgba(shade(base, 0.5 if i == 0 else 0.3), 220 if i == 0 else 240))
    picture.alpha_composite(overlay.finish())
    return picture


def _castle(layer, w, h, fill):
    """Towers and a keep on the horizon, with lit windows."""
    ground = h * 0.72
    for cx, tw, th in ((0.5, 0.16, 0.3), (0.34, 0.08, 0.22), (0.66, 0.08, 0.22), (0.24, 0.06, 0.16),
                       (0.76, 0.06, 0.16)):
        x0, x1, top = w * (cx - tw / 2), w * (cx + tw / 2), ground - h * th
        layer.rect(x0, top, x1, ground, fill)
        layer.polygon([(x0 - w * 0.01, top), (w * cx, top - h * th * 0.35), (x1 + w * 0.01, top)], fill=fill)
        layer.rect(w * cx - w * 0.008, top + h * th * 0.3, w * cx + w * 0.008, top + h * th * 0.42,
                   (255, 214, 120, 230))
    layer.rect(w * 0.3, ground - h * 0.12, w * 0.7, ground, fill)


def _card_art(name, w, h):
    """A card's illustration: its fighter over a lit backdrop in a thin frame."""
    number = int((re.findall(r"\d+", name) or ["1"])[-1])
    job = JOBS[(number - 1) % 4]
    colour = JOB_COLOURS[job]
    picture = paint.vertical_gradient(w, h, shade(colour, 0.3), shade(colour, 0.75))
    picture.alpha_composite(paint.radial(w, h, shade(colour, 1.6), inner_alpha=150))
    body = paint.figure(int(w * 0.8), int(h * 0.8), job, shade(colour, 1.15))
    picture.alpha_composite(body, ((w - body.width) // 2, h - body.height - h // 20))
    layer = Layer.over(picture)
    edge = max(2, w // 30)
    layer.draw.rectangle([0, 0, w - 1, h - 1], outline=rgba(shade(colour, 1.5)), width=edge)
    return picture


def _tutorial_art(name, w, h):
    picture = paint.vertical_gradient(w, h, (30, 34, 60), (60, 50, 90))
    cell = h / 5.0
    names = ("block_red", "block_blue", "block_green", "block_yellow")
    seed = paint.hashed(name, "tuto")
    for column in range(int(w / (cell * 0.9))):
        for row in range(5):
            gem = _gem(names[(seed[(column * 5 + row) % 16] + column) % 4] + ".png", int(cell), int(cell))
            y = int(row * cell + (cell / 2 if column % 2 else 0)) - int(cell / 4)
            if 0 <= y and y + gem.height <= h:
                picture.alpha_composite(gem, (int(column * cell * 0.9), y))
    return picture


def _jpg(name, w, h):
    if re.match(r"^(card|card_t|ew_card)_\d", name):
        return _card_art(name, w, h)
    if name.startswith("tuto_combo"):
        return _tutorial_art(name, w, h)
    return _background(name, w, h)


def _gem(name, w, h):
    """A board block: a faceted hexagon in its colour with its colour's symbol."""
    rainbow = "rainbow" in name
    colour = colour_of(name, COLOURS["purple"])
    if re.match(r"^bead\d+", name):
        index = int(re.findall(r"\d+", name)[0])
        colour = [COLOURS[c] for c in ("red", "blue", "green", "yellow", "purple", "orange", "cyan", "pink",
                                       "emerald", "gold", "silver", "platinum", "white")][index % 13]
    layer = Layer(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w * 0.47, h * 0.45
    ring = "ring" in name
    core = "core" in name
    dark, light = shade(colour, 0.45), shade(colour, 1.45)
    layer.polygon(paint.hexagon(cx, cy + h * 0.02, rx, ry), fill=rgba(shade(colour, 0.3)))
    if rainbow:
        hues = [COLOURS[c] for c in ("red", "orange", "yellow", "green", "blue", "purple")]
        for i, c in enumerate(hues):
            pts = paint.hexagon(cx, cy, rx * 0.94, ry * 0.94)
            layer.polygon([(cx, cy), pts[i], pts[(i + 1) % 6]], fill=rgba(c))
    elif ring:
        layer.polygon(paint.hexagon(cx, cy, rx * 0.94, ry * 0.94), fill=rgba(colour))
        layer.polygon(paint.hexagon(cx, cy, rx * 0.62, ry * 0.62), fill=(0, 0, 0, 0))
    else:
        layer.polygon(paint.hexagon(cx, cy, rx * 0.94, ry * 0.94), fill=rgba(colour))
        layer.polygon(paint.hexagon(cx, cy, rx * 0.62, ry * 0.62), fill=rgba(shade(colour, 1.15)))
        pts = paint.hexagon(cx, cy, rx * 0.94, ry * 0.94)
        layer.polygon([pts[3], pts[4], pts[5], (cx + rx * 0.5, cy - ry * 0.4), (cx - rx * 0.5, cy - ry * 0.4)],
                      fill=rgba(light, 150))
        layer.polygon([pts[0], pts[1], pts[2], (cx - rx * 0.5, cy + ry * 0.4), (cx + rx * 0.5, cy + ry * 0.4)],
                      fill=rgba(dark, 120))
    colour_name = next((k for k, v in COLOURS.items() if v == colour), "purple")
    symbol = "diamond" if rainbow or core else GEM_SYMBOLS.get(colour_name, "diamond")
    if not ring:
        paint.draw_symbol(layer, symbol, cx, cy, min(w, h) * 0.2, fill=(255, 255, 255, 235),
                          outline=rgba(dark, 200))
    layer.ellipse(cx - rx * 0.55, cy - ry * 0.75, cx - rx * 0.15, cy - ry * 0.5, fill=(255, 255, 255, 170))
    return layer.finish()


_TOOL_SYMBOLS = [("sword", "sword"), ("bomb", "bomb"), ("arrow", "arrow"), ("bow", "bow"), ("potion", "bottle"),
                 ("holywater", "bottle"), ("hammer", "hammer"), ("brush", "brush"), ("ignition", "flame")]


def _tool(name, w, h):
    """A skill block: a gold-rimmed silver hexagon carrying its tool."""
    symbol = next((s for word, s in _TOOL_SYMBOLS if mentions(name, word)), "diamond")
    power = "power" in name
    active = "actived" in name or "glow" in name
    layer = Layer(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w * 0.47, h * 0.45
    rim = (250, 200, 60) if power else (220, 180, 70)
    if "glow" in name:
        layer.image.alpha_composite(paint.radial(layer.image.width, layer.image.height, (255, 240, 160), 200))
    layer.polygon(paint.hexagon(cx, cy, rx, ry), fill=rgba(shade(rim, 0.5)))
    layer.polygon(paint.hexagon(cx, cy, rx * 0.9, ry * 0.9), fill=rgba(rim))
    inner = (120, 60, 170) if power else (70, 80, 110)
    layer.polygon(paint.hexagon(cx, cy, rx * 0.74, ry * 0.74), fill=rgba(shade(inner, 1.4 if active else 1.0)))
    paint.draw_symbol(layer, symbol, cx, cy, min(w, h) * 0.26, fill=(245, 245, 250, 255), outline=(30, 30, 40, 200))
    return layer.finish()


_OBSTACLE_SYMBOLS = [("skull", "skull"), ("bone", "skull"), ("wood", "leaf"), ("ivy", "leaf"), ("lock", "lock"),
                     ("shield", "shield"), ("timerbomb", "bomb"), ("devil", "moon"), ("bubble", "gear"),
                     ("smog", "gear"), ("change", "eye"), ("blackhole", "gear"), ("canon", "gear"),
                     ("door", "lock"), ("x", "x"), ("debuff", "skull"), ("trance", "eye"),
                     ("move", "arrow"), ("powerup", "plus"), ("h_block", "cross")]


def _obstacle(name, w, h):
    """An obstacle block: dark stone or wood, its kind's mark cut in."""
    symbol = next((s for word, s in _OBSTACLE_SYMBOLS if mentions(name, word)), "cross")
    base = (130, 90, 50) if ("wood" in name or "ivy" in name) else (92, 92, 104)
    if "devil" in name or "debuff" in name:
        base = (110, 40, 60)
    if "powerup" in name:
        base = (200, 90, 40)
    layer = Layer(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w * 0.47, h * 0.45
    layer.polygon(paint.hexagon(cx, cy, rx, ry), fill=rgba(shade(base, 0.45)))
    layer.polygon(paint.hexagon(cx, cy - h * 0.02, rx * 0.9, ry * 0.88), fill=rgba(base))
    for i in range(3):  # cracks and grain
        y = cy - ry * 0.5 + i * ry * 0.5
        layer.line([(cx - rx * 0.6, y), (cx - rx * 0.1, y + ry * 0.12), (cx + rx * 0.5, y - ry * 0.05)],
                   fill=rgba(shade(base, 0.6), 200), width=max(1, w / 40))
    paint.draw_symbol(layer, symbol, cx, cy, min(w, h) * 0.24, fill=rgba(shade(base, 1.7)),
                      outline=rgba(shade(base, 0.3)))
    numbers = re.findall(r"(\d+)$", stem(name))
    if "timerbomb" in name and numbers:
        layer.text(cx, cy + h * 0.05, numbers[0][-1], h * 0.35, (255, 80, 60, 255), (20, 0, 0, 255), h * 0.04)
    return layer.finish()


def _job_of(name):
    for job in JOBS:
        if job in name or (job == "wizard" and "wizar" in name):
            return job
    number = int((re.findall(r"\d+", name) or ["0"])[-1])
    return JOBS[number % 4]


def _fighter(name, w, h):
    job = _job_of(name)
    colour = JOB_COLOURS[job]
    grade = next((g for g in sorted(GRADES, key=len, reverse=True) if "_%s_" % g in name), None)
    if "_glow_" in name:
        glow = paint.radial(w, h, colour, inner_alpha=200, falloff=1.2)
        return glow
    if name.startswith("shadow_"):
        # The shadow stands under the fighter's body: its outline, dark, rimmed in the grade's colour.
        rim = GRADE_COLOURS.get(grade, shade(colour, 1.3) if "hero" in name else (20, 16, 24))
        return paint.with_alpha(paint.figure(w, h, job, (24, 20, 32), outline=rim, lit=False), 0.8)
    picture = paint.figure(w, h, job, colour)
    if name.startswith("class_block_"):
        back = Layer(w, h)
        back.polygon(paint.hexagon(w / 2, h / 2, w * 0.47, h * 0.45), fill=rgba(shade(colour, 0.5)))
        base = back.finish()
        base.alpha_composite(paint.figure(int(w * 0.7), int(h * 0.7), job, colour), (int(w * 0.15), int(h * 0.15)))
        return base
    return picture


def _monster(name, w, h):
    boss = bool(re.match(r"^(boss|hellboss|bossmonster|hell_boss)", name))
    colour = paint.hue_colour(stem(name), 0.6, 0.7)
    picture = paint.monster(w, h, stem(name), colour, boss)
    if "thum" in name:
        framed = _panel_image(w, h, (60, 50, 70), radius=min(w, h) * 0.15)
        framed.alpha_composite(paint.monster(int(w * 0.8), int(h * 0.8), stem(name), colour, boss), (w // 10, h // 10))
        return framed
    return picture


def _ground_shadow(name, w, h):
    layer = Layer(w, h)
    layer.ellipse(w * 0.1, h * 0.78, w * 0.9, h * 0.98, fill=(0, 0, 0, 110))
    return layer.finish()


def _logo(name, w, h):
    """A maker's or store's emblem: a crest with a gem, or a rating badge with its age."""
    layer = Layer(w, h)
    if name.startswith("grade12"):
        s = min(w, h)
        layer.rounded((w - s) / 2 + 2, (h - s) / 2 + 2, (w + s) / 2 - 2, (h + s) / 2 - 2, s * 0.15,
                      fill=(250, 190, 40, 255), outline=(60, 40, 10, 255), width=s * 0.05)
        layer.text(w / 2, h / 2, "12", s * 0.5, (40, 30, 10, 255))
        return layer.finish()
    colour = colour_of(name, paint.hue_colour(stem(name), 0.6, 0.85))
    s = min(w, h) * 0.45
    cx, cy = w / 2, h / 2
    if "googleplay" in name:
        layer.polygon([(cx - s * 0.7, cy - s), (cx + s, cy), (cx - s * 0.7, cy + s)], fill=rgba(COLOURS["green"]))
        layer.polygon([(cx - s * 0.7, cy - s), (cx + s * 0.15, cy - s * 0.2), (cx - s * 0.7, cy)],
                      fill=rgba(COLOURS["blue"]))
        layer.polygon([(cx - s * 0.7, cy), (cx + s * 0.15, cy + s * 0.2), (cx - s * 0.7, cy + s)],
                      fill=rgba(COLOURS["red"]))
        return layer.finish()
    layer.ellipse(cx - s, cy - s, cx + s, cy + s, fill=rgba(shade(colour, 0.4)))
    layer.ellipse(cx - s * 0.9, cy - s * 0.9, cx + s * 0.9, cy + s * 0.9, fill=rgba(colour))
    layer.polygon(paint.star(cx, cy, s * 0.8, s * 0.35, 6), fill=rgba(shade(colour, 1.6)))
    layer.polygon(paint.hexagon(cx, cy, s * 0.3, s * 0.3), fill=rgba(shade(colour, 0.6)))
    for side in (-1, 1):  # wings
        layer.polygon([(cx + side * s * 0.95, cy - s * 0.2), (cx + side * s * 2.1, cy - s * 0.6),
                       (cx + side * s * 1.8, cy + s * 0.1), (cx + side * s * 0.95, cy + s * 0.3)],
                      fill=rgba(shade(colour, 1.2)))
    return layer.finish()


def _title(name, w, h):
    """The game's crest: a gold-framed banner with a hexagonal gem and crossed swords."""
    layer = Layer(w, h)
    glow = "1" in stem(name)[-1:]
    if glow:
        return paint.radial(w, h, (255, 230, 150), inner_alpha=140)
    cx, cy = w / 2, h / 2
    if "subtitle" in name:
        layer.rounded(w * 0.05, h * 0.2, w * 0.95, h * 0.8, h * 0.3, fill=(120, 30, 40, 220),
                      outline=(240, 200, 90, 255), width=max(1, h / 12))
        return layer.finish()
    layer.polygon([(w * 0.04, cy), (w * 0.16, h * 0.18), (w * 0.84, h * 0.18), (w * 0.96, cy), (w * 0.84, h * 0.82),
                   (w * 0.16, h * 0.82)], fill=(110, 70, 20, 255))
    layer.polygon([(w * 0.07, cy), (w * 0.18, h * 0.24), (w * 0.82, h * 0.24), (w * 0.93, cy), (w * 0.82, h * 0.76),
                   (w * 0.18, h * 0.76)], fill=(70, 30, 90, 255))
    for side in (-1, 1):
        layer.polygon(paint.scaled(paint.SYMBOLS["sword"], cx + side * h * 0.55, cy, h * 0.42), fill=(220, 225, 235, 255))
    layer.polygon(paint.hexagon(cx, cy, h * 0.42, h * 0.4), fill=(200, 160, 40, 255))
    layer.polygon(paint.hexagon(cx, cy, h * 0.34, h * 0.32), fill=rgba(COLOURS["red"]))
    layer.polygon(paint.star(cx, cy, h * 0.22, h * 0.09, 6), fill=(255, 240, 200, 255))
    for i in range(6):
        x = w * (0.12 + 0.13 * i) + (w * 0.1 if i >= 3 else 0)
        layer.polygon(paint.scaled(paint.SYMBOLS["diamond"], x, cy, h * 0.09), fill=(240, 200, 90, 255))
    return layer.finish()


_DIGIT_SIGNS = {"divide": "/", "colon": ":", "plus": "+", "minus": "-", "x": "x", "qm": "?"}


def _digit(name, w, h):
    """One figure of a digit sheet, white with a dark rim; tinted by the screens."""
    tail = words(name)[-1]
    text = _DIGIT_SIGNS.get(tail, tail[-1] if tail[-1:].isdigit() else "0")
    layer = Layer(w, h, factor=4)
    colour = (255, 236, 150, 255) if "big" in name else (255, 255, 255, 255)
    if name.startswith("no") and not name.startswith("num"):
        colour = (250, 210, 80, 255)
    layer.text(w / 2, h / 2, text, h * 0.92, colour, (40, 20, 10, 255), max(0.6, h / 14.0))
    return layer.finish()


# The first character of each number strip the screens print with (the strip runs from it to "9");
# a strip not listed starts at "0".
_CHARMAP_START = {"number_1.png": ".", "number_4.png": "/", "number_8.png": "/"}


def _charmap(name, w, h):
    """A strip of equal cells, one character each in character-code order, for a number label."""
    first = _CHARMAP_START.get(name, "0")
    chars = [chr(c) for c in range(ord(first), ord("9") + 1)]
    cell = w / float(len(chars))
    layer = Layer(w, h, factor=2 if w * h > 8000 else 4)
    for i, char in enumerate(chars):
        layer.text(cell * (i + 0.5), h / 2, char, min(h * 0.9, cell * 1.3), (255, 250, 235, 255), (50, 25, 10, 255),
                   max(0.6, h / 16.0))
    return layer.finish()


_WORDS = {"taptostart": "TAP TO START", "touchtoskip": "TOUCH TO SKIP", "combobonus": "COMBO BONUS",
          "overkill_img": "OVERKILL", "damage_img": "DAMAGE", "levelup": "LEVEL UP", "lb_combo": "COMBO",
          "lb_ingame_stage": "STAGE", "dubble_text": "DOUBLE", "cp_text": "CP", "backattack": "BACK ATTACK",
          "battle_yourturn": "YOUR TURN", "battle_enemyturn": "ENEMY TURN", "invalidity": "NO EFFECT",
          "winning_rate_win": "WIN", "winning_rate_lose": "LOSE", "max_img": "MAX", "newimg": "NEW",
          "stagetext": "STAGE", "bossstagetext": "BOSS STAGE", "skillturn": "SKILL", "wake": "WAKE UP",
          "acquisition": "GET!", "sale_img": "SALE", "list_clear": "CLEAR",
          # the wizard's caption file keeps its short name; the word is spelt out
          "class_text_wizar": "WIZARD"}


def _words_of(name):
    base = re.sub(r"_(ov|down|on|off)$", "", stem(name))
    if base in _WORDS:
        return _WORDS[base]
    times = re.match(r"^x(\d+)_text$", base)
    if times:
        return "x" + times.group(1)
    base = re.sub(r"^(text_|lb_|main_text_btn_|class_text_|card_text_|effect_|text_more_)", "", base)
    base = re.sub(r"_(img|text)$", "", base)
    return re.sub(r"[_\d]+", " ", base).strip().upper() or "!"


# Captions laid over a whole mode button: the word sits on the button's lower band, under its icon.
_BUTTON_CAPTIONS = r"^main_text_btn_(quest|hell|devil|battle)\.png$"


def _word(name, w, h):
    """A word of the game drawn as art: bold, gold-filled, dark-rimmed; the _ov copy glows."""
    text = _words_of(name)
    layer = Layer(w, h, factor=2 if w * h > 8000 else 4)
    band, cy = (h * 0.28, h * 0.76) if re.match(_BUTTON_CAPTIONS, name) else (h, h / 2)
    size = min(band * 0.8, w * 0.84 * band / max(1.0, paint.text_width(text, band)))
    glow = stem(name).endswith("_ov")
    fill = (255, 255, 220, 200) if glow else (255, 214, 90, 255)
    layer.text(w / 2, cy, text, size, fill, (70, 30, 10, 255), max(0.8, size / 10.0))
    return layer.finish()


# The marks a mode button carries on its corner, the rest of the picture left clear.
_CORNER_WORDS = {"quest_new": "NEW", "hell_in": "OPEN", "hell_boss": "BOSS"}


def _corner_badge(name, w, h):
    word = _CORNER_WORDS[re.match(r"^main_btn_(\w+?)\.png$", name).group(1)]
    layer = Layer(w, h, factor=4)
    tag_w, tag_h = w * 0.5, h * 0.24
    x0, y0 = w - tag_w - 1, 1
    layer.rounded(x0, y0, x0 + tag_w, y0 + tag_h, tag_h / 2, fill=rgba(COLOURS["red"]),
                  outline=(255, 240, 200, 255), width=max(0.5, tag_h / 10.0))
    size = min(tag_h * 0.7, tag_w * 0.8 * tag_h / max(1.0, paint.text_width(word, tag_h)))
    layer.text(x0 + tag_w / 2, y0 + tag_h / 2, word, size, (255, 255, 255, 255), (90, 10, 10, 255), size / 10.0)
    return layer.finish()


def _bar(name, w, h):
    """A gauge: a dark rounded trough, or (the fill) a glossy coloured bar."""
    layer = Layer(w, h)
    r = min(h / 2.0, w / 2.0)
    if re.search(r"(_bg|box|bg\d*|0)$", stem(name)) or "box" in name:
        layer.rounded(0, 0, w, h, r, fill=(30, 24, 36, 230), outline=(200, 170, 100, 255), width=max(1, h / 7))
        return layer.finish()
    colour = COLOURS["red"] if "hp" in name else colour_of(name, COLOURS["green"])
    if "exp" in name:
        colour = COLOURS["cyan"]
    layer.rounded(0, 0, w, h, r, fill=rgba(shade(colour, 0.7)))
    layer.rounded(0, 0, w, h * 0.55, r, fill=rgba(shade(colour, 1.25)))
    return layer.finish()


def _effect(name, w, h):
    """A soft radial sprite in the effect's colour, with rays for sparks and lightning."""
    colour = colour_of(name, paint.hue_colour(re.sub(r"\d+", "", stem(name)), 0.45, 1.0))
    picture = paint.radial(w, h, colour, inner_alpha=230, falloff=1.4)
    layer = Layer(w, h)
    layer.image.alpha_composite(picture.resize(layer.image.size, Image.BILINEAR))
    cx, cy = w / 2, h / 2
    if re.search(r"lightning|spark|light_|bolt", name):
        paint.draw_symbol(layer, "bolt", cx, cy, min(w, h) * 0.4, fill=(255, 255, 255, 230))
    elif re.search(r"circle|ring|targeting|loading|loding|magic", name):
        index = int((re.findall(r"\d+", stem(name)) or ["0"])[-1])
        layer.ellipse(w * 0.12, h * 0.12, w * 0.88, h * 0.88, outline=rgba(shade(colour, 1.3), 230),
                      width=max(1, min(w, h) / 14))
        for i in range(4):  # a turning dash, so the frames of a spin differ
            a = (index * 45 + i * 90) % 360
            layer.draw.arc(layer._box(w * 0.06, h * 0.06, w * 0.94, h * 0.94), a, a + 30,
                           fill=(255, 255, 255, 230), width=max(1, int(min(w, h) / 10 * layer.k)))
    elif re.search(r"heal|potion", name):
        paint.draw_symbol(layer, "cross", cx, cy, min(w, h) * 0.25, fill=(220, 255, 220, 220))
    else:
        layer.polygon(paint.star(cx, cy, min(w, h) * 0.42, min(w, h) * 0.12, 4), fill=(255, 255, 255, 170))
    return layer.finish()


# The card view's own frames: heroes in gold, troops in silver, material cards in bronze.
_CARD_FRAME_COLOURS = {"hero": COLOURS["gold"], "troop": COLOURS["silver"], "pc": (176, 120, 70)}


def _card_frame(name, w, h):
    """A card's border in its grade's colour; the middle stays open for the card's picture."""
    grade = next((g for g in sorted(GRADES, key=len, reverse=True) if g in words(name) or name.startswith(g)), None)
    colour = GRADE_COLOURS.get(grade or "", paint.hue_colour(stem(name), 0.5, 0.8))
    family = re.match(r"^card_frame_(hero|troop|pc)", name)
    if family:
        colour = _CARD_FRAME_COLOURS[family.group(1)]
    layer = Layer(w, h)
    edge = max(2.0, min(w, h) * 0.09)
    r = min(w, h) * 0.12
    if family and not name.endswith("_face.png"):
        # The star row sits on a plate under the art.
        layer.rect(edge * 0.5, h * 0.91, w - edge * 0.5, h - edge * 0.5, rgba(shade(colour, 0.35)))
    if "back" in name:
        layer.rounded(0, 0, w, h, r, fill=(60, 40, 90, 255), outline=(220, 180, 80, 255), width=edge)
        layer.polygon(paint.hexagon(w / 2, h / 2, w * 0.28, w * 0.28), fill=(220, 180, 80, 255))
        return layer.finish()
    layer.rounded(0, 0, w, h, r, outline=rgba(shade(colour, 0.45)), width=edge)
    layer.rounded(edge * 0.3, edge * 0.3, w - edge * 0.3, h - edge * 0.3, r, outline=rgba(colour), width=edge * 0.6)
    layer.rounded(edge * 0.3, edge * 0.3, w - edge * 0.3, h * 0.3, r, outline=rgba(shade(colour, 1.5), 150),
                  width=edge * 0.25)
    for x, y in ((edge, edge), (w - edge, edge), (edge, h - edge), (w - edge, h - edge)):
        layer.polygon(paint.scaled(paint.SYMBOLS["diamond"], x, y, edge * 0.9), fill=rgba(shade(colour, 1.4)))
    return layer.finish()


# Class badges by their number (warrior, wizard, thief, archer), with the job's colour.
_CLASS_BADGES = {0: ("sword", "warrior"), 1: ("bolt", "wizard"), 2: ("key", "thief"), 3: ("bow", "archer")}
_GRADE_BADGE_WORDS = {"n": ("N", "normal"), "hn": ("HN", "highnormal"), "r": ("R", "rare"),
                      "sr": ("SR", "superrare"), "ur": ("UR", "ultrarare"), "small_t": ("t", "ultrarare"),
                      "t": ("T", "ultrarare")}


def _card_badge(name, w, h):
    """The small marks on a card picture: its grade's letters, its class, evolution pips and stars."""
    layer = Layer(w, h, factor=4)
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.45
    grade = re.match(r"^grade_([a-z_]+?)(_big)?\.png$", name)
    if grade:
        letters, grade_name = _GRADE_BADGE_WORDS.get(grade.group(1), ("?", "rare"))
        colour = GRADE_COLOURS[grade_name]
        layer.rounded(0, 0, w, h, h * 0.4, fill=rgba(shade(colour, 0.45)), outline=rgba(shade(colour, 1.4)),
                      width=max(1.0, h / 10.0))
        size = min(h * 0.72, w * 0.8 * h / max(1.0, paint.text_width(letters, h)))
        layer.text(cx, cy, letters, size, (255, 255, 255, 255), rgba(shade(colour, 0.3)), max(0.5, size / 10.0))
        return layer.finish()
    number = int(re.match(r"^uicard_(\d)", name).group(1))
    if number in _CLASS_BADGES:
        symbol, job = _CLASS_BADGES[number]
        colour = JOB_COLOURS[job]
        layer.ellipse(cx - s * 1.05, cy - s * 1.05, cx + s * 1.05, cy + s * 1.05, fill=rgba(shade(colour, 0.45)),
                      outline=(240, 230, 200, 255), width=max(0.5, min(w, h) / 14.0))
        paint.draw_symbol(layer, symbol, cx, cy, s * 0.7, fill=(250, 245, 230, 255))
    elif number == 6:
        layer.polygon(paint.star(cx, cy, s * 1.05, s * 0.45), fill=rgba(COLOURS["gold"]),
                      outline=rgba(shade(COLOURS["gold"], 0.4)))
    else:  # 5 an evolution step taken, 4 one still open
        filled = number == 5
        pip = paint.scaled(paint.SYMBOLS["diamond"], cx, cy, min(w / 1.6, h / 2.1))
        layer.polygon(pip, fill=rgba(COLOURS["cyan"] if filled else (50, 46, 60)),
                      outline=rgba(shade(COLOURS["cyan"], 0.4) if filled else (150, 150, 160)))
    return layer.finish()


def _arrow(name, w, h):
    layer = Layer(w, h)
    colour = colour_of(name, (250, 220, 120))
    if "hand" in name:
        paint.draw_symbol(layer, "person", w / 2, h / 2, min(w, h) * 0.4, fill=(250, 220, 190, 255),
                          outline=(60, 40, 30, 255))
        return layer.finish()
    pts = paint.SYMBOLS["arrow"]
    turn = {"right": 1, "left": 3, "down": 2}
    quarter = next((q for word, q in turn.items() if word in name), 2 if "text_end" in name else 0)
    if name.startswith("page_arrow"):
        quarter = turn["left"]  # the previous-page arrow; the next-page one is the same picture mirrored
    for _ in range(quarter):
        pts = [(-y, x) for x, y in pts]
    layer.polygon(paint.scaled(pts, w / 2, h / 2 + max(0.5, h / 16), min(w, h) * 0.45), fill=(40, 20, 10, 200))
    layer.polygon(paint.scaled(pts, w / 2, h / 2, min(w, h) * 0.42), fill=rgba(colour))
    return layer.finish()


def _scroll(name, w, h):
    layer = Layer(w, h)
    colour = (80, 70, 90) if "bg" in name else (210, 190, 140)
    layer.rounded(0, 0, w, h, min(w, h) / 2.0, fill=rgba(colour, 220))
    return layer.finish()


def _mark(name, w, h):
    layer = Layer(w, h)
    symbol = "x" if re.search(r"_x|close", name) else "check"
    s = min(w, h)
    layer.ellipse((w - s) / 2 + 1, (h - s) / 2 + 1, (w + s) / 2 - 1, (h + s) / 2 - 1, fill=(40, 30, 50, 230),
                  outline=(220, 190, 110, 255), width=max(1, s / 14))
    # A check box is drawn empty: its check mark is a picture of its own laid over it.
    if "checkbox" not in name:
        paint.draw_symbol(layer, symbol, w / 2, h / 2, s * 0.3,
                          fill=(240, 80, 70, 255) if symbol == "x" else (110, 230, 110, 255))
    return layer.finish()


def _button_colour(name):
    if re.search(r"disable|lock|_no\.png|_off", name):
        return (120, 120, 128)
    if name.startswith("bottom_") or "tabmenu" in name or name.startswith("tab"):
        return (96, 70, 50)
    return colour_of(name, COLOURS["blue"] if "button" in name else paint.hue_colour(
        re.sub(r"(_down|_ov|_over|_selected|\d+)", "", stem(name)), 0.55, 0.75))


def _panel_image(w, h, colour, radius=None, border=(224, 186, 96), bevel=True):
    """A rounded panel: dark rim, bright border, bevelled top, flat middle (so it nine-slices)."""
    layer = Layer(w, h)
    r = radius if radius is not None else min(w, h) * 0.22
    edge = max(1.0, min(min(w, h) * 0.08, 4.0))
    layer.rounded(0, 0, w, h, r, fill=rgba(shade(colour, 0.35)))
    layer.rounded(edge * 0.5, edge * 0.5, w - edge * 0.5, h - edge * 0.5, r, fill=rgba(border))
    layer.rounded(edge * 1.5, edge * 1.5, w - edge * 1.5, h - edge * 1.5, max(0, r - edge), fill=rgba(colour))
    if bevel:
        band = max(edge, min(h * 0.4, 10.0))
        layer.rounded(edge * 1.5, edge * 1.5, w - edge * 1.5, edge * 1.5 + band, max(0, r - edge),
                      fill=rgba(shade(colour, 1.35)))
        layer.rect(edge * 1.5, edge * 1.5 + band * 0.6, w - edge * 1.5, edge * 1.5 + band, fill=rgba(colour))
        layer.rect(edge * 2, h - edge * 1.5 - max(1, edge), w - edge * 2, h - edge * 1.5, fill=rgba(shade(colour, 0.7)))
    return layer.finish()


def _button(name, w, h):
    colour = _button_colour(name)
    pressed = bool(re.search(r"_(down|ov|over|selected|on)\.png$", name))
    if pressed:
        colour = shade(colour, 0.75 if "_down" in name else 1.2)
    picture = _panel_image(w, h, colour, radius=min(w, h) * 0.3)
    icon = next((s for word, s in (("back", "arrow"), ("help", "cross"), ("option", "gear"), ("x_", "x"),
                                   ("shop", "bag"), ("card", "ticket"), ("summon", "star"), ("menu", "plus"),
                                   ("pause", "pause"), ("battle", "sword"), ("quest", "flag"), ("hell", "flame"),
                                   ("devil", "moon"), ("mail", "ticket"), ("mission", "check"),
                                   ("notice", "flag"), ("social", "person"), ("lock", "lock"),
                                   ("minus", "minus"), ("plus", "plus"), ("main", "crown"))
                 if mentions(name, word)), None)
    # The home side buttons and counters carry their icons as pictures of their own.
    if name.startswith("main_side_btn"):
        icon = None
    if icon and (name.startswith(("bottom_", "main_", "top_", "pause.", "button_x", "button_back", "button_help",
                                  "button_option", "composition_button", "card_lock", "card_unlock"))):
        layer = Layer(w, h)
        layer.image.alpha_composite(picture.resize(layer.image.size, Image.LANCZOS))
        s = min(w, h) * 0.3
        cx = w / 2 if w < h * 1.6 else h * 0.55
        # A mode button keeps its lower band for the caption laid over it.
        cy = h * 0.4 if name.startswith("main_btn_") and h >= 48 else h / 2
        if icon == "star":
            layer.polygon(paint.star(cx, cy, s, s * 0.45), fill=(255, 240, 200, 240))
        else:
            paint.draw_symbol(layer, "arrow" if icon == "arrow" else icon, cx, cy, s, fill=(255, 245, 220, 240),
                              outline=rgba(shade(colour, 0.4)))
        return layer.finish()
    return picture


_ICONS = [
    ("heart", "heart", "red"), ("gold", "coin", "gold"), ("coin", "coin", "gold"), ("money", "bag", "gold"),
    ("gem", "diamond", "emerald"), ("emerald", "diamond", "emerald"), ("wine", "bottle", "purple"),
    ("stamina", "bolt", "yellow"), ("ticket", "ticket", "orange"), ("key", "key", "gold"),
    ("syntheticstone", "diamond", None), ("stone", "diamond", "cyan"), ("emblem", "shield", "silver"),
    ("treasure", "chest", "brown"), ("reward", "chest", "gold"), ("randombox", "chest", "purple"),
    ("gacha", "chest", "pink"), ("crown", "crown", "gold"), ("trophy", "crown", "gold"), ("flag", "flag", None),
    ("envelope", "ticket", "white"), ("people", "person", "blue"), ("friend", "person", "blue"),
    ("lock", "lock", "grey"), ("question", "cross", "grey"), ("exp", "star", "cyan"), ("lv", "star", "yellow"),
    ("hp", "heart", "red"), ("att", "sword", "red"), ("weapon", "sword", "silver"), ("equip", "sword", "silver"),
    ("force", "sword", "orange"), ("skill", "bolt", "blue"), ("plus", "plus", "green"), ("card", "ticket", "blue"),
    ("addimg", "plus", "green"), ("protecter", "shield", "blue"), ("detecter", "eye", "red"), ("time", "gear", "silver"),
    # the four battle items: attack, health, skill blocks, battle coins
    ("button_battle", "sword", "red"), ("button_rank", "crown", "gold"),
    ("item_atk", "sword", "red"), ("item_hp", "heart", "red"), ("item_sb", "bolt", "blue"), ("item_bc", "coin", "gold"),
]
_COUNTRIES = ("english", "korean", "japanese", "chinese", "france", "germany", "spanish", "russia", "portugal",
              "indonesia", "malaysia", "thailand", "vietnam")


def _icon(name, w, h):
    """A simple glyph on a soft round backing: coin, gem, bottle, heart, key, chest, flag..."""
    layer = Layer(w, h)
    s = min(w, h) * 0.42
    cx, cy = w / 2, h / 2
    base = next((b for b in words(name) if b in _COUNTRIES), None)
    if base:
        colour = paint.hue_colour(base, 0.6, 0.85)
        layer.rounded(w * 0.08, h * 0.2, w * 0.92, h * 0.8, min(w, h) * 0.1, fill=rgba(colour),
                      outline=(250, 250, 250, 255), width=max(1, min(w, h) / 16))
        layer.ellipse(cx - s * 0.35, cy - s * 0.35, cx + s * 0.35, cy + s * 0.35, fill=rgba(shade(colour, 1.6)))
        return layer.finish()
    symbol, colour_name = next(((sym, col) for word, sym, col in _ICONS if mentions(name, word)), ("diamond", None))
    colour = COLOURS[colour_name] if colour_name else colour_of(name)
    if "syntheticstone" in name or "stone_" in name:
        colour = colour_of(name, COLOURS["cyan"])
    layer.ellipse(cx - s * 1.15, cy - s * 1.15, cx + s * 1.15, cy + s * 1.15, fill=rgba(shade(colour, 0.35), 90))
    if symbol == "coin":
        layer.ellipse(cx - s, cy - s, cx + s, cy + s, fill=rgba(shade(colour, 0.6)))
        layer.ellipse(cx - s * 0.85, cy - s * 0.92, cx + s * 0.85, cy + s * 0.78, fill=rgba(colour))
        layer.polygon(paint.star(cx, cy - s * 0.07, s * 0.5, s * 0.22), fill=rgba(shade(colour, 1.4)))
    elif symbol == "star":
        layer.polygon(paint.star(cx, cy, s, s * 0.45), fill=rgba(colour), outline=rgba(shade(colour, 0.4)))
    else:
        paint.draw_symbol(layer, symbol, cx, cy, s, fill=rgba(colour), outline=rgba(shade(colour, 0.35)))
        if symbol in ("diamond", "bottle", "heart"):
            layer.ellipse(cx - s * 0.35, cy - s * 0.55, cx - s * 0.05, cy - s * 0.25, fill=(255, 255, 255, 180))
    return layer.finish()


def _panel(name, w, h):
    """Frames, boxes, banners and popups: a rounded panel in the name's colour, bevelled and bordered."""
    colour = colour_of(name, None)
    if not any(word in COLOURS for word in words(name)):
        colour = shade(paint.hue_colour(re.sub(r"\d+", "", stem(name)), 0.45, 0.6), 0.7)
    if re.search(r"pop|dialog|box_common|text_box|joinbox|tutobox", name):
        colour = (46, 40, 72)
    if art_main.is_banner(name):
        return art_main.banner(name, w, h, _panel_image)
    if re.search(r"banner|topic|start_banner|img_\d", name):
        picture = _panel_image(w, h, colour, radius=min(w, h) * 0.2)
        glow = paint.radial(max(1, w // 2), h, shade(colour, 1.8), inner_alpha=120)
        picture.alpha_composite(glow, (w // 8, 0))
        return picture
    if re.search(r"spliter|shadow|line|blackbox|alpha", name):
        layer = Layer(w, h)
        layer.rounded(0, 0, w, h, min(w, h) / 2.0, fill=rgba(shade(colour, 0.5), 140))
        return layer.finish()
    return _panel_image(w, h, colour, radius=min(12.0, min(w, h) * 0.25))


_DRAW = {"jpg": _jpg, "gem": _gem, "tool": _tool, "obstacle": _obstacle, "ground_shadow": _ground_shadow,
         "fighter": _fighter, "monster": _monster, "logo": _logo, "title": _title, "digit": _digit,
         "word": _word, "charmap": _charmap, "bar": _bar, "effect": _effect, "card_frame": _card_frame,
         "card_badge": _card_badge, "corner_badge": _corner_badge, "arrow": _arrow,
         "scroll": _scroll, "mark": _mark, "button": _button, "icon": _icon, "panel": _panel}


# The screen families' own modules, asked in turn before the kind rules: each draws the pictures
# whose words and marks the rules above cannot make, and None for every other name.
_FAMILY_ART = (art_battle.picture, art_cards.picture, art_events.picture, art_shop.draw, art_social.draw)


def _family_picture(name, width, height):
    for draw in _FAMILY_ART:
        drawn = draw(name, width, height)
        if drawn is not None:
            return drawn
    return None


def picture(name, width, height):
    """The picture of a name at a pixel size, as a Pillow RGBA image."""
    drawn = _family_picture(name, width, height) or _DRAW[kind_of(name)](name, width, height)
    if drawn.size != (width, height):
        drawn = drawn.resize((width, height), Image.LANCZOS)
    if name.endswith(".jpg"):
        flat = Image.new("RGBA", drawn.size, (0, 0, 0, 255))
        flat.alpha_composite(drawn)
        drawn = flat
    return drawn


def canvas_of(image):
    canvas = png.Canvas(image.width, image.height)
    canvas.pixels = bytearray(image.convert("RGBA").tobytes())
    return canvas


def placeholder(name, width, height, scale=1, block=1):
    """The picture of a name as a canvas (kept under its old name for the sheet and atlas code)."""
    return canvas_of(picture(name, max(1, int(width)), max(1, int(height))))
