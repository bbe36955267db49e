/*
 * Checks how labels turn text into sizes, lines and cells, for both outline fonts and character
 * maps. Expected widths are taken from the font face itself where possible, with a few rough
 * absolute numbers to catch a wrong scale. Log lines are collected because a font fallback shows
 * up there as well as in the label. The font and texture caches outlive a single test, so the
 * teardown empties them; otherwise a font that has already fallen back would not log again.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/label/FontCache.h"
#include "platform/engine/label/FontFace.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        FontCache::purge();
        TextureCache::purge();
        AutoreleasePool::getInstance().clear();
        // The sink holds a pointer to this fixture and must not outlive it.
        resetLogSink();
    }

    testing::TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(LabelTest, SingleLineSizeComesFromTheFontMetrics) {
    auto face = FontCache::getInstance()->face(G2D_DEFAULT_FONT, 20);
    ASSERT_NE(face, nullptr);
    LabelTTF* label = LabelTTF::create("Hello", G2D_DEFAULT_FONT, 20);
    float expected = 0;
    // The width is the plain sum of the advances, with no kerning between pairs.
    for (char c : std::string("Hello")) expected += face->metrics(static_cast<char32_t>(c)).advance;
    EXPECT_FLOAT_EQ(label->getContentSize().width, expected);
    EXPECT_FLOAT_EQ(label->getContentSize().height, face->getLineHeight());
    // DejaVu Sans at 20 points: a line is about 23 points high and "Hello" about 53 wide.
    EXPECT_NEAR(label->getContentSize().height, 23.3, 0.5);
    EXPECT_NEAR(label->getContentSize().width, 53, 3);
    EXPECT_TRUE(logged.empty());

    LabelTTF* bigger = LabelTTF::create("Hello", G2D_DEFAULT_FONT, 40);
    // Doubling the point size doubles the width only to within one unit, as the metrics are asked
    // for anew at each size.
    EXPECT_NEAR(bigger->getContentSize().width, 2 * expected, 1);
}

TEST_F(LabelTest, WrapsInTheBoxAndTakesItsSize) {
    LabelTTF* label = LabelTTF::create("one two three four five six", G2D_DEFAULT_FONT, 16, Size(80, 120),
                                       TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(80, 120));
    ASSERT_GT(label->getLines().size(), 1u);
    for (const auto& line : label->getLines()) {
        EXPECT_LE(line.width, 80);
        EXPECT_NEAR(line.x, (80 - line.width) / 2, 1e-3);
    }
    // A height of 0 leaves the box open downwards: the width stays 200 while the height grows to
    // two lines. The text is short enough that only the hard break splits it.
    LabelTTF* open =
        LabelTTF::create("one two\nthree", G2D_DEFAULT_FONT, 16, Size(200, 0), TextHAlignment::LEFT);
    EXPECT_EQ(open->getLines().size(), 2u);
    EXPECT_FLOAT_EQ(open->getContentSize().height, 2 * open->getFontFace()->getLineHeight());
    EXPECT_FLOAT_EQ(open->getContentSize().width, 200);
}

TEST_F(LabelTest, MeasuresCurrencySymbolsAndReplacesBadBytes) {
    // The bytes spell U+FFE6, U+00A5 and U+20AC. The spaces between them are glyphs too, at
    // indexes 1 and 3, which makes five.
    LabelTTF* label = LabelTTF::create("\xEF\xBF\xA6 \xC2\xA5 \xE2\x82\xAC", G2D_DEFAULT_FONT, 20);
    ASSERT_EQ(label->getGlyphs().size(), 5u);
    EXPECT_EQ(label->getGlyphs()[0].codePoint, U'\uFFE6');
    EXPECT_EQ(label->getGlyphs()[2].codePoint, U'\u00A5');
    EXPECT_EQ(label->getGlyphs()[4].codePoint, U'\u20AC');
    EXPECT_TRUE(label->getFontFace()->hasGlyph(U'\u20AC'));
    EXPECT_GT(label->getContentSize().width, 20);

    // 0xFF can't occur in UTF-8. It becomes a replacement glyph of its own instead of ending the
    // text or vanishing.
    LabelTTF* broken = LabelTTF::create("a\xFF", G2D_DEFAULT_FONT, 20);
    ASSERT_EQ(broken->getGlyphs().size(), 2u);
    EXPECT_EQ(broken->getGlyphs()[1].codePoint, U'\uFFFD');
}

TEST_F(LabelTest, UnknownFontsFallBackToTheDefaultOnce) {
    LabelTTF* system = LabelTTF::create("x", "Markerfelt", 12);
    LabelTTF* again = LabelTTF::create("y", "Markerfelt", 12);
    LabelTTF* missing = LabelTTF::create("x", folder.file("gone.ttf"), 12);
    LabelTTF* corrupt = LabelTTF::create("x", folder.write("bad.ttf", "not a font"), 12);
    for (LabelTTF* label : {system, again, missing, corrupt}) {
        ASSERT_NE(label->getFontFace(), nullptr);
        EXPECT_EQ(label->getFontFace()->getFile(), G2D_DEFAULT_FONT);
    }
    // One line per distinct font name: the repeated name logs once, and the absent and the corrupt
    // file once each.
    EXPECT_EQ(logged.size(), 3u);
    // The unknown name is cached as an alias, so both lookups return the same face and not merely
    // an equal one.
    EXPECT_EQ(FontCache::getInstance()->face("Markerfelt", 12),
              FontCache::getInstance()->face(G2D_DEFAULT_FONT, 12));
}

TEST_F(LabelTest, CharacterMapPicksCellsAndSkipsUnknownCharacters) {
    // 4 columns x 3 rows of 10 x 20 cells, from '0': '0'..'9' and ':' ';' fill the map.
    std::string map = testing::writeSolidPng(folder, "digits.png", 40, 60);
    // A cell's index is its character minus the first one. The column is index % 4 and the row is
    // index / 4, counted from the top of the picture.
    LabelAtlas* label = LabelAtlas::create("05:", map, 10, 20, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    ASSERT_EQ(label->getCells().size(), 3u);
    EXPECT_EQ(label->getCells()[0].source, Rect(0, 0, 10, 20));
    EXPECT_EQ(label->getCells()[1].source, Rect(10, 20, 10, 20));  // '5': row 1, column 1
    EXPECT_EQ(label->getCells()[2].source, Rect(20, 40, 10, 20));  // ':' is index 10
    EXPECT_EQ(label->getCells()[2].position, Vec2(20, 0));

    // The literal is split because a hex escape takes in as many hex digits as follow, and the 1
    // would become part of it. Skipped bytes draw nothing but keep their place: seven bytes give a
    // width of 70, and the final 1 sits at 6 * 10 = 60.
    label->setString(
        "9 ?/\xC3\xA9"
        "1");  // space, '/', '?' past the map and non-ASCII bytes are skipped
    EXPECT_EQ(label->getContentSize(), Size(70, 20));
    ASSERT_EQ(label->getCells().size(), 2u);
    EXPECT_EQ(label->getCells()[1].position, Vec2(60, 0));

    // A missing picture and a zero cell width, which allows no column count, both give null.
    EXPECT_EQ(LabelAtlas::create("1", folder.file("none.png"), 10, 20, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", map, 0, 20, '0'), nullptr);
}

}  // namespace
}  // namespace g2d
