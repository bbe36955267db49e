/*
 * Turns the bytes of a sheet into the tables of ZR_SpriteData in one forward pass. A cursor checks
 * the bounds and throws at the first bad value, small functions read one record each, and parse
 * turns the exception into nullopt with a reason. The tables must be read in file order, images,
 * modules, frames, animations, module-map sets, because later records are checked against the
 * sizes of earlier ones and frame parts also need the module rectangles.
 */
#include "Engine/ZR_SpriteData.h"

#include <stdexcept>

namespace ZR_ENGINE {

namespace {

// A little-endian cursor that refuses to move past the end of the bytes.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    // Cannot wrap below zero, because pos_ moves only after require has found enough bytes.
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::int16_t readS16(const char* what) {
        require(2, what);
        // Low byte first: FE FF becomes 0xFFFE, which the signed cast below turns into -2.
        const auto value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return static_cast<std::int16_t>(value);
    }

    std::int32_t readS32(const char* what) {
        require(4, what);
        std::uint32_t value = 0;
        // Runs from the highest byte down, so 01 00 00 80 gives 0x80000001; unsigned arithmetic
        // keeps the shifts clear of the sign bit.
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[pos_ + i];
        pos_ += 4;
        return static_cast<std::int32_t>(value);
    }

    std::span<const std::uint8_t> readBytes(std::size_t count, const char* what) {
        require(count, what);
        // A view into the caller's bytes, not a copy, so it must not outlive them.
        const auto out = bytes_.subspan(pos_, count);
        pos_ += count;
        return out;
    }

    void skip(std::size_t count, const char* what) { readBytes(count, what); }

    // A count of records of at least recordSize bytes each, checked against what is left.
    std::size_t readCount(const char* what, std::size_t recordSize) {
        // Kept from before the read, so an error names the place of the count and not the byte
        // after it.
        const std::size_t at = pos_;
        const std::int16_t count = readS16(what);
        if (count < 0) fail(at, std::string("negative ") + what + " " + std::to_string(count));
        const auto n = static_cast<std::size_t>(count);
        // Stops a count that the file cannot hold before anything is reserved for it: 5 records of
        // 10 bytes need 50 bytes left. A recordSize of 0 turns this test off and leaves only the
        // one for negative counts.
        if (n * recordSize > remaining())
            fail(at, std::string(what) + " " + std::to_string(n) + " past the end");
        return n;
    }

    [[noreturn]] static void fail(std::size_t at, const std::string& reason) {
        throw std::runtime_error(reason + " at byte " + std::to_string(at));
    }

