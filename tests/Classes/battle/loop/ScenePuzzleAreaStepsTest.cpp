// The steps of the loop around an area: its banner when it is reached, the arrival's checks (ready
// skills, boss meetings, the healer notice), the judgement at its end, the combo tutorial's hold on
// the first turn and the pause button.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/menu/MenuItem.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

// Each test sets the data its battle reads, calls open(), then steps the loop by hand through
// these helpers. Nothing advances between the steps, so states and banner positions can be checked
// at exact moments.
class ScenePuzzleAreaStepsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        addCharMap("number_4.png");
        // The party takes slots 0 and 1, which the ready-skill test reads back as userUnit[0] and
        // userUnit[1].
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}};
    }
    void TearDown() override {
        // The healer test loads its own texts into the shared Localization instance. Without this
        // reset they would still be there for the tests that run after it.
        vu::Localization::resetInstance();
        OpenBattleFixture::TearDown();
    }

    // The walk has ended: the loop's tick runs until state 14 has acted on its 75th tick, and an area
    // with enemies has laid their gimmicks (state 1).
    void arrive() {
        // Calls the walk's closing tick directly instead of waiting for the scheduler. The
        // assertion after it leaves only this helper when it fails, not the calling test, so
        // callers check the state themselves.
        battle->tickMoveEndField();
        ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_ARRIVAL);
        // The bound of 100 leaves room beyond the 75th tick. A battle stuck in the arrival ends
        // the loop and fails the caller's state check instead of hanging the run.
        for (int tick = 0; tick < 100 && battle->getState() == ScenePuzzle::STATE_ARRIVAL; ++tick)
            battle->timerPerformed();
        // Runs only if the arrival led to the area's locks. An arrival that opens a boss meeting
        // skips it, and the battle stays in the meeting for the caller to look at.
        for (int tick = 0; tick < 40 && battle->getState() == ScenePuzzle::STATE_AREA_LOCKS; ++tick)
            battle->timerPerformed();
    }

    // Taps a point given in design coordinates. The dispatcher wants screen coordinates in
    // parallel arrays, here with one entry each, and the same touch id begins and ends at one
    // spot, so it counts as a press and release on whatever lies there.
    static void tapAt(const g2d::Vec2& design) {
        const g2d::Vec2 screen = g2d::Director::getInstance()->convertToUI(design);
        const int ids[] = {1};
        const float xs[] = {screen.x};
        const float ys[] = {screen.y};
        g2d::TouchDispatcher::getInstance().handleTouchesBegin(1, ids, xs, ys);
        g2d::TouchDispatcher::getInstance().handleTouchesEnd(1, ids, xs, ys);
    }

    // State 22 acts on its 30th tick: the area counts on and, short of the last, the next walk starts.
    void clearArea() {
        battle->setState(ScenePuzzle::STATE_AREA_CLEARED);
        // The loop stops on the tick that changes the index, so the new area's banner has had no
        // further ticks when the caller reads it.
        const int before = battle->areaIndex();
        for (int tick = 0; tick < 40 && battle->areaIndex() == before; ++tick) battle->timerPerformed();
        // The walk that has just begun would otherwise end by itself while a test lets seconds
        // pass for the banner. With its closing tick unscheduled, the battle stays in the walk
        // until arrive() makes that call.
        battle->unschedule("ScenePuzzle::tickMoveEndField");
    }

    // Gives an empty string for a null banner, for a missing child and for a child that isn't a
    // LabelAtlas, so a wrong banner fails a string comparison rather than crashing the test.
    static std::string counterOf(const g2d::Layer* banner) {
        const auto* counter = dynamic_cast<const g2d::LabelAtlas*>(
            banner ? banner->getChildByTag(ScenePuzzle::kBannerAreaTag) : nullptr);
        return counter ? counter->getString() : "";
    }

    // Searches by name below the banner and not only among its direct children, because the daily
    // dungeon's text hangs on the plate. Null means the banner carries no text, which is what a
    // quest expects.
    static g2d::Node* bannerText(g2d::Layer* banner) {
        const std::vector<g2d::Node*> found = battletest::named(banner, ScenePuzzle::kBannerTextName);
        return found.empty() ? nullptr : found.front();
    }

    // The banner rests at the top centre for `stay` seconds after its 0.5 s slide, then leaves right.
    void expectStay(g2d::Layer* banner, float stay) {
        // The resting place is (160, 380), and the banner starts 320 to its left, at x = -160.
        // Call this before any time has passed since the banner was made, or the first check
        // misses the start.
        const g2d::Vec2 rest(160, 480 - 100);
        EXPECT_FLOAT_EQ(banner->getPositionX(), rest.x - 320);
        // Looks 0.1 s before the stay ends and again 0.2 s after it. For a stay of 1.5 s that is
        // at 1.9 s, still at rest, and at 2.2 s, already right of x = 160.
        seconds(0.5f + stay - 0.1f);
        EXPECT_EQ(banner->getPosition(), rest);
        seconds(0.3f);
        EXPECT_GT(banner->getPositionX(), rest.x);
    }
};

