"""The seventeen registry sheets: a grid of numbered cells per sheet, split over two images.

Cells are drawn by what the sheet holds: fighters on the card sheet (job by card id), beasts on the
monster sheet, gems, icons, effects and banners elsewhere. The field sheet is different: its frames
are battle backdrops of four layers (sky, far hills, near hills, ground), each a screen wide, which
the battle scrolls one screen width at a time, so each layer tiles across its width. Its first two
frames are the quest's world maps instead (see _world_map_frame), and a third image holds their
pictures, the land-name bubble and its pointer.
"""

import functools
import math

from PIL import Image

from . import art, master, paint, png, sdt, sheet_party, ui_sheet

# A body frame for every card of the table: the battle draws a card by its id.
_CARD_FRAMES = 1 + max(row[0] for row in master.CARD_ROWS + master.REWARD_CARD_ROWS)

# File, cell size in points, and how many modules, frames and animations it carries
# (enough for the highest index the screens ask for: card, item and monster ids included).
SHEETS = [
    ("ui.sdt", 40, 40, 256), ("unit.sdt", 48, 60, _CARD_FRAMES), ("map.sdt", 64, 48, 64),
    ("equip.sdt", 32, 32, 256), ("board.sdt", 40, 40, 64), ("title.sdt", 64, 32, 32),
    ("block.sdt", 32, 32, 64), ("fx_block.sdt", 32, 32, 64), ("main_ui.sdt", 40, 40, 320),
    ("news.sdt", 96, 40, 32), ("monster.sdt", 64, 72, 400), ("fx_event.sdt", 48, 48, 64),
    ("ui_tuto.sdt", 64, 48, 32), ("fx_attack.sdt", 48, 48, 256), ("facecut.sdt", 64, 64, 64),
    ("face.sdt", 40, 40, 352), ("face_battle.sdt", 40, 40, 256),
]
COLUMNS = 16
ANIMATION_LENGTH = 4
TICKS_PER_FRAME = 3

# Monster cells repeat their looks after this many ids; the sample's monsters have fewer.
MONSTER_LOOKS = 128
FIELD_SHEET = "map.sdt"
UI_SHEET = "ui.sdt"
FIELD_W, FIELD_H = 320, 250
FIELD_LAYERS = 4
FIELD_THEMES = 8
FIELD_COLUMNS = 4


def image_names(file_name):
    stem = file_name[:-4]
    return ["sdt_%s_a.png" % stem, "sdt_%s_b.png" % stem]


def _split(count):
    first = (count + 1) // 2
    return first, count - first


