import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from gen import atlas, build, jpeg, packs, png, sdt, sheets  # noqa: E402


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

    def test_jpeg_has_start_and_end_markers(self):
        data = jpeg.encode(png.Canvas(17, 9, (200, 0, 0, 255)))
        self.assertTrue(data.startswith(b"\xff\xd8\xff\xe0") and data.endswith(b"\xff\xd9"))

    def test_sheet_header_counts(self):
        data = sdt.encode(sheets.build_sheet("ui.sdt", 40, 40, 256))
        self.assertEqual(struct.unpack("<5h", data[2:12]), (2, 256, 256, 256, 1))

    def test_rotated_frame_keeps_its_own_size(self):
        placements, _, _ = atlas.pack([("a.png", png.Canvas(30, 10))], {"a.png"})
        text = atlas.plist(placements, "t.png", 64, 64).decode()
        self.assertIn("{{2,2},{30,10}}", text)
        self.assertIn("<true/>", text)

    def test_zip_bytes_do_not_depend_on_insertion_order(self):
        self.assertEqual(packs.make_zip({"a": b"1", "b": b"2"}), packs.make_zip({"b": b"2", "a": b"1"}))

    def test_expansion_of_numbered_names(self):
        rules = {"default": {"%d": [0, 1], "%03d": [7], "%s": ["en"], "%02d": [0]}, "byName": {}}
        self.assertEqual(build.expand("a%d.png", rules), ["a0.png", "a1.png"])
        self.assertEqual(build.expand("b_%03d.jpg", rules), ["b_007.jpg"])


if __name__ == "__main__":
    unittest.main()
