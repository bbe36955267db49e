/*
 * Checks how a reward, given as a kind number and a value, is worded, pictured and laid out on
 * several reward screens. The table-driven tests put the same case to more than one screen, so a
 * screen that drifts from the others fails with the kind or code printed. The later tests build
 * real layers and sprites from registered frames, and load a raid list into the RaidListModel
 * singleton before asking for a ranking reward.
 */
#include <gtest/gtest.h>

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/events/RewardKinds.h"
#include "scenes/events/SceneDailydungeon.h"
#include "scenes/events/SceneHellBossResult.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellGateItemBox;
namespace RewardKinds = KRV::RewardKinds;

class RewardKindsTest : public HellGateFixture {};

// GetRewardName writes through its first argument and may leave it alone, so the helper starts
// from an empty string; a kind without a name then reads as "".
std::string nameOf(int kind, int value) {
    std::string name;
    SceneHellGateItemBox::GetRewardName(name, kind, value);
    return name;
}

// Text and name are separate columns: kind 5 with 250 reads "250" as text but "Gems 250" as a
// name, and kind 24 has a name only. For kind 12 the value is a grade code, so 13 gives "SR" and
// 44 gives nothing. Kinds outside the table, such as -1 and 30, must give empty strings.
TEST_F(RewardKindsTest, TextAndNameColumnsDifferWhereTheTableSays) {
    struct Case {
        int kind;
        int value;
        const char* text;
        const char* name;
    } cases[] = {
        {3, 500, "Gold 500", "Gold 500"},
        {5, 250, "250", "Gems 250"},
        {9, 2, "Heart 2", "Hearts 2"},
        {12, 13, "SR", ""},
        {12, 44, "", ""},
        {13, 1, "", ""},
        {15, 1, "Ticket 1", ""},
        {21, 3, "Equip 3", ""},
        {24, 7, "", "Coins 7"},
        {25, 2, "", "Hell wine 2"},
        {0, 1, "", ""},
        {30, 1, "", ""},
        {-1, 1, "", ""},
        {1, 99999, "", ""},
        {2, 99999, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KRV::SceneDailydungeon::getRewardString(c.kind, c.value), c.text) << c.kind;
        EXPECT_EQ(KRV::SceneHellBossResult::getRewardString(c.kind, c.value), c.text) << c.kind;
        EXPECT_EQ(nameOf(c.kind, c.value), c.name) << c.kind;
    }
    // The name is appended, not assigned: "Won: " grows to "Won: Gold 10", and kind 13, which has
    // no name, leaves that text as it is.
    std::string kept = "Won: ";
    SceneHellGateItemBox::GetRewardName(kept, 3, 10);
    EXPECT_EQ(kept, "Won: Gold 10");
    SceneHellGateItemBox::GetRewardName(kept, 13, 10);
    EXPECT_EQ(kept, "Won: Gold 10");
}

