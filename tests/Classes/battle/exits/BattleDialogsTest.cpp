// The battle's dialogs and temporary powers on an opened battle: the pause menu's states, the party's
// rage renewed, the special-time offer by the player's gems and the new monsters met.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/model/AccountModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;
using battletest::named;

// Every label's text in the running scene.
std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    // A std::function, because a lambda held in auto cannot call itself by name. It captures by
    // reference so that the nested calls reach the same walk and fill the same texts. Visibility
    // is not tested, so the text of a hidden label is collected too.
    std::function<void(g2d::Node*)> walk = [&](g2d::Node* node) {
        if (auto* label = dynamic_cast<g2d::LabelTTF*>(node)) texts.push_back(label->getString());
        for (g2d::Node* child : node->getChildren()) walk(child);
    };
    walk(g2d::Director::getInstance()->getRunningScene());
    return texts;
}

// Compares whole texts: "Quit" is found only if some label holds exactly that, not as a part of a
// longer caption. Labels that are not LabelTTF are not seen at all.
bool shows(const std::string& text) {
    const std::vector<std::string> texts = shownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Adds English captions to the opened battle, so that the tests can look a dialog up by what it
// says. The shared Director and Localization outlive a test, so TearDown puts both back before the
// base fixture closes.
class BattleDialogsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        // The texts go in before a test calls open(). The ones with %d are patterns: "%d combos"
        // with a goal of 3 must appear on screen as "3 combos".
        vu::Localization::instance()->loadLocalizationText(R"({
            "BUTTON": {"QUIT": {"EN": "Quit"}, "CONTINUE": {"EN": "Continue"}},
            "WORLDBOSS": {"SPECIAL_TIME": {"EN": "Special time"}, "SPECIAL_TIME_COMBO": {"EN": "%d combos"},
                          "SPECIAL_TIME_DES": {"EN": "%d seconds"}, "SPECIAL_TIME_DES2": {"EN": "x%d then x%d"},
                          "MY_GEM": {"EN": "My gems %d"}}})");
    }
    void TearDown() override {
        // A failed check can end the pause test between the press that opens the menu and the one
        // that closes it. Without this the Director would stay paused and the next test's frames
        // would stand still.
        g2d::Director::getInstance()->resume();
        vu::Localization::resetInstance();
        OpenBattleFixture::TearDown();
    }
};

TEST_F(BattleDialogsTest, ThePauseMenuOpensOnlyOnThePlayersTurnAndTheTreasureAndPausesTheGame) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int state;
        bool opens;
    };
    // The six states run on one battle. A case that opens the menu also closes it below, so the
    // next case starts unpaused and with no layer left to count.
    for (const Case c :
         {Case{ScenePuzzle::STATE_PLAYER_TURN, true}, Case{ScenePuzzle::STATE_TREASURE, true},
          Case{ScenePuzzle::STATE_NEW_MONSTER, false}, Case{ScenePuzzle::STATE_ATTACK, false},
          Case{ScenePuzzle::STATE_ENEMY_TURN, false}, Case{ScenePuzzle::STATE_DEFEAT, false}}) {
        SCOPED_TRACE(c.state);
        battle->setState(c.state);
        battle->cbPauseButtonPushed(nullptr);
        // Each press is judged by three signs together: the named layer, the paused Director and
        // the QUIT caption. A state that refuses the menu must show none of them.
        EXPECT_EQ(named(battle, ScenePuzzle::kPauseLayerName).size(), c.opens ? 1u : 0u);
        EXPECT_EQ(g2d::Director::getInstance()->isPaused(), c.opens);
        EXPECT_EQ(shows("Quit"), c.opens);
        if (!c.opens) continue;
        // The menu's CONTINUE takes the same handler back out.
        battle->cbPauseButtonPushed(nullptr);
        // The layer is looked for only after a frame has run, so its removal may take until then.
        frames(1);
        EXPECT_TRUE(named(battle, ScenePuzzle::kPauseLayerName).empty());
        EXPECT_FALSE(g2d::Director::getInstance()->isPaused());
    }
}

