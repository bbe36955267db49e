import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import io
import re

from PIL import Image  # noqa: E402

from gen import art, atlas, build, master, packs, png, sdt, sheets  # noqa: E402


class FormatTest(unittest.TestCase):
    def test_png_round_trips_its_pixels(self):
        canvas = png.Canvas(3, 2, (10, 20, 30, 255))
        data = png.encode(canvas)
        self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
        width, height = struct.unpack(">II", data[16:24])
        idat = data.index(b"IDAT")
        length = struct.unpack(">I", data[idat - 4:idat])[0]
        raw = zlib.decompress(data[idat + 4:idat + 4 + length])
        self.assertEqual((width, height), (3, 2))
        self.assertEqual(raw[:5], b"\x00\x0a\x14\x1e\xff")

    def test_jpeg_has_its_markers_and_the_same_bytes_each_time(self):
        canvas = art.placeholder("bg_02.jpg", 40, 60)
        data = build.jpeg_bytes(canvas)
        self.assertTrue(data.startswith(b"\xff\xd8\xff") and data.endswith(b"\xff\xd9"))
        self.assertEqual(data, build.jpeg_bytes(art.placeholder("bg_02.jpg", 40, 60)))

    def test_sheet_header_counts(self):
        data = sdt.encode(sheets.build_sheet("ui.sdt", 40, 40, 256))
        # Three images: the two halves of the cells and the card popups' own pictures.
        self.assertEqual(struct.unpack("<5h", data[2:12]), (3, 256, 256, 256, 1))

    def test_rotated_frame_keeps_its_own_size(self):
        placements, _, _ = atlas.pack([("a.png", png.Canvas(30, 10))], {"a.png"})
        text = atlas.plist(placements, "t.png", 64, 64).decode()
        self.assertIn("{{2,2},{30,10}}", text)
        self.assertIn("<true/>", text)

    def test_a_large_atlas_grows_taller_within_a_texture_side_and_a_too_large_one_is_refused(self):
        big = png.Canvas(1000, 1000)
        _, width, height = atlas.pack([("p%d.png" % i, big) for i in range(14)])
        self.assertLessEqual(max(width, height), atlas.MAX_SIDE)
        with self.assertRaises(ValueError):
            atlas.pack([("p%d.png" % i, big) for i in range(20)])

    def test_a_percent_sign_in_a_frame_name_is_kept(self):
        placements, _, _ = atlas.pack([("spark_1%%d.png", png.Canvas(4, 4))])
        self.assertIn("<key>spark_1%%d.png</key>", atlas.plist(placements, "t%.png", 8, 8).decode())

    def test_zip_bytes_do_not_depend_on_insertion_order(self):
        self.assertEqual(packs.make_zip({"a": b"1", "b": b"2"}), packs.make_zip({"b": b"2", "a": b"1"}))

    def test_expansion_of_numbered_names(self):
        rules = {"default": {"%d": [0, 1], "%03d": [7], "%s": ["en"], "%02d": [0]}, "byName": {}}
        self.assertEqual(build.expand("a%d.png", rules), ["a0.png", "a1.png"])
        self.assertEqual(build.expand("b_%03d.jpg", rules), ["b_007.jpg"])


class KindTest(unittest.TestCase):
    def test_names_are_drawn_by_what_they_say(self):
        cases = [
            ("main_bg.jpg", "jpg"), ("card_007.jpg", "jpg"), ("block_red.png", "gem"), ("bead3.png", "gem"),
            ("block_ring_rainbow.png", "gem"), ("block_sword_power.png", "tool"), ("block_wood.png", "obstacle"),
            ("lock_block_1.png", "obstacle"), ("block_skull_eff_2.png", "effect"), ("shadow_hero_wizard.png", "fighter"),
            ("shadow_monster.png", "ground_shadow"), ("boss_012.png", "monster"), ("TARNPIX_CI.png", "logo"),
            ("title0.png", "title"), ("num_stat_big_7.png", "digit"), ("num_stat_divide.png", "digit"),
            ("taptostart.png", "word"), ("lb_combo.png", "word"), ("hp_top1.png", "bar"), ("number_8.png", "charmap"),
            ("circleeffect5.png", "effect"), ("uicard_4.png", "card_badge"), ("rare.png", "card_frame"),
            ("button_blue_down.png", "button"), ("bottom_shop_icon.png", "button"), ("icon_gold.png", "icon"),
            ("rewardicon_wine.png", "icon"), ("popup_ui_1.png", "panel"), ("text_end_error.png", "arrow"),
        ]
        for name, kind in cases:
            self.assertEqual(art.kind_of(name), kind, name)

    def test_gem_colours_differ_and_pictures_carry_no_flat_fill(self):
        middles = set()
        for colour in ("red", "blue", "green", "yellow"):
            picture = art.picture("block_%s.png" % colour, 40, 40)
            middles.add(picture.getpixel((12, 20)))
            self.assertGreater(len(set(picture.getdata())), 20, colour)
        self.assertEqual(len(middles), 4)

    def test_a_digit_sheet_shows_different_figures(self):
        digits = {art.picture("num_stat_big_%d.png" % d, 20, 28).tobytes() for d in range(10)}
        self.assertEqual(len(digits), 10)


