/*
 * Tests the sprite sheet parser on bytes built in memory, then the loader on files in a temporary
 * folder. One well-formed sheet, fullSheet, is the base: it is read back field by field, cut at
 * every length and written to disk for the loader. Small faulty sheets cover negative counts and
 * indices outside their tables, and each must fail with its own message. The sections follow in
 * the order header, images, modules, frames, animations and module maps, and the writer does not
 * check that the header's counts agree with them.
 */
#include "Engine/ZR_Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ui/LogCapture.h"
#include "Engine/ZR_SpriteData.h"
#include "SdtWriter.h"
#include "platform/engine/system/FileUtils.h"

namespace {

using ZR_ENGINE::ZR_Sprite;
using ZR_ENGINE::ZR_SpriteData;

// Two images, three modules, two frames, two animations and one module-map set.
SdtWriter fullSheet() {
    // The order of these calls is the byte order, and the counts in the header must match the
    // records below.
    SdtWriter w;
    w.header(2, 3, 2, 2, 1);
    w.image("ui_0.png").image("");
    // The third module has width 0 on purpose, for the anchor check in ReadsEverySection.
    w.module(0, 0, 0, 40, 80).module(1, 8, 16, 32, 32).module(0, 5, 5, 0, 10);
    // Frame 0: one box, two parts (one mirrored both ways and additive); frame 1: empty.
    w.s16(1).box(-2, -3, 20, 30);
    // The value 0xB sits in bits 7 to 10 and must come back from extraBits, apart from the mirror
    // bits 0 and 1 and the blend bit 28.
    w.s16(2).part(0, 0x1u | 0x2u | (0xBu << 7) | 0x10000000u, -10, -20).part(2, 0, 4, -5);
    w.s16(0).s16(0);
    // Animation 0: two entries, the second with bits 0 and 16 of its flags; animation 1: none.
    w.s16(2).entry(0, 3, 0, 0, 0).entry(1, -1, 0x10001u, -7, 9);
    w.s16(0);
    // One set with one pair, the replacement written first: module 2 stands in for module 0.
    w.s16(1).s16(2).s16(0);
    return w;
}

TEST(ZR_SpriteDataTest, ReadsEverySection) {
    std::string error;
    const auto data = ZR_SpriteData::parse(fullSheet().bytes(), &error);
    // An assertion stops the test here, so the lines below do not read through an empty result;
    // the size checks guard the indexing in the same way.
    ASSERT_TRUE(data) << error;

    EXPECT_EQ(data->images, (std::vector<std::string>{"ui_0.png", ""}));
    ASSERT_EQ(data->modules.size(), 3u);
    EXPECT_EQ(data->modules[1].imageIndex, 1);
    EXPECT_EQ(data->modules[1].rect, g2d::Rect(8, 16, 32, 32));

    ASSERT_EQ(data->frames.size(), 2u);
    const ZR_SpriteData::Frame& frame = data->frames[0];
    EXPECT_EQ(frame.boxes, (std::vector<g2d::Rect>{g2d::Rect(-2, -3, 20, 30)}));
    ASSERT_EQ(frame.parts.size(), 2u);
    const ZR_SpriteData::FramePart& part = frame.parts[0];
    // The anchor is the negated offset as a share of the module's size: 10 / 40 and 20 / 80 both
    // give 0.25.
    EXPECT_EQ(part.anchor, g2d::Point(0.25f, 0.25f));
    EXPECT_TRUE(part.flipX());
    EXPECT_TRUE(part.flipY());
    EXPECT_TRUE(part.additiveBlend());
    EXPECT_EQ(part.extraBits(), 0xB);
    // A module of width 0 has no anchor on x; it stays 0 instead of dividing by zero.
    EXPECT_EQ(frame.parts[1].anchor, g2d::Point(0.0f, 0.5f));
    EXPECT_FALSE(frame.parts[1].additiveBlend());
    EXPECT_TRUE(data->frames[1].boxes.empty());
    EXPECT_TRUE(data->frames[1].parts.empty());

    ASSERT_EQ(data->animations.size(), 2u);
    const auto& entries = data->animations[0].entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].ticks, 3);
    EXPECT_EQ(entries[1].frameIndex, 1);
    EXPECT_EQ(entries[1].ticks, -1);
    EXPECT_EQ(entries[1].flags, 0x1);  // bit 16 goes with the upper half
    EXPECT_TRUE(entries[1].flipX());
    EXPECT_FALSE(entries[1].flipY());
    EXPECT_EQ(entries[1].offset, g2d::Point(-7, 9));
    EXPECT_TRUE(data->animations[1].entries.empty());

    ASSERT_EQ(data->moduleMapSets.size(), 1u);
    ASSERT_EQ(data->moduleMapSets[0].pairs.size(), 1u);
    EXPECT_EQ(data->moduleMapSets[0].pairs[0].replacement, 2);
    EXPECT_EQ(data->moduleMapSets[0].pairs[0].replaced, 0);
}