// Walks all six areas in three modes. Only the opening banner has a stay that depends on the mode;
// the later ones are all held to 1.5 s, the castle's too, although its opening stays for 4 s.
TEST_F(ScenePuzzleAreaStepsTest, EachAreasBannerCountsTheAreaReachedAndStaysItsOwnTime) {
    struct Row {
        const char* name;
        int mode;
        float openingStay;
        bool textOnPlate;  // the dungeon's text stands on its plate, the castle's beside it
    };
    for (const Row& row : {Row{"quest", ScenePuzzle::MODE_QUEST, 1.5f, false},
                           Row{"devil's castle", ScenePuzzle::MODE_DEVIL, 4.0f, false},
                           Row{"daily dungeon", ScenePuzzle::MODE_DAILY, 1.5f, true}}) {
        SCOPED_TRACE(row.name);
        data->areas = 6;
        // The enemy ids are static members of the scene and are read from there, so they are set
        // before open() for every row.
        ScenePuzzle::enemyCardID.fill(501);
        ASSERT_NE(open(row.mode), nullptr);
        g2d::Layer* opening = battle->stageBanner();
        EXPECT_EQ(counterOf(opening), "1/6");
        expectStay(opening, row.openingStay);
        for (int area = 2; area <= 6; ++area) {
            SCOPED_TRACE(area);
            clearArea();
            // areaIndex() counts from zero while the banner and the label count from one: in area
            // 2 the index is 1 and the banner reads "2/6".
            ASSERT_EQ(battle->areaIndex(), area - 1);
            EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_WALK);
            g2d::Layer* banner = battle->stageBanner();
            ASSERT_NE(banner, opening);
            EXPECT_EQ(banner->getParent(), battle);
            EXPECT_EQ(banner->getZOrder(), 17);
            EXPECT_EQ(counterOf(banner), std::to_string(area) + "/6");
            ASSERT_NE(battle->areaNumberLabel(), nullptr);
            EXPECT_EQ(battle->areaNumberLabel()->getString(), std::to_string(area));
            g2d::Node* text = bannerText(banner);
            if (row.mode == ScenePuzzle::MODE_QUEST) {
                EXPECT_EQ(text, nullptr);
            } else {
                ASSERT_NE(text, nullptr);
                // The two sides must agree: the text is a direct child of the banner exactly when
                // it does not stand on the plate.
                EXPECT_EQ(text->getParent() == banner, !row.textOnPlate);
                if (!row.textOnPlate) {
                    EXPECT_EQ(text->getPosition(), g2d::Vec2(0, 20));
                }
            }
            expectStay(banner, 1.5f);
        }
        // The last area's end is the victory, without a banner.
        g2d::Layer* last = battle->stageBanner();
        clearArea();
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_VICTORY);
        // The same pointer as before the last clear shows that no new banner was made for the
        // victory.
        EXPECT_EQ(battle->stageBanner(), last);
    }
}

TEST_F(ScenePuzzleAreaStepsTest, AReadySkillsIconComesBackWhenTheNextAreaIsReached) {
    data->areas = 2;
    ScenePuzzle::enemyCardID.fill(501);
    ASSERT_NE(open(), nullptr);
    Unit* ready = ScenePuzzle::userUnit[0];
    Unit* waiting = ScenePuzzle::userUnit[1];
    // Both cards get the same skill type, so the turns left are the only difference between the
    // one whose icon returns and the one whose icon stays hidden.
    for (Unit* card : {ready, waiting}) card->skillType = 2;
    ready->skillTurn = 0;
    // Shows the icon by hand before the area is cleared, so that the walk has something to hide.
    ready->skillOnOff(true);
    waiting->skillTurn = 2;
    clearArea();
    ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_WALK);
    EXPECT_FALSE(ready->sprSkillOn->isVisible());  // the walk hides it

    arrive();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    // The icon is a child of the battle and not of its card, so it doesn't move along with the
    // card by itself. That is why its position is compared with the card's at the end.
    EXPECT_EQ(ready->sprSkillOn->getParent(), battle);
    EXPECT_TRUE(ready->sprSkillOn->isVisible());
    EXPECT_EQ(ready->skillTurn, 0);  // shown again, not spent
    EXPECT_FALSE(waiting->sprSkillOn->isVisible());
    // A second is allowed to pass so that the icon is checked where it comes to rest and not only
    // at the moment it is shown.
    seconds(1.0f);
    EXPECT_TRUE(ready->sprSkillOn->isVisible());
    EXPECT_EQ(ready->sprSkillOn->getPosition(), ready->getPosition() + g2d::Vec2(10, 50));
}