  private:
    void require(std::size_t count, const char* what) const {
        // Compares with what is left instead of adding count to pos_, a sum that a huge count
        // could wrap.
        if (count > remaining()) fail(pos_, std::string("file ends inside ") + what);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Reads an index and accepts only 0 to tableSize - 1, so callers may use the result on that table
// without another check.
std::int16_t readIndex(ByteCursor& in, const char* what, std::size_t tableSize) {
    const std::size_t at = in.offset();
    const std::int16_t index = in.readS16(what);
    if (index < 0 || static_cast<std::size_t>(index) >= tableSize) {
        // The signed cast makes an empty table read as "outside 0..-1" instead of showing a huge
        // unsigned number.
        ByteCursor::fail(at, std::string(what) + " " + std::to_string(index) + " outside 0.." +
                                 std::to_string(static_cast<long long>(tableSize) - 1));
    }
    return index;
}

struct Header {
    std::size_t images = 0, modules = 0, frames = 0, animations = 0, moduleMapSets = 0;
};

// Reads five counts after two skipped bytes, 2 + 5 * 2 = 12 in all. With a record size of 0 the
// counts are checked for sign only; whether the records fit is found out when they are read.
Header readHeader(ByteCursor& in) {
    constexpr std::size_t kHeaderSize = 12;
    if (in.remaining() < kHeaderSize) ByteCursor::fail(0, "file shorter than its 12-byte header");
    in.skip(2, "header");
    Header header;
    // Every record is at least 2 bytes (a count or a length), modules exactly 10.
    header.images = in.readCount("image count", 0);
    header.modules = in.readCount("module count", 0);
    header.frames = in.readCount("frame count", 0);
    header.animations = in.readCount("animation count", 0);
    header.moduleMapSets = in.readCount("module-map set count", 0);
    return header;
}

std::string readImageName(ByteCursor& in) {
    // One byte per character, so a length of 5 with 4 bytes left already fails here.
    const std::size_t length = in.readCount("image name length", 1);
    const auto bytes = in.readBytes(length, "image name");
    std::string name(bytes.begin(), bytes.end());
    // A zero byte ends the name early; the cursor still moves past all of it.
    const auto zero = name.find('\0');
    // Eight stored bytes "a.png" plus three zeros become a name of five characters.
    if (zero != std::string::npos) name.resize(zero);
    return name;
}

ZR_SpriteData::Module readModule(ByteCursor& in, std::size_t imageCount) {
    ZR_SpriteData::Module module;
    module.imageIndex = readIndex(in, "module image index", imageCount);
    const float x = in.readS16("module x");
    const float y = in.readS16("module y");
    const float width = in.readS16("module width");
    const float height = in.readS16("module height");
    module.rect = g2d::Rect(x, y, width, height);
    return module;
}

g2d::Rect readBox(ByteCursor& in) {
    const float x = in.readS16("box x");
    const float y = in.readS16("box y");
    const float width = in.readS16("box width");
    const float height = in.readS16("box height");
    return g2d::Rect(x, y, width, height);
}

// A module of zero extent has no anchor on that axis; 0 keeps the value defined.
float anchorOf(float offset, float extent) {
    // The anchor is a fraction of the module's size, hence the division: width 40 with offset -20
    // gives 0.5, and with offset 10 gives -0.25. Anchors outside 0 to 1 are therefore normal.
    return extent != 0 ? -offset / extent : 0.0f;
}

ZR_SpriteData::FramePart readPart(ByteCursor& in, const std::vector<ZR_SpriteData::Module>& modules) {
    ZR_SpriteData::FramePart part;
    // Must be checked before the rectangle lookup below, which uses it without a test of its own.
    part.moduleIndex = readIndex(in, "part module index", modules.size());
    part.flags = static_cast<std::uint32_t>(in.readS32("part flags"));
    const float offsetX = in.readS16("part offset x");
    const float offsetY = in.readS16("part offset y");
    const g2d::Rect& rect = modules[static_cast<std::size_t>(part.moduleIndex)].rect;
    part.anchor = g2d::Point(anchorOf(offsetX, rect.size.width), anchorOf(offsetY, rect.size.height));
    return part;
}

// A counted list: its count, checked against the bytes left at itemSize bytes an item, then the items.
template <typename ReadItem>
auto readCountedList(ByteCursor& in, const char* countLabel, std::size_t itemSize, ReadItem readItem) {
    const std::size_t count = in.readCount(countLabel, itemSize);
    // The item type comes from the reader's return type; decltype does not call it, so no bytes
    // are used up here.
    std::vector<decltype(readItem())> items;
    items.reserve(count);
    // The reader holds the cursor by reference, so each call continues where the last one ended.
    // If one throws, the half-filled list is destroyed with it.
    for (std::size_t i = 0; i < count; ++i) items.push_back(readItem());
    return items;
}

ZR_SpriteData::Frame readFrame(ByteCursor& in, const std::vector<ZR_SpriteData::Module>& modules) {
    constexpr std::size_t kBoxSize = 8;
    // Index 2, flags 4 and two offsets of 2 bytes each; it must match what readPart consumes.
    constexpr std::size_t kPartSize = 10;
    ZR_SpriteData::Frame frame;
    frame.boxes = readCountedList(in, "box count", kBoxSize, [&] { return readBox(in); });
    frame.parts = readCountedList(in, "part count", kPartSize, [&] { return readPart(in, modules); });
    return frame;
}

ZR_SpriteData::AnimationEntry readAnimationEntry(ByteCursor& in, std::size_t frameCount) {
    ZR_SpriteData::AnimationEntry entry;
    entry.frameIndex = readIndex(in, "animation frame index", frameCount);
    // Taken as read: zero and negative values pass through to the animation.
    entry.ticks = in.readS16("animation ticks");
    // All four bytes are consumed but only the low 16 bits kept: 0x00010003 is stored as 0x0003,
    // which is both flips.
    entry.flags = static_cast<std::uint16_t>(static_cast<std::uint32_t>(in.readS32("animation flags")));
    const float offsetX = in.readS16("animation offset x");
    const float offsetY = in.readS16("animation offset y");
    entry.offset = g2d::Point(offsetX, offsetY);
    return entry;
}

ZR_SpriteData::Animation readAnimation(ByteCursor& in, std::size_t frameCount) {
    constexpr std::size_t kEntrySize = 12;
    ZR_SpriteData::Animation animation;
    animation.entries = readCountedList(in, "animation entry count", kEntrySize,
                                        [&] { return readAnimationEntry(in, frameCount); });
    return animation;
}

ZR_SpriteData::ModuleMapPair readModuleMapPair(ByteCursor& in, std::size_t moduleCount) {
    ZR_SpriteData::ModuleMapPair pair;
    // The file holds the replacement first and the module it stands in for second; swapping these
    // two lines would reverse the mapping.
    pair.replacement = readIndex(in, "module-map replacement module", moduleCount);
    pair.replaced = readIndex(in, "module-map replaced module", moduleCount);
    return pair;
}

ZR_SpriteData::ModuleMapSet readModuleMapSet(ByteCursor& in, std::size_t moduleCount) {
    constexpr std::size_t kPairSize = 4;
    ZR_SpriteData::ModuleMapSet set;
    set.pairs = readCountedList(in, "module-map pair count", kPairSize,
                                [&] { return readModuleMapPair(in, moduleCount); });
    return set;
}

ZR_SpriteData readSheet(ByteCursor& in) {
    constexpr std::size_t kModuleSize = 10;
    const Header header = readHeader(in);
    ZR_SpriteData data;
    for (std::size_t i = 0; i < header.images; ++i) data.images.push_back(readImageName(in));
    // Modules have a fixed size, so the whole table is checked at once before memory is reserved:
    // 100 modules need 1000 bytes. Images and frames vary in length and are checked record by
    // record.
    if (header.modules * kModuleSize > in.remaining()) ByteCursor::fail(in.offset(), "modules past the end");
    data.modules.reserve(header.modules);
    for (std::size_t i = 0; i < header.modules; ++i) data.modules.push_back(readModule(in, header.images));
    // The module table is complete by now; readPart takes sizes from it for the anchors.
    for (std::size_t i = 0; i < header.frames; ++i) data.frames.push_back(readFrame(in, data.modules));
    for (std::size_t i = 0; i < header.animations; ++i) {
        data.animations.push_back(readAnimation(in, header.frames));
    }
    for (std::size_t i = 0; i < header.moduleMapSets; ++i) {
        data.moduleMapSets.push_back(readModuleMapSet(in, header.modules));
    }
    // Bytes left over after the last set are ignored, not treated as an error.
    return data;
}

}  // namespace

// The boundary for the cursor's exceptions: only std::runtime_error is caught, so running out of
// memory still reaches the caller. On success *error is left untouched.
std::optional<ZR_SpriteData> ZR_SpriteData::parse(std::span<const std::uint8_t> bytes, std::string* error) {
    ByteCursor in(bytes);
    try {
        return readSheet(in);
    } catch (const std::runtime_error& failure) {
        if (error != nullptr) *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace ZR_ENGINE