// With a set count of 0 the sheet ends right after the animations, and parsing must not ask for
// more bytes.
TEST(ZR_SpriteDataTest, NoMapSectionWhenThereAreNoSetsAndNamesEndAtAZero) {
    SdtWriter w;
    // The explicit length 10 keeps the zero and the text after it. All ten bytes belong to the
    // name field and must be skipped for the module to be read from the right place, though the
    // name stops at the zero.
    w.header(1, 1, 1, 1, 0).image(std::string("a.png\0junk", 10)).module(0, 0, 0, 4, 4);
    w.s16(0).s16(1).part(0, 0, 0, 0);
    w.s16(1).entry(0, 2, 0, 0, 0);
    const auto data = ZR_SpriteData::parse(w.bytes());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->images[0], "a.png");
    EXPECT_TRUE(data->moduleMapSets.empty());
}

TEST(ZR_SpriteDataTest, EveryTruncationIsRejected) {
    // A copy is needed, as bytes() refers into a temporary writer that is gone after this
    // statement.
    const std::vector<std::uint8_t> bytes = fullSheet().bytes();
    // Runs from the empty input to one byte short of the whole, so a cut inside any section must
    // give both no result and an error text.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        const auto data = ZR_SpriteData::parse(std::span(bytes.data(), length), &error);
        EXPECT_FALSE(data) << "length " << length;
        EXPECT_FALSE(error.empty()) << "length " << length;
    }
}

// One faulty sheet: what labels a failed check, and reason is a piece of text the parser's error
// must contain.
struct BadSheet {
    const char* what;
    SdtWriter bytes;
    const char* reason;
};

// Each sheet holds little more than what leads up to its fault, so the parser reaches the intended
// check and not an earlier one.
std::vector<BadSheet> badSheets() {
    std::vector<BadSheet> cases;
    cases.push_back({"negative header count", SdtWriter().header(0, -1, 0, 0, 0), "negative module count"});
    cases.push_back(
        {"negative map sets", SdtWriter().header(0, 0, 0, 0, -3), "negative module-map set count"});
    cases.push_back(
        {"negative name length", SdtWriter().header(1, 0, 0, 0, 0).s16(-4), "negative image name"});
    // The name claims 30 bytes where 2 follow.
    cases.push_back(
        {"name past the end", SdtWriter().header(1, 0, 0, 0, 0).s16(30).raw("ab"), "past the end"});
    // With one image the sole valid index is 0, so 1 is the first one outside.
    cases.push_back({"module image out of range",
                     SdtWriter().header(1, 1, 0, 0, 0).image("a").module(1, 0, 0, 1, 1),
                     "module image index 1 outside 0..0"});
    cases.push_back({"negative module image",
                     SdtWriter().header(1, 1, 0, 0, 0).image("a").module(-1, 0, 0, 1, 1),
                     "module image index -1"});
    cases.push_back(
        {"negative box count", SdtWriter().header(0, 0, 1, 0, 0).s16(-1).s16(0), "negative box count"});
    // With no modules the valid range is empty, which the message shows as 0..-1.
    cases.push_back({"part module out of range",
                     SdtWriter().header(0, 0, 1, 0, 0).s16(0).s16(1).part(0, 0, 0, 0),
                     "part module index 0 outside 0..-1"});
    // The count is the largest a signed 16-bit field can hold, with no part bytes behind it.
    cases.push_back(
        {"huge part count", SdtWriter().header(0, 0, 1, 0, 0).s16(0).s16(32767), "part count 32767 past"});
    cases.push_back({"animation frame out of range",
                     SdtWriter().header(0, 0, 1, 1, 0).s16(0).s16(0).s16(1).entry(1, 1, 0, 0, 0),
                     "animation frame index 1"});
    // The replacement 0 is valid, so the fault lies in the replaced module 5 alone.
    cases.push_back({"map pair out of range",
                     SdtWriter().header(1, 1, 0, 0, 1).image("a").module(0, 0, 0, 1, 1).s16(1).s16(0).s16(5),
                     "module-map replaced module 5"});
    return cases;
}

