#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds ".sdt" bytes section by section for the reader's tests; the caller keeps the counts of
// the header and the records consistent (or deliberately not).
class SdtWriter {
  public:
    SdtWriter& s16(int value) {
        const auto v = static_cast<std::uint16_t>(value);
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    SdtWriter& s32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    SdtWriter& raw(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }

    SdtWriter& header(int images, int modules, int frames, int animations, int maps) {
        return s16(0).s16(images).s16(modules).s16(frames).s16(animations).s16(maps);
    }
    SdtWriter& image(const std::string& name) { return s16(static_cast<int>(name.size())).raw(name); }
    SdtWriter& module(int image, int x, int y, int w, int h) {
        return s16(image).s16(x).s16(y).s16(w).s16(h);
    }
    SdtWriter& box(int x, int y, int w, int h) { return s16(x).s16(y).s16(w).s16(h); }
    SdtWriter& part(int module, std::uint32_t flags, int x, int y) {
        return s16(module).s32(flags).s16(x).s16(y);
    }
    SdtWriter& entry(int frame, int ticks, std::uint32_t flags, int x, int y) {
        return s16(frame).s16(ticks).s32(flags).s16(x).s16(y);
    }

    // One 64x16 picture cut into four 16x16 modules; frames 0 to 3 are empty and frame 4 lays the
    // four modules over each other (a field's four layers, or a card's parts).
    static SdtWriter fourModuleFrame(const std::string& picture) {
        SdtWriter sheet;
        sheet.header(1, 4, 5, 0, 0).image(picture);
        for (int m = 0; m < 4; ++m) sheet.module(0, m * 16, 0, 16, 16);
        for (int f = 0; f < 4; ++f) sheet.s16(0).s16(0);
        sheet.s16(0).s16(4).part(0, 0, 0, 0).part(1, 0, 0, 0).part(2, 0, 0, 0).part(3, 0, 0, 0);
        return sheet;
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};
