/*
 * Opens battles in several modes and checks what the scene shows for each side: nicknames and
 * attack captions in PvP, running counters against the world boss, the parked board, the friend's
 * card and the boss stage light. A test fills the fake source through `data`, opens a battle, then
 * reads the scene through `battle`, so the data has to be in place before the open call. Time
 * passes by stepping frames by hand. The two later fixtures write sheet files on top of the base
 * set up, again before a scene opens, and some tests write to singletons that the scene or the
 * data source reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Module.h"
#include "battle/Block.h"
#include "battle/ModelPuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/WorldBossResult.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

// Both later fixtures derive from this one and call its SetUp first, so a change here reaches
// every test in the file.
class ScenePuzzleSidesTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        addCharMap("number_4.png");
        // The party is keyed by slot: slot 0 gets card 11 with attack 100 and 1000 HP. It goes
        // into the current `data`, so a fixture that swaps the source has to fill it again.
        data->questParty = {{0, card(11, 100, 1000, 1)}};
    }

    // Cards 21 and 31 are entered both as base cards and as the two PvP teams, so the ids must be
    // kept in step. Nicknames are not set here; a test that needs them writes them before calling.
    ScenePuzzle* openPvp() {
        data->baseCards = {{21, BaseCardRecord{}}, {31, BaseCardRecord{}}};
        data->myPvp = {{21, 100, 1000}};
        data->enemyPvp = {{31, 100, 2000}};
        return open(ScenePuzzle::MODE_PVP);
    }

    ScenePuzzle* openWorldBoss() {
        // A static of the scene class, so it is set before the scene exists and outlives it.
        ScenePuzzle::hellStamina = 100;
        data->hellParty = {{0, card(11, 100, 1000, 1, 1)}};
        data->boss = BossRecord{950, 900, 50000, 50000, 1, 3, 3, -1};
        return open(ScenePuzzle::MODE_WORLD_BOSS);
    }

    // Adding a half before the cast rounds to the nearest whole frame: 3.1 seconds gives 186
    // frames even if the float product lands just under 186.
    static void walkFrames(float time) {
        for (int i = 0; i < static_cast<int>(time * 60 + 0.5f); ++i)
            g2d::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // True only when icon, sign and number are all visible. A false result therefore means at
    // least one part is hidden, not that all three are.
    static bool captionShown(const ScenePuzzle::SideCaption& caption) {
        return caption.buffIcon->isVisible() && caption.attackSign->isVisible() &&
               caption.attackNumber->isVisible();
    }
};

TEST_F(ScenePuzzleSidesTest, EachSideShowsItsNicknameUnderItsBar) {
    data->myNick = "Ayla";
    data->enemyNick = "Brann";
    ASSERT_NE(openPvp(), nullptr);
    // The flag picks the side: false is the player's own, true the opponent's. The references
    // point into the current scene and are taken after it is opened.
    const ScenePuzzle::SideCaption& mine = battle->sideCaption(false);
    const ScenePuzzle::SideCaption& theirs = battle->sideCaption(true);
    ASSERT_TRUE(mine.nickname && theirs.nickname);
    EXPECT_EQ(mine.nickname->getString(), "Ayla");
    EXPECT_EQ(theirs.nickname->getString(), "Brann");
    // 160 is the middle of the 320 wide screen, so the player's name has to be in the left half
    // and the opponent's in the right.
    EXPECT_LT(mine.nickname->getPosition().x, 160);
    EXPECT_GT(theirs.nickname->getPosition().x, 160);
}

TEST_F(ScenePuzzleSidesTest, AnAttackChangeShowsOnlyWhileItRaisesTheSide) {
    ASSERT_NE(openPvp(), nullptr);
    for (bool opponent : {false, true}) {
        const ScenePuzzle::SideCaption& caption = battle->sideCaption(opponent);
        ASSERT_TRUE(caption.buffIcon && caption.attackNumber && caption.attackSign);
        EXPECT_FALSE(captionShown(caption)) << opponent;  // no change at the start
    }
    // The opponent's number already holds its starting value although the caption is hidden, so
    // visibility and number have to be checked apart.
    EXPECT_EQ(battle->sideCaption(true).attackNumber->getNumber(), ScenePuzzle::kPvpAttackShownAtStart);

    struct Case {
        bool opponent;
        int value;
        bool shown;
    };
    // Order matters: each side is first raised and later given zero or less, so the hiding step
    // starts from a visible caption. The opponent's 120 is also the number the last check looks
    // for.
    const Case cases[] = {{false, 25, true}, {true, 120, true}, {false, 0, false}, {true, -4, false}};
    for (const Case& c : cases) {
        if (c.opponent)
            battle->SetChangeAttckText_E(c.value);
        else
            battle->SetChangeAttckText(c.value);
        const ScenePuzzle::SideCaption& caption = battle->sideCaption(c.opponent);
        EXPECT_EQ(captionShown(caption), c.shown) << c.opponent << "/" << c.value;
        if (!c.shown) continue;
        EXPECT_EQ(caption.attackNumber->getNumber(), c.value);
        // Read after the value is set, because the width follows the digits now shown; 0.8 is the
        // scale used for the layout.
        const float width = caption.attackNumber->getContentSize().width * 0.8f;
        // The player's sign stands to the right of its number, while the opponent's is measured
        // back from the right edge. A content width of 50 scales to 40, which puts the signs at 63
        // and at 320 - 3 - 28 - 40 = 249.
        const float signX = c.opponent ? 320 - 3 - 28 - width : width + 23;
        EXPECT_FLOAT_EQ(caption.attackSign->getPosition().x, signX) << c.opponent;
    }
    // The other side's change stays as it was.
    EXPECT_FALSE(captionShown(battle->sideCaption(true)));
    // The call with -4 hid the caption but did not write the number, so the last positive value is
    // still there.
    EXPECT_EQ(battle->sideCaption(true).attackNumber->getNumber(), 120);
}

TEST_F(ScenePuzzleSidesTest, TheBuffIconBobsAndOtherBattlesHaveNoSides) {
    ASSERT_NE(openPvp(), nullptr);
    g2d::Sprite* icon = battle->sideCaption(false).buffIcon.get();
    // Taken before any time passes, so it is the low point of the bob: 0.2 seconds later the icon
    // is 2 higher and after 0.4 it is back. It moves even though the caption is hidden at the
    // start.
    const float restY = icon->getPosition().y;
    seconds(0.2f);
    EXPECT_NEAR(icon->getPosition().y, restY + 2, 0.01f);
    seconds(0.2f);
    EXPECT_NEAR(icon->getPosition().y, restY, 0.01f);

    // Opening a second battle replaces the first, so `icon` belongs to the old scene and is not
    // used past this point.
    ASSERT_NE(open(), nullptr);
    // The caption can still be asked for in a quest, but its members are null, so callers have to
    // test them before use.
    EXPECT_FALSE(battle->sideCaption(false).nickname);
    battle->SetChangeAttckText(40);  // a quest has no attack captions: nothing to show, nothing breaks
    EXPECT_FALSE(battle->sideCaption(false).buffIcon);
}

TEST_F(ScenePuzzleSidesTest, TheWorldBossCountersFollowTheBattlesRunningScores) {
    ASSERT_NE(openWorldBoss(), nullptr);
    ASSERT_NE(battle->worldBossDamageLabel(), nullptr);
    ASSERT_NE(battle->worldBossBlockLabel(), nullptr);
    EXPECT_EQ(battle->worldBossDamageLabel()->getString(), "0");
    EXPECT_EQ(battle->worldBossBlockLabel()->getString(), "0");

    // The scores live in a shared object, not in the scene. The labels catch up by themselves as
    // frames run.
    WorldBossResult::inst().addDamage(1234);
    WorldBossResult::inst().addClearedBlocks(17);
    seconds(0.2f);
    EXPECT_EQ(battle->worldBossDamageLabel()->getString(), "1234");
    EXPECT_EQ(battle->worldBossBlockLabel()->getString(), "17");

    // No time is stepped here: showWorldBossLog writes the label at once, and the damage adds up
    // to 1234 + 6 = 1240.
    WorldBossResult::inst().addDamage(6);
    battle->showWorldBossLog();
    EXPECT_EQ(battle->worldBossDamageLabel()->getString(), "1240");
}

TEST_F(ScenePuzzleSidesTest, OnlyTheWorldBossCountsDamageAndBlocks) {
    for (int mode : {ScenePuzzle::MODE_QUEST, ScenePuzzle::MODE_DEVIL}) {
        ASSERT_NE(open(mode), nullptr);
        EXPECT_EQ(battle->worldBossDamageLabel(), nullptr) << mode;
        EXPECT_EQ(battle->worldBossBlockLabel(), nullptr) << mode;
    }
}

TEST_F(ScenePuzzleSidesTest, TheBoardThatWaitsItsTurnIsParkedBesideItsPlace) {
    std::set<int> firstMovers;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // Seeding comes before the scene is opened, so the draw for the first mover depends on
        // this seed.
        ZR_ENGINE::ZR_Math::setState(seed);
        ASSERT_NE(openPvp(), nullptr);
        battle->moveField();
        walkFrames(3.1f);
        ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_ARRIVAL);
        const int first = battle->boardIndex();
        firstMovers.insert(first);
        // There are two boards, 0 and 1, so the waiting one is the other index. Board 0 is parked
        // to the left of its place and board 1 to the right.
        const int parked = 1 - first;
        const float shift = parked == 0 ? -ScenePuzzle::kParkedBoardShift : ScenePuzzle::kParkedBoardShift;
        int seen = 0;
        for (const auto& column : battle->board()[parked])
            for (const Block* block : column) {
                // Missing cells and placeholders are passed over; only real blocks are counted and
                // measured.
                if (!block || block->blockType == Block::TYPE_EMPTY) continue;
                ++seen;
                const g2d::Vec2 rest = Block::cellCentre(block->column, block->row);
                // The comparison is exact, so the slide must have ended: a block still on its way
                // would not be at rest position plus shift.
                EXPECT_EQ(block->getPosition(), g2d::Vec2(rest.x + shift, rest.y));
                EXPECT_FALSE(block->isFalling);
                EXPECT_TRUE(block->isVisible);
            }
        // Without this count an empty board would pass, as the checks in the loop would never run.
        EXPECT_GT(seen, 0) << "seed " << seed;
        // Eight seeds are an upper limit; the loop ends once each side has been seen moving first.
        if (firstMovers.size() == 2) break;
    }
    EXPECT_EQ(firstMovers.size(), 2u);  // either side may move first, and either board waits
}

TEST_F(ScenePuzzleSidesTest, TheFriendsCardIsAskedOfTheDataSource) {
    data->friendLeader = 77;
    // The current source is the fake one, so it answers with the field just written.
    EXPECT_EQ(PuzzleDataSource::current().friendLeaderCard(), 77);

    // The second half tests the source that reads the game's models: the friend's card comes from
    // slot 0, and the two nicknames come from different models.
    QuestInfoModel::inst().assistingFriend.slot[0] = 12;
    AccountModel::inst().nick = "Self";
    BattleModel::inst().enemyBattleInfo.nick = "Other";
    const ModelPuzzleDataSource models;
    EXPECT_EQ(models.friendLeaderCard(), 12);
    EXPECT_EQ(models.pvpNickname(false), "Self");
    EXPECT_EQ(models.pvpNickname(true), "Other");
}

// A quest whose reply asks for friendship; sheet 1 holds only frame 4, a card of four parts.
class ScenePuzzleFriendTest : public ScenePuzzleSidesTest {
  protected:
    // Overrides a single answer; everything else comes from the fake source.
    class AskingSource : public battletest::FakeDataSource {
      public:
        bool questFriendRequest() const override { return true; }
    };

    void SetUp() override {
        ScenePuzzleSidesTest::SetUp();
        auto source = std::make_unique<AskingSource>();
        // The raw pointer is taken before the move, since `source` is null afterwards.
        // PuzzleDataSource owns the object and `data` only looks at it.
        data = source.get();
        PuzzleDataSource::setCurrent(std::move(source));
        // The base SetUp filled the source that has just been replaced, so the party is entered
        // again.
        data->questParty = {{0, card(11, 100, 1000, 1)}};
        g2d::testing::writeSolidPng(folder, "card.png", 64, 16);
        const SdtWriter sheet = SdtWriter::fourModuleFrame("card.png");
        folder.write("cards.sdt", std::string(sheet.bytes().begin(), sheet.bytes().end()));
        // Both sheets are registered after cards.sdt has been written, because the file has to
        // exist when it is loaded.
        for (const char* name : {"ui.sdt", "cards.sdt"}) SpriteManager::instance()->setSprite(name);
    }
};

TEST_F(ScenePuzzleFriendTest, TheFriendOnTheFieldIsTheLeaderCardTheDataSourceNames) {
    QuestInfoModel::inst().assistingFriend.slot[0] = 0;  // the model's answer must not be the one used
    data->friendLeader = 4;
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(battle->friendCard(), nullptr);
    // One child for each part of frame 4, which shows that the id from the data source chose the
    // frame and not the 0 in the model.
    EXPECT_EQ(battle->friendCard()->getChildrenCount(), 4u);

    data->friendLeader = 3;  // an empty frame: the shadow waits alone
    // The battle is opened again so that the changed leader is taken up.
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(battle->friendCard(), nullptr);
    EXPECT_EQ(battle->friendCard()->getChildrenCount(), 0u);
    EXPECT_NE(battle->friendCardShadow(), nullptr);
}

// The board sheet holds a two-frame light: animation 0, one tick a frame.
class ScenePuzzleBossLightTest : public ScenePuzzleSidesTest {
  protected:
    void SetUp() override {
        ScenePuzzleSidesTest::SetUp();
        g2d::testing::writeSolidPng(folder, "light.png", 16, 8);
        SdtWriter sheet;
        sheet.header(1, 2, 2, 1, 0).image("light.png");
        // The 16 by 8 image is cut into two 8 by 8 halves, at x 0 and x 8. The two frames below
        // hold one part each, the first half and then the second.
        sheet.module(0, 0, 0, 8, 8).module(0, 8, 0, 8, 8);
        sheet.s16(0).s16(1).part(0, 0, 0, 0);
        sheet.s16(0).s16(1).part(1, 0, 0, 0);
        sheet.s16(2).entry(0, 1, 0, 0, 0).entry(1, 1, 0, 0, 0);
        folder.write("board.sdt", std::string(sheet.bytes().begin(), sheet.bytes().end()));
    }
};

TEST_F(ScenePuzzleBossLightTest, TheBossStageLightLoopsWhileOnAndHidesWhenOff) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(battle->hasBoardSheet());
    // The light is not built with the scene; the first enableBossStage(true) makes it.
    EXPECT_EQ(battle->bossStageAnimation(), nullptr);

    battle->enableBossStage(true);
    ZR_ENGINE::ZR_Animation* light = battle->bossStageAnimation();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->getIsPlay());
    EXPECT_EQ(light->getGroup(), 9);
    EXPECT_EQ(light->getPosition(), g2d::Point(160, 10));
    std::set<int> framesShown;
    // At one tick a frame, six frames pass through the two-frame light about three times, so a
    // light that played only once would be seen to stop.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        framesShown.insert(light->getCurrentFrameIndex());
    }
    EXPECT_EQ(framesShown.size(), 2u);  // it runs through both frames and keeps going
    EXPECT_TRUE(light->getIsPlay());

    battle->enableBossStage(false);
    EXPECT_FALSE(light->getIsPlay());
    const int stoppedAt = light->getCurrentFrameIndex();
    frames(3);
    // Stopping freezes the frame index as well as hiding the light.
    EXPECT_EQ(light->getCurrentFrameIndex(), stoppedAt);
    EXPECT_FALSE(light->isVisible());
    // The part's sprite has its own visible flag, so it is checked besides the animation's.
    EXPECT_FALSE(light->getCurrentFrame()->getParts().front()->getSprite()->isVisible());

    battle->enableBossStage(true);
    EXPECT_EQ(battle->bossStageAnimation(), light);  // made once, played again
    EXPECT_TRUE(light->getIsPlay());
}

TEST_F(ScenePuzzleSidesTest, ABoardSheetWithoutTheLightLeavesTheStageUnlit) {
    ASSERT_NE(open(), nullptr);
    battle->enableBossStage(true);
    // With no such animation in the sheet the pointer stays null, and switching off and running on
    // must cope with that.
    EXPECT_EQ(battle->bossStageAnimation(), nullptr);
    battle->enableBossStage(false);
    frames(2);
}

}  // namespace
}  // namespace KRV