def _grid_rows(cells):
    return max(1, (cells + COLUMNS - 1) // COLUMNS)


def _cell_origin(index_in_image, w, h, columns=COLUMNS):
    return (index_in_image % columns) * w, (index_in_image // columns) * h


def build_sheet(file_name, w, h, count):
    if file_name == FIELD_SHEET:
        return _field_sheet(file_name, count)
    sheet = sdt.Sheet()
    sheet.images = image_names(file_name)
    first, _ = _split(count)
    for m in range(count):
        image, local = (0, m) if m < first else (1, m - first)
        x, y = _cell_origin(local, w, h)
        sheet.modules.append((image, x, y, w, h))
    for image, (base, cells) in enumerate(((0, first), (first, count - first))):
        for index, x, cw, ch in sheet_party.wide_cells(file_name, base, cells):
            sheet.modules[index] = (image, x, _grid_rows(cells) * h, cw, ch)
    for f in range(count):
        mw, mh = sheet.modules[f][3:]
        boxes = [(-mw // 2, -mh // 2, mw, mh)] if f % 8 == 0 else []
        parts = [(f, 0, -mw // 2, -mh // 2)]
        if f % 10 == 9:  # a glow layer: the same module mirrored and drawn additively
            parts.append((f, sdt.BLEND_ADDITIVE | sdt.MIRROR_X, -mw // 2, -mh // 2))
        sheet.frames.append((boxes, parts))
    _add_animations(sheet, count)
    if file_name == UI_SHEET:
        _add_ui_pictures(sheet)
        sheet.map_sets.append([(1, 0), (3, 2)])
    return sheet


def _add_ui_pictures(sheet):
    """The popups' own pictures of sheet 0 replace the repeated icons of their numbers."""
    sheet.images.append(_ui_image_name())
    for number, (x, y) in ui_sheet.places().items():
        _, w, h = ui_sheet.MODULES[number]
        sheet.modules[number] = (2, x, y, w, h)
        dx, dy = ui_sheet.FRAME_OFFSETS.get(number, (-w // 2, -h // 2))
        sheet.frames[number] = ([], [(number, 0, dx, dy)])
    # Animation 0 is the fusion's flash; no other animation flips through the popups' panels.
    flashes = ui_sheet.FLASH_ANIMATION
    sheet.animations[0] = [(flashes[k % len(flashes)], TICKS_PER_FRAME, 0, 0, 0) for k in range(ANIMATION_LENGTH)]
    for a in range(1, len(sheet.animations)):
        sheet.animations[a] = [(0 if step[0] in ui_sheet.MODULES else step[0],) + tuple(step[1:])
                               for step in sheet.animations[a]]


def _ui_image_name():
    return "sdt_%s_c.png" % UI_SHEET[:-4]


def _ui_pictures(scale):
    image = Image.new("RGBA", (ui_sheet.IMAGE_WIDTH * scale, ui_sheet.image_height() * scale))
    for number, (x, y) in ui_sheet.places().items():
        name, w, h = ui_sheet.MODULES[number]
        image.alpha_composite(art.picture(name, w * scale, h * scale), (x * scale, y * scale))
    return art.canvas_of(image)


def _add_animations(sheet, count):
    for a in range(count):
        sheet.animations.append([((a + k) % count, TICKS_PER_FRAME, 0, 0, 0)
                                 for k in range(ANIMATION_LENGTH)])


# --- the world maps of the field sheet -----------------------------------------------------------------
# The world map screen asks for modules by number: the land-name bubble (17, pressed 18) and the
# pointer from the bubble to its land (107). The field layers take the numbers around them.
WORLD_LANDS = (13, 12)
MAP_W, MAP_H = 296, 300
LAND_W, LAND_H = 40, 32
MARK_CURRENT, MARK_CLEARED = (20, 20), (16, 16)
BUBBLE_W, BUBBLE_H = 90, 28
POINTER_W, POINTER_H = 4, 24
BUBBLE_MODULE, POINTER_MODULE = 17, 107
FIELD_MODULES = FIELD_LAYERS * FIELD_THEMES
# In the third image, (x, y, w, h) in points, y downwards.
_MAP_RECTS = {
    "map0": (0, 0, MAP_W, MAP_H), "map1": (MAP_W, 0, MAP_W, MAP_H),
    "land": (0, MAP_H, LAND_W, LAND_H), "current": (40, MAP_H) + MARK_CURRENT,
    "cleared": (60, MAP_H) + MARK_CLEARED, "bubble": (76, MAP_H, BUBBLE_W, BUBBLE_H),
    "bubble_down": (76 + BUBBLE_W, MAP_H, BUBBLE_W, BUBBLE_H),
    "pointer": (76 + 2 * BUBBLE_W, MAP_H, POINTER_W, POINTER_H),
}
MAP_IMAGE_W, MAP_IMAGE_H = 2 * MAP_W, MAP_H + LAND_H


def _field_module(layer_index):
    """The module number of field layer n: the bubble's two numbers are skipped."""
    return layer_index if layer_index < BUBBLE_MODULE else layer_index + 2


def _map_module_numbers():
    first_free = _field_module(FIELD_MODULES - 1) + 1
    names = ["map0", "map1", "land", "current", "cleared"]
    numbers = {name: first_free + i for i, name in enumerate(names)}
    numbers.update({"bubble": BUBBLE_MODULE, "bubble_down": BUBBLE_MODULE + 1, "pointer": POINTER_MODULE})
    return numbers


def land_places(world):
    """The lower-left corner of each land on the map (points, y upwards): a road winding upwards."""
    places = []
    for i in range(WORLD_LANDS[world]):
        row, col = divmod(i, 4)
        if row % 2:
            col = 3 - col
        places.append((14 + col * 70 + (row * 9) % 20, 18 + row * 68))
    return places


def _world_map_frame(world, modules):
    """Parts: the map, the L lands, L current marks, L cleared marks; boxes: L touch rectangles, then
    L bubble places."""
    places = land_places(world)
    parts = [(modules["map%d" % world], 0, 0, 0)]
    parts += [(modules["land"], 0, x, y) for x, y in places]
    parts += [(modules["current"], 0, x + LAND_W // 2 - MARK_CURRENT[0] // 2, y + LAND_H - 6) for x, y in places]
    parts += [(modules["cleared"], 0, x + LAND_W - 10, y + LAND_H - 12) for x, y in places]
    boxes = [(x - 4, y - 4, LAND_W + 8, LAND_H + 8) for x, y in places]
    for x, y in places:
        above = y + LAND_H + 14
        bubble_y = above if above + BUBBLE_H <= MAP_H else y - BUBBLE_H - 14
        bubble_x = min(max(0, x + LAND_W // 2 - BUBBLE_W // 2 - 10), MAP_W - BUBBLE_W - 10)
        boxes.append((bubble_x, bubble_y, BUBBLE_W, BUBBLE_H))
    return boxes, parts


def _field_sheet(file_name, count):
    """The world maps in frames 0 and 1; frame f from 2 on shows theme f mod 8, back layer first."""
    sheet = sdt.Sheet()
    sheet.images = image_names(file_name) + [_map_image_name(file_name)]
    numbers = _map_module_numbers()
    module_count = POINTER_MODULE + 1
    rects = {}
    first, _ = _split(FIELD_MODULES)
    for m in range(FIELD_MODULES):
        image, local = (0, m) if m < first else (1, m - first)
        x, y = _cell_origin(local, FIELD_W, FIELD_H, FIELD_COLUMNS)
        rects[_field_module(m)] = (image, x, y, FIELD_W, FIELD_H)
    for name, number in numbers.items():
        rects[number] = (2,) + _MAP_RECTS[name]
    # Numbers nobody asks for repeat the land picture, so every index stays a valid module.
    sheet.modules = [rects.get(m, rects[numbers["land"]]) for m in range(module_count)]
    for f in range(count):
        if f < len(WORLD_LANDS):
            sheet.frames.append(_world_map_frame(f, numbers))
            continue
        theme = f % FIELD_THEMES
        parts = [(_field_module(theme * FIELD_LAYERS + layer), 0, -FIELD_W // 2, -FIELD_H // 2)
                 for layer in range(FIELD_LAYERS)]
        sheet.frames.append(([], parts))
    _add_animations(sheet, count)
    return sheet


def _map_image_name(file_name):
    return "sdt_%s_c.png" % file_name[:-4]


def _world_map_picture(world, scale):
    """Sea and land masses with the road between the lands (y downwards, in pixels)."""
    w, h = MAP_W * scale, MAP_H * scale
    sea = paint.shade(paint.hue_colour("world sea %d" % world, 0.45, 0.7), 0.8)
    image = paint.vertical_gradient(w, h, paint.shade(sea, 0.7), paint.shade(sea, 1.1))
    layer = paint.Layer.over(image)
    ground = paint.rgba(paint.shade(paint.hue_colour("world ground %d" % world, 0.4, 0.75), 1.0))
    road = [((x + LAND_W / 2) * scale, h - (y + LAND_H / 2) * scale) for x, y in land_places(world)]
    for cx, cy in road:
        layer.ellipse(cx - 34 * scale, cy - 26 * scale, cx + 34 * scale, cy + 26 * scale, fill=ground)
    layer.line(road, fill=(236, 214, 160, 255), width=3 * scale)
    return image


def _map_pictures(scale):
    image = Image.new("RGBA", (MAP_IMAGE_W * scale, MAP_IMAGE_H * scale))
    for world in range(len(WORLD_LANDS)):
        x, y = _MAP_RECTS["map%d" % world][:2]
        image.alpha_composite(_world_map_picture(world, scale), (x * scale, y * scale))
    looks = {"land": "icon_castle.png", "current": "mark_current.png", "cleared": "mark_clear.png",
             "bubble": "popup_bubble.png", "bubble_down": "popup_bubble_down.png", "pointer": "bar_pointer.png"}
    for name, look in looks.items():
        x, y, w, h = _MAP_RECTS[name]
        image.alpha_composite(art.picture(look, w * scale, h * scale), (x * scale, y * scale))
    return art.canvas_of(image)


# --- cells ---------------------------------------------------------------------------------------------
_UI_ICONS = ["icon_gold", "icon_gem", "icon_heart", "icon_wine", "q_stamina", "icon_key", "icon_ticket",
             "treasurebox", "icon_emblem", "icon_stone", "icon_crown", "icon_lock"]
_EQUIP = ["weapon_sword", "protecter_shield", "bow_archer", "skill_staff"]
_GEMS = ["block_red", "block_blue", "block_green", "block_yellow", "block_purple", "block_rainbow"]
# Cells of main_ui the trade screen asks for by number: the empty slot's mark, the keypad's two
# currencies, its key (plain and pressed) and the erase key's mark.
_TRADE_CELLS = {173: "trade_slot_add.png", 231: "icon_gold.png", 232: "icon_gem.png", 294: "trade_key.png",
                295: "trade_key_down.png", 296: "trade_key_erase.png"}
_JOB_OF_CLASS = {1: "warrior", 2: "wizard", 3: "archer", 4: "thief"}


def _card_job(card_id):
    row = master.card_row(card_id)
    if row:
        return _JOB_OF_CLASS.get(row[2])
    return _JOB_OF_CLASS[1 + card_id % 4]


@functools.lru_cache(maxsize=None)
def _portrait(job, w, h):
    colour = art.JOB_COLOURS[job]
    image = paint.vertical_gradient(w, h, paint.shade(colour, 0.35), paint.shade(colour, 0.8))
    body = paint.figure(int(w * 1.3), int(h * 1.6), job, paint.shade(colour, 1.2))
    image.alpha_composite(body.crop((int(w * 0.15), 0, int(w * 0.15) + w, h)), (0, int(h * 0.1)))
    return image


def _cell_picture(file_name, index, w, h):
    """The Pillow picture of one numbered cell of a sheet."""
    if sheet_party.owns(file_name, index):
        return sheet_party.picture(index, w, h)
    name = _shared_cell_name(file_name, index)
    if name:
        return _shared_cell(name, w, h)
    return _own_cell(file_name, index, w, h)


def _shared_cell_name(file_name, index):
    """Cells that repeat a small set of pictures (gems, icons, effects, banners) share one drawing."""
    stem = file_name[:-4]
    if stem in ("block", "board"):
        return _GEMS[index % len(_GEMS)] + ".png"
    if stem.startswith("fx_"):
        return "%s_effect_%d.png" % (stem, index % 12)
    if stem == "equip":
        return "icon_%s.png" % _EQUIP[index % len(_EQUIP)]
    if stem == "main_ui" and index in _TRADE_CELLS:
        return _TRADE_CELLS[index]
    if stem in ("ui", "main_ui"):
        return "%s.png" % _UI_ICONS[index % len(_UI_ICONS)]
    if stem == "news":
        return "banner_news_%d.png" % (index % 6)
    if stem == "title":
        return "button_title_%d.png" % (index % 6)
    if stem not in ("unit", "monster", "face", "face_battle", "facecut"):
        return "%s_box_%d.png" % (stem, index % 6)
    return None


@functools.lru_cache(maxsize=256)
def _shared_cell(name, w, h):
    return art.picture(name, w, h)


def _own_cell(file_name, index, w, h):
    stem = file_name[:-4]
    if stem == "unit":
        job = _card_job(index)
        if job is None:  # material cards: a stone
            return art.picture("block_ring_%s.png" % ("red", "blue", "green", "yellow")[index % 4], w, h)
        return _figure(job, w, h)
    if stem == "monster":
        return _monster_cell(max(1, index - 1) % MONSTER_LOOKS, w, h)
    return _portrait(_card_job(index) or "warrior", w, h)


@functools.lru_cache(maxsize=None)
def _figure(job, w, h):
    return paint.figure(w, h, job, art.JOB_COLOURS[job])


def _monster_cell(look, w, h):
    """A beast standing on the cell's floor; the ones of bigger size fill more of it."""
    size = 1 + (look % 4 == 0) + (look % 8 == 0)
    colour = paint.hue_colour("monster %d" % look, 0.6, 0.72)
    body = paint.monster(int(w * (0.6 + 0.2 * size)), int(h * (0.6 + 0.2 * size)), "monster %d" % look, colour,
                         size == 3)
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    image.alpha_composite(body, ((w - body.width) // 2, h - body.height))
    return image


def _field_layer(theme, layer, w, h):
    """One layer of a backdrop; every layer but the sky is clear above its outline and tiles across."""
    colour = paint.hue_colour("field %d" % theme, 0.45, 0.75)
    if layer == 0:
        sky = paint.vertical_gradient(w, h, paint.shade(colour, 0.45), paint.shade(colour, 1.35))
        sky.alpha_composite(paint.radial(w // 2, h // 2, (255, 245, 210), inner_alpha=120), (w // 4, h // 10))
        return sky
    canvas = paint.Layer.over(Image.new("RGBA", (w, h)))
    bits = paint.hashed("field %d %d" % (theme, layer))
    waves = 2 + layer  # whole waves across the width, so the edges meet
    base = (0.55, 0.68, 0.8)[layer - 1] * h
    amp = (0.12, 0.08, 0.04)[layer - 1] * h
    fill = paint.rgba(paint.shade(colour, (0.75, 0.55, 0.35)[layer - 1]))
    points = [(0, h)]
    steps = 64
    for i in range(steps + 1):
        x = w * i / steps
        y = base - amp * math.sin(2 * math.pi * waves * i / steps + bits[0]) \
            - amp * 0.4 * math.sin(2 * math.pi * (waves * 2) * i / steps + bits[1])
        points.append((x, y))
    points.append((w, h))
    canvas.polygon(points, fill=fill)
    if layer == 3:  # stones on the ground, repeated per half so the tile meets itself
        for i in range(6):
            x = (bits[i + 2] * w // 255) % w
            y = h * 0.88 + (bits[i + 8] % 10) * h / 100.0
            r = w / 60.0 + (bits[i] % 4)
            canvas.ellipse(x - r, y - r * 0.6, x + r, y + r * 0.6, fill=paint.rgba(paint.shade(colour, 0.55)))
    return canvas.image


def _field_images(file_name, scale):
    modules = FIELD_MODULES
    first, second = _split(modules)
    result = {}
    for image, (name, cells, base) in enumerate(zip(image_names(file_name), (first, second), (0, first))):
        rows = (cells + FIELD_COLUMNS - 1) // FIELD_COLUMNS
        sheet = Image.new("RGBA", (FIELD_COLUMNS * FIELD_W * scale, rows * FIELD_H * scale))
        for local in range(cells):
            module = base + local
            x, y = _cell_origin(local, FIELD_W, FIELD_H, FIELD_COLUMNS)
            layer = _field_layer(module // FIELD_LAYERS, module % FIELD_LAYERS, FIELD_W * scale, FIELD_H * scale)
            sheet.alpha_composite(layer, (x * scale, y * scale))
        result[name] = art.canvas_of(sheet)
    result[_map_image_name(file_name)] = _map_pictures(scale)
    return result


def images(file_name, w, h, count, scale):
    """{image name: Canvas} at the given content scale."""
    if file_name == FIELD_SHEET:
        return _field_images(file_name, scale)
    first, second = _split(count)
    result = {}
    for image, (name, cells, base) in enumerate(zip(image_names(file_name), (first, second), (0, first))):
        rows = _grid_rows(cells)
        strip = sheet_party.strip_height(file_name, base, cells)
        sheet = Image.new("RGBA", (COLUMNS * w * scale, (rows * h + strip) * scale))
        for local in range(cells):
            x, y = _cell_origin(local, w, h)
            sheet.alpha_composite(_cell_picture(file_name, base + local, w * scale, h * scale), (x * scale, y * scale))
        for index, x, cw, ch in sheet_party.wide_cells(file_name, base, cells):
            sheet.alpha_composite(_cell_picture(file_name, index, cw * scale, ch * scale), (x * scale, rows * h * scale))
        result[name] = art.canvas_of(sheet)
    if file_name == UI_SHEET:
        result[_ui_image_name()] = _ui_pictures(scale)
    return result
