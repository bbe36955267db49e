"""The text table: group -> key -> language code -> text (English only in the sample)."""

import json


def merge(*tables):
    merged = {}
    for table in tables:
        for group, keys in table.items():
            merged.setdefault(group, {}).update(keys)
    return merged


def localization(english):
    doc = {group: {key: {"EN": text} for key, text in keys.items()} for group, keys in english.items()}
    return (json.dumps(doc, ensure_ascii=False, sort_keys=True, indent=1) + "\n").encode("utf-8")