// The long form adds the stars only to some grades: 13 is "SR" or "SR 5 star", while 12 and 26
// read the same in both. Codes 0, 41, 42 and 44 have no wording in either form.
TEST_F(RewardKindsTest, GradeCodesInBothForms) {
    struct Case {
        int code;
        const char* shortForm;
        const char* longForm;
    } cases[] = {{0, "", ""},
                 {1, "N", "N"},
                 {12, "R+++", "R+++"},
                 {13, "SR", "SR 5 star"},
                 {24, "SR+++", "SR+++ 7 star"},
                 {26, "Hell1", "Hell1"},
                 {39, "UR+", "UR+ 9 star"},
                 {41, "", ""},
                 {42, "", ""},
                 {44, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(KRV::SceneDailydungeon::getRewardCard(c.code), c.shortForm) << c.code;
        EXPECT_EQ(KRV::SceneHellBossResult::getRewardCard(c.code), c.shortForm) << c.code;
        EXPECT_EQ(KRV::SceneHellBossReward::getRewardCard(c.code), c.longForm) << c.code;
        EXPECT_EQ(KRV::SceneBattleReward::getRewardCard(c.code), c.longForm) << c.code;
    }
}

// The two columns fall back separately. Kind 5 has its own large picture, and kind 9 its own small
// one. The unlisted kind 77 shows the defaults, the heart for large and the small gem for small,
// and kind 12 ends up with the same pair.
TEST_F(RewardKindsTest, PictureColumns) {
    struct Case {
        int kind;
        const char* large;
        const char* small;
    } cases[] = {{9, "rewardicon_heart.png", "icon_heart.png"},
                 {12, "rewardicon_heart.png", "icon_small_gem.png"},
                 {4, "rewardicon_emblem_0.png", "icon_small_gem.png"},
                 {5, "rewardicon_gem.png", "icon_small_gem.png"},
                 {19, "rewardicon_heart.png", "icon_small_gem.png"},
                 {23, "rewardicon_attendanceticket.png", "icon_small_gem.png"},
                 {29, "syntheticstone_yellow.png", "icon_small_syntheticstone_yellow.png"},
                 {77, "rewardicon_heart.png", "icon_small_gem.png"}};
    for (const Case& c : cases) {
        // The frames are C strings, so they are compared by their characters; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(RewardKinds::largeFrame(c.kind), c.large) << c.kind;
        EXPECT_STREQ(RewardKinds::smallFrame(c.kind), c.small) << c.kind;
    }
    // Frames are looked up by name, so both must be registered before the sprites below are made.
    addFrame("rewardicon_heart.png", 40, 40);
    addFrame("icon_small_gem.png", 12, 12);
    EXPECT_TRUE(showsFrame(SceneHellGateItemBox::GetRewardSprite(12, 5), "rewardicon_heart.png"));
    EXPECT_TRUE(showsFrame(SceneHellGateItemBox::GetRewardSprite_Mini(4, 5), "icon_small_gem.png"));
    // A frame the sheets lack still gives a node to place.
    EXPECT_NE(SceneHellGateItemBox::GetRewardSprite(3, 1), nullptr);
}

TEST_F(RewardKindsTest, GateAndBossBoxColumnsAsData) {
    using Mode = RewardKinds::PreviewMode;
    // A preview row holds a mode, a frame, a scale and two shifts. The gate and the boss box keep
    // separate columns: kind 25 shows nothing at the gate but a picture in the boss box.
    const auto& gold = RewardKinds::gatePreview(3);
    EXPECT_EQ(gold.mode, Mode::Picture);
    EXPECT_STREQ(gold.frame, "icon_gold.png");
    EXPECT_FLOAT_EQ(gold.scale, 0.8f);
    EXPECT_FLOAT_EQ(gold.pictureShift, -2);
    EXPECT_FLOAT_EQ(gold.countShift, -1.5f);
    EXPECT_EQ(RewardKinds::gatePreview(19).mode, Mode::Picture);
    EXPECT_EQ(RewardKinds::gatePreview(23).mode, Mode::None);
    EXPECT_EQ(RewardKinds::gatePreview(4).mode, Mode::EmptyText);
    EXPECT_EQ(RewardKinds::gatePreview(12).mode, Mode::Wording);
    EXPECT_EQ(RewardKinds::gatePreview(25).mode, Mode::None);
    EXPECT_EQ(RewardKinds::bossBoxPreview(25).mode, Mode::Picture);
    EXPECT_FLOAT_EQ(RewardKinds::bossBoxPreview(10).scale, 0.65f);
    EXPECT_EQ(RewardKinds::bossBoxPreview(99).mode, Mode::None);
}

TEST_F(RewardKindsTest, RewardLayerPutsTheGemPictureBeforeTheText) {
    addFrame("icon_gem.png", 20, 20);
    // Two kind and value pairs go into one label: kind 5 with 100 and kind 3 with 500 read "100 +
    // Gold 500". The gem amount stays a bare number because the picture beside it tells the kind.
    g2d::Layer* gems = KRV::SceneDailydungeon::getRewardLayer(5, 100, 3, 500, 12, g2d::Color3B(1, 2, 3));
    EXPECT_TRUE(showsFrame(gems, "icon_gem.png"));
    g2d::LabelTTF* label = findLabel(gems, "100 + Gold 500");
    ASSERT_NE(label, nullptr);
    // Position minus width times anchor is the label's left edge, so the check holds for any
    // anchor. A label 80 wide with anchor 0.5 would have to stand at x 52 to start at 12.
    EXPECT_FLOAT_EQ(label->getPosition().x - label->getContentSize().width * label->getAnchorPoint().x, 12);
    // A second pair of zeros drops the plus sign as well, leaving "Gold 500" alone.
    g2d::Layer* gold = KRV::SceneDailydungeon::getRewardLayer(3, 500, 0, 0, 12, g2d::Color3B(1, 2, 3));
    EXPECT_FALSE(showsFrame(gold, "icon_gem.png"));
    EXPECT_TRUE(shows(gold, "Gold 500"));
}

TEST_F(RewardKindsTest, RankingRewardByTheFirstCountAboveZero) {
    Json::Value reply;
    // In the first row card and gold are 0, so item is the first count above zero: the result is
    // kind 2 with value 1001, and gem 50 is passed over. The second row carries its type and value
    // directly, and the third has nothing to give.
    Json::Reader().parse(R"({"list":[{"id":1,"state":1,"rewardList":[
        {"card":0,"gold":0,"item":1001,"gem":50},
        {"batchest":1,"batchestReward":{"type":6,"value":3}},
        {}]}]})",
                         reply);
    // GetItemByRanking is given only indexes and reads the rows from this shared model, so the
    // reply must be parsed first.
    RaidListModel::inst().parse(reply);
    int value = -7;
    EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(0, 0, &value), 2);
    EXPECT_EQ(value, 1001);
    EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(0, 1, &value), 6);
    EXPECT_EQ(value, 3);
    // The marker is set again because a failed lookup must not write to value. An empty row, a row
    // past the end and a raid index outside the list each have their own result code, and -7 must
    // survive all four calls.
    value = -7;
    EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(0, 2, &value), SceneHellGateItemBox::kNoReward);
    EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(0, 3, &value), SceneHellGateItemBox::kNoRow);
    EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(1, 0, &value), SceneHellGateItemBox::kNoRaid);
    EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(-1, 0, &value), SceneHellGateItemBox::kNoRaid);
    EXPECT_EQ(value, -7);
}

}  // namespace
}  // namespace hellgatetest
