"""Lays the sample content out as the app folder, the content host and the game server's seed."""

import concurrent.futures
import io
import json
import os
import shutil

from PIL import Image

from . import art, atlas, master, packs, paint, png, sdt, sheets, texts, world

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(HERE, "data")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
# Font file names the game asks for -> the free font copied under that name (a bare name is in
# FONT_DIR). The Hangul captions of the battle need a font that has them.
FONTS = {
    "nanumgothicbold.ttf": "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
    "russia.ttf": "DejaVuSans.ttf",
    "VL-Gothic-Regular.ttf": "DejaVuSans.ttf",
    "Markerfelt.ttf": "DejaVuSans-Bold.ttf",
}
RESOURCE_VERSION = 1
SCALES = {"small": 1, "medium": 2}
# Version-document types: plain files for all, small only, medium only; packs likewise.
PLAIN_TYPE = {None: 1, "small": 2, "medium": 3}
PACK_TYPE = {None: 4, "small": 5, "medium": 6}
PACK_NAME = {None: "res_common.zip", "small": "res_small.zip", "medium": "res_medium.zip"}
PARTICLE_TEXTURE = "particle_dot.png"
# One frame is stored turned, to exercise the "rotated" path of the atlas reader.
ROTATED_ATLASES = {"effect.plist"}


def _load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f)


def _load_sizes():
    """sizes.json and one file per screen family in sizes/; a picture sized twice is a mistake."""
    sizes = _load("sizes.json")
    folder = os.path.join(DATA, "sizes")
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith(".json"):
            continue
        for picture, entry in _load(os.path.join("sizes", name)).items():
            if picture in sizes:
                raise ValueError("%s is sized twice (sizes/%s)" % (picture, name))
            sizes[picture] = entry
    return sizes


def _json_bytes(doc):
    return (json.dumps(doc, ensure_ascii=False, sort_keys=True, indent=1) + "\n").encode("utf-8")


def expand(name, rules):
    """A name with a printf field stands for several files."""
    for field in ("%03d", "%02d", "%d", "%s"):
        if field in name:
            values = rules["byName"].get(name, rules["default"][field])
            return [name.replace(field, (field % v) if field != "%s" else v, 1) for v in values]
    return [name]


