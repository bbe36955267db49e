/*
 * Opens whole battles in each game mode and checks what the scene has built after its first frame.
 * A test first fills the ScenePuzzle statics and the fixture's data, then calls open(), which
 * replaces the running scene and returns the new battle. The scene turns these inputs into
 * fighters in the slot arrays, health totals, reserves and a banner. Since the inputs are read
 * while the battle is being built, changing them afterwards needs another open(). The second
 * fixture adds real sheets on disk to check the scrolling field and its release.
 */
#include "battle/ScenePuzzle.h"

#include <gtest/gtest.h>

#include "Engine/SpriteManager.h"
#include "battle/Unit.h"
#include "platform/engine/label/LabelAtlas.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/Classes/battle/BattleFixture.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

// Adds to the battle fixture what the setup tests share: the digit pictures, a default stage and
// helpers that open a battle and look into its slots.
class ScenePuzzleSetupTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        addCharMap("number_8.png");
        addCharMap("number_7.png");
        // Stage 1 is an ordinary stage, since 1 is not a multiple of 6. Tests that want a boss
        // stage set their own index before open().
        GameData::getInstance()->setStageIndex(1);
    }
    // Opens the battle the statics describe and runs its first frame.
    ScenePuzzle* open() {
        // The replacement is carried out by the frame that follows, so the instance is asked for
        // after frames(1).
        g2d::Director::getInstance()->replaceScene(ScenePuzzle::scene());
        frames(1);
        return ScenePuzzle::getInstance();
    }
    // Counts the filled slots. Slot arrays keep gaps as null pointers, so their size says nothing
    // about the number of fighters.
    static int fighters(const ScenePuzzle::UnitSlots& slots) {
        int count = 0;
        for (const Unit* unit : slots) count += unit ? 1 : 0;
        return count;
    }
    // The banner carries a child with this tag when it shows an area count. The tests expect it
    // for quest and raid, and its absence for the world boss and player battles.
    static bool bannerCountsAreas(const ScenePuzzle* battle) {
        return battle->stageBanner()->getChildByTag(ScenePuzzle::kBannerAreaTag) != nullptr;
    }
};

TEST_F(ScenePuzzleSetupTest, QuestBuildsFourSlotsTheFirstAreaAndTheReserves) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
    ScenePuzzle::totalArea = 99;  // recomputed from the stage's area records
    data->areas = 2;
    // Slot 2 is left out on purpose: the gap must stay a null slot and card 14 must keep slot 3.
    // The healths add up to 1000 + 700 + 500 = 2200.
    data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 80, 700, 2)}, {3, card(14, 60, 500, 4)}};
    data->monsters = {{501, monster(501, 50, 400)}, {502, monster(502, 70, 600, 3)}};
    // Four ids for each area, with 0 for an empty place. The first four become the enemies on the
    // field, the next four the reserves, so reserve 1 is the 502 of area 1 and reserve 0 is empty.
    ScenePuzzle::enemyCardID = {501, 0, 502, 501, /* area 1 */ 0, 502, 0, 0};
    ScenePuzzle* battle = open();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(ScenePuzzle::totalArea, 2);
    EXPECT_EQ(battle->userCount(), 4);
    EXPECT_EQ(battle->enemyCount(), 8);
    EXPECT_EQ(fighters(ScenePuzzle::userUnit), 3);
    EXPECT_EQ(ScenePuzzle::userUnit[2], nullptr);
    EXPECT_EQ(battle->partyHpMax(), 2200);
    EXPECT_EQ(battle->partyHP(), 2200);
    EXPECT_TRUE(battle->jobInParty(1) && battle->jobInParty(2) && battle->jobInParty(4));
    EXPECT_FALSE(battle->jobInParty(3));
    const Unit* leader = ScenePuzzle::userUnit[0];
    EXPECT_EQ(leader->side, Unit::SIDE_PARTY);
    EXPECT_EQ(leader->getState(), Unit::STATE_IDLE);
    // The leader is expected 200 to the left of x 34 at this point, and the first monster below
    // 320 to the right of x 226.
    EXPECT_FLOAT_EQ(leader->getPosition().x, 34 - 200);

    EXPECT_EQ(fighters(ScenePuzzle::enemyUnit), 3);
    EXPECT_EQ(ScenePuzzle::enemyUnit[1], nullptr);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->side, Unit::SIDE_MONSTER);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->getPosition(), g2d::Vec2(226 + 320, 354));
    EXPECT_EQ(ScenePuzzle::enemyUnit[2]->getPosition(), g2d::Vec2(320 + 256, 276));  // huge monster
    ASSERT_NE(battle->reserveUnit(1), nullptr);
    EXPECT_EQ(battle->reserveUnit(1)->getState(), Unit::STATE_RESERVE);
    EXPECT_EQ(battle->reserveUnit(0), nullptr);
    // Indexes outside the reserves must give null instead of reading past the array.
    EXPECT_EQ(battle->reserveUnit(-1), nullptr);
    EXPECT_EQ(battle->reserveUnit(ScenePuzzle::RESERVE_COUNT), nullptr);
    EXPECT_TRUE(bannerCountsAreas(battle));
    EXPECT_EQ(ScenePuzzle::curCombo, -1);
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("level", 0), 7);
}