TEST_F(BattleDialogsTest, ThePauseButtonsAreDrawnAtTheirPointsWithTheirIconsAndCaptionsBeside) {
    for (const char* name : {"pause_bg.png", "pause_bg_down.png", "pause_continue.png", "pause_exit.png"})
        addFrame(name);
    ASSERT_NE(open(), nullptr);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    battle->cbPauseButtonPushed(nullptr);
    const auto layers = named(battle, ScenePuzzle::kPauseLayerName);
    ASSERT_EQ(layers.size(), 1u);
    const g2d::Size win = g2d::Director::getInstance()->getWinSize();
    // The pictures, icons and captions have different parents, so their positions cannot be
    // compared directly. Each centre is taken in its own parent's space and then converted to
    // world space.
    const auto centreOf = [](const g2d::Node* node) {
        return node->getParent()->convertToWorldSpace(vu::getPos(node, vu::kPosCenter));
    };
    std::vector<float> ys;
    for (g2d::Node* child : layers.front()->getChildren()) {
        auto* button = dynamic_cast<vu::Button*>(child);
        if (button == nullptr) continue;
        const g2d::Point picture = centreOf(button->getNormalImage());
        EXPECT_FLOAT_EQ(picture.x, win.width / 2);
        ys.push_back(picture.y);
        // The finger finds the button where its picture is drawn.
        EXPECT_TRUE(vu::getRect(button).containsPoint(button->getParent()->convertToNodeSpace(picture)));
        // Besides its two pictures a button carries a caption and an icon. The type tells them
        // apart: a LabelTTF belongs 30 to the right of the middle and any other child 45 to the
        // left, both at the picture's height.
        for (g2d::Node* part : button->getChildren()) {
            if (part == button->getNormalImage() || part == button->getPressedImage()) continue;
            const float dx = dynamic_cast<g2d::LabelTTF*>(part) ? 30.0f : -45.0f;
            EXPECT_FLOAT_EQ(centreOf(part).x, win.width / 2 + dx);
            EXPECT_FLOAT_EQ(centreOf(part).y, picture.y);
        }
    }
    // The heights were gathered in child order, so this also checks that the upper button comes
    // first and that there are exactly two. They stand 28 above and 28 below the middle, 56 apart.
    EXPECT_EQ(ys, (std::vector<float>{win.height / 2 + 28, win.height / 2 - 28}));
}

TEST_F(BattleDialogsTest, EachNewBlockNoticeShowsOncePerInstallAndALevelThreeLockUsesTheLevelTwoOne) {
    ASSERT_NE(open(), nullptr);
    // The notices are counted through GameData's open dialogs. Nothing closes them here, so the
    // count rises by one for each notice shown and stays put when one is held back.
    const auto openDialogs = [] { return GameData::getInstance()->getOpenDialogs().size(); };
    battle->dialogNewBlock(false, 9, 0);  // holy water
    ASSERT_EQ(openDialogs(), 1u);
    // The stored flag, not the open dialog, is what keeps the notice from coming back in a later
    // battle.
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("isNewBlockHolly", false));
    battle->dialogNewBlock(false, 9, 0);
    EXPECT_EQ(openDialogs(), 1u) << "shown again in the same battle";
    battle->dialogNewBlock(true, 1, 3);
    EXPECT_EQ(openDialogs(), 2u);
    // Level 3 has no flag of its own. The notice just shown for it therefore also uses up level 2,
    // which is why the level 2 call in the next battle adds nothing.
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(true, 1, 3), ScenePuzzle::newBlockNoticeFlag(true, 1, 2));

    // The next battle reads the stored flags: neither notice comes again.
    ScenePuzzle::enemyCardID = {501, 501, 501, 501};
    ASSERT_NE(open(), nullptr);
    // The count is taken afresh after reopening and only the growth is compared, so the test does
    // not depend on what the new battle did with the earlier dialogs.
    const std::size_t before = openDialogs();
    battle->dialogNewBlock(false, 9, 0);
    battle->dialogNewBlock(true, 1, 2);
    EXPECT_EQ(openDialogs(), before);
    battle->dialogNewBlock(false, 10, 0);  // a devil block is still new
    EXPECT_EQ(openDialogs(), before + 1);
}