// A quest's meeting depends on the stage: here stage 6 has one and stage 1 has none. The castle's
// first floor opens one even without the boss flag, while floor 3 needs both the flag and monster
// 10005 among the enemies; the last three rows take away one or neither of these.
TEST_F(ScenePuzzleAreaStepsTest, BossAreasOpenTheBossMeetingOnArrival) {
    struct Row {
        const char* name;
        int mode;
        int stageIndex;
        int floor;
        bool castleBoss;
        std::array<int, 4> enemies;
        int state;  // after the arrival
    };
    data->monsters = {{501, monster(501, 50, 400)}, {10005, monster(10005, 90, 900)}};
    for (const Row& row : {
             Row{"a quest stage", ScenePuzzle::MODE_QUEST, 1, 1, false, {501, 501, 0, 0}, 5},
             Row{"a quest's boss stage", ScenePuzzle::MODE_QUEST, 6, 1, false, {501, 501, 0, 0}, 2},
             Row{"the castle's first floor", ScenePuzzle::MODE_DEVIL, 1, 1, false, {501, 0, 0, 0}, 2},
             Row{"a later floor", ScenePuzzle::MODE_DEVIL, 1, 3, false, {501, 0, 10005, 0}, 5},
             Row{"a later floor with its boss", ScenePuzzle::MODE_DEVIL, 1, 3, true, {501, 0, 10005, 0}, 2},
             Row{"a boss floor without a castle monster",
                 ScenePuzzle::MODE_DEVIL,
                 1,
                 3,
                 true,
                 {501, 0, 0, 0},
                 5},
         }) {
        SCOPED_TRACE(row.name);
        GameData::getInstance()->setStageIndex(row.stageIndex);
        data->floor = row.floor;
        data->devilBossFloor = row.castleBoss;
        // Clears every slot first, since a row fills only the first four and the ids of the row
        // before would otherwise remain.
        ScenePuzzle::enemyCardID.fill(0);
        std::copy(row.enemies.begin(), row.enemies.end(), ScenePuzzle::enemyCardID.begin());
        ASSERT_NE(open(row.mode), nullptr);
        arrive();
        EXPECT_EQ(battle->getState(), row.state);
        // The other rows are finished here; only a battle that stands in the meeting has a dialog
        // to answer.
        if (row.state != ScenePuzzle::STATE_BOSS_MEETING) continue;
        // The meeting holds the battle until a tap anywhere answers it; then the area opens with its
        // enemies' gimmicks.
        ASSERT_NE(battle->dialogRoot(), nullptr);
        EXPECT_NE(battle->dialogRoot()->getChildByName(ScenePuzzle::kBossCardName), nullptr);
        // Two frames without a touch show that the meeting does not close on its own.
        frames(2);
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_BOSS_MEETING);
        // Its box is the screen: a tap near the top right corner answers it as one at the middle does.
        const g2d::Rect box = vu::getRect(battle->dialogRoot());
        EXPECT_EQ(box.origin, g2d::Vec2());
        EXPECT_EQ(box.size, g2d::Director::getInstance()->getWinSize());
        tapAt(g2d::Vec2(300, 450));
        // The tap is acted on within one frame. Checking right after it catches the battle as it
        // enters the locks, before their ticks lead on to the turn.
        frames(1);
        EXPECT_EQ(battle->dialogRoot(), nullptr);
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AREA_LOCKS);
    }
}

