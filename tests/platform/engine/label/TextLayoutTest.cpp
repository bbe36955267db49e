/*
 * Checks line breaking and alignment with an invented font whose round widths let positions be
 * worked out by hand. Layout is a pure function of text, metrics, box and alignment, so these
 * tests need no fixture and no font file.
 */
#include <gtest/gtest.h>

#include "platform/engine/label/TextLayout.h"

namespace g2d {
namespace {

// Every character 10 wide, spaces 5; lines 20 apart with an ascender of 15.
TextLayout::FontMetrics fixedFont() {
    return {[](char32_t c) { return c == U' ' ? 5.0f : 10.0f; }, 15, 20};
}

std::vector<std::u32string> lineTexts(const TextLayout& layout) {
    std::vector<std::u32string> texts;
    for (const auto& line : layout.getLines()) texts.push_back(line.text);
    return texts;
}

TEST(TextLayoutTest, WrapsAtSpacesCutsLongWordsAndKeepsHardBreaks) {
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    // In the first case "aaa bbb" is 30 + 5 + 30 = 65 wide and fits in 75, while adding " ccc"
    // would make 100. A width of 0 turns wrapping off. Spaces at a wrap are dropped, and a final
    // line break leaves an empty last line. A word too long for any line starts on a new one and
    // is then cut every four letters at width 40.
    std::vector<Case> cases = {
        {U"aaa bbb ccc", 75, {U"aaa bbb", U"ccc"}},
        {U"aaa bbb ccc", 0, {U"aaa bbb ccc"}},
        {U"abcdefgh", 30, {U"abc", U"def", U"gh"}},
        {U"ab\ncd\n", 0, {U"ab", U"cd", U""}},
        {U"aa   bb", 30, {U"aa", U"bb"}},
        {U"a verylongword", 40, {U"a", U"very", U"long", U"word"}},
    };
    for (const Case& c : cases) {
        TextLayout layout = TextLayout::layout(c.text, fixedFont(), Size(c.width, 0), TextHAlignment::LEFT,
                                               TextVAlignment::TOP);
        EXPECT_EQ(lineTexts(layout), c.lines);
    }
}

TEST(TextLayoutTest, MeasuresAndAlignsInsideTheBox) {
    TextLayout free =
        TextLayout::layout(U"ab\nabcd", fixedFont(), Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
    // Without a box the size is the widest line, 4 * 10, by two lines of 20.
    EXPECT_EQ(free.getSize(), Size(40, 40));
    EXPECT_TRUE(TextLayout::layout(U"", fixedFont(), Size(), TextHAlignment::LEFT, TextVAlignment::TOP)
                    .getLines()
                    .empty());

    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;
        float baseline;
    };
    // One line "ab" (20 wide, 20 high) in a 100 x 60 box.
    std::vector<Case> cases = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 45},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 40, 25},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 80, 5},
    };
    for (const Case& c : cases) {
        TextLayout layout = TextLayout::layout(U"ab", fixedFont(), Size(100, 60), c.h, c.v);
        EXPECT_EQ(layout.getSize(), Size(100, 60));
        ASSERT_EQ(layout.getLines().size(), 1u);
        EXPECT_FLOAT_EQ(layout.getLines()[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.getLines()[0].baseline, c.baseline);
        ASSERT_EQ(layout.getGlyphs().size(), 2u);
        EXPECT_EQ(layout.getGlyphs()[1].pen, Vec2(c.x + 10, c.baseline));
    }
}

}  // namespace
}  // namespace g2d