// Follows the rage counter through a renewal: 3 at the start, 2 after one count, 3 again when
// struck anew, then 2, 1 and the end. Renewing must reuse the background and the number, since a
// second copy would make the counts by name 2.
TEST_F(BattleDialogsTest, RageStruckAgainRenewsItsThreeTurnsUnderTheSameBackground) {
    data->questParty = {{0, card(11, 100, 1000, 1)}};
    ASSERT_NE(open(), nullptr);
    battle->startRage();
    battle->countDownRage();
    EXPECT_EQ(battle->modifiers().partyRageTurns, 2);
    battle->startRage();
    EXPECT_EQ(battle->modifiers().partyRageTurns, 3);
    EXPECT_EQ(named(battle, ScenePuzzle::kRageBackgroundName).size(), 1u);
    // The pointer is kept across the next two counts, so the same label has to be updated and not
    // replaced. It must not be read after the third count, which takes the number off the scene.
    const std::vector<g2d::Node*> numbers = named(battle, ScenePuzzle::kRageNumberName);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(static_cast<GxLabelNumber*>(numbers.front())->getNumber(), 3);

    battle->countDownRage();
    battle->countDownRage();
    EXPECT_EQ(static_cast<GxLabelNumber*>(numbers.front())->getNumber(), 1);
    battle->countDownRage();
    // An ended rage is marked by -1, not 0. The number goes at once, while the background is given
    // 40 frames to fade.
    EXPECT_EQ(battle->modifiers().partyRageTurns, -1);
    EXPECT_TRUE(named(battle, ScenePuzzle::kRageNumberName).empty());
    frames(40);  // the background fades out and goes
    EXPECT_TRUE(named(battle, ScenePuzzle::kRageBackgroundName).empty());
}

// Opens a world boss battle whose special time needs a combo of 3, costs 5 gems and lasts 60
// seconds. The list model is shared between tests, so each SetUp writes these values again.
class SpecialTimeTest : public BattleDialogsTest {
  protected:
    void SetUp() override {
        BattleDialogsTest::SetUp();
        data->hellParty = {{0, card(11, 100, 1000, 1)}};
        data->boss = BossRecord{501, 1, 9000000, 9000000, 1, 3, 5, -1};
        WorldBossListModel& list = WorldBossListModel::inst();
        list.timeAttackCombo = 3;
        list.timeAttackTime = 60;
        list.timeAttackGem = 5;
        // The list is sized first, because front() on an empty vector is undefined behaviour.
        list.attackPlus.resize(1);
        list.attackPlus.front().attack = 2;
        // The battle is opened last, after the party, the boss and the offer's terms are in place.
        // A failed ASSERT in SetUp keeps the test body from running on a null battle.
        ASSERT_NE(open(ScenePuzzle::MODE_WORLD_BOSS), nullptr);
    }

    // A turn of `combo` clears ends and its turn-over reply comes back; the enemy turn follows.
    void endTurnWithCombo(int combo) {
        // The combo is a static of the scene, so it can be set from outside without clearing a
        // single block.
        ScenePuzzle::curCombo = combo;
        battle->setState(ScenePuzzle::STATE_ATTACK);
        // This tick ends the attack. The empty error and empty object that follow play the part of
        // a plain successful reply.
        battle->timerPerformed();
        battle->ncbTurnOver("", Json::Value(Json::objectValue));
        // The turn's end takes a varying number of ticks. The limit of 40 lets a battle that never
        // leaves the state fail the test's checks instead of hanging it, and the tick after the
        // loop runs whatever state came next.
        for (int tick = 0; tick < 40 && battle->getState() == ScenePuzzle::STATE_TURN_END; ++tick)
            battle->timerPerformed();
        battle->timerPerformed();
    }
};

// The combo of 3 equals the goal, so reaching it is enough. The 6 gems cover the price of 5, and
// the captions show the terms from SetUp: the attack factor 2 appears as "x2 then x4".
TEST_F(SpecialTimeTest, ATurnReachingTheComboGoalOffersSpecialTimeWhenTheGemsReachItsPrice) {
    AccountModel::inst().cash = 6;
    endTurnWithCombo(3);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_SPECIAL_TIME);
    for (const char* caption : {"Special time", "3 combos", "60 seconds", "x2 then x4", "My gems 6"})
        EXPECT_TRUE(shows(caption)) << caption;
}