TEST_F(ScenePuzzleSetupTest, ABossStageCountsItsOwnAreasAndSeatsTheFriendsCard) {
    // Every sixth stage is a boss stage: 6 and 12 are, 5 is not. On stage 5 the friend's card is
    // offered too but must be ignored, so slot 1 keeps card 12.
    for (int stage : {5, 6, 12}) {
        GameData::getInstance()->setStageIndex(stage);
        SceneBossRaid::inxFriendUnit = 1;
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 1)}};
        data->friendCard = card(99, 500, 3000, 3);
        open();
        const bool boss = stage % 6 == 0;
        EXPECT_EQ(data->askedForBossStage, boss) << stage;
        EXPECT_EQ(ScenePuzzle::userUnit[1]->unitId, boss ? 99 : 12) << stage;
    }
}

TEST_F(ScenePuzzleSetupTest, TutorialMonstersAreAlwaysTheSame) {
    KRV::SceneTuto::saveIndexTutorial = 3;
    // The record's attack and health are far from the expected 150 and 1200, so the test fails if
    // the server's numbers get through.
    data->monsters = {{501, monster(501, 999, 99999, 1, 9)}};
    ScenePuzzle::enemyCardID[0] = 501;
    ScenePuzzle* battle = open();
    EXPECT_TRUE(battle->inTutorial());
    const Unit* unit = ScenePuzzle::enemyUnit[0];
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->atk, 150);
    EXPECT_EQ(unit->hp, 1200);
    EXPECT_EQ(unit->maxHp, 1200);
    EXPECT_EQ(unit->attackTurn, 3);
}

TEST_F(ScenePuzzleSetupTest, RaidPartyJoinsWithinTheForceBudget) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_RAID;
    ScenePuzzle::hellStamina = 10;
    ScenePuzzle::enemyCardID[5] = 777;  // left from an earlier battle: never built
    // The last number is the cost, taken from a budget of 10 in slot order. Cost 12 does not fit,
    // 6 leaves 4, 5 does not fit, and 4 leaves 0. A refused card costs nothing and does not stop
    // the later ones.
    data->hellParty = {{0, card(11, 100, 1000, 1, 12)},
                       {1, card(12, 100, 800, 2, 6)},
                       {2, card(13, 100, 600, 3, 5)},
                       {3, card(14, 100, 400, 3, 4)}};
    // Full health 50000 comes before current health 42000. The boss must enter the battle already
    // wounded.
    data->raid = BossRecord{900, 300, 50000, 42000, 5, 3, 4, 2};
    ScenePuzzle* battle = open();
    EXPECT_EQ(ScenePuzzle::totalArea, 1);
    EXPECT_EQ(battle->userCount(), 8);
    EXPECT_EQ(ScenePuzzle::userUnit[0], nullptr);  // costs more than the budget
    EXPECT_NE(ScenePuzzle::userUnit[1], nullptr);
    EXPECT_EQ(ScenePuzzle::userUnit[2], nullptr);  // 5 no longer fits in the 4 left
    EXPECT_NE(ScenePuzzle::userUnit[3], nullptr);
    EXPECT_EQ(ScenePuzzle::hellStamina, 0);
    const Unit* boss = ScenePuzzle::enemyUnit[0];
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(ScenePuzzle::enemyCardID[0], 900);
    EXPECT_EQ(boss->hp, 42000);
    EXPECT_EQ(boss->maxHp, 50000);
    EXPECT_EQ(boss->attackTurn, 4);
    EXPECT_EQ(boss->weakJob, 2);
    EXPECT_EQ(fighters(ScenePuzzle::enemyUnit), 1);
    EXPECT_TRUE(bannerCountsAreas(battle));
}