class Content:
    def __init__(self):
        self.names = _load("names.json")
        self.rules = _load("expand.json")
        # Every card of the table has its pictures, the collection beyond the battle cards too.
        card_ids = [row[0] for row in master.CARD_ROWS + master.REWARD_CARD_ROWS]
        for name in ("card_t_%03d.jpg", "card_%03d.jpg"):
            self.rules["byName"].setdefault(name, card_ids)
        self.sizes = _load_sizes()
        self.pictures = {}  # picture -> atlas it belongs to ("" for none)
        self._listed_as = {}  # picture -> the name it was listed under, so one size entry covers a family
        for name, atlas_name in sorted(self.names["pictures"].items()):
            for real in expand(name, self.rules):
                self.pictures[real] = atlas_name
                self._listed_as[real] = name
        self.sounds = sorted({s for n in self.names["sounds"] for s in expand(n, self.rules)})
        self.atlases = list(self.names["atlases"])
        self._canvas_cache = {}
        self._bytes_cache = {}
        self._atlas_cache = {}

    # --- pictures -------------------------------------------------------------------------
    def pixel_size(self, name, scale):
        override = self.sizes.get(name) or self.sizes.get(self._listed_as.get(name, name), {})
        w, h = override.get("size") or art.design_size(name, {})
        factor = 1 if override.get("samePixels") else scale
        return w * factor, h * factor

    def canvas(self, name, scale):
        key = (name, scale)
        if key not in self._canvas_cache:
            w, h = self.pixel_size(name, scale)
            self._canvas_cache[key] = art.placeholder(name, w, h)
        return self._canvas_cache[key]

    def picture_bytes(self, name, scale):
        key = (name, scale)
        if key not in self._bytes_cache:
            canvas = self.canvas(name, scale)
            self._bytes_cache[key] = jpeg_bytes(canvas) if name.endswith(".jpg") else png.encode(canvas)
        return self._bytes_cache[key]

    def atlas_frames(self, atlas_name):
        frames = sorted(p for p, a in self.pictures.items() if a == atlas_name and p.endswith(".png"))
        if not frames and atlas_name.startswith("locallabel_"):
            frames = ["label_%s.png" % atlas_name[len("locallabel_"):-len(".plist")]]
        return frames

    def atlas_files(self, atlas_name, scale):
        key = (atlas_name, scale)
        if key not in self._atlas_cache:
            self._atlas_cache[key] = self._make_atlas(atlas_name, scale)
        return self._atlas_cache[key]

    def _make_atlas(self, atlas_name, scale):
        frames = [(f, self.canvas(f, scale)) for f in self.atlas_frames(atlas_name)]
        oblong = [f for f, c in frames if c.width != c.height]
        rotated = set(oblong[:1]) if atlas_name in ROTATED_ATLASES else set()
        placements, w, h = atlas.pack(frames, rotated)
        texture_name = atlas_name[:-len(".plist")] + ".png"
        return {atlas_name: atlas.plist(placements, texture_name, w, h),
                texture_name: png.encode(atlas.texture(placements, w, h))}

    def particle_files(self, scale):
        # A soft white dot: the particle files tint and size it.
        dot = art.canvas_of(paint.radial(16 * scale, 16 * scale, (255, 255, 255), inner_alpha=255, falloff=1.2))
        return {PARTICLE_TEXTURE: png.encode(dot)}

    def sheet_files(self, sheet_names, scale):
        """The images of the named registry sheets."""
        files = {}
        for file_name, w, h, count in sheets.SHEETS:
            if file_name in sheet_names:
                for image, canvas in sheets.images(file_name, w, h, count, scale).items():
                    files[image] = png.encode(canvas)
        return files

    # --- files that do not depend on the resolution ----------------------------------------
    def sound_bytes(self):
        # One silent MPEG-1 layer III frame; the audio back end only needs the file to exist.
        return b"\xff\xfb\x90\x64" + bytes(413)

    def font_files(self):
        files = {}
        for name, source in FONTS.items():
            with open(os.path.join(FONT_DIR, source), "rb") as f:
                files[name] = f.read()
        return files

    def localization(self):
        english = texts.merge(_load("texts_en.json"), master.extra_texts())
        return texts.localization(english, {"FR": _load("texts_fr.json"),
                                            texts.PSEUDO_CODE: texts.pseudo_table(english)})

    def particle(self):
        return particle_plist(PARTICLE_TEXTURE)

    def common_files(self, sounds, particles, with_tables):
        files = {name: self.sound_bytes() for name in sounds}
        files.update({name: self.particle() for name in particles})
        files.update(self.font_files())
        files["localization.json"] = self.localization()
        if with_tables:
            files.update({name: _json_bytes(doc) for name, doc in master.tables().items()})
            for file_name, w, h, count in sheets.SHEETS:
                files[file_name] = sdt.encode(sheets.build_sheet(file_name, w, h, count))
        return files


def jpeg_bytes(canvas):
    """Baseline JPEG at a fixed quality: the same pixels give the same bytes."""
    image = Image.frombytes("RGBA", (canvas.width, canvas.height), bytes(canvas.pixels)).convert("RGB")
    out = io.BytesIO()
    image.save(out, "JPEG", quality=90, optimize=False, progressive=False)
    return out.getvalue()


def particle_plist(texture):
    values = [
        ("angle", "real", 90), ("angleVariance", "real", 30), ("duration", "real", -1),
        ("emitterType", "real", 0), ("finishColorAlpha", "real", 0), ("finishColorBlue", "real", 0.4),
        ("finishColorGreen", "real", 0.8), ("finishColorRed", "real", 1), ("finishParticleSize", "real", 4),
        ("gravityx", "real", 0), ("gravityy", "real", 0), ("maxParticles", "real", 40),
        ("particleLifespan", "real", 1.5), ("particleLifespanVariance", "real", 0.5),
        ("sourcePositionVariancex", "real", 40), ("sourcePositionVariancey", "real", 40),
        ("sourcePositionx", "real", 0), ("sourcePositiony", "real", 0), ("speed", "real", 30),
        ("speedVariance", "real", 10), ("startColorAlpha", "real", 1), ("startColorBlue", "real", 0.6),
        ("startColorGreen", "real", 1), ("startColorRed", "real", 1), ("startParticleSize", "real", 8),
        ("startParticleSizeVariance", "real", 2), ("textureFileName", "string", texture),
    ]
    body = "".join("\t<key>%s</key>\n\t<%s>%s</%s>\n" % (k, t, v, t) for k, t, v in values)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + body +
            "</dict>\n</plist>\n").encode("utf-8")


