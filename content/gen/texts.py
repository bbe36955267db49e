"""The text table: group -> key -> language code -> text (English, and a second language for a few
keys in the sample)."""

import json
import re


def merge(*tables):
    merged = {}
    for table in tables:
        for group, keys in table.items():
            merged.setdefault(group, {}).update(keys)
    return merged


def localization(english, others=None):
    doc = {group: {key: {"EN": text} for key, text in keys.items()} for group, keys in english.items()}
    # Another language's text sits beside the English one; a key only it has is not made up.
    for code, table in (others or {}).items():
        for group, keys in table.items():
            for key, text in keys.items():
                if key in doc.get(group, {}):
                    doc[group][key][code] = text
    return (json.dumps(doc, ensure_ascii=False, sort_keys=True, indent=1) + "\n").encode("utf-8")


# The pseudo-language: every English text with accented letters, about 40 % longer and in brackets,
# so a text that does not come from the table, or will not fit once translated, shows on screen. The
# sample has no Thai (its fonts have no Thai letters), so the pseudo-language takes that language's
# place and is chosen like any other.
PSEUDO_CODE = "TH"
PSEUDO_GROWTH = 0.4
# Accents the game's fonts all draw.
_ACCENTED = str.maketrans("aeioucnAEIOUCN", "áéíóúçñÁÉÍÓÚÇÑ")
# What the formatter fills stays as it is, so the pseudo text is filled like the English one.
_CONVERSION = re.compile(r"%%|%[-0]?\d*(?:\.\d+)?(?:ll|l)?[sdiuxf]")
_VOWELS = "aeiouAEIOU"


def _lengthened(pieces, extra):
    """Spreads extra letters over the pieces by repeating their vowels in turn, from the first on."""
    vowels = [(piece, index) for piece, text in enumerate(pieces) for index, char in enumerate(text)
              if char in _VOWELS]
    copies = {}
    for turn in range(extra if vowels else 0):
        place = vowels[turn % len(vowels)]
        copies[place] = copies.get(place, 0) + 1
    grown = ["".join(char * (1 + copies.get((piece, index), 0)) for index, char in enumerate(text))
             for piece, text in enumerate(pieces)]
    return grown, 0 if vowels else extra


def pseudo(text):
    pieces = _CONVERSION.split(text)
    kept = _CONVERSION.findall(text)
    visible = sum(len(piece) for piece in pieces)
    grown, left = _lengthened(pieces, round(visible * PSEUDO_GROWTH))
    out = grown[0].translate(_ACCENTED)
    for conversion, piece in zip(kept, grown[1:]):
        out += conversion + piece.translate(_ACCENTED)
    # A text without vowels to stretch ("%d", "OK") is padded instead.
    return "[" + out + "~" * left + "]"


def pseudo_table(english):
    return {group: {key: pseudo(text) for key, text in keys.items()} for group, keys in english.items()}