TEST(ZR_SpriteDataTest, RejectsNegativeCountsAndIndicesOutsideTheirTables) {
    for (const BadSheet& c : badSheets()) {
        std::string error;
        EXPECT_FALSE(ZR_SpriteData::parse(c.bytes.bytes(), &error)) << c.what;
        // Matching the reason as well shows that the sheet failed for the intended fault.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Gives each test its own folder, named after the test, as the root for file lookups.
class ZR_SpriteLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("krv_sdt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_);
        // Dropped first, so that the root is set on a new instance and not on one an earlier test
        // used.
        g2d::FileUtils::destroyInstance();
        g2d::FileUtils::getInstance()->setAppRoot(root_.string());
    }
    void TearDown() override {
        // The instance goes before the folder it points to is removed.
        g2d::FileUtils::destroyInstance();
        std::filesystem::remove_all(root_);
    }
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Binary mode keeps the bytes unchanged on platforms that translate line ends; the stream
        // closes on return, so the file is complete before it is loaded.
        std::ofstream out(root_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root_;
};

TEST_F(ZR_SpriteLoadTest, LoadsThroughTheSearchPathAndLooksUpSafely) {
    writeFile("ui.sdt", fullSheet().bytes());
    const auto sheet = ZR_Sprite::loadSprite("ui.sdt");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->getFileName(), "ui.sdt");
    EXPECT_EQ(sheet->getModuleCount(), 3);
    EXPECT_EQ(sheet->getModuleImageName(0), "ui_0.png");
    // An empty text is the stored name here, while for 99 below it is the answer for an index out
    // of range.
    EXPECT_EQ(sheet->getModuleImageName(1), "");
    EXPECT_NE(sheet->getFrame(1), nullptr);
    // The sheet has two frames, so 2 is the first index past the end and gives null.
    EXPECT_EQ(sheet->getFrame(2), nullptr);
    EXPECT_EQ(sheet->getModule(-1), nullptr);
    EXPECT_EQ(sheet->getAnimation(2), nullptr);
    EXPECT_EQ(sheet->getModuleMapSet(1), nullptr);
    EXPECT_EQ(sheet->getModuleImageName(99), "");
    // Empties the tables while the sheet object itself stays usable, so lookups that worked before
    // now give null.
    sheet->remove();
    EXPECT_EQ(sheet->getModuleCount(), 0);
    EXPECT_EQ(sheet->getModule(0), nullptr);
}

TEST_F(ZR_SpriteLoadTest, MissingOrBrokenFilesGiveNoSheetAndALogLine) {
    std::vector<std::uint8_t> truncated = fullSheet().bytes();
    // Dropping the last byte leaves 3 of the 4 that the single module-map pair needs, which is why
    // the message below names the pair count.
    truncated.resize(truncated.size() - 1);
    writeFile("cut.sdt", truncated);
    // Must exist before the loads whose log lines are checked below.
    LogCapture log;
    EXPECT_FALSE(ZR_Sprite::loadSprite("absent.sdt"));
    EXPECT_FALSE(ZR_Sprite::loadSprite("cut.sdt"));
    EXPECT_TRUE(log.contains("ZR_Sprite::loadSprite absent.sdt: cannot read the file"));
    EXPECT_TRUE(log.contains(
        "ZR_Sprite::loadSprite cut.sdt: not a valid sheet: module-map pair count 1 past the end"));
}

}  // namespace