TEST_F(SpecialTimeTest, NoOfferShortOfTheGemsOrBelowTheComboGoal) {
    struct Case {
        int gems;
        int combo;
    };
    // Each case misses just one condition: 4 gems are short of 5 although the combo is 3, and 6
    // gems are enough but a combo of 2 is below the goal. The second turn is played on the same
    // battle.
    for (const Case c : {Case{4, 3}, Case{6, 2}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems, combo " + std::to_string(c.combo));
        AccountModel::inst().cash = c.gems;
        endTurnWithCombo(c.combo);
        EXPECT_NE(battle->getState(), ScenePuzzle::STATE_SPECIAL_TIME);
        EXPECT_FALSE(shows("Special time"));
    }
}

TEST_F(SpecialTimeTest, EachTurnOverReplyLeadsOnOrFellsTheBoss) {
    addFrame("overkill_img.png");
    struct Case {
        const char* error;
        bool bossDead;
        int state;
        const char* banner;  // shown by the reply, or null
    };
    // An empty error or "1" leads on to the turn's end while the boss lives. "10000" and "20000"
    // clear the area under the overkill banner even with 9000000 health left, and a boss already
    // at 0 health falls on a plain reply without needing a banner.
    for (const Case c :
         {Case{"", false, ScenePuzzle::STATE_TURN_END, nullptr},
          Case{"1", false, ScenePuzzle::STATE_TURN_END, nullptr},
          Case{"10000", false, ScenePuzzle::STATE_AREA_CLEARED, ScenePuzzle::kOverkillBannerName},
          Case{"20000", false, ScenePuzzle::STATE_AREA_CLEARED, ScenePuzzle::kOverkillBannerName},
          Case{"", true, ScenePuzzle::STATE_AREA_CLEARED, nullptr}}) {
        SCOPED_TRACE(std::string("error \"") + c.error + (c.bossDead ? "\", boss dead" : "\""));
        Unit* boss = ScenePuzzle::enemyUnit[0];
        ASSERT_NE(boss, nullptr);
        // Health, unit state and battle state are all set again for each case, because the case
        // before may have left the boss defeated and the area cleared.
        boss->hp = c.bossDead ? 0 : 9000000;
        boss->setState(Unit::STATE_IDLE);
        battle->setState(ScenePuzzle::STATE_TURN_OVER_REPLY);
        battle->ncbTurnOver(c.error, Json::Value(Json::objectValue));
        EXPECT_EQ(battle->getState(), c.state);
        if (c.banner) {
            EXPECT_EQ(named(battle, c.banner).size(), 1u);
        }
        if (c.state == ScenePuzzle::STATE_AREA_CLEARED) {
            EXPECT_EQ(boss->state, Unit::STATE_DEFEATED);
        }
        // A banner left over would be counted in the next case: "20000" would find two where one
        // is expected.
        for (g2d::Node* banner : named(battle, ScenePuzzle::kOverkillBannerName)) banner->removeFromParent();
    }
}

TEST_F(BattleDialogsTest, NewMonstersAreMetInSlotOrderAndIdsFromTenThousandAreNeverIntroduced) {
    data->monsters = {{9999, monster(9999, 1, 400)},
                      {10000, monster(10000, 1, 400)},
                      {10001, monster(10001, 1, 400)},
                      {7, monster(7, 1, 400)}};
    // A std::set is sorted, so walking it would meet 7 first. The slots below hold 10000, 9999,
    // 10001, 7, which makes 9999 the first to be met and tells slot order from id order.
    data->uncollected = {9999, 10000, 10001, 7};
    ScenePuzzle::enemyCardID = {10000, 9999, 10001, 7};
    ASSERT_NE(open(), nullptr);
    // The two ids lie on either side of the limit: 10000 is refused although it is uncollected,
    // and 9999 is accepted.
    EXPECT_FALSE(battle->checkNewMonster(10000));
    EXPECT_TRUE(battle->checkNewMonster(9999));

    ASSERT_TRUE(battle->checkNewMonster());
    ASSERT_EQ(named(battle, ScenePuzzle::kNewMonsterName).size(), 1u);
    battle->cbMeetNewMonster(nullptr);
    EXPECT_EQ(data->uncollected.count(9999), 0u) << "the first met is the first slot's below 10000";
    EXPECT_EQ(named(battle, ScenePuzzle::kNewMonsterGoldName).size(), 1u);
    // The second press takes 7 out as well and closes the introduction. The two ids from 10000 up
    // stay uncollected, since they were passed over.
    battle->cbMeetNewMonster(nullptr);
    EXPECT_EQ(data->uncollected, (std::set<int>{10000, 10001}));
    EXPECT_TRUE(named(battle, ScenePuzzle::kNewMonsterName).empty());
    // On to the area's locks or the player's turn, as after a boss's entrance.
    EXPECT_TRUE(battle->getState() == ScenePuzzle::STATE_AREA_LOCKS ||
                battle->getState() == ScenePuzzle::STATE_PLAYER_TURN);
}

}  // namespace
}  // namespace KRV
