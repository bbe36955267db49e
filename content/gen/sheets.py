"""The seventeen registry sheets: a grid of numbered cells per sheet, split over two images."""

from . import art, png, sdt

# File, cell size in points, and how many modules, frames and animations it carries
# (enough for the highest index the screens ask for: card, item and monster ids included).
SHEETS = [
    ("ui.sdt", 40, 40, 256), ("unit.sdt", 48, 60, 256), ("map.sdt", 64, 48, 64),
    ("equip.sdt", 32, 32, 256), ("board.sdt", 40, 40, 64), ("title.sdt", 64, 32, 32),
    ("block.sdt", 32, 32, 64), ("fx_block.sdt", 32, 32, 64), ("main_ui.sdt", 40, 40, 320),
    ("news.sdt", 96, 40, 32), ("monster.sdt", 48, 48, 400), ("fx_event.sdt", 48, 48, 64),
    ("ui_tuto.sdt", 64, 48, 32), ("fx_attack.sdt", 48, 48, 256), ("facecut.sdt", 64, 64, 64),
    ("face.sdt", 40, 40, 352), ("face_battle.sdt", 40, 40, 256),
]
COLUMNS = 16
ANIMATION_LENGTH = 4
TICKS_PER_FRAME = 3


def image_names(file_name):
    stem = file_name[:-4]
    return ["sdt_%s_a.png" % stem, "sdt_%s_b.png" % stem]


def _split(count):
    first = (count + 1) // 2
    return first, count - first


def _cell_origin(index_in_image, w, h):
    return (index_in_image % COLUMNS) * w, (index_in_image // COLUMNS) * h


def build_sheet(file_name, w, h, count):
    sheet = sdt.Sheet()
    sheet.images = image_names(file_name)
    first, _ = _split(count)
    for m in range(count):
        image, local = (0, m) if m < first else (1, m - first)
        x, y = _cell_origin(local, w, h)
        sheet.modules.append((image, x, y, w, h))
    for f in range(count):
        boxes = [(-w // 2, -h // 2, w, h)] if f % 8 == 0 else []
        parts = [(f, 0, -w // 2, -h // 2)]
        if f % 10 == 9:  # a glow layer: the same module mirrored and drawn additively
            parts.append((f, sdt.BLEND_ADDITIVE | sdt.MIRROR_X, -w // 2, -h // 2))
        sheet.frames.append((boxes, parts))
    for a in range(count):
        sheet.animations.append([((a + k) % count, TICKS_PER_FRAME, 0, 0, 0)
                                 for k in range(ANIMATION_LENGTH)])
    if file_name == "ui.sdt":
        sheet.map_sets.append([(1, 0), (3, 2)])
    return sheet


def images(file_name, w, h, count, scale):
    """{image name: Canvas} at the given content scale."""
    first, second = _split(count)
    result = {}
    for image, (name, cells, base) in enumerate(zip(image_names(file_name), (first, second), (0, first))):
        rows = max(1, (cells + COLUMNS - 1) // COLUMNS)
        canvas = png.Canvas(COLUMNS * w * scale, rows * h * scale)
        for local in range(cells):
            x, y = _cell_origin(local, w, h)
            cell = art.placeholder("%s %d" % (file_name[:-4], base + local), w * scale, h * scale, scale)
            canvas.blit(cell, x * scale, y * scale)
        result[name] = canvas
    return result
