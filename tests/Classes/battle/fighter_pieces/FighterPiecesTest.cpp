/*
 * Checks the pieces that go with a fighter: body, shadows, health bar, numbers, counters, icons
 * and block cores. Many of them are children of the layer and not of the fighter, so moving the
 * fighter has to move them and leaving the field has to take them off. The tests build a fighter
 * through initData, place it, drive it by frames or by direct calls, and read the pieces back.
 * ScenePuzzle::gameMode is shared state that changes scales, places and pictures, so tests that
 * depend on it set it before making their fighters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Engine/SpriteManager.h"
#include "battle/BattleSprite.h"
#include "battle/JobLook.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitBody.h"
#include "battle/UnitEffects.h"
#include "battle/UnitPresentation.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListNodeModel.h"
#include "net/HttpConnector.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/Classes/battle/BattleFixture.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "ui/GxLabelNumber.h"

namespace KRV {
namespace {

class FighterPiecesTest : public battletest::BattleFixture {
  protected:
    // Makes a fighter that is ready to use, with 1000 HP and an attack of 100. The job and size
    // are set before initData because the pieces are built from them; a test that needs other
    // values there builds its own fighter or calls initData again. The layer is left holding the
    // fighter, so the pointer must not be used after the layer lets it go.
    Unit* fighter(int side, int slot, int size = 1) {
        auto* made = new Unit(7, side, slot);
        made->job = side == Unit::SIDE_MONSTER ? Unit::MONSTER_JOB : Unit::JOB_WIZARD;
        made->attackKind = 1;
        made->size = size;
        made->atk = 100;
        made->hp = made->maxHp = 1000;
        layer->addChild(made);
        made->release();
        made->initData();
        made->setState(Unit::STATE_IDLE);
        return made;
    }

    static void expectAt(const g2d::Node* piece, const g2d::Vec2& at, const char* what) {
        // A fatal assertion leaves only this helper, which keeps the null piece from being read
        // while the calling test goes on.
        ASSERT_NE(piece, nullptr) << what;
        EXPECT_FLOAT_EQ(piece->getPosition().x, at.x) << what;
        EXPECT_FLOAT_EQ(piece->getPosition().y, at.y) << what;
    }
};

struct PlacementCase {
    const char* name;
    int gameMode;
    int size;
    int slot;
    g2d::Vec2 bar;  // from the foot point
    // How far the bar's frame stands to the side of its fills: -1 at size 1, and 3 more to the
    // left for each size above.
    float frameShift;
};

// m = size × 0.5 + 0.5 stretches the bar's reach; a big monster of the back row sits further left.
const PlacementCase kMonsterPlaces[] = {
    {"normal", ScenePuzzle::MODE_QUEST, 1, 0, {-27, 60}, -1},
    {"big in front", ScenePuzzle::MODE_QUEST, 2, 1, {-27 * 1.5f, 85}, -4},
    {"big behind", ScenePuzzle::MODE_QUEST, 2, 2, {-32 * 1.5f, 85}, -4},
    {"huge", ScenePuzzle::MODE_QUEST, 3, 0, {-54, 110}, -7},
    {"world boss", ScenePuzzle::MODE_WORLD_BOSS, 3, 0, {-54, 155}, -7},
};

TEST_F(FighterPiecesTest, AMonstersPiecesStandWhereTheyBelong) {
    for (const PlacementCase& row : kMonsterPlaces) {
        SCOPED_TRACE(row.name);
        ScenePuzzle::gameMode = row.gameMode;
        Unit* monster = fighter(Unit::SIDE_MONSTER, row.slot, row.size);
        const g2d::Vec2 foot(200, 300);
        monster->setPosition(foot);
        ASSERT_NE(monster->body, nullptr);
        EXPECT_EQ(monster->body->getParent(), monster);
        // The shadow hangs on the layer, so its position is in the layer's coordinates and equals
        // the foot point itself.
        EXPECT_EQ(monster->sprShadow->getParent(), layer);
        expectAt(monster->sprShadow, foot, "shadow");
        EXPECT_FLOAT_EQ(monster->sprShadow->getScaleX(), UnitPresentation::monsterPieceScale(row.size));
        // For "big behind" the reach is -32 × 1.5 = -48, so from a foot at (200, 300) the fills
        // stand at (152, 385) and the frame at (148, 385). The loop starts at 1 because the frame
        // has its own shift and is checked apart.
        for (int piece = 1; piece < Unit::BAR_PIECES; ++piece)
            expectAt(monster->hpBar[piece], foot + row.bar, "bar fill");
        expectAt(monster->hpBar[Unit::BAR_FRAME], foot + row.bar + g2d::Vec2(row.frameShift, 0), "bar frame");
        expectAt(monster->fxPower, foot, "power flash");
    }
}

TEST_F(FighterPiecesTest, ACardsPiecesFollowItsFootPoint) {
    for (int mode : {ScenePuzzle::MODE_QUEST, ScenePuzzle::MODE_WORLD_BOSS}) {
        ScenePuzzle::gameMode = mode;
        Unit* card = fighter(Unit::SIDE_PARTY, 0);
        const g2d::Vec2 foot(60, 380);
        card->setPosition(foot);
        expectAt(card->sprShadow, foot, "shadow");
        expectAt(card->sprGlowShadow, foot, "glow shadow");
        EXPECT_FALSE(card->sprGlowShadow->isVisible());
        // The icon sits closer to the foot in a world boss battle than in the other mode tried
        // here.
        const g2d::Vec2 icon = mode == ScenePuzzle::MODE_WORLD_BOSS ? g2d::Vec2(5, 30) : g2d::Vec2(10, 50);
        expectAt(card->sprSkillOn, foot + icon, "skill icon");
        EXPECT_FALSE(card->sprSkillOn->isVisible());
        // A card has no bar of its own, unlike a monster.
        EXPECT_EQ(card->hpBar[0], nullptr);
        EXPECT_FLOAT_EQ(card->getScaleX(), UnitPresentation::partyBodyScale(mode));
        // The mode's scale is carried by the fighter node, so the body keeps 1 and the two do not
        // multiply.
        EXPECT_FLOAT_EQ(card->body->getScaleX(), 1.0f);
    }
}

TEST_F(FighterPiecesTest, AnOpponentsCardFacesLeftAtItsOwnScale) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
    Unit* opponent = fighter(Unit::SIDE_OPPONENT, 1);
    opponent->setPosition(g2d::Vec2(250, 400));
    EXPECT_FLOAT_EQ(opponent->getScaleX(), 0.6f);
    // The mirror is a negative scale on the body alone; the fighter node keeps its positive 0.6,
    // so children beside the body are not flipped.
    EXPECT_LT(opponent->body->getScaleX(), 0);
    expectAt(opponent->sprShadow, g2d::Vec2(250, 400), "shadow");
    EXPECT_EQ(opponent->skillTurn, Unit::SKILL_TURN_PARKED);
}

TEST_F(FighterPiecesTest, TheHealthBarFollowsABlow) {
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    Unit* monster = fighter(Unit::SIDE_MONSTER, 0);
    monster->setPosition(g2d::Vec2(240, 400));
    g2d::Sprite* normal = monster->hpBar[Unit::BAR_NORMAL_FILL];
    g2d::Sprite* low = monster->hpBar[Unit::BAR_LOW_FILL];
    card->multiplier = 1;
    struct Step {
        std::int64_t hpBefore;
        int percent;
        bool lowShown;
    };
    // The first blow takes 1000 to 900, which is 90 percent and the normal fill. The second takes
    // 400 to 300, which is 30 percent and switches to the low fill.
    for (const Step& step : {Step{1000, 90, false}, Step{400, 30, true}}) {
        monster->hp = step.hpBefore;
        card->atk = 100;
        card->calcDamage(monster);
        frames(20);  // more than the fill's 0.4 s
        EXPECT_EQ(monster->healthBarPercent, step.percent);
        // The fill is scaled by the share of health left, and the scale is reached through an
        // action, so it is read only after the frames have run.
        EXPECT_NEAR(normal->getScaleX(), step.percent / 100.0f, 1e-4);
        EXPECT_EQ(low->isVisible(), step.lowShown);
        EXPECT_EQ(normal->isVisible(), !step.lowShown);
    }
}

TEST_F(FighterPiecesTest, DamageNumbersTakeTheSignAndASizeByTheAmount) {
    struct Row {
        std::int32_t damage;
        const char* text;
        float scale;
    };
    // Zero has no sign before it. The size steps up with the amount: 0.75 for 42, 1.0 from 100 and
    // 1.25 at 1000.
    for (const Row& row :
         {Row{0, "0", 0.75f}, Row{42, ".42", 0.75f}, Row{100, ".100", 1.0f}, Row{1000, ".1000", 1.25f}}) {
        EXPECT_EQ(UnitEffects::damageText(row.damage), row.text);
        EXPECT_FLOAT_EQ(UnitEffects::damageScale(row.damage), row.scale);
    }
}

// The map's cells are 15 by 20 points, one row of them from '.' (the damage sign) and '/' (the heal
// sign) through '9'; each character of a number is cut from its own cell.
TEST_F(FighterPiecesTest, NumbersCutEachDigitFromItsOwnCellOfTheMap) {
    // Twelve cells of 15 points, for the two signs and ten digits. The picture has to exist before
    // the first number is drawn.
    g2d::testing::writeSolidPng(folder, "number_1.png", 15 * 12, 20);
    const auto expectCells = [](const g2d::LabelAtlas* number, const std::string& text) {
        ASSERT_NE(number, nullptr) << text;
        EXPECT_EQ(number->getString(), text);
        // Checked as a fatal assertion because the loop below indexes the cells by the length of
        // the text.
        ASSERT_EQ(number->getCells().size(), text.size()) << text;
        for (std::size_t index = 0; index < text.size(); ++index) {
            SCOPED_TRACE(text.substr(index, 1));
            const g2d::Rect& cell = number->getCells()[index].source;
            // The cell is the distance of the character from '.': '5' is seven places on, so its
            // cell starts at x = 105.
            EXPECT_FLOAT_EQ(cell.origin.x, 15.0f * static_cast<float>(text[index] - '.'));
            EXPECT_FLOAT_EQ(cell.origin.y, 0);
            EXPECT_FLOAT_EQ(cell.size.width, 15);
            EXPECT_FLOAT_EQ(cell.size.height, 20);
            // The place on screen goes by the index in the text and not by the digit, so the third
            // character stands at 30.
            EXPECT_FLOAT_EQ(number->getCells()[index].position.x, 15.0f * static_cast<float>(index));
        }
    };
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    Unit* monster = fighter(Unit::SIDE_MONSTER, 2);
    monster->setPosition(g2d::Vec2(240, 400));
    // Every digit once: the strike's number over the monster.
    const auto* strike = dynamic_cast<g2d::LabelAtlas*>(UnitEffects::showDamage(*card, *monster, 1234567890));
    expectCells(strike, ".1234567890");
    // The attacker keeps the number label under the slot of its target, here slot 2.
    EXPECT_EQ(strike, card->lblDamage[2]);
    // A monster's blow over the party's bar, and the heal of an ally.
    expectCells(dynamic_cast<g2d::LabelAtlas*>(UnitEffects::showDamage(*monster, *card, 55)), ".55");
    expectCells(dynamic_cast<g2d::LabelAtlas*>(
                    UnitEffects::floatNumber(layer, "/300", g2d::Color3B(0, 255, 0), g2d::Vec2(100, 100))),
                "/300");
    // The power over a card uses the same cells.
    card->powerTarget = 9;
    // From nothing to 9 the count climbs by one a call, so nine calls reach it.
    for (int tick = 0; tick < 9; ++tick) card->showAttackPower();
    expectCells(card->lblPower, "9");
}

// A fighter taken off the field before it falls (a later area's arrival replaces its slot) takes
// every piece it put on the layer with it: shadows, bar, numbers, cores, icons and the numbers shown.
TEST_F(FighterPiecesTest, AFighterLeavingWhileStandingTakesEveryPieceOffTheLayer) {
    addCharMap("number_1.png");
    for (int side : {Unit::SIDE_PARTY, Unit::SIDE_MONSTER}) {
        SCOPED_TRACE(side);
        Unit* foe = fighter(side == Unit::SIDE_PARTY ? Unit::SIDE_MONSTER : Unit::SIDE_PARTY, 0);
        // Counted after the foe is made, so the foe's pieces are in both counts and only those of
        // the leaving fighter can make a difference.
        const std::size_t before = layer->getChildrenCount();
        Unit* leaving = fighter(side, 1);
        // Without this reference leaveField could free the fighter, and the checks after it would
        // read a dead object.
        const g2d::RefPtr<Unit> owned(leaving);  // the battle owns its fighters, not the layer
        leaving->setPosition(g2d::Vec2(100, 300));
        leaving->multiplier = 1;
        // The blow puts a damage number on the layer, filed under slot 0 for the foe; it has to go
        // along with the other pieces.
        leaving->calcDamage(foe);
        // The skill icon and the power number are shown for cards only, so the monster's pass goes
        // without them.
        if (side == Unit::SIDE_PARTY) {
            leaving->skillOnOff(true);
            leaving->powerTarget = 5;
            leaving->showAttackPower();
            EXPECT_EQ(leaving->lblPower->getParent(), layer);
        }
        ASSERT_TRUE(leaving->isLive);
        // The extra one is the fighter itself; anything above it is a piece put directly on the
        // layer.
        EXPECT_GT(layer->getChildrenCount(), before + 1);
        leaving->leaveField();
        EXPECT_EQ(leaving->getParent(), nullptr);
        EXPECT_EQ(layer->getChildrenCount(), before);
        for (const g2d::Node* piece : {static_cast<const g2d::Node*>(leaving->sprShadow),
                                       static_cast<const g2d::Node*>(leaving->lblDamage[0])})
            EXPECT_EQ(piece->getParent(), nullptr);
        layer->removeChild(foe, true);
    }
}

TEST_F(FighterPiecesTest, ThePowerLabelCountsUpToThePowerAndPulses) {
    addCharMap("number_1.png");
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    card->setPosition(g2d::Vec2(60, 380));
    ASSERT_NE(card->lblPower, nullptr);
    // Before the first count the label may already exist, but it must be either off the layer or
    // hidden.
    EXPECT_FALSE(card->lblPower->getParent() && card->lblPower->isVisible());
    card->powerTarget = 1234;
    // 1000, 1100, 1200, 1210, ... 1234: the steps shrink as the gap closes.
    for (int tick = 0; tick < 12; ++tick) card->showAttackPower();
    // One step of 1000, two of 100, three of 10 and four of 1 make ten calls. The two left over
    // show that the count stops at the target.
    EXPECT_EQ(card->lblPower->getString(), "1234");
    EXPECT_TRUE(card->lblPower->isVisible());
    EXPECT_EQ(card->lblPower->getParent(), layer);
    expectAt(card->lblPower, g2d::Vec2(60, 380), "power number");
    EXPECT_EQ(card->lblPower->getColor(), Unit::jobTint(Unit::JOB_WIZARD));

    card->addPower();
    frames(3);  // the 0.1 s grow
    // The pulse grows to 1.5 and then settles at 0.8, so the two readings must fall on either side
    // of the turning point.
    EXPECT_NEAR(card->lblPower->getScaleX(), 1.5f, 1e-4);
    frames(4);
    EXPECT_NEAR(card->lblPower->getScaleX(), 0.8f, 1e-4);

    card->hideAttackPower();
    EXPECT_FALSE(card->lblPower->isVisible());
    // The target is cleared along with the label, so a later count starts anew.
    EXPECT_EQ(card->powerTarget, 0);
}

TEST_F(FighterPiecesTest, ARaidSkillAttackReportsItsDamageWhenItEnds) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_RAID;
    LoginInfoModel::inst().key = "LK";
    RaidListGameModel::inst().key = "r9";
    RaidListGameModel::inst().lastSeq = 41;
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    ScenePuzzle::hellGateDamage = 4500;

    // A call with false reports nothing and leaves the damage in place, as the 4500 in the next
    // request shows.
    EXPECT_EQ(UnitPresentation::reportRaidDamage(*card, false), nullptr);
    HttpConnector* sent = UnitPresentation::reportRaidDamage(*card, true);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->getBody(),
              "loginKey=LK&goanftlfgdj_raidKey=r9&goanftlfgdj_damage=4500&goanftlfgdj_lastSeq=41");
    EXPECT_EQ(ScenePuzzle::hellGateDamage, 0);
    // Sending sets the collected damage to 0, and with nothing collected there is no second
    // request. The same damage is therefore reported once.
    EXPECT_EQ(UnitPresentation::reportRaidDamage(*card, true), nullptr);
}

TEST_F(FighterPiecesTest, TheEndOfASkillBlowSendsTheTurnOverOnlyInARaid) {
    for (int mode : {ScenePuzzle::MODE_QUEST, ScenePuzzle::MODE_RAID}) {
        ScenePuzzle::gameMode = mode;
        Unit* card = fighter(Unit::SIDE_PARTY, 0);
        // Requests from earlier steps may still be alive, so the test compares the growth and not
        // the bare count.
        const std::size_t before = HttpConnector::liveCount();
        card->setState(Unit::STATE_ATTACK_ALL);
        // Puts the skill blow past its landing, so only the closing ticks are left to run.
        card->phase = Unit::PASSED_TURN_PHASE;
        ScenePuzzle::hellGateDamage = 300;
        for (int tick = 0; tick <= UnitPresentation::kEndTicks; ++tick) card->animate();
        EXPECT_EQ(card->getState(), Unit::STATE_IDLE);
        const bool raid = mode == ScenePuzzle::MODE_RAID;
        EXPECT_EQ(HttpConnector::liveCount(), before + (raid ? 1 : 0));
        // A quest ends the blow without a report, so its 300 stay untouched, while a raid sends
        // them and starts again from 0.
        EXPECT_EQ(ScenePuzzle::hellGateDamage, raid ? 0 : 300);
    }
}

TEST_F(FighterPiecesTest, ACardsShadowsAndCoresAreThoseOfItsJob) {
    struct Row {
        int job;
        int grade;
        const char* glow;
        const char* ordinary;
        const char* core;
    };
    // Grades 0 and 2 take the normal shadow, grades 3 and 5 the hero one. Job 9 does not exist and
    // falls back to the warrior's look instead of failing.
    for (const Row& row :
         {Row{1, 0, "shadow_glow_warrior.png", "shadow_normal_warrior.png", "block_core_red.png"},
          Row{2, 2, "shadow_glow_wizard.png", "shadow_normal_wizard.png", "block_core_blue.png"},
          Row{3, 3, "shadow_glow_archer.png", "shadow_hero_archer.png", "block_core_green.png"},
          Row{4, 5, "shadow_glow_thief.png", "shadow_hero_thief.png", "block_core_yellow.png"},
          Row{9, 0, "shadow_glow_warrior.png", "shadow_normal_warrior.png", "block_core_red.png"}}) {
        SCOPED_TRACE(row.job);
        EXPECT_EQ(JobLook::shadowFrame(row.job, "glow"), row.glow);
        EXPECT_EQ(JobLook::shadowFrame(row.job, JobLook::ordinaryShadowKind(row.grade)), row.ordinary);
        EXPECT_STREQ(JobLook::of(row.job).coreFrame, row.core);
    }
    // Registers the archer's frames before the fighter is built; a piece whose frame cannot be
    // found would come out as a placeholder.
    for (const char* frame : {"shadow_glow_archer.png", "shadow_hero_archer.png", "block_core_green.png"})
        addFrame(frame);
    Unit* archer = new Unit(7, Unit::SIDE_PARTY, 0);
    archer->job = Unit::JOB_ARCHER;
    archer->grade = 3;
    layer->addChild(archer);
    archer->release();
    archer->initData();
    // Column 6, row 4 is still on the board, while column 7 below is past its edge and gives null.
    for (const g2d::Sprite* piece : {archer->sprGlowShadow, archer->sprShadow, archer->coreFor(6, 4)})
        EXPECT_FALSE(BattleSprite::isPlaceholder(piece));
    EXPECT_EQ(archer->coreFor(7, 0), nullptr);  // off the board
    // The cores exist from the start but stay hidden until they are needed.
    EXPECT_FALSE(archer->coreFor(3, 2)->isVisible());
    EXPECT_EQ(fighter(Unit::SIDE_MONSTER, 0)->coreFor(0, 0), nullptr);
}

TEST_F(FighterPiecesTest, AMonstersTurnCounterCountsDownTurnsRedAtOneAndHidesForTheBlow) {
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    Unit* monster = fighter(Unit::SIDE_MONSTER, 0);
    monster->attackTurn = monster->attackTurnMax = 3;
    // Called a second time because fighter() had already run it before the turns were set, and the
    // counter is to start from 3.
    monster->initData();
    monster->setState(Unit::STATE_IDLE);
    monster->setPosition(g2d::Vec2(200, 300));
    g2d::LabelTTF* counter = monster->lblTurn;
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->getString(), "3");
    expectAt(counter, g2d::Vec2(200, 300) + UnitPresentation::turnLabelOffset(1, 0, false), "turn counter");

    // With three turns left the attack only counts down to 2; no blow falls.
    monster->attack(card);
    EXPECT_EQ(counter->getString(), "2");
    EXPECT_EQ(counter->getColor(), g2d::Color3B::white());
    // Ending a turn that only counted must keep the count, so the next attack goes from 2 to 1 and
    // not from 3 again.
    monster->endAttack();
    monster->attack(card);
    // Half a second lets the counter's own animation finish and come to rest at 0.8.
    frames(15);
    EXPECT_EQ(counter->getString(), "1");
    EXPECT_EQ(counter->getColor(), g2d::Color3B(255, 0, 0));
    EXPECT_NEAR(counter->getScaleX(), 0.8f, 1e-4);
    monster->endAttack();

    monster->attack(card);  // the blow itself
    EXPECT_FALSE(counter->isVisible());
    EXPECT_EQ(monster->getState(), Unit::STATE_ATTACK);
    monster->endAttack();  // refilled and standing again
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->getString(), "3");
    EXPECT_EQ(counter->getColor(), g2d::Color3B::white());
}

TEST_F(FighterPiecesTest, ATurnedWorldBossTurnsRoundInsteadOfStriking) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_WORLD_BOSS;
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    Unit* boss = fighter(Unit::SIDE_MONSTER, 0);
    boss->isTurned = true;
    boss->body->setScaleX(-1);
    // One turn left would normally mean a blow, which makes turning round instead the thing under
    // test.
    boss->attackTurn = 1;
    boss->attackTurnMax = 4;
    boss->attack(card);
    // The turn takes 18 frames at 30 a second, so 20 are enough to finish it.
    frames(20);  // the 0.6 s turn
    EXPECT_GT(boss->body->getScaleX(), 0);
    EXPECT_FALSE(boss->isTurned);
    // Turning round uses up the turn like a blow would, and the counter is filled again to its
    // maximum of 4.
    EXPECT_EQ(boss->attackTurn, 4);
    EXPECT_EQ(boss->getState(), Unit::STATE_IDLE);
    ASSERT_NE(boss->lblTurn, nullptr);
    EXPECT_TRUE(boss->lblTurn->isVisible());
    EXPECT_EQ(boss->lblTurn->getString(), "4");
}

TEST_F(FighterPiecesTest, ACardsSkillCounterPopsWhileItCountsAndTheReadyIconPulses) {
    // Built by hand because the skill has to be known when initData runs; a card made by fighter()
    // has none and gets no counter.
    Unit* card = new Unit(7, Unit::SIDE_PARTY, 0);
    card->job = Unit::JOB_WARRIOR;
    card->skillType = 2;
    card->skillTurn = card->skillTurnMax = 3;
    layer->addChild(card);
    card->release();
    card->initData();
    card->setPosition(g2d::Vec2(60, 380));
    g2d::LabelTTF* counter = card->lblTurn;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getParent(), card);  // on the body
    EXPECT_NE(counter->getChildByTag(Unit::TAG_SKILL_TURN_ICON), nullptr);
    EXPECT_FALSE(counter->isVisible());
    // Counts 3 down to 2 and brings up the hidden counter.
    card->skillTurnCount(-1);
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->getString(), "2");
    frames(75);  // the pop, the wait and the fade
    // The counter fades to nothing but is not switched off, so here its opacity tells and not its
    // visibility.
    EXPECT_EQ(counter->getOpacity(), 0);
    // Starting from 0, the count lands on -2 or 10000, and neither may be shown as a number of
    // turns.
    for (int outside : {-2, 10000}) {
        card->skillTurn = 0;
        card->skillTurnCount(outside);
        EXPECT_FALSE(counter->isVisible()) << outside;
    }
    EXPECT_EQ(fighter(Unit::SIDE_PARTY, 1)->lblTurn, nullptr);  // no skill, no counter

    card->skillOnOff(true);
    EXPECT_TRUE(card->sprSkillOn->isVisible());
    frames(18);  // the hop, then the pulse
    EXPECT_GT(card->sprSkillOn->getScaleX(), 1.0f);
    card->skillOnOff(false);
    EXPECT_FALSE(card->sprSkillOn->isVisible());
    // Switching the icon off also parks the counter, so the skill is no longer standing at ready.
    EXPECT_EQ(card->skillTurn, Unit::SKILL_TURN_PARKED);
}

TEST_F(FighterPiecesTest, ABlowKnocksAMonsterBackAndWakesIt) {
    Unit* card = fighter(Unit::SIDE_PARTY, 0);
    Unit* monster = fighter(Unit::SIDE_MONSTER, 0);
    monster->setPosition(g2d::Vec2(200, 300));
    // Put to sleep first, so the same blow can show both the waking and the push.
    UnitPresentation::sleepUnit(*monster);
    card->multiplier = 1;
    card->calcDamage(monster);
    EXPECT_FALSE(monster->isAsleep);
    frames(3);  // the 0.1 s push
    // The push is 5 points to the right and is undone in the next 0.1 s, so the monster ends where
    // it stood.
    EXPECT_NEAR(monster->getPosition().x, 205, 0.01f);
    frames(3);
    EXPECT_NEAR(monster->getPosition().x, 200, 0.01f);
}

TEST_F(FighterPiecesTest, ACardIsDrawnFromItsSheetFrameAndTouchedAnywhereOnIt) {
    // Sheet 1 holds the cards: frame 7 is one 8-by-8 module centred on the frame's origin.
    g2d::testing::writeSolidPng(folder, "cards.png", 8, 8);
    SdtWriter sheet;
    sheet.header(1, 1, 8, 0, 0).image("cards.png").module(0, 0, 0, 8, 8);
    // Seven empty frames take the numbers 0 to 6, so the one with a part becomes frame 7, matching
    // the id that fighter() uses. The part starts at (-4, -4), which centres an 8-point module on
    // the origin.
    for (int frame = 0; frame < 7; ++frame) sheet.s16(0).s16(0);
    sheet.s16(0).s16(1).part(0, 0, -4, -4);
    folder.write("unit.sdt", std::string(sheet.bytes().begin(), sheet.bytes().end()));
    // The order matters: ui.sdt takes index 0, so unit.sdt becomes sheet 1, where the cards are
    // looked up.
    for (const char* name : {"ui.sdt", "unit.sdt"}) SpriteManager::instance()->setSprite(name);

    ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
    Unit* opponent = fighter(Unit::SIDE_OPPONENT, 0);  // mirrored, at 0.6
    ASSERT_NE(opponent->bodyFrame, nullptr);
    EXPECT_FALSE(BattleSprite::isPlaceholder(opponent->body));
    opponent->setPosition(g2d::Vec2(200, 300));
    const g2d::Rect box = UnitPresentation::bodyBox(*opponent);
    // 8 points at a scale of 0.6 are 4.8. The mirrored body must still give a positive width.
    EXPECT_NEAR(box.size.width, 4.8f, 1e-3);
    EXPECT_NEAR(box.size.height, 4.8f, 1e-3);
    EXPECT_NEAR(box.getMidX(), 200, 1e-3);
    EXPECT_NEAR(box.getMidY(), 300, 1e-3);
    // The box reaches from 297.6 to 302.4 in height, so 298 is inside and 303 is out.
    EXPECT_TRUE(box.containsPoint(g2d::Vec2(200, 298)));  // the lower half counts too
    EXPECT_FALSE(box.containsPoint(g2d::Vec2(200, 303)));

    // A picture the sheet does not have stands in as a placeholder.
    Unit* stranger = new Unit(99, Unit::SIDE_PARTY, 1);
    layer->addChild(stranger);
    stranger->release();
    stranger->initData();
    // Id 99 lies beyond the eight frames of the sheet, so no frame is kept and the body is a
    // placeholder that can still be drawn.
    EXPECT_EQ(stranger->bodyFrame, nullptr);
    EXPECT_TRUE(BattleSprite::isPlaceholder(stranger->body));
}

TEST_F(FighterPiecesTest, BossesAndTheCastlesOwnMonstersHavePicturesOfTheirOwn) {
    struct Row {
        int side;
        int id;
        int mode;
        BodyPicture expected;
    };
    // Bosses, and the castle monster with id 10001, name a picture of their own and leave sheet
    // and frame at -1, with short ids padded to three digits. Ordinary monsters use the frame
    // after their id, so 7 gives 8, while cards use the id itself. For INT_MAX the next number
    // would overflow, so the frame is -1.
    for (const Row& row :
         {Row{Unit::SIDE_MONSTER, 7, ScenePuzzle::MODE_RAID, {-1, -1, "boss_007.png"}},
          Row{Unit::SIDE_MONSTER, 7, ScenePuzzle::MODE_WORLD_BOSS, {-1, -1, "hellboss_unit_007.png"}},
          Row{Unit::SIDE_MONSTER, 10001, ScenePuzzle::MODE_DEVIL, {-1, -1, "monster_10001.png"}},
          Row{Unit::SIDE_MONSTER, 7, ScenePuzzle::MODE_DEVIL, {BodyPicture::kMonsterSheet, 8, ""}},
          // a record's id at the top of the range has no frame after it
          Row{Unit::SIDE_MONSTER, INT_MAX, ScenePuzzle::MODE_QUEST, {BodyPicture::kMonsterSheet, -1, ""}},
          Row{Unit::SIDE_PARTY, 7, ScenePuzzle::MODE_QUEST, {BodyPicture::kCardSheet, 7, ""}},
          Row{Unit::SIDE_OPPONENT, 9, ScenePuzzle::MODE_PVP, {BodyPicture::kCardSheet, 9, ""}}}) {
        SCOPED_TRACE(row.id);
        const BodyPicture picture = BodyPicture::of(row.side, row.id, row.mode);
        EXPECT_EQ(picture.sheet, row.expected.sheet);
        EXPECT_EQ(picture.frame, row.expected.frame);
        EXPECT_EQ(picture.frameName, row.expected.frameName);
    }
}

}  // namespace
}  // namespace KRV
