"""What the library's code asks of the text table, read from its sources: the (group, key) pairs it
looks up by name, and, for each text it fills through the safe formatter, how many arguments the call
site passes. Keys the code builds at run time or reaches through a variable are listed in
code_texts_kept.json beside this file."""

import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLASSES = os.path.join(ROOT, "Classes")
KEPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "code_texts_kept.json")

_STRING = r'"(?:[^"\\]|\\.)*"'
_KEY = r'"([A-Za-z0-9_!]+)"'
# A key argument: one literal, or a choice between two.
_KEY_ARG = r'(?:[^,()?]+\?\s*)?"([A-Za-z0-9_!]+)"(?:\s*:\s*"([A-Za-z0-9_!]+)")?'
_TWO_ARG_LOOKUP = re.compile(r'\b(text|getValue|localized|groupText)\(\s*(' + _STRING + r'|k[A-Za-z]+)\s*,\s*' +
                             _KEY_ARG + r'\s*\)')
_ONE_ARG_LOOKUP = re.compile(r'\b([a-z][A-Za-z]*Text|text)\(\s*' + _KEY_ARG + r'\s*\)')
_WRAPPER = re.compile(r'std::string\s+([a-z][A-Za-z]*Text|text)\(\s*const\s+(?:char\s*\*|std::string\s*&)\s*key\s*\)'
                      r'\s*\{([^}]*)\}')
_CONSTANT = re.compile(r'\b(k[A-Za-z]+)(?:\[\])?\s*=\s*"([A-Z0-9_]+)"')


def _without_comments(source):
    out = []
    index = 0
    while index < len(source):
        char = source[index]
        if char == '"':
            end = index + 1
            while end < len(source) and source[end] != '"':
                end += 2 if source[end] == "\\" else 1
            out.append(source[index:end + 1])
            index = end + 1
        elif source.startswith("//", index):
            end = source.find("\n", index)
            index = len(source) if end < 0 else end
        elif source.startswith("/*", index):
            end = source.find("*/", index + 2)
            index = len(source) if end < 0 else end + 2
        else:
            out.append(char)
            index += 1
    return "".join(out)


def _sources():
    for folder, _, files in os.walk(CLASSES):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as handle:
                    yield os.path.relpath(path, ROOT), _without_comments(handle.read())


def _group_of(token, constants):
    if token.startswith('"'):
        return token[1:-1]
    return constants.get(token)


def _wrappers(source, constants):
    """One-argument lookups a file defines, by name -> group."""
    found = {}
    for name, body in _WRAPPER.findall(source):
        match = re.search(r'(' + _STRING + r'|k[A-Za-z]+)\s*,\s*key\b', body)
        if match:
            group = _group_of(match.group(1), constants)
            if group:
                found[name] = group
    return found


def _lookups_in(text, constants, wrappers):
    """(group, key) pairs looked up in a piece of code."""
    pairs = []
    for match in _TWO_ARG_LOOKUP.finditer(text):
        group = _group_of(match.group(2), constants)
        if group:
            pairs += [(group, key) for key in match.group(3, 4) if key]
    for match in _ONE_ARG_LOOKUP.finditer(text):
        group = wrappers.get(match.group(1))
        if group:
            pairs += [(group, key) for key in match.group(2, 3) if key]
    return pairs


def _balanced(source, start):
    """The text between the bracket at start and its partner, or None."""
    depth = 0
    index = start
    while index < len(source):
        char = source[index]
        if char == '"':
            index += 1
            while index < len(source) and source[index] != '"':
                index += 2 if source[index] == "\\" else 1
        elif char == "'":
            index += 3 if source[index + 1] != "\\" else 4
            continue
        elif char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
            if depth == 0:
                return source[start + 1:index]
        index += 1
    return None


def _split_top(arguments):
    parts, depth, current, index = [], 0, [], 0
    while index < len(arguments):
        char = arguments[index]
        if char == '"':
            end = index + 1
            while end < len(arguments) and arguments[end] != '"':
                end += 2 if arguments[end] == "\\" else 1
            current.append(arguments[index:end + 1])
            index = end + 1
            continue
        if char in "([{<" and not (char == "<" and depth == 0 and not re.search(r"\w$", "".join(current))):
            depth += 1
        elif char in ")]}>" and depth > 0 and not (char == ">" and "".join(current).endswith("-")):
            depth -= 1
        if char == "," and depth == 0:
            parts.append("".join(current).strip())
            current = []
        else:
            current.append(char)
        index += 1
    if "".join(current).strip():
        parts.append("".join(current).strip())
    return parts


def _argument_count(rest):
    if len(rest) == 1 and rest[0].startswith("{") and rest[0].endswith("}"):
        return len(_split_top(rest[0][1:-1]))
    return len(rest)


def scan():
    """(looked-up pairs with their files, formatted pairs -> set of argument counts with files)."""
    looked_up = {}
    formatted = {}
    for path, source in _sources():
        constants = dict(_CONSTANT.findall(source))
        wrappers = _wrappers(source, constants)
        for pair in _lookups_in(source, constants, wrappers):
            looked_up.setdefault(pair, set()).add(path)
        for match in re.finditer(r"\bformatText\(", source):
            inside = _balanced(source, match.end() - 1)
            if inside is None:
                continue
            parts = _split_top(inside)
            # Arguments handed over as a prepared list are counted in the kept table.
            if not parts or any(part.startswith("std::span") for part in parts[1:]):
                continue
            for pair in _lookups_in(parts[0], constants, wrappers):
                formatted.setdefault(pair, {}).setdefault(_argument_count(parts[1:]), set()).add(path)
    return looked_up, formatted


def kept():
    """Keys reached through a variable: looked up, and formatted with a given count."""
    with open(KEPT, encoding="utf-8") as handle:
        doc = json.load(handle)
    looked_up = {tuple(name.split("/", 1)) for name in doc["lookedUp"]}
    formatted = {tuple(name.split("/", 1)): count for name, count in doc["formatted"].items()}
    return looked_up, formatted