class CardPictureTest(unittest.TestCase):
    def test_card_marks_fall_inside_their_frames(self):
        # The card view places its marks at fixed points of the frame: the last star of the highest
        # sample grade, the top evolution pip and the art must all land inside the frame.
        content = build.Content()
        top_grade = max(row[3] for row in master.CARD_ROWS + master.REWARD_CARD_ROWS)
        retina = 2
        # (frame suffix, last star x, top pip y, art file, art scale on a retina device)
        kinds = [("_l.png", 80 + 30 * (top_grade - 1), 70 + 25 * 2, "card_001.jpg", 1.25),
                 ("_m.png", 40 + 15 * (top_grade - 1), 40 + 12 * 2, "card_001.jpg", 0.62),
                 ("_s.png", None, None, "card_t_001.jpg", 1.0)]
        for suffix, star_x, pip_y, art_file, art_scale in kinds:
            with self.subTest(kind=suffix):
                w, h = (v / retina for v in content.pixel_size("card_frame_troop" + suffix, retina))
                art_w, art_h = (v / retina * art_scale for v in content.pixel_size(art_file, retina))
                self.assertLessEqual(art_w, w)
                self.assertLessEqual(art_h, h)
                if star_x is not None:
                    self.assertLess(star_x, w - 5)
                    self.assertLess(pip_y, h)
                small_w, small_h = content.pixel_size(art_file, 1)
                self.assertEqual((small_w, small_h), content.pixel_size(art_file, retina))


def _decoded_size(data):
    return Image.open(io.BytesIO(data)).size


class DigitSheetTest(unittest.TestCase):
    def test_each_digit_set_lives_in_one_sheet(self):
        # A number draws its digits from the sheets its screen loaded: one digit elsewhere goes missing.
        families = {}
        for name, atlas_name in build.Content().pictures.items():
            found = re.match(r"^(num_[a-z_]+_)(\d)\.png$", name)
            if found and atlas_name:
                families.setdefault(found.group(1), {})[found.group(2)] = atlas_name
        self.assertIn("num_box_", families)
        for family, digits in sorted(families.items()):
            with self.subTest(family=family):
                self.assertEqual(len(set(digits.values())), 1, digits)


class OutputTest(unittest.TestCase):
    """Renders every resolution once, as the build does."""

    @classmethod
    def setUpClass(cls):
        cls.content = build.Content()
        cls.rendered = build.render_resolutions(cls.content)

    def test_every_listed_picture_exists_with_its_size(self):
        for folder, scale in build.SCALES.items():
            group = self.rendered[folder]
            frames = {}
            for atlas_name in self.content.atlases:
                text = group[atlas_name].decode("utf-8")
                for name, w, h in re.findall(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*"
                                             r"<string>\{\{\d+,\d+\},\{(\d+),(\d+)\}\}", text):
                    frames[name] = (int(w), int(h))
            for name, atlas_name in sorted(self.content.pictures.items()):
                want = self.content.pixel_size(name, scale)
                with self.subTest(folder=folder, picture=name):
                    if atlas_name and name.endswith(".png"):
                        self.assertEqual(frames.get(name), want)
                    else:
                        self.assertIn(name, group)
                        self.assertEqual(_decoded_size(group[name]), want)

    def test_every_atlas_texture_loads_in_the_engine(self):
        # The engine refuses a texture with a side above 4096 pixels, and with it every frame of the atlas.
        for folder in build.SCALES:
            for atlas_name in self.content.atlases:
                texture = atlas_name[:-len(".plist")] + ".png"
                with self.subTest(folder=folder, texture=texture):
                    width, height = _decoded_size(self.rendered[folder][texture])
                    self.assertLessEqual(max(width, height), 4096)

    def test_the_card_sheet_has_a_body_for_every_card(self):
        # The battle draws a card's fighter from the card sheet's frame of its id.
        count = next(n for name, _, _, n in sheets.SHEETS if name == "unit.sdt")
        top = max(row[0] for row in master.CARD_ROWS + master.REWARD_CARD_ROWS)
        self.assertGreater(count, top)


if __name__ == "__main__":
    unittest.main()
