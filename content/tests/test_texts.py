import json
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import code_texts  # noqa: E402
from gen import master, texts  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")

# What the safe formatter fills; a lone "%" before a word is only a per cent sign.
_CONVERSION = re.compile(r"%[-0]?\d*(?:\.\d+)?(?:ll|l)?[sdiuxf]")
# A one-word key whose word is itself the right caption ("CANCEL" -> "Cancel").
_CAPTION_WORDS = set("""
    all attack battle buy cancel card cards change close confirm continue copy destroy enhance enter
    gem gems gold invite move no off on ok quit remove reset retry select sell set use yes view
    alert notice reward rewards bronze silver platinum diamond emerald heart hearts level ranking
    challenge fusion leader monster unit opened chaos easy expert normal floor go story emblem
    complete mission social stone stones store event defeat encounter clear counter acquisition
    item items land collection coin friend wine language english deutsch russian thai sound support
    push empty revive nothing beyond buy shop lock rank damage deny code evolution enchant fuse
    involve atk hp tip facebook
    """.split())


def _load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as handle:
        return json.load(handle)


def english():
    return texts.merge(_load("texts_en.json"), master.extra_texts())


def _letters(text):
    return re.sub(r"[^a-z0-9]", "", _CONVERSION.sub("", text.lower()))


def is_humanised(key, text):
    """True when the text only spells its key out ("BTN_MYCARD" -> "Btn mycard")."""
    if _letters(text) != _letters(key):
        return False
    one_word = re.fullmatch(r"[A-Za-z]+!?", key) is not None
    return not (one_word and _letters(text) in _CAPTION_WORDS)


def conversions(text):
    return _CONVERSION.findall(text.replace("%%", ""))


def _report(findings):
    return "\n" + "\n".join(findings) if findings else ""


class HumanisedKeyTest(unittest.TestCase):
    def test_the_rule(self):
        cases = [
            ("BTN_MYCARD", "Btn mycard", True), ("Q_1", "Q 1", True), ("ACHIEVEMENT_INFO", "Achievement info %d", True),
            ("TITLE", "Title", True), ("GOBACK", "Goback", True), ("CANCEL", "Cancel", False),
            ("BTN_MYCARD", "My cards", False), ("OK", "OK", False),
        ]
        for key, text, expected in cases:
            self.assertEqual(is_humanised(key, text), expected, (key, text))

    def test_no_text_is_its_key_humanised(self):
        findings = ["%s/%s: %r" % (group, key, text) for group, keys in sorted(english().items())
                    for key, text in sorted(keys.items()) if is_humanised(key, text)]
        self.assertEqual(findings, [], _report(findings))

    def test_no_text_is_empty(self):
        findings = ["%s/%s" % (group, key) for group, keys in sorted(english().items())
                    for key, text in sorted(keys.items()) if not text.strip()]
        self.assertEqual(findings, [], _report(findings))


class CodeTextsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.table = english()
        cls.looked_up, cls.formatted = code_texts.scan()
        kept_looked_up, kept_formatted = code_texts.kept()
        for pair in kept_looked_up | set(kept_formatted):
            cls.looked_up.setdefault(pair, {"(kept)"})
        for pair, count in kept_formatted.items():
            cls.formatted.setdefault(pair, {}).setdefault(count, set()).add("(kept)")

    def text_of(self, pair):
        return self.table.get(pair[0], {}).get(pair[1])

    def test_the_scan_sees_lookups_and_their_argument_counts(self):
        self.assertIn(("BUTTON", "CANCEL"), self.looked_up)
        self.assertEqual(set(self.formatted[("TRADE", "ACCEPT_CARDTOCARD")]), {3})
        self.assertEqual(set(self.formatted[("INVOLVE", "GAIN_MIX_STONE")]), {2})

    def test_every_key_the_code_looks_up_has_a_text(self):
        findings = ["%s/%s (%s)" % (pair + (", ".join(sorted(files)),))
                    for pair, files in sorted(self.looked_up.items()) if self.text_of(pair) is None]
        self.assertEqual(findings, [], _report(findings))

    def test_every_call_site_of_a_text_fills_it_alike(self):
        findings = ["%s/%s: %s" % (pair + ({count: sorted(files) for count, files in counts.items()},))
                    for pair, counts in sorted(self.formatted.items()) if len(counts) > 1]
        self.assertEqual(findings, [], _report(findings))

    def test_a_formatted_text_has_the_conversions_its_call_site_fills(self):
        findings = []
        for pair, counts in sorted(self.formatted.items()):
            text = self.text_of(pair)
            if text is not None and len(counts) == 1 and len(conversions(text)) not in counts:
                findings.append("%s/%s: %r filled with %d" % (pair + (text, next(iter(counts)))))
        self.assertEqual(findings, [], _report(findings))

    def test_a_text_shown_as_it_stands_has_no_conversion(self):
        findings = ["%s/%s: %r" % (pair + (self.text_of(pair),)) for pair in sorted(self.looked_up)
                    if pair not in self.formatted and conversions(self.text_of(pair) or "")]
        self.assertEqual(findings, [], _report(findings))


class PseudoLanguageTest(unittest.TestCase):
    def test_every_text_is_bracketed_accented_and_filled_alike(self):
        findings = []
        for group, keys in sorted(english().items()):
            for key, text in sorted(keys.items()):
                shown = texts.pseudo(text)
                inside = shown[1:-1]
                framed = shown.startswith("[") and shown.endswith("]")
                plain = re.search(r"[aeiouAEIOU]", _CONVERSION.sub("", inside))
                # A text with no vowel to stretch ("x%d") keeps its length.
                short = re.search(r"[aeiouAEIOU]", text) and len(inside) <= len(text)
                if not framed or plain or short or conversions(inside) != conversions(text):
                    findings.append("%s/%s: %r" % (group, key, shown))
        self.assertEqual(findings, [], _report(findings))

    def test_the_table_grows_as_a_translation_would(self):
        table = [text for keys in english().values() for text in keys.values()]
        growth = sum(len(texts.pseudo(text)) for text in table) / sum(len(text) for text in table)
        self.assertTrue(1.35 <= growth <= 1.6, growth)


if __name__ == "__main__":
    unittest.main()
