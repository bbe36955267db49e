#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Types.h"
#include "platform/engine/label/TextAlignment.h"

namespace g2d {

// Lines and glyph positions of a text in a box. Lines break at "\n"; with a box width they also
// wrap at spaces, and a word wider than the box is cut where it overflows. Spaces at a wrap are
// dropped from both lines.
class TextLayout {
  public:
    struct Glyph {
        char32_t codePoint;
        Vec2 pen;  // baseline origin in the label's space (y up, origin bottom-left)
    };
    struct Line {
        std::u32string text;
        float width = 0;
        float x = 0;         // left edge after alignment
        float baseline = 0;  // y of the baseline
    };
    struct FontMetrics {
        std::function<float(char32_t)> advance;
        float ascender = 0;
        float lineHeight = 0;
    };

    // A box dimension of 0 means "as large as the text".
    static TextLayout layout(const std::u32string& text, const FontMetrics& font, const Size& box,
                             TextHAlignment hAlign, TextVAlignment vAlign);

    const std::vector<Line>& getLines() const { return lines_; }
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
    const Size& getSize() const { return size_; }

  private:
    void breakLines(const std::u32string& text, const FontMetrics& font, float maxWidth);
    void breakParagraph(const std::u32string& paragraph, const FontMetrics& font, float maxWidth);
    void place(const FontMetrics& font, const Size& box, TextHAlignment hAlign, TextVAlignment vAlign);

    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    Size size_;
};

}  // namespace g2d