TEST_F(ScenePuzzleSetupTest, WorldBossTakesItsSixtyFourBitHealthAndSpecialTime) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_WORLD_BOSS;
    ScenePuzzle::isSpecialDamage = true;
    ScenePuzzle::wbSpecialDamageX = 5;
    ScenePuzzle::hellStamina = 100;
    data->specialTime = true;
    data->hellParty = {{0, card(11, 100, 1000, 1, 1)}};
    // 9876543210 does not fit in 32 bits, so the check on hp below catches any narrowing on the
    // way from the record to the unit.
    data->boss = BossRecord{950, 900, 12000000000LL, 9876543210LL, 1, 3, 3, -1};
    ScenePuzzle* battle = open();
    EXPECT_TRUE(ScenePuzzle::isSpecialTime);
    EXPECT_EQ(ScenePuzzle::wbSpecialTimeDamageX, 2);
    EXPECT_TRUE(ScenePuzzle::isSpecialDamage);  // bought before the battle: kept
    EXPECT_EQ(ScenePuzzle::wbSpecialDamageX, 5);
    ASSERT_NE(ScenePuzzle::enemyUnit[0], nullptr);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->hp, 9876543210LL);
    EXPECT_FALSE(battle->isBossTurned());  // the first world-boss battle faces the player
    // The default passed here is true, so a false answer can come only from a value the battle has
    // stored.
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey("firstHellBoss", true));
    EXPECT_FALSE(bannerCountsAreas(battle));
    Unit* hero = ScenePuzzle::userUnit[0];
    // The multiplier is part of a card's damage, so it is set to 1 to leave just the attack and
    // the two special factors: 100 x 5 x 2 = 1000.
    hero->multiplier = 1;
    EXPECT_EQ(hero->getDamage(ScenePuzzle::enemyUnit[0]), 100 * 5 * 2);  // bought attack, special time
}

TEST_F(ScenePuzzleSetupTest, PlayerAgainstPlayerBuildsBothSidesWithHalfAgainTheHealth) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
    ScenePuzzle::isSpecialDamage = true;  // only a world boss keeps it
    data->baseCards = {{21, BaseCardRecord{21, 10, 10, 3, 0, 0, 3}}};
    // The entry of zeros in the middle must give an empty slot. Attack and health come from these
    // entries, the job from base card 21.
    data->myPvp = {{21, 200, 333}, {0, 0, 0}, {21, 150, 100}};
    data->enemyPvp = {{21, 300, 1001}};
    data->enemyStones = {1, 0, 0, 0};
    ScenePuzzle* battle = open();
    EXPECT_FALSE(ScenePuzzle::isSpecialDamage);
    EXPECT_EQ(fighters(ScenePuzzle::userUnit), 2);
    EXPECT_EQ(ScenePuzzle::userUnit[0]->maxHp, 499);  // 333 x 1.5 truncated
    EXPECT_EQ(ScenePuzzle::userUnit[0]->job, 3);
    // Each health is truncated before the sum: 333 gives 499 and 100 gives 150, together 649.
    EXPECT_EQ(battle->partyHpMax(), 499 + 150);
    ASSERT_NE(ScenePuzzle::enemyUnit[0], nullptr);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->side, Unit::SIDE_OPPONENT);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->maxHp, 1501);
    EXPECT_EQ(battle->enemyHP(), 1501);
    EXPECT_EQ(ScenePuzzle::POS_PUZZLE_UNIT_ENEMY_S[1], g2d::Vec2(320 - 79, 385));
    EXPECT_FALSE(bannerCountsAreas(battle));
    Unit* opponent = ScenePuzzle::enemyUnit[0];
    opponent->multiplier = 1;
    // The opponent's card has job 3, so the stone adds nothing. If it counted, its 5 % would make
    // 315.
    EXPECT_EQ(opponent->getDamage(ScenePuzzle::userUnit[0]), 300);  // stone 1 is for warriors only
}