# --- output ---------------------------------------------------------------------------------
def _write_tree(root, files):
    for rel, data in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def _prefixed(folder, files):
    return {(folder + "/" + k if folder else k): v for k, v in files.items()}


def _render_task(task):
    """One slice of the resolution-dependent work, run in a worker process."""
    scale, kind, names = task
    content = Content()
    if kind == "pictures":
        return {name: content.picture_bytes(name, scale) for name in names}
    if kind == "atlases":
        files = {}
        for atlas_name in names:
            files.update(content.atlas_files(atlas_name, scale))
        return files
    if kind == "sheets":
        return content.sheet_files(names, scale)
    return content.particle_files(scale)


def render_resolutions(content, workers=8):
    """{folder: files} for every resolution folder, rendered in parallel."""
    pictures, atlases = sorted(content.pictures), content.atlases
    tasks = []
    # The big sheets first, so the pool does not end waiting on one of them.
    for folder, scale in sorted(SCALES.items(), key=lambda item: -item[1]):
        tasks += [(scale, "sheets", [sheet[0]]) for sheet in sorted(sheets.SHEETS, key=lambda s: -s[3])]
    for folder, scale in SCALES.items():
        tasks += [(scale, "pictures", pictures[i::workers]) for i in range(workers)]
        tasks += [(scale, "atlases", atlases[i::4]) for i in range(4)]
        tasks.append((scale, "particles", []))
    try:
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(workers, os.cpu_count() or 1)) as pool:
            results = list(pool.map(_render_task, tasks))
    except (OSError, ImportError):
        results = [_render_task(task) for task in tasks]
    groups = {folder: {} for folder in SCALES}
    by_scale = {scale: folder for folder, scale in SCALES.items()}
    for task, files in zip(tasks, results):
        groups[by_scale[task[0]]].update(files)
    return groups


def build_app(content, rendered):
    """The app's own folder: the start screens' files, picked from the rendered set."""
    app = content.names["app"]
    pictures = {p for n in app["pictures"] for p in expand(n, content.rules)}
    wanted = pictures | {PARTICLE_TEXTURE}
    for atlas_name in app["atlases"]:
        wanted |= {atlas_name, atlas_name[:-len(".plist")] + ".png"}
    files = content.common_files(app["sounds"], app["particles"], with_tables=False)
    for folder, group in rendered.items():
        files.update({folder + "/" + name: data for name, data in group.items() if name in wanted})
    return files


def build_cdn(content, rendered):
    """Returns (files, version document)."""
    groups = {None: content.common_files(content.sounds, content.names["particles"], True)}
    groups.update(rendered)
    files, docu = {}, {}
    for folder, group in groups.items():
        for name, data in group.items():
            rel = folder + "/" + name if folder else name
            files[rel] = data
            docu[rel] = [RESOURCE_VERSION, PLAIN_TYPE[folder], len(data)]
        # Packs unpack into the writable folder's root, where plain downloads land too.
        pack = packs.make_zip(group)
        files[PACK_NAME[folder]] = pack
        docu[PACK_NAME[folder]] = [RESOURCE_VERSION, PACK_TYPE[folder], len(pack)]
    return files, docu


def version_document_bytes(docu):
    """One file per line, sorted, so a changed entry shows as one changed line."""
    lines = ["%s: %s" % (json.dumps(name, ensure_ascii=False), json.dumps(docu[name])) for name in sorted(docu)]
    return ("{\n" + ",\n".join(lines) + "\n}\n").encode("utf-8")


def build_server(docu):
    return {"versiondocu.json": version_document_bytes(docu),
            "world.json": _json_bytes(world.world(RESOURCE_VERSION))}


def run(out):
    content = Content()
    for part in ("app", "cdn", "server"):
        shutil.rmtree(os.path.join(out, part), ignore_errors=True)
    rendered = render_resolutions(content)
    _write_tree(os.path.join(out, "app"), build_app(content, rendered))
    cdn_files, docu = build_cdn(content, rendered)
    _write_tree(os.path.join(out, "cdn"), cdn_files)
    _write_tree(os.path.join(out, "server"), build_server(docu))