TEST_F(ScenePuzzleAreaStepsTest, TheBossAreasEndShowsTheBossClearBeforeTheTreasure) {
    struct Row {
        const char* name;
        int mode;
        int stageIndex;
        bool castleBoss;
        int state;  // after the judgement
    };
    for (const Row& row :
         {Row{"a quest stage", ScenePuzzle::MODE_QUEST, 1, false, ScenePuzzle::STATE_TREASURE},
          Row{"a quest's boss stage", ScenePuzzle::MODE_QUEST, 12, false, 3},
          Row{"a castle floor", ScenePuzzle::MODE_DEVIL, 1, false, ScenePuzzle::STATE_TREASURE},
          Row{"the castle's boss floor", ScenePuzzle::MODE_DEVIL, 1, true, 3}}) {
        SCOPED_TRACE(row.name);
        GameData::getInstance()->setStageIndex(row.stageIndex);
        data->devilBossFloor = row.castleBoss;
        data->areas = 1;  // the first area is the last
        ASSERT_NE(open(row.mode), nullptr);
        // Emptying the hit points directly ends the area without playing any strike. Slots without
        // an enemy are null and are passed over.
        for (Unit* enemy : ScenePuzzle::enemyUnit)
            if (enemy) enemy->hp = 0;
        // The return value is 0 for every row, with or without a boss, so only the state tells the
        // two endings apart.
        EXPECT_EQ(battle->resultAction(), 0);
        EXPECT_EQ(battle->getState(), row.state);
        if (row.state != ScenePuzzle::STATE_BOSS_CLEAR) continue;
        ASSERT_NE(battle->dialogRoot(), nullptr);
        tapAt(g2d::Vec2(160, 240));
        frames(1);
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_TREASURE)
            << "the boss clear is answered, the treasure follows";
    }
}

TEST_F(ScenePuzzleAreaStepsTest, AHealerIsAnnouncedOncePerInstallationOutsideTheTutorial) {
    vu::Localization::instance()->loadLocalizationText(
        R"({"COMMON": {"NOTICE": {"EN": "Notice"}}, "PUZZLE": {"POPUP_HEAL_MON": {"EN": "This one heals."}}})");
    MonsterRecord healer = monster(502, 10, 400);
    // Only monster 502 is a healer. Monster 501 stands beside it as an ordinary attacker, so the
    // notice has to come from the attack kind of one enemy in the group.
    healer.attackKind = Unit::ATTACK_KIND_HEALER;
    data->monsters = {{501, monster(501, 50, 400)}, {502, healer}};
    ScenePuzzle::enemyCardID = {501, 502};
    ASSERT_NE(open(), nullptr);
    arrive();
    PopupDialog* notice = GameData::getInstance()->getTopDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), battle);
    ASSERT_NE(notice->getTitle(), nullptr);
    EXPECT_EQ(notice->getTitle()->getString(), "Notice");
    ASSERT_NE(notice->getContent(), nullptr);
    EXPECT_EQ(notice->getContent()->getString(), "This one heals.");
    // This stored setting is what keeps the notice to one showing: it outlives the battle, so the
    // next open() finds it already set.
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("isNewHealMonster", false));
    // Unlike a boss meeting, the notice does not hold the loop. The battle has gone on to the
    // player's turn with the dialog still open.
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);

    // The next battle with a healer says nothing.
    ASSERT_NE(open(), nullptr);
    arrive();
    EXPECT_EQ(GameData::getInstance()->getTopDialog(), nullptr);

    // Nor does the tutorial, whatever the setting.
    g2d::UserDefault::getInstance()->setBoolForKey("isNewHealMonster", false);
    // The setting was cleared just before, so a silent arrival can now only be due to the tutorial
    // and not to the earlier notice.
    SceneTuto::saveIndexTutorial = 1;
    ASSERT_NE(open(), nullptr);
    arrive();
    EXPECT_EQ(GameData::getInstance()->getTopDialog(), nullptr);
}

TEST_F(ScenePuzzleAreaStepsTest, TheFirstTurnWaitsOnTheComboTutorialWhileItIsDue) {
    g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", true);
    ASSERT_NE(open(), nullptr);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // Asking for the player's turn is turned aside into the tutorial, and the board stays
    // disabled. The turn starts only when the callback for the last page has run.
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_COMBO_TUTORIAL);
    EXPECT_FALSE(battle->getEnableBoard());
    for (int page = 1; page <= ScenePuzzle::kComboTutorialPages; ++page) battle->cbNextTutorialCombo(nullptr);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    // Once past, later turns begin at once.
    battle->setState(ScenePuzzle::STATE_AFTER_CLEAR);
    // The state after a clear lies in between so that the turn is entered anew, which gives the
    // tutorial a second chance to appear if it were still due.
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
}