TEST_F(ScenePuzzleSetupTest, DevilCastleCarriesPartyHealthBetweenFloors) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_DEVIL;
    data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 500, 2)}};
    data->treasureKind = 2;
    open();
    EXPECT_TRUE(SceneDevilCastle::inDevil);
    EXPECT_TRUE(SceneDevilCastle::isTreasureBox);
    // The first opening fills the carried health with the party's full 1000 + 500, which later
    // floors start from.
    EXPECT_EQ(SceneDevilCastle::curPartyHP, 1500);

    struct Case {
        int carried;
        std::int64_t expected;
    };
    // Health carried to floor 3 is kept within 0 and the party's maximum: 600 stays, 9000 is cut
    // to 1500 and -5 becomes 0. The maximum itself does not change.
    for (const Case& c : {Case{600, 600}, Case{9000, 1500}, Case{-5, 0}}) {
        data->floor = 3;
        // Set again before each opening, because the battle reads the carried value while it is
        // being built.
        SceneDevilCastle::curPartyHP = c.carried;
        ScenePuzzle* battle = open();
        EXPECT_EQ(battle->partyHP(), c.expected) << c.carried;
        EXPECT_EQ(battle->partyHpMax(), 1500);
    }
}

TEST_F(ScenePuzzleSetupTest, AreaCountsFromTheServerAreKeptInRange) {
    struct Case {
        int mode;
        int records;
        int expected;
    };
    // Modes 0, 2 and 5 use the number of records, held between 1 and 6. Modes 1, 3 and 4 have a
    // single area whatever the count says, as in {1, 5, 1} and {4, 9, 1}.
    for (const Case& c : {Case{0, 3, 3}, Case{0, 6, 6}, Case{0, 7, 6}, Case{5, 1000, 6}, Case{2, 0, 1},
                          Case{0, -4, 1}, Case{1, 5, 1}, Case{3, 0, 1}, Case{4, 9, 1}})
        EXPECT_EQ(ScenePuzzle::checkedAreaCount(c.mode, c.records), c.expected) << c.mode << " " << c.records;

    ScenePuzzle::gameMode = ScenePuzzle::MODE_DAILY;
    data->areas = 40;
    data->monsters = {{501, monster(501, 50, 400)}};
    // With a monster in every place, the six areas allowed out of 40 must fill all the reserve
    // slots. A lower cap would leave some of them null.
    ScenePuzzle::enemyCardID.fill(501);
    ScenePuzzle* battle = open();
    EXPECT_EQ(ScenePuzzle::totalArea, 6);
    for (int i = 0; i < ScenePuzzle::RESERVE_COUNT; ++i) EXPECT_NE(battle->reserveUnit(i), nullptr) << i;
}

TEST_F(ScenePuzzleSetupTest, AnEmptyPartyAndUnknownMonstersLeaveEmptySlots) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
    // The id 404 gets no monster record in this test, so its slot must stay null just like the
    // slots with id 0.
    ScenePuzzle::enemyCardID = {404, 0, 0, 0};
    ScenePuzzle* battle = open();
    EXPECT_EQ(fighters(ScenePuzzle::userUnit), 0);
    EXPECT_EQ(fighters(ScenePuzzle::enemyUnit), 0);
    EXPECT_EQ(battle->partyHpMax(), 0);
    // The maximum is 0 here, so the percentage must come out as 0 without a division by it.
    EXPECT_EQ(Unit::healthPercent(battle->partyHP(), battle->partyHpMax()), 0);
    frames(5);  // the tick runs over empty slots
}

TEST_F(ScenePuzzleSetupTest, LeavingReleasesTheBattleAndModeStaticsResetOnEntering) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_DAILY;
    // Statics outlive a scene. These values stand for leftovers of another mode, and entering a
    // daily battle must put them back to 0 and 1.
    ScenePuzzle::hellGateDamage = 55;
    ScenePuzzle::wbSpecialTimeDamageX = 2;
    data->questParty = {{0, card(11, 100, 1000, 1)}};
    ScenePuzzle* battle = open();
    EXPECT_EQ(ScenePuzzle::hellGateDamage, 0);
    EXPECT_EQ(ScenePuzzle::wbSpecialTimeDamageX, 1);
    EXPECT_TRUE(battle->isScheduled("ScenePuzzle::tick"));
    g2d::Director::getInstance()->replaceScene(g2d::Scene::create());
    frames(1);
    // The old pointer is not used after the replacement. The static instance and both slot arrays
    // must be cleared, or later code would reach fighters of a battle that has ended.
    EXPECT_EQ(ScenePuzzle::getInstance(), nullptr);
    EXPECT_EQ(fighters(ScenePuzzle::userUnit), 0);
    EXPECT_EQ(fighters(ScenePuzzle::enemyUnit), 0);
}

