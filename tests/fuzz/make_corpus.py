#!/usr/bin/env python3
"""Writes the zip, sdt and http seed corpora into tests/fuzz/corpus/.

zip: small packs shaped like the sample packs (entries taken from them) and one pack per edge the
unpacker handles; sdt: every sample sheet; http: responses as the content server and other servers
send them, fixed-length and chunked. The models seeds are replies recorded from the demo world and
are kept as they are. Run after a build: python3 tests/fuzz/make_corpus.py build/release/content
"""
import io
import os
import shutil
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def write(kind, name, data):
    folder = os.path.join(CORPUS, kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def pack(entries, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for name, data in entries:
            if name.endswith("/"):
                z.writestr(zipfile.ZipInfo(name), b"")
            else:
                z.writestr(name, data)
    return buffer.getvalue()


def sample_entries(content, count):
    # The smallest entries of each sample pack keep the seeds small but real.
    found = []
    cdn = os.path.join(content, "cdn")
    for pack_name in sorted(os.listdir(cdn)):
        if not pack_name.endswith(".zip"):
            continue
        with zipfile.ZipFile(os.path.join(cdn, pack_name)) as z:
            infos = sorted(z.infolist(), key=lambda i: i.file_size)[:count]
            found.append((pack_name, [(i.filename, z.read(i)) for i in infos]))
    return found


def zip_seeds(content):
    for pack_name, entries in sample_entries(content, 4):
        write("zip", "sample_" + pack_name, pack(entries))
    text = b"card_exp_enh " * 20
    write("zip", "stored.zip", pack([("a.json", text), ("b.txt", b"b")], zipfile.ZIP_STORED))
    write("zip", "folders.zip", pack([("sub/", b""), ("sub/inner/", b""), ("sub/inner/x.json", text)]))
    write("zip", "empty.zip", pack([]))
    write("zip", "empty_entry.zip", pack([("zero.bin", b"")]))
    edges = {
        "absolute.zip": "/etc/krv_fuzz",
        "climb.zip": "../outside.txt",
        "climb_inner.zip": "sub/../../outside.txt",
        "backslash.zip": "sub\\x.txt",
        "drive.zip": "C:x.txt",
        "control.zip": "bad\x01name.txt",
        "long_name.zip": "n" * 300 + ".txt",
        "reserved_settings.zip": "UserDefault.xml",
        "reserved_document.zip": "sub/localDocu.json",
        "reserved_server_document.zip": "SERVERDOCU.JSON",
    }
    for name, entry in edges.items():
        write("zip", name, pack([("ok.txt", b"kept"), (entry, b"refused")]))
    # Larger than the fuzzer's 1 MiB entry limit, but small once deflated.
    write("zip", "oversized.zip", pack([("big.bin", b"\0" * (1 << 20) + b"\1"), ("ok.txt", b"kept")]))
    whole = pack([("a.txt", text), ("b.txt", text)])
    write("zip", "truncated.zip", whole[: len(whole) // 2])
    write("zip", "bad_crc.zip", corrupt_crc(pack([("a.txt", text)], zipfile.ZIP_STORED)))


def corrupt_crc(data):
    # The local header's CRC-32 sits 14 bytes in; the central directory's 16 bytes in.
    data = bytearray(data)
    data[14] ^= 0xFF
    central = data.find(b"PK\x01\x02")
    data[central + 16] ^= 0xFF
    return bytes(data)


# Sample sheets of each shape: two images, three images, one with a module map. The others only
# repeat these with more records, which slows the fuzzer and reaches nothing new.
SAMPLE_SHEETS = ("news.sdt", "map.sdt", "ui.sdt")


def sdt_seeds(content):
    for root, _, files in os.walk(content):
        for name in sorted(files):
            if name in SAMPLE_SHEETS:
                shutil.copyfile(os.path.join(root, name), os.path.join(CORPUS, "sdt", name))
    for name, data in sdt_edges().items():
        write("sdt", name, data)


def s16(*values):
    return struct.pack("<%dh" % len(values), *values)


def sheet(images, modules, frames, animations, maps):
    # images: names; modules: (image, x, y, w, h); frames: (boxes, parts of (module, flags, dx, dy));
    # animations: entries of (frame, ticks, flags, dx, dy); maps: pairs of (replacement, replaced).
    out = b"SD" + s16(len(images), len(modules), len(frames), len(animations), len(maps))
    for name in images:
        out += s16(len(name)) + name
    for module in modules:
        out += s16(*module)
    for boxes, parts in frames:
        out += s16(len(boxes)) + b"".join(s16(*box) for box in boxes) + s16(len(parts))
        for module, flags, dx, dy in parts:
            out += s16(module) + struct.pack("<I", flags) + s16(dx, dy)
    for entries in animations:
        out += s16(len(entries))
        for frame, ticks, flags, dx, dy in entries:
            out += s16(frame, ticks) + struct.pack("<I", flags) + s16(dx, dy)
    for pairs in maps:
        out += s16(len(pairs)) + b"".join(s16(*pair) for pair in pairs)
    return out


def sdt_edges():
    # A small sheet with every kind of record, then one broken copy per check the reader makes.
    images = [b"a.png", b"b.png\0tail"]
    modules = [(0, 0, 0, 32, 16), (1, 8, 8, 0, 0), (1, -4, 2, 16, 16)]
    frames = [([(0, 0, 10, 10)], [(0, 0x1, -16, -8), (2, 0xF0000002, 4, 4), (1, 0x780, 0, 0)]), ([], [])]
    animations = [[(0, 3, 0x1, 0, 0), (1, 0, 0x10002, -5, 7)], []]
    maps = [[(2, 0), (0, 2)], []]
    good = sheet(images, modules, frames, animations, maps)
    return {
        "small.sdt": good,
        "empty.sdt": sheet([], [], [], [], []),
        "short_header.sdt": good[:11],
        "negative_count.sdt": b"SD" + s16(-1, 0, 0, 0, 0),
        "count_past_end.sdt": b"SD" + s16(0, 200, 0, 0, 0),
        "name_past_end.sdt": b"SD" + s16(1, 0, 0, 0, 0) + s16(40) + b"short",
        "module_image_outside.sdt": sheet(images, [(2, 0, 0, 1, 1)], [], [], []),
        "part_module_outside.sdt": sheet(images, modules, [([], [(3, 0, 0, 0)])], [], []),
        "animation_frame_outside.sdt": sheet(images, modules, frames, [[(2, 1, 0, 0, 0)]], []),
        "map_module_outside.sdt": sheet(images, modules, frames, animations, [[(0, -1)]]),
        "ends_inside_frame.sdt": good[: len(sheet(images, modules, [], [], [])) + 5],
    }


def http_seed(name, text, head=False, piece=63):
    # The target reads a HEAD flag and the size of the pieces it feeds before the response bytes.
    write("http", name, struct.pack("BB", 1 if head else 0, piece) + text)


def http_seeds():
    body = b'{"version":3,"files":["res_common.zip"]}'
    fixed = b"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: %d\r\n\r\n%s" % (len(body), body)
    http_seed("fixed.txt", fixed)
    http_seed("fixed_small_pieces.txt", fixed, piece=0)
    http_seed("head.txt", b"HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n", head=True)
    chunked = (b"HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
               b"10\r\n" + body[:16] + b"\r\n" + b"%x;ext=1\r\n" % (len(body) - 16) + body[16:] +
               b"\r\n0\r\nX-Trailer: t\r\n\r\n")
    http_seed("chunked.txt", chunked)
    http_seed("chunked_one_byte_pieces.txt", chunked, piece=0)
    http_seed("not_found.txt", b"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n"
              b"Content-Length: 10\r\nConnection: close\r\n\r\nNot Found\n")
    http_seed("until_close.txt", b"HTTP/1.0 200 OK\r\nContent-Type: application/zip\r\n\r\nPK\x03\x04rest")
    http_seed("no_content.txt", b"HTTP/1.1 204 No Content\r\n\r\nHTTP/1.1 304 Not Modified\r\nETag: x\r\n\r\n")
    http_seed("continue_then_ok.txt", b"HTTP/1.1 100 Continue\r\n\r\n" + fixed)
    http_seed("kept_alive.txt", fixed.replace(b"close", b"keep-alive") + chunked)
    http_seed("folded_header.txt", b"HTTP/1.1 200 OK\r\nX-Long: one\r\n  two\r\nContent-Length: 2\r\n\r\nok")
    http_seed("short_body.txt", b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py CONTENT_DIR")
    content = sys.argv[1]
    for kind in ("zip", "sdt", "http"):
        shutil.rmtree(os.path.join(CORPUS, kind), ignore_errors=True)
        os.makedirs(os.path.join(CORPUS, kind))
    zip_seeds(content)
    sdt_seeds(content)
    http_seeds()


if __name__ == "__main__":
    main()
