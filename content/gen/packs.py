"""Zip packs with fixed time stamps and sorted entries, so the bytes never change."""

import io
import zipfile

STAMP = (2014, 1, 1, 0, 0, 0)


def make_zip(entries):
    """entries: {archive name: bytes}."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, STAMP)
            # Pictures and fonts are compressed already; deflating them again buys nothing.
            stored = name.endswith((".png", ".jpg", ".ttf"))
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3
            archive.writestr(info, entries[name], compresslevel=6)
    return buffer.getvalue()