TEST_F(ScenePuzzleSetupTest, MusicAndFieldByMode) {
    EXPECT_EQ(ScenePuzzle::musicFor(0, 0), "battle_bgm.mp3");
    // In mode 0 the second argument selects the track. The other modes are checked with 0 alone.
    EXPECT_EQ(ScenePuzzle::musicFor(0, 1), "bgm_land2.mp3");
    EXPECT_EQ(ScenePuzzle::musicFor(1, 0), "boss_bgm.mp3");
    EXPECT_EQ(ScenePuzzle::musicFor(2, 0), "devil_bgm.mp3");
    EXPECT_EQ(ScenePuzzle::musicFor(3, 0), "hb_bgm.mp3");
    EXPECT_EQ(ScenePuzzle::musicFor(4, 0), "battle_bgm2.mp3");
    EXPECT_EQ(ScenePuzzle::musicFor(5, 0), "devil_bgm.mp3");
    // In mode 0 the frame follows the background number, here 3 + 1 = 4. In mode 2 the flag
    // chooses between 22 and 21.
    EXPECT_EQ(ScenePuzzle::fieldFrameFor(0, 3, false), 4);
    EXPECT_EQ(ScenePuzzle::fieldFrameFor(2, 0, true), 22);
    EXPECT_EQ(ScenePuzzle::fieldFrameFor(2, 0, false), 21);
    EXPECT_EQ(ScenePuzzle::fieldFrameFor(1, 0, false), 17);
    EXPECT_EQ(ScenePuzzle::fieldFrameFor(3, 0, false), 26);
    EXPECT_EQ(ScenePuzzle::fieldFrameFor(4, 0, false), 33);
}

}  // namespace
}  // namespace KRV

namespace KRV {
namespace {

// The field sheet (index 2) with frame 4 of four layers over one picture, and an empty board sheet.
class ScenePuzzleFieldTest : public ScenePuzzleSetupTest {
  protected:
    void SetUp() override {
        ScenePuzzleSetupTest::SetUp();
        g2d::testing::writeSolidPng(folder, "field.png", 64, 16);
        write("map.sdt", SdtWriter::fourModuleFrame("field.png"));
        SdtWriter empty;
        empty.header(0, 0, 0, 0, 0);
        write("board.sdt", empty);
        // The sheets are loaded after the files above have been written, since the sprite manager
        // reads them from the folder.
        for (const char* sheet : {"ui.sdt", "unit.sdt", "map.sdt"})
            SpriteManager::instance()->setSprite(sheet);
    }
    void write(const std::string& name, const SdtWriter& sheet) {
        folder.write(name, std::string(sheet.bytes().begin(), sheet.bytes().end()));
    }
    // Picks the field's layers out of the battle's children by z-order, where 2 to 5 are the four
    // layers of the frame. Another child placed in that range would be counted too.
    static std::vector<g2d::Node*> fieldLayers(const ScenePuzzle* battle) {
        std::vector<g2d::Node*> found;
        for (g2d::Node* child : battle->getChildren())
            if (child->getZOrder() >= 2 && child->getZOrder() <= 5) found.push_back(child);
        return found;
    }
};

TEST_F(ScenePuzzleFieldTest, TheFieldScrollsInTwoCopiesAndGoesWithTheBoardSheet) {
    data->questParty = {{0, card(11, 100, 1000, 1)}};
    ScenePuzzle* battle = open();
    EXPECT_TRUE(battle->hasBoardSheet());
    const std::vector<g2d::Node*> layers = fieldLayers(battle);
    // Four layers in two copies each make eight nodes, and each node runs one action of its own.
    ASSERT_EQ(layers.size(), 8u);
    for (const g2d::Node* layer : layers) EXPECT_EQ(layer->numberOfRunningActions(), 1u);
    // The reference keeps the battle alive after its scene is replaced, so the test can look at
    // what it has let go of. Without it the checks below could read a destroyed object.
    g2d::RefPtr<ScenePuzzle> held(battle);
    g2d::Director::getInstance()->replaceScene(g2d::Scene::create());
    frames(1);
    EXPECT_FALSE(held->hasBoardSheet());
    EXPECT_TRUE(fieldLayers(held.get()).empty());
}

}  // namespace
}  // namespace KRV
