#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace g2d {

// One TrueType face at one size, in points (one point per pixel at content scale 1).
class FontFace {
  public:
    struct Metrics {
        float advance = 0;
        float bearingX = 0;  // left edge of the ink from the pen
        float bearingY = 0;  // top of the ink above the baseline
        float width = 0;
        float height = 0;
    };
    // Coverage of one glyph, 8 bits per pixel, rows from the top.
    struct Bitmap {
        int width = 0;
        int rows = 0;
        int left = 0;  // from the pen
        int top = 0;   // above the baseline
        std::vector<uint8_t> coverage;
    };

    // Null when FreeType cannot open the file as a face.
    static std::unique_ptr<FontFace> open(const std::string& file, float size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getFile() const { return file_; }
    float getSize() const { return size_; }
    float getAscender() const { return ascender_; }
    float getDescender() const { return descender_; }  // negative: below the baseline
    float getLineHeight() const { return lineHeight_; }

    bool hasGlyph(char32_t codePoint) const;
    // Metrics of the code point's glyph (the face's missing-glyph box when it has none); cached.
    const Metrics& metrics(char32_t codePoint);
    Bitmap render(char32_t codePoint) const;

  private:
    struct Handles;
    FontFace() = default;

    std::string file_;
    float size_ = 0;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
    std::unique_ptr<Handles> handles_;
    std::map<char32_t, Metrics> metricsCache_;
};

}  // namespace g2d
