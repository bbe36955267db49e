"""The pictures of sheet 0 that the card popups and card rows ask for by number.

The rest of the sheet repeats small icons; these numbers are the popups' own panels, buttons, bars
and flashes, so each gets a picture of its own size in a third image of the sheet.
"""

# module number -> (picture drawn for it, width, height in points)
MODULES = {
    2: ("card_row_box.png", 310, 100),  # a card picker row
    3: ("card_stats_box.png", 310, 124),  # the card popup's stats, buttons and item slots
    6: ("fusion_board_bg.png", 320, 480),  # the fusion board
    32: ("button_green.png", 100, 36),  # the starter packs' buttons
    33: ("button_green_down.png", 100, 36),
    41: ("icon_small_weapon.png", 16, 16),
    42: ("icon_small_protecter.png", 16, 16),
    43: ("icon_small_heart.png", 16, 16),
    49: ("card_exp_bar.png", 100, 6),
    51: ("button_green_small.png", 70, 30),
    52: ("button_green_small_down.png", 70, 30),
    60: ("button_x_original.png", 32, 32),  # a popup's close button
    61: ("button_x_original_down.png", 32, 32),
    64: ("button_yellow.png", 90, 32),
    65: ("button_yellow_down.png", 90, 32),
    76: ("fusion_main_slot_box.png", 130, 170),
    77: ("fusion_slot_box.png", 72, 100),
    80: ("button_orange.png", 128, 36),
    81: ("button_orange_down.png", 128, 36),
    149: ("fusion_flash_effect.png", 130, 170),
    150: ("fusion_slot_flash_effect.png", 72, 100),
    156: ("fusion_light_effect.png", 72, 6),
    157: ("fusion_exp_bar_bg.png", 220, 24),
    158: ("fusion_exp_bar_start.png", 6, 14),
    159: ("fusion_exp_bar_tip.png", 6, 14),
    160: ("fusion_exp_bar.png", 200, 14),
    161: ("arrow_right.png", 16, 12),
}

# The frames of animation 0, the flash over the fusion board.
FLASH_ANIMATION = (150,)

# Frames drawn at a point: where the module's lower-left corner sits from it (y upwards). A card
# row's frame stands on the row's bottom edge and the fusion board fills the window from its
# corner; the stats panel is centred on its point.
FRAME_OFFSETS = {2: (-155, 0), 3: (-155, -62), 6: (0, 0)}

IMAGE_WIDTH = 640


def places():
    """module -> (x, y) of its top-left corner in the third image (points, y downwards), packed in
    shelves of the image's width."""
    result, x, y, shelf = {}, 0, 0, 0
    for number, (_, w, h) in sorted(MODULES.items(), key=lambda item: (-item[1][2], item[0])):
        if x + w > IMAGE_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        result[number] = (x, y)
        x, shelf = x + w, max(shelf, h)
    return result


def image_height():
    spots = places()
    return max(spots[n][1] + MODULES[n][2] for n in MODULES)
