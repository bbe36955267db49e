"""The inventory's cells of the main interface sheet, asked for by number: its title plate, its back
button, the wine and medal-box pictures with their count marks, and the drink and shop buttons.

The plate and the two buttons are wider than a cell: they lie in a strip under the sheet's grid."""

from PIL import Image

from . import art

SHEET = "main_ui.sdt"
# index: pictures laid over each other, bottom first
_CELLS = {
    50: ("button_back1.png",), 51: ("button_back1_down.png",),
    70: ("topic_with_back.png",),
    129: ("button_blue.png", "lb_drink.png"), 130: ("button_blue_down.png", "lb_drink_ov.png"),
    131: ("button_blue.png", "lb_shop.png"), 132: ("button_blue_down.png", "lb_shop_ov.png"),
    193: ("icon_wine.png",), 195: ("treasurebox.png",),
    230: ("icon_wine.png",), 235: ("treasurebox.png",),
}
# index: size in points, for the cells that do not fit the grid
_WIDE = {70: (300, 36), 129: (64, 30), 130: (64, 30), 131: (64, 30), 132: (64, 30)}


def owns(file_name, index):
    return file_name == SHEET and index in _CELLS


def picture(index, w, h):
    layers = [art.picture(name, w, h) for name in _CELLS[index]]
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for layer in layers:
        image.alpha_composite(layer)
    return image


def wide_cells(file_name, first, count):
    """[(index, x, w, h)] of the wide cells in the image whose modules start at first: a strip under
    the grid, left to right (x in points)."""
    if file_name != SHEET:
        return []
    cells, x = [], 0
    for index in sorted(_WIDE):
        if first <= index < first + count:
            w, h = _WIDE[index]
            cells.append((index, x, w, h))
            x += w
    return cells


def strip_height(file_name, first, count):
    return max([h for _, _, _, h in wide_cells(file_name, first, count)], default=0)
