/*
 * Checks what a clear shows and what that showing must leave untouched: bursts, power cores with
 * trails flying to the fighters, the power numbers they bring, and the damage captions. Most tests
 * run clearReds(), which clears three reds for two warriors, then step time and look for nodes by
 * name under the running scene. A wizard is in the party as the fighter that red blocks do not
 * feed. Picture frames are added by the tests that need them, so the others also show that the
 * effects run without art. One test plays the same battle with and without art and compares both
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

using battletest::named;

// Counts the nodes within half a point of the given position on both axes.
int nodesNear(const std::vector<g2d::Node*>& nodes, const g2d::Vec2& point) {
    int near = 0;
    for (const g2d::Node* node : nodes)
        if (std::abs(node->getPosition().x - point.x) < 0.5f &&
            std::abs(node->getPosition().y - point.y) < 0.5f)
            ++near;
    return near;
}

// Two warriors and a wizard; column 0 red, column 2 green, the rest blue.
class ClearEffectsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->questParty = {
            {0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 1)}, {2, card(13, 80, 800, 2)}};
        reopen();
    }

    // A failed ASSERT here returns from this helper and not from the calling test, although the
    // test is still marked as failed.
    void reopen() {
        ASSERT_NE(open(), nullptr);
        layBoard({"rrrrr", "bbbb", "ggggg"});
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    }

    // The fighters make their cores and trails when the battle opens.
    void reopenWithArt() {
        addArt();
        reopen();
        // On the field, as at the first arrival, so the fighters' own schedules run.
        for (Unit* fighter : ScenePuzzle::userUnit)
            if (fighter && !fighter->getParent()) battle->addChild(fighter);
    }

    void addArt() {
        for (const char* frame :
             {"light_0.png", "block_core_red.png", "block_core_blue.png", "dubble_text.png", "x2_text.png",
              "x3_text.png", "x5_text.png", "x6_text.png", "x10_text.png", "light_3.png"})
            addFrame(frame);
    }

    // Gives both warriors a chainCount of 3 by hand, as chain() is handed its cells directly, then
    // clears rows 0 to 2 of column 0. The wizard's count is left alone, which the power checks
    // rely on.
    void clearReds() {
        for (int slot : {0, 1}) ScenePuzzle::userUnit[slot]->chainCount = 3;
        chain({{0, 0}, {0, 1}, {0, 2}});
        battle->clearSelectedBlock();
    }

    // Searches the whole running scene, so an effect is found whichever node it was attached to.
    std::vector<g2d::Node*> live(const char* name) const {
        return named(g2d::Director::getInstance()->getRunningScene(), name);
    }

    // Cores are kept by their fighters: one in flight is shown and not yet faded.
    std::vector<g2d::Node*> flyingCores() const {
        std::vector<g2d::Node*> flying;
        // Both tests are needed, as a core that has arrived may remain visible with its opacity at
        // zero.
        for (g2d::Node* core : live(ScenePuzzle::kPowerCoreName))
            if (core->isVisible() && core->getOpacity() > 0) flying.push_back(core);
        return flying;
    }

    // An empty cell is recorded as -2 so that every cell keeps its index, and two boards can be
    // compared place by place.
    std::vector<int> boardTypes() const {
        std::vector<int> types;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column) types.push_back(block ? block->blockType : -2);
        return types;
    }
};

TEST_F(ClearEffectsTest, BrokenBlocksBurstAndSendTheirCellsCoreToEachFighterOfTheirColour) {
    reopenWithArt();
    Unit* warrior = ScenePuzzle::userUnit[0];
    const g2d::Vec2 warrior0 = warrior->getPosition();
    const g2d::Vec2 warrior1 = ScenePuzzle::userUnit[1]->getPosition();
    const g2d::Vec2 wizard = ScenePuzzle::userUnit[2]->getPosition();
    // Read before the clear, because the cell is empty afterwards and at(0, 0) gives null.
    const g2d::Vec2 firstRed = at(0, 0)->getPosition();
    clearReds();

    const std::vector<g2d::Node*> bursts = live(ScenePuzzle::kBreakBurstName);
    ASSERT_EQ(bursts.size(), 3u);
    // Every broken block makes one burst node, and its fifteen pieces are children of that node.
    for (const g2d::Node* burst : bursts) EXPECT_EQ(burst->getChildrenCount(), 15u);
    EXPECT_EQ(flyingCores().size(), 6u);  // three reds, two warriors
    g2d::Sprite* core = warrior->coreFor(0, 0);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->isVisible());
    EXPECT_EQ(core->getPosition(), firstRed);
    // The wizard has a core for this cell as well, but it stays hidden because the block's colour
    // is not his.
    EXPECT_FALSE(ScenePuzzle::userUnit[2]->coreFor(0, 0)->isVisible());
    EXPECT_TRUE(warrior->isCoreScheduled);

    frames(22);  // the wait and the flight
    const std::vector<g2d::Node*> cores = flyingCores();
    ASSERT_EQ(cores.size(), 6u);
    // Three cores reach each warrior, one per broken red, which accounts for all six; none may end
    // up at the wizard.
    EXPECT_EQ(nodesNear(cores, warrior0), 3);
    EXPECT_EQ(nodesNear(cores, warrior1), 3);
    EXPECT_EQ(nodesNear(cores, wizard), 0);
    EXPECT_EQ(warrior->streakFor(0, 0)->getPosition(), core->getPosition());  // the trail follows
    EXPECT_TRUE(live(ScenePuzzle::kBreakBurstName).empty());

    seconds(1.0f);
    EXPECT_TRUE(flyingCores().empty());
    // The core schedule outlives the flight and is stopped by the attack.
    warrior->attack(battle->getTarget(warrior));
    EXPECT_FALSE(warrior->isCoreScheduled);
}

TEST_F(ClearEffectsTest, ACellBrokenAgainSendsTheSameCoreAgain) {
    clearReds();
    Unit* warrior = ScenePuzzle::userUnit[0];
    g2d::Sprite* core = warrior->coreFor(0, 1);
    seconds(1.0f);
    // Counted after the first flight has ended. Cores are kept rather than removed, so a second
    // clear of the same cells has to leave this number unchanged.
    const std::size_t coresBefore = live(ScenePuzzle::kPowerCoreName).size();
    layBoard({"rrrrr", "bbbb", "ggggg"});
    clearReds();
    EXPECT_EQ(warrior->coreFor(0, 1), core);
    // The core faded out on its first arrival, so it must be made opaque again before it can be
    // seen on a second flight.
    EXPECT_EQ(core->getOpacity(), 255);
    EXPECT_EQ(core->getPosition(), at(0, 1) ? at(0, 1)->getPosition() : core->getPosition());
    EXPECT_EQ(live(ScenePuzzle::kPowerCoreName).size(), coresBefore);  // no new core nodes
}

TEST_F(ClearEffectsTest, ArrivingCoresSetTheFightersPowerAgainstTheirTarget) {
    clearReds();
    EXPECT_EQ(ScenePuzzle::userUnit[0]->powerTarget, 0);  // not before the core arrives
    seconds(1.0f);
    for (int slot : {0, 1}) {
        Unit* warrior = ScenePuzzle::userUnit[slot];
        EXPECT_GT(warrior->powerTarget, 0);
        // The number shown is the damage the fighter would do to its present target, so it has to
        // be compared with the same target.
        EXPECT_EQ(warrior->powerTarget, warrior->getDamage(battle->getTarget(warrior)));
    }
    EXPECT_EQ(ScenePuzzle::userUnit[2]->powerTarget, 0);
}

TEST_F(ClearEffectsTest, AComboShowsThePowerOfFightersStillCarryingAMultiplier) {
    clearReds();
    seconds(1.0f);
    // Wipes the power left by the first clear, so that the value checked below can come from the
    // second one alone.
    for (int slot : {0, 1}) ScenePuzzle::userUnit[slot]->powerTarget = 0;
    // The next pass of the turn: greens only, so no core reaches the warriors.
    layBoard({"bbbbb", "bbbb", "ggggg"});
    chain({{2, 0}, {2, 1}, {2, 2}});
    battle->clearSelectedBlock();
    // The second clear of the turn counts as combo 1.
    ASSERT_EQ(ScenePuzzle::curCombo, 1);
    Unit* warrior = ScenePuzzle::userUnit[0];
    EXPECT_EQ(warrior->powerTarget, warrior->getDamage(battle->getTarget(warrior)));
    // The wizard was given no chainCount, so the combo has no multiplier of his to show.
    EXPECT_EQ(ScenePuzzle::userUnit[2]->powerTarget, 0);
}

TEST_F(ClearEffectsTest, EffectsLeaveTheBattlesDrawsAndTimingAsTheyWere) {
    // What one run leaves behind for comparison: the final board and, for each frame, the battle's
    // state and whether cell (0,0) is filled.
    struct Run {
        std::vector<int> board;
        std::vector<int> states;
        std::vector<bool> refilled;  // per frame: the cleared cell holds a block again
    };
    // Each run opens a fresh battle from the same draws, once without the art and once with it.
    const auto run = [&] {
        // The generator is set twice. State 5 before the opening gives both battles the same deal,
        // and 77 just before the clear gives both the same refill, whatever was drawn in between.
        ZR_ENGINE::ZR_Math::setState(5);
        EXPECT_NE(open(), nullptr);
        layBoard({"rrrrr", "bbbb", "ggggg"});
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
        ZR_ENGINE::ZR_Math::setState(77);
        clearReds();
        // Checked right after the clear and before any frame runs, so a draw made while the
        // effects are being created shows up here.
        EXPECT_EQ(ZR_ENGINE::ZR_Math::getState(), 77u);
        Run result;
        // Each sample is taken before its frame is run, so entry 0 is the moment directly after
        // the clear.
        for (int frame = 0; frame < 15; ++frame) {
            result.states.push_back(battle->getState());
            result.refilled.push_back(at(0, 0) != nullptr);
            frames(1);
        }
        // The refill has fallen in by now, so an extra draw made by an effect would show as
        // different block types.
        result.board = boardTypes();
        return result;
    };
    // The run without art has to go first, because addArt() fills the shared frame cache and the
    // pictures stay there for the next run.
    const Run withoutArt = run();
    addArt();
    const Run withArt = run();
    EXPECT_EQ(withArt.board, withoutArt.board);
    EXPECT_EQ(withArt.states, withoutArt.states);
    EXPECT_EQ(withArt.refilled, withoutArt.refilled);
    EXPECT_FALSE(withArt.refilled.front());
    EXPECT_EQ(withArt.states.front(), ScenePuzzle::STATE_AFTER_CLEAR);
    EXPECT_NE(at(0, 0), nullptr);  // refilled after the pause
}

TEST_F(ClearEffectsTest, MissingArtLeavesTheClearRunning) {
    // No frames were added in this test, so every effect has to manage without its picture.
    clearReds();
    EXPECT_EQ(live(ScenePuzzle::kBreakBurstName).size(), 3u);
    EXPECT_EQ(flyingCores().size(), 6u);
    EXPECT_TRUE(live(ScenePuzzle::kCoreTrailName).empty());  // no trail without its picture
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AFTER_CLEAR);
    // The refill and the power numbers must still arrive, as the turn depends on them and not on
    // what is drawn.
    seconds(1.0f);
    EXPECT_NE(at(0, 0), nullptr);
    EXPECT_GT(ScenePuzzle::userUnit[0]->powerTarget, 0);
}

TEST_F(ClearEffectsTest, LayingABlockOverAnotherIsNoBreak) {
    // SetUp() has already laid this board, so every block here replaces another one. That goes
    // through block removal too, but must not count as a break.
    layBoard({"rrrrr", "bbbb", "ggggg"});
    EXPECT_TRUE(live(ScenePuzzle::kBreakBurstName).empty());
    EXPECT_TRUE(flyingCores().empty());
}

TEST_F(ClearEffectsTest, DoubleDamageCellsHideTheirMarkersAndShowTheirTextUnderChainedBlocks) {
    addArt();
    g2d::Sprite* frame = g2d::Sprite::create();
    g2d::Sprite* marker = g2d::Sprite::create();
    // The marker is found by its tag among the frame's children, so the hand-made cell has to be
    // built the same way.
    frame->addChild(marker, 0, ScenePuzzle::TAG_DOUBLE_DAMAGE_MARKER);
    battle->addChild(frame);
    battle->doubleDamageCells().push_back({0, 1, g2d::RefPtr<g2d::Sprite>(frame)});
    // Read while the block is still there; the clear empties the cell.
    const g2d::Vec2 doubled = at(0, 1)->getPosition();
    clearReds();
    EXPECT_FALSE(marker->isVisible());
    const std::vector<g2d::Node*> texts = live(ScenePuzzle::kDoubleDamageTextName);
    // Three blocks are cleared but one of them stands on a doubled cell, so a single text appears,
    // over that cell.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(nodesNear(texts, doubled), 1);
    seconds(1.2f);
    EXPECT_TRUE(live(ScenePuzzle::kDoubleDamageTextName).empty());
}

TEST_F(ClearEffectsTest, RagingPartiesSeeTheDoubleDamageCaption) {
    addArt();
    battle->modifiers().partyRageTurns = 2;
    clearReds();
    EXPECT_EQ(live(ScenePuzzle::kDamagePreviewName).size(), 1u);
    seconds(1.5f);
    EXPECT_TRUE(live(ScenePuzzle::kDamagePreviewName).empty());
}

TEST_F(ClearEffectsTest, TheWorldBossCaptionFollowsTheMultiplier) {
    addArt();
    struct Case {
        bool special;
        bool time;
        int damageX;
        int timeX;
        std::optional<std::string> caption;
    };
    // Each multiplier counts when its flag is set, and the caption shows their product: 2 x 3
    // gives x6 and 2 x 5 gives x10. In the first case the 2 is ignored as neither flag is set, and
    // the last gives 4, for which there is no caption.
    const std::vector<Case> cases = {
        {false, false, 2, 1, std::nullopt}, {true, false, 2, 1, "x2_text.png"},
        {true, false, 3, 1, "x3_text.png"}, {false, true, 1, 5, "x5_text.png"},
        {true, true, 2, 3, "x6_text.png"},  {true, true, 2, 5, "x10_text.png"},
        {true, true, 2, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        // These four are static and keep their values from one case to the next, so every case
        // sets all of them.
        ScenePuzzle::isSpecialDamage = c.special;
        ScenePuzzle::isSpecialTime = c.time;
        ScenePuzzle::wbSpecialDamageX = c.damageX;
        ScenePuzzle::wbSpecialTimeDamageX = c.timeX;
        battle->showSpecialDamage();
        const std::vector<g2d::Node*> shown = live(ScenePuzzle::kDamagePreviewName);
        if (!c.caption) {
            EXPECT_TRUE(shown.empty()) << c.damageX << "x" << c.timeX;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << *c.caption;
        const auto* sprite = static_cast<const g2d::Sprite*>(shown.front());
        EXPECT_EQ(sprite->getTexture(),
                  g2d::SpriteFrameCache::getInstance()->spriteFrameByName(*c.caption)->getTexture());
        // Removed at once instead of waiting for it to fade, so that the next case finds no
        // caption but its own.
        shown.front()->removeFromParentAndCleanup(true);
    }
}

}  // namespace
}  // namespace KRV
