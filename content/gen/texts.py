"""The text table: group -> key -> language code -> text (English, and a second language for a few
keys in the sample)."""

import json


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
