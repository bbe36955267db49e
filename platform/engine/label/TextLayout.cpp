/*
 * Turns a text into positioned lines and glyphs in two passes. The first splits the text at
 * newlines and wraps each paragraph to the box width, filling the line list; the second measures
 * those lines, settles the size, and gives each line and glyph its place. The second pass needs
 * the finished list, because vertical placement depends on the number of lines. Empty text skips
 * the first pass, so it has no lines and its size is just the box.
 */
#include "platform/engine/label/TextLayout.h"

#include <algorithm>

namespace g2d {

namespace {

// Plain sum of advances, with no kerning. The pen in place() moves by the same advances, so widths
// and glyph positions agree.
float measure(const std::u32string& text, const TextLayout::FontMetrics& font) {
    float width = 0;
    for (char32_t c : text) width += font.advance(c);
    return width;
}

std::u32string withoutTrailingSpaces(std::u32string text) {
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text;
}

std::u32string withoutLeadingSpaces(const std::u32string& text) {
    size_t first = text.find_first_not_of(U' ');
    return first == std::u32string::npos ? std::u32string() : text.substr(first);
}

}  // namespace

TextLayout TextLayout::layout(const std::u32string& text, const FontMetrics& font, const Size& box,
                              TextHAlignment hAlign, TextVAlignment vAlign) {
    TextLayout result;
    if (!text.empty()) result.breakLines(text, font, box.width);
    result.place(font, box, hAlign, vAlign);
    return result;
}

void TextLayout::breakLines(const std::u32string& text, const FontMetrics& font, float maxWidth) {
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
        // Drops the carriage return of a "\r\n" ending, which would otherwise be laid out as a
        // glyph.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        breakParagraph(paragraph, font, maxWidth);
        if (end == std::u32string::npos) break;
        // A text ending in a newline goes round once more with an empty paragraph, so "a\n" gives
        // two lines.
        start = end + 1;
    }
}

// Greedy wrap, one code point at a time. With advances of 10 and a width of 50, "ab cdef" fills up
// at "ab cd"; the "e" overflows, "ab" becomes a line, "cd" is carried over with width 20, and the
// last line is "cdef".
void TextLayout::breakParagraph(const std::u32string& paragraph, const FontMetrics& font, float maxWidth) {
    std::u32string line;
    float width = 0;
    for (char32_t c : paragraph) {
        float advance = font.advance(c);
        // A space never starts a wrap, and neither does a line that is blank so far. A glyph wider
        // than the box therefore still gets placed instead of producing empty lines.
        bool overflows =
            maxWidth > 0 && c != U' ' && width + advance > maxWidth && !withoutTrailingSpaces(line).empty();
        if (overflows) {
            size_t lastSpace = line.find_last_of(U' ');
            std::u32string carried;
            // Breaking at a space needs something visible before it. Otherwise nothing is carried
            // and the word is cut right before the current code point.
            if (lastSpace != std::u32string::npos &&
                !withoutTrailingSpaces(line.substr(0, lastSpace)).empty()) {
                carried = line.substr(lastSpace + 1);
                line.resize(lastSpace);
            }
            lines_.push_back({withoutTrailingSpaces(line)});
            line = withoutLeadingSpaces(carried);
            width = measure(line, font);
        }
        line.push_back(c);
        width += advance;
    }
    // Runs for an empty paragraph too, so a blank line keeps its height.
    lines_.push_back({line});
}

void TextLayout::place(const FontMetrics& font, const Size& box, TextHAlignment hAlign,
                       TextVAlignment vAlign) {
    float widest = 0;
    for (Line& line : lines_) {
        line.width = measure(withoutTrailingSpaces(line.text), font);
        widest = std::max(widest, line.width);
    }
    float textHeight = font.lineHeight * static_cast<float>(lines_.size());
    size_ = Size(box.width > 0 ? box.width : widest, box.height > 0 ? box.height : textHeight);
    // y points up, so top is the upper edge of the text block. With a box 100 high and text 40
    // high it is 100 for TOP, 70 for CENTER and 40 for BOTTOM.
    float top = size_.height;
    if (vAlign == TextVAlignment::CENTER) top = (size_.height + textHeight) / 2;
    if (vAlign == TextVAlignment::BOTTOM) top = textHeight;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        // Negative when a line is wider than the box; centred or right-aligned text then starts
        // left of zero.
        float free = size_.width - line.width;
        line.x = hAlign == TextHAlignment::LEFT ? 0 : hAlign == TextHAlignment::CENTER ? free / 2 : free;
        line.baseline = top - font.ascender - font.lineHeight * static_cast<float>(i);
        float pen = line.x;
        // Trailing spaces kept in the text get glyphs as well, though the line width used for
        // alignment leaves them out.
        for (char32_t c : line.text) {
            glyphs_.push_back({c, Vec2(pen, line.baseline)});
            pen += font.advance(c);
        }
    }
}

}  // namespace g2d
