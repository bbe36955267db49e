/*
 * Opens battles over a fake data source and checks what the player would see: depths, shadows,
 * fades, sparks, the chain gauge, strike numbers and the aim. A test first fills the data, then
 * calls open(), which builds the scene from it, so later changes to the data come too late for
 * that opening. It then calls the battle's own steps directly, lets time pass with walkFrames or
 * seconds, and reads the result from the scene's nodes and the static unit slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/Unit.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

// The usual fake source, except that it reports a friend request, which brings the friend's visit
// into a quest.
class FriendAskingSource : public battletest::FakeDataSource {
  public:
    bool questFriendRequest() const override { return true; }
};

class ScenePuzzleFieldLooksTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}};
    }

    static void walkFrames(float time) {
        // Adding 0.5 before the cast rounds to the nearest frame: 3.05 s becomes 183 frames and
        // 0.02 s becomes 1. Each frame advances a fixed 1/60 s, so the real clock plays no part.
        for (int i = 0; i < static_cast<int>(time * 60 + 0.5f); ++i)
            g2d::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Uses the castle party instead of the quest party from SetUp. Everything is set before
    // open(), and the result may be null, so callers have to check it.
    ScenePuzzle* openWorldBoss() {
        ScenePuzzle::hellStamina = 100;
        data->hellParty = {{0, card(11, 100, 1000, 1, 1)}};
        data->boss = BossRecord{950, 900, 50000, 50000, 1, 3, 3, -1};
        return open(ScenePuzzle::MODE_WORLD_BOSS);
    }

    // The aim's four pieces hang from their anchor above the centre they circle.
    g2d::Sprite* aimSprite() const {
        for (g2d::Node* child : battle->getChildren())
            if (child->getAnchorPoint() == g2d::Vec2(0.5f, 3)) return dynamic_cast<g2d::Sprite*>(child);
        return nullptr;
    }

    g2d::LabelAtlas* strikeNumber() const {
        for (g2d::Node* child : battle->getChildren())
            if (auto* label = dynamic_cast<g2d::LabelAtlas*>(child))
                if (!label->getString().empty() && label->getString()[0] == '.') return label;
        return nullptr;
    }
};

TEST_F(ScenePuzzleFieldLooksTest, AFriendRequestReachesTheFirstAreaThroughTheNextAreaWalk) {
    auto asking = std::make_unique<FriendAskingSource>();
    // The new source starts without the party that SetUp gave to the old one, so it is copied
    // while data still points there.
    asking->questParty = data->questParty;
    asking->friendLeader = 77;
    // The raw pointer is taken before the move, because asking is empty afterwards. From then on
    // PuzzleDataSource owns the object, and data is only a way to reach it.
    data = asking.get();
    PuzzleDataSource::setCurrent(std::move(asking));
    ASSERT_NE(open(), nullptr);
    // Leaves the party below its maximum on purpose: at full health a heal on arrival would change
    // nothing and the health check at the end would prove nothing.
    battle->damageParty(1000);
    battle->moveField();

    // Slightly more than the 3 s of a single walk, so that the end of the walk is surely reached.
    walkFrames(3.05f);
    // The friend has come in; after the farewell the party walks on instead of fighting.
    ASSERT_NE(battle->dialogRoot(), nullptr);
    battle->cbGoodByeFriend();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_WALK);
    EXPECT_TRUE(battle->isFieldMoving());
    // The row lookup gives something other than -1 while the party walks on and -1 once it has
    // arrived, so it is checked on both sides of the second walk.
    EXPECT_NE(battle->getBlankRow(0), -1);

    walkFrames(3.1f);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ARRIVAL);
    EXPECT_EQ(battle->getBlankRow(0), -1);
    EXPECT_EQ(battle->partyHP(), 1000);  // no first-area heal on this way in
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->getState(), Unit::STATE_IDLE);
}

TEST_F(ScenePuzzleFieldLooksTest, FightersStandOverTheFieldAndTheirShadowsAndUnderTheirCounters) {
    ASSERT_NE(open(), nullptr);
    battle->tickMoveEndField();
    int fieldTop = 0;  // the field's layers lie at depths 2 to 5
    for (g2d::Node* child : battle->getChildren())
        if (child->getZOrder() >= 2 && child->getZOrder() <= 5)
            fieldTop = std::max(fieldTop, child->getZOrder());
    int checked = 0;
    // Both sides go through the same checks and empty slots are skipped. The count of 6 at the end
    // makes sure the loop did not pass by finding nobody.
    for (ScenePuzzle::UnitSlots* side : {&ScenePuzzle::userUnit, &ScenePuzzle::enemyUnit})
        for (Unit* fighter : *side) {
            if (!fighter) continue;
            SCOPED_TRACE(std::to_string(fighter->side) + " " + std::to_string(fighter->slot));
            ++checked;
            ASSERT_EQ(fighter->getParent(), battle);
            // Two bounds: above 5 puts the fighter over every depth reserved for the field, and
            // above fieldTop puts it over the layers really found there.
            EXPECT_GT(fighter->getZOrder(), 5);
            EXPECT_GT(fighter->getZOrder(), fieldTop);
            ASSERT_NE(fighter->sprShadow, nullptr);
            EXPECT_EQ(fighter->sprShadow->getParent(), battle);
            EXPECT_LT(fighter->sprShadow->getZOrder(), fighter->getZOrder());
            EXPECT_EQ(fighter->body->getParent(), fighter);
            // The two sides carry different counters: a monster has a health bar and a turn label,
            // a party card its skill icon. Reading the wrong set would look at pieces meant for
            // the other side.
            if (fighter->side == Unit::SIDE_MONSTER) {
                EXPECT_GT(fighter->hpBar[Unit::BAR_FRAME]->getZOrder(), fighter->getZOrder());
                EXPECT_GT(fighter->lblTurn->getZOrder(), fighter->getZOrder());
            } else {
                EXPECT_GT(fighter->sprSkillOn->getZOrder(), fighter->getZOrder());
            }
        }
    EXPECT_EQ(checked, 6);  // two cards and four monsters
}

TEST_F(ScenePuzzleFieldLooksTest, WalkingOnHidesAReadySkillIconWithoutSpendingTheSkill) {
    ASSERT_NE(open(), nullptr);
    Unit* ready = ScenePuzzle::userUnit[0];
    ready->skillTurn = 0;
    ready->skillOnOff(true);
    ASSERT_TRUE(ready->sprSkillOn->isVisible());
    // Setting the walk state is what hides the icon. Its animation has to stop as well, while
    // isSkillOn and the turn count stay as they were, or the player would lose a charged skill by
    // walking on.
    battle->setState(ScenePuzzle::STATE_WALK);
    EXPECT_FALSE(ready->sprSkillOn->isVisible());
    EXPECT_EQ(ready->sprSkillOn->numberOfRunningActions(), 0u);
    EXPECT_TRUE(ready->isSkillOn);
    EXPECT_EQ(ready->skillTurn, 0);
    // The next arrival shows it again.
    ready->skillOnOff(true);
    EXPECT_TRUE(ready->sprSkillOn->isVisible());
}

TEST_F(ScenePuzzleFieldLooksTest, AnAreaMonsterAndItsShadowFadeInAndGrowTogether) {
    // The last argument gives a monster with a shadow larger than 1. With a shadow of exactly 1,
    // growing back to its own size could not be told from growing to a fixed 1.
    data->monsters = {{501, monster(501, 50, 400, 2)}};
    ASSERT_NE(open(), nullptr);
    Unit* big = ScenePuzzle::enemyUnit[0];
    // Read before appearUnits(), which sets the shadow's scale to 0 for the entrance.
    const float shadowSize = big->sprShadow->getScaleX();
    ASSERT_GT(shadowSize, 1.0f);
    battle->appearUnits();
    EXPECT_EQ(big->sprShadow->getOpacity(), 0);
    EXPECT_FLOAT_EQ(big->sprShadow->getScaleX(), 0);
    seconds(0.6f);
    EXPECT_EQ(big->getOpacity(), 255);
    EXPECT_FLOAT_EQ(big->getScaleX(), 1.0f);
    EXPECT_EQ(big->sprShadow->getOpacity(), 255);
    EXPECT_FLOAT_EQ(big->sprShadow->getScaleX(), shadowSize);
    EXPECT_EQ(big->body->getChildByTag(100), nullptr);  // no sparks unless the battle asks
    EXPECT_FALSE(battle->comboGauge().bar);             // the chain gauge is the world boss's
}

TEST_F(ScenePuzzleFieldLooksTest, SparksCycleTheirThreeRowsStartingFromTheSlotsOwn) {
    // Twelve frames named by row, then picture: spark_11.png is row 1, picture 1. They are added
    // before the battle opens so that the sparks have pictures to play.
    for (int row = 0; row < 3; ++row)
        for (int frame = 1; frame <= 4; ++frame)
            addFrame("spark_" + std::to_string(row) + std::to_string(frame) + ".png");
    ASSERT_NE(open(), nullptr);
    // Sparks are asked for by this modifier, which has to be set before the monsters appear.
    battle->modifiers().monsterRage = true;
    battle->appearUnits();
    auto* spark = dynamic_cast<g2d::Sprite*>(ScenePuzzle::enemyUnit[1]->body->getChildByTag(100));
    ASSERT_NE(spark, nullptr);
    const auto shows = [spark](const char* name) {
        return spark->isFrameDisplayed(g2d::SpriteFrameCache::getInstance()->findSpriteFrame(name));
    };
    // Slot 1 plays rows 1, 2, 0, four frames of 0.05 s each, and starts over.
    walkFrames(0.02f);
    EXPECT_TRUE(shows("spark_11.png"));
    walkFrames(0.2f);
    EXPECT_TRUE(shows("spark_21.png"));
    walkFrames(0.2f);
    EXPECT_TRUE(shows("spark_01.png"));
    walkFrames(0.2f);
    EXPECT_TRUE(shows("spark_11.png"));
}

TEST_F(ScenePuzzleFieldLooksTest, TheWorldBossGetsAnEmptyChainGauge) {
    ASSERT_NE(openWorldBoss(), nullptr);
    battle->appearUnits();
    const ScenePuzzle::ComboGauge& gauge = battle->comboGauge();
    EXPECT_EQ(gauge.count, 0);
    EXPECT_EQ(gauge.target, 10);
    ASSERT_TRUE(gauge.frame && gauge.caption && gauge.feverIcon && gauge.bar);
    struct Piece {
        g2d::Sprite* sprite;
        g2d::Vec2 at;
        float anchorX;
        int depth;
    };
    // Frame, caption and icon share depth 8 and the bar lies at 9, so it is drawn over its frame.
    // The caption's anchor of 1 makes it end at x 38, while the others start from their x.
    for (const Piece& piece :
         {Piece{gauge.frame.get(), {37, 435}, 0, 8}, Piece{gauge.caption.get(), {38, 436}, 1, 8},
          Piece{gauge.feverIcon.get(), {32, 435}, 0, 8}, Piece{gauge.bar.get(), {44, 435}, 0, 9}}) {
        EXPECT_EQ(piece.sprite->getParent(), battle);
        EXPECT_EQ(piece.sprite->getPosition(), piece.at);
        EXPECT_EQ(piece.sprite->getAnchorPoint(), g2d::Vec2(piece.anchorX, 0.5f));
        EXPECT_EQ(piece.sprite->getZOrder(), piece.depth);
    }
    EXPECT_FALSE(gauge.feverIcon->isVisible());
    EXPECT_EQ(gauge.bar->getColor(), g2d::Color3B(0, 150, 255));
    // A scale of 0 fits the count of 0: nothing of the bar shows until the chain grows.
    EXPECT_FLOAT_EQ(gauge.bar->getScaleX(), 0);
}

TEST_F(ScenePuzzleFieldLooksTest, TheDevilStrikeShowsTheDamageSignAndTrueDigitsAndFlashesOncePerBlow) {
    // A strip of 12 glyphs, each 15 wide and 20 high, made before the battle opens so that the
    // number's cells can be measured against known sizes.
    g2d::testing::writeSolidPng(folder, "number_1.png", 15 * 12, 20);
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(battle->partyHpMax(), 2000);
    battle->addDevilStrikes(2, 1);
    battle->showDevilAttack(0);
    g2d::LabelAtlas* number = strikeNumber();
    ASSERT_NE(number, nullptr);
    // 600 is 0.3 of the maximum of 2000 checked above. The leading '.' is not a decimal point but
    // the damage sign.
    EXPECT_EQ(number->getString(), ".600");
    ASSERT_EQ(number->getCells().size(), 4u);
    EXPECT_FLOAT_EQ(number->getCells()[0].source.origin.x, 0);          // the sign
    // The glyphs follow the character codes from '.': '/' is index 1, '0' is 2 and '6' is 8, so
    // '6' starts at 8 x 15 = 120.
    EXPECT_FLOAT_EQ(number->getCells()[1].source.origin.x, 8 * 15.0f);  // '6' is the ninth glyph
    EXPECT_FLOAT_EQ(number->getCells()[2].source.origin.x, 2 * 15.0f);  // '0' the third
    EXPECT_FLOAT_EQ(number->getCells()[2].source.size.height, 20);
    EXPECT_EQ(battle->damageFlash()->numberOfRunningActions(), 2u);
}

TEST_F(ScenePuzzleFieldLooksTest, TheAimBlinksForEverAndAGlideKeepsItsFullSize) {
    ASSERT_NE(open(), nullptr);
    Unit* first = ScenePuzzle::enemyUnit[0];
    Unit* second = ScenePuzzle::enemyUnit[1];
    battle->setAim(first);
    g2d::Sprite* aim = aimSprite();
    ASSERT_NE(aim, nullptr);
    // The aim is moved after only 0.1 s, while it may still be growing. A glide that cut the
    // growth short would leave it smaller than 1 at the check below.
    seconds(0.1f);
    battle->setAim(second);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(aim->getScaleX(), 1.0f);
    EXPECT_EQ(aim->getPosition(), g2d::Vec2(second->getPosition().x, second->getPosition().y + 20));
    // One blink takes 0.7 + 1.0 + 0.3 = 2 s. It is sampled at 0.7 s, where it is nearly gone, and
    // at 1.7 s, where it is nearly full; three rounds show that it neither stops nor drifts.
    for (int cycle = 0; cycle < 3; ++cycle) {
        seconds(0.7f);
        EXPECT_LT(aim->getOpacity(), 40) << cycle;
        seconds(1.0f);
        EXPECT_GT(aim->getOpacity(), 215) << cycle;
        seconds(0.3f);
    }
}

TEST_F(ScenePuzzleFieldLooksTest, BossStageLightingLeavesTheFightersHighlightAlone) {
    ASSERT_NE(open(), nullptr);
    Unit* lit = ScenePuzzle::userUnit[0];
    lit->highlight();
    ASSERT_TRUE(lit->isHighlighted);
    // The stage light is switched on and off again, since either step could wrongly clear a
    // highlight that was set before.
    battle->enableBossStage(true);
    battle->enableBossStage(false);
    EXPECT_TRUE(lit->isHighlighted);
}

}  // namespace
}  // namespace KRV
