/*
 * Turns a parsed property list into atlas frames and can check them against a texture's size. The
 * metadata selects a format, and a FrameReader then reads each frame's dictionary with the keys of
 * that format. The first failure ends the reading and yields no atlas, with the reason passed up
 * through the optional error string. That string is written on failure alone, so callers must
 * judge success by the return value.
 */
#include "platform/engine/sprite/AtlasReader.h"

#include <cmath>

#include "platform/engine/sprite/GeometryText.h"

namespace g2d {

namespace {

// Reads one frame dictionary. The helpers record their own error and return false, so the format
// readers just pass the failure on. It keeps references to the name and entry, which must outlive
// it, and fills a single frame, so one object serves one read.
class FrameReader {
  public:
    FrameReader(const std::string& name, const PlistValue& entry, std::string* error)
        : name_(name), entry_(entry), error_(error) {}

    std::optional<AtlasReader::Frame> read(int format) {
        frame_.name = name_;
        bool ok = false;
        switch (format) {
            case 0:
                ok = readFormat0();
                break;
            case 1:
            case 2:
                ok = readFormat12(format == 2);
                break;
            case 3:
                ok = readFormat3();
                break;
            default:
                return fail("unsupported format");
        }
        if (!ok) return std::nullopt;
        // Checked here once for all formats, because the number and brace parsers accept negative
        // values.
        if (frame_.rect.size.width < 0 || frame_.rect.size.height < 0) return fail("negative size");
        return frame_;
    }

  private:
    // Returns an empty optional so that read can return it directly; the bool helpers discard it
    // and return false.
    std::optional<AtlasReader::Frame> fail(const std::string& why) {
        if (error_) *error_ = "frame \"" + name_ + "\": " + why;
        return std::nullopt;
    }

    bool number(const char* key, float* out, bool required = true) {
        const PlistValue* value = entry_.find(key);
        if (!value) {
            // An absent optional number counts as success and leaves the caller's default in
            // place. One that is present but malformed still fails, as the check below ignores the
            // required flag.
            if (!required) return true;
            fail(std::string("missing ") + key);
            return false;
        }
        // NaN as the fallback tells an unreadable value apart from a genuine 0.
        double parsed = value->asDouble(std::nan(""));
        if (std::isnan(parsed)) {
            fail(std::string("bad number in ") + key);
            return false;
        }
        *out = static_cast<float>(parsed);
        return true;
    }

    // Null means the key is absent. An error is recorded just when the key was required, so
    // optional callers can treat null as success.
    const std::string* text(const char* key, bool required) {
        const PlistValue* value = entry_.find(key);
        if (!value) {
            if (required) fail(std::string("missing ") + key);
            return nullptr;
        }
        return &value->asString();
    }

    bool rect(const char* key, Rect* out) {
        const std::string* source = text(key, true);
        if (!source) return false;
        auto parsed = GeometryText::parseRect(*source);
        // The comma operator runs fail for its message and then yields false as the result.
        if (!parsed) return fail(std::string("bad rectangle in ") + key), false;
        *out = *parsed;
        return true;
    }

    bool point(const char* key, Vec2* out, bool required) {
        const std::string* source = text(key, required);
        // A missing optional key succeeds with the output untouched, so callers set their default
        // before the call.
        if (!source) return !required;
        auto parsed = GeometryText::parsePoint(*source);
        if (!parsed) return fail(std::string("bad point in ") + key), false;
        *out = *parsed;
        return true;
    }

    bool size(const char* key, Size* out, bool required) {
        const std::string* source = text(key, required);
        if (!source) return !required;
        auto parsed = GeometryText::parseSize(*source);
        if (!parsed) return fail(std::string("bad size in ") + key), false;
        *out = *parsed;
        return true;
    }

    // A missing key reads as false.
    bool flag(const char* key) {
        const PlistValue* value = entry_.find(key);
        return value && value->asBool(false);
    }