TEST_F(ScenePuzzleAreaStepsTest, ThePauseButtonPausesAndResumesOnTheBoardsOwnTurns) {
    addFrame("pause.png");
    ASSERT_NE(open(), nullptr);
    auto* menu = dynamic_cast<g2d::Menu*>(battle->getChildByTag(ScenePuzzle::TAG_PAUSE_BUTTON));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 31);
    EXPECT_EQ(menu->getTouchPriority(), -128);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    const g2d::Node* item = menu->getChildren()[0];
    // At the top right corner, as tapped there.
    const g2d::Rect box = item->boundingBox();
    // The item's box is in the menu's coordinates, so its corner is converted before it is
    // compared with the screen's top right corner, (320, 480).
    EXPECT_FLOAT_EQ(menu->convertToWorldSpace(g2d::Vec2(box.getMaxX(), box.getMaxY())).x, 320);
    EXPECT_FLOAT_EQ(menu->convertToWorldSpace(g2d::Vec2(box.getMaxX(), box.getMaxY())).y, 480);
    // Worked out once and used for every tap below, including those on the battle opened again for
    // the tutorial, whose button sits in the same place.
    const g2d::Vec2 centre = menu->convertToWorldSpace(g2d::Vec2(box.getMidX(), box.getMidY()));
    g2d::Director* director = g2d::Director::getInstance();

    struct Row {
        const char* name;
        int state;
        bool pauses;
    };
    for (const Row& row : {Row{"the player's turn", ScenePuzzle::STATE_PLAYER_TURN, true},
                           Row{"the treasure", ScenePuzzle::STATE_TREASURE, true},
                           Row{"a clear under way", ScenePuzzle::STATE_AFTER_CLEAR, false},
                           Row{"the enemy's turn", ScenePuzzle::STATE_ENEMY_TURN, false}}) {
        SCOPED_TRACE(row.name);
        battle->setState(row.state);
        tapAt(centre);
        EXPECT_EQ(director->isPaused(), row.pauses);
        EXPECT_EQ(battle->isRunning(), !row.pauses);
        // A refused tap has changed nothing, so there is no pause to lift before the next row.
        if (!row.pauses) continue;
        // Frozen: the battle's actions wait until the second tap resumes.
        g2d::Node* probe = g2d::Node::create();
        battle->addChild(probe);
        // The move lasts 0.1 s, which five running frames are enough to finish. A probe still at
        // the origin after five frames therefore shows the freeze, and one at (30, 0) after the
        // resume shows that the action was kept and not dropped.
        probe->runAction(g2d::MoveBy::create(0.1f, g2d::Vec2(30, 0)));
        frames(5);
        EXPECT_EQ(probe->getPosition(), g2d::Vec2());
        // The button has to answer while everything else is frozen. This second tap also leaves
        // the director running for the next row.
        tapAt(centre);
        EXPECT_FALSE(director->isPaused());
        EXPECT_TRUE(battle->isRunning());
        frames(5);
        EXPECT_EQ(probe->getPosition(), g2d::Vec2(30, 0));
    }

    // The in-battle tutorial keeps the button still.
    SceneTuto::saveIndexTutorial = 1;
    ASSERT_NE(open(), nullptr);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    tapAt(centre);
    EXPECT_FALSE(director->isPaused());
}

TEST_F(ScenePuzzleAreaStepsTest, LeavingAPausedBattleLetsTheGameRunOn) {
    addFrame("pause.png");
    ASSERT_NE(open(), nullptr);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    auto* menu = dynamic_cast<g2d::Menu*>(battle->getChildByTag(ScenePuzzle::TAG_PAUSE_BUTTON));
    ASSERT_NE(menu, nullptr);
    const g2d::Node* item = menu->getChildren()[0];
    // The point lies two units left of and below the item's position, which still hits the button,
    // as the pause checked next shows.
    tapAt(menu->convertToWorldSpace(item->getPosition() - g2d::Vec2(2, 2)));
    // Without a pause in force the rest would prove nothing, so the test stops here if the tap
    // missed.
    ASSERT_TRUE(g2d::Director::getInstance()->isPaused());
    g2d::Director::getInstance()->replaceScene(g2d::Scene::create());
    // The scene is swapped as frames run and not inside replaceScene(), so the battle is gone only
    // after these.
    frames(2);
    EXPECT_EQ(ScenePuzzle::getInstance(), nullptr);
    // The pause belongs to the director and not to the battle. Left in force, it would freeze the
    // scene that follows, where no pause button exists to lift it.
    EXPECT_FALSE(g2d::Director::getInstance()->isPaused());
}

}  // namespace
}  // namespace KRV