    // This format spreads the geometry over separate number keys. Position and size are required;
    // the offset and original size may be absent.
    bool readFormat0() {
        float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = 0, oh = 0;
        if (!number("x", &x) || !number("y", &y) || !number("width", &w) || !number("height", &h) ||
            !number("offsetX", &ox, false) || !number("offsetY", &oy, false) ||
            !number("originalWidth", &ow, false) || !number("originalHeight", &oh, false))
            return false;
        frame_.rect = Rect(x, y, w, h);
        frame_.offset = Vec2(ox, oy);
        // The sign of an original size is dropped, and 0 or a missing key falls back to the
        // frame's own size: originalWidth -64 gives 64, while none with width 50 gives 50.
        frame_.originalSize = Size(ow != 0 ? std::fabs(ow) : w, oh != 0 ? std::fabs(oh) : h);
        return true;
    }

    // Formats 1 and 2 share their keys; format 1 ignores "rotated" even when it is present.
    bool readFormat12(bool canRotate) {
        if (!rect("frame", &frame_.rect) || !point("offset", &frame_.offset, false)) return false;
        // Set before the optional read below, which would otherwise leave a zero size when
        // "sourceSize" is missing.
        frame_.originalSize = frame_.rect.size;
        if (!size("sourceSize", &frame_.originalSize, false)) return false;
        frame_.rotated = canRotate && flag("rotated");
        return true;
    }

    // Same steps as formats 1 and 2 under other key names, plus a list of alternative names for
    // the frame.
    bool readFormat3() {
        if (!rect("textureRect", &frame_.rect) || !point("spriteOffset", &frame_.offset, false)) return false;
        frame_.originalSize = frame_.rect.size;
        if (!size("spriteSourceSize", &frame_.originalSize, false)) return false;
        frame_.rotated = flag("textureRotated");
        if (const PlistValue* aliases = entry_.find("aliases")) {
            // A missing list is fine, but a value of another kind rejects the frame.
            if (!aliases->isArray()) return fail("aliases is not an array"), false;
            for (const PlistValue& alias : aliases->items()) frame_.aliases.push_back(alias.asString());
        }
        return true;
    }

    const std::string& name_;
    const PlistValue& entry_;
    std::string* error_;
    AtlasReader::Frame frame_;
};

void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

}  // namespace

std::optional<AtlasReader::Atlas> AtlasReader::read(const PlistValue& root, std::string* error) {
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        setError(error, "no \"frames\" dictionary");
        return std::nullopt;
    }
    Atlas atlas;
    // Without metadata, or without a format in it, the atlas keeps format 0 and is read with that
    // format's keys.
    if (const PlistValue* metadata = root.find("metadata")) {
        if (!metadata->isDict()) {
            setError(error, "\"metadata\" is not a dictionary");
            return std::nullopt;
        }
        // An unreadable format falls back to -1, which the range check below refuses.
        if (const PlistValue* format = metadata->find("format"))
            atlas.format = static_cast<int>(format->asDouble(-1));
        if (const PlistValue* file = metadata->find("textureFileName"))
            atlas.textureFileName = file->asString();
    }
    if (atlas.format < 0 || atlas.format > 3) {
        setError(error, "unsupported format " + std::to_string(atlas.format));
        return std::nullopt;
    }
    for (const auto& [name, entry] : frames->members()) {
        if (!entry.isDict()) {
            setError(error, "frame \"" + name + "\" is not a dictionary");
            return std::nullopt;
        }
        // The reader has already filled in the error, so a failure needs no further message here.
        std::optional<Frame> frame = FrameReader(name, entry, error).read(atlas.format);
        if (!frame) return std::nullopt;
        atlas.frames.push_back(std::move(*frame));
    }
    return atlas;
}

bool AtlasReader::fitsTexture(const Atlas& atlas, int width, int height, std::string* error) {
    for (const Frame& frame : atlas.frames) {
        // The stored size is unrotated, so a rotated frame covers the texture with its sides
        // swapped. A rotated 30x50 frame at x = 100 reaches x = 150 and does not fit a texture 140
        // wide.
        float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
        float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
        // Touching the right or bottom edge is allowed; the first frame that goes past it ends the
        // check.
        if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0 || frame.rect.origin.x + w > width ||
            frame.rect.origin.y + h > height) {
            setError(error, "frame \"" + frame.name + "\" lies outside the " + std::to_string(width) + "x" +
                                std::to_string(height) + " texture");
            return false;
        }
    }
    return true;
}

}  // namespace g2d
