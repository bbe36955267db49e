// The daily list's rows by the day's state, the battle inputs of a dungeon stage, the castle's buttons
// and start arguments, and the celebration by its flags.
#include <vector>

#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/QuestBossInfoModel.h"
#include "frame/GameData.h"
#include "frame/StaminaOffer.h"
#include "platform/engine/layer/LayerColor.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneCelebration.h"
#include "scenes/events/SceneDailydungeon.h"
#include "scenes/events/SceneDevilCastle.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/NodeCount.h"
#include "tests/support/NodeTexts.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::SceneDailydungeon;
using KRV::SceneDevilCastle;

// Each state of the screens has its own wording, so finding a text on the screen tells which
// dialog was chosen. The %d is filled with the number of wines held.
constexpr const char* kDungeonTexts = R"({
    "DAILY_DUNGEON": {"ALREADY_CLEAR": {"EN": "Cleared today"}, "MORE_LEVEL": {"EN": "Level too low"},
                      "DUNGEON_DESC1": {"EN": "Enter easy?"}, "DUNGEON_DESC3": {"EN": "Enter expert?"}},
    "DEVIL": {"DEVIL_NETWORK": {"EN": "Start the run?"}, "NOT_ENOUGH_TICKET": {"EN": "No ticket"}},
    "QUEST": {"NOT_ENOUGH_STAMINA": {"EN": "Drink one of %d wines?"}, "NOT_ENOUGH_WINE": {"EN": "No wine left"}}
})";

// Searches depth first, the node itself before its children, and returns the first match. Null for
// a missing button is a valid answer: the daily list test uses it to show that the chaos row is
// absent.
vu::Button* buttonTagged(g2d::Node* node, int tag) {
    if (node == nullptr) return nullptr;
    // The type is checked along with the tag because tags such as 0 are not special to buttons,
    // and another kind of node may carry the same one.
    if (auto* button = dynamic_cast<vu::Button*>(node); button && button->getTag() == tag) return button;
    for (g2d::Node* child : node->getChildren())
        if (vu::Button* found = buttonTagged(child, tag)) return found;
    return nullptr;
}

// The opacity tells the dimming layer from other colour layers in a row; if the screens dim with
// another value, this number must follow.
bool isDimLayer(const g2d::Node* node) {
    const auto* layer = dynamic_cast<const g2d::LayerColor*>(node);
    return layer != nullptr && layer->getOpacity() == 192;
}

// The screens read their state from shared models and static fields, so a test sets all that
// matters to it before it enters a screen.
class DungeonScreensTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kDungeonTexts);
    }
    // The list of a day: minimum levels 1, 3, 10, 20 and a player of level 5.
    SceneDailydungeon* showDay(bool chaos, bool playable, int lastCleared) {
        // The model is filled before the screen is entered, and showList is then called directly,
        // so no server reply is needed. At level 5 the easy and normal rows are within reach,
        // while hard (10) and chaos (20) are not.
        DayDungeonListModel& list = DayDungeonListModel::inst();
        list.isChaosOpen = chaos;
        list.isPlayable = playable;
        list.lastClearLevel = lastCleared;
        list.day = 3;
        list.easy.minLevel = 1;
        list.normal.minLevel = 3;
        list.hard.minLevel = 10;
        list.chaos.minLevel = 20;
        AccountModel::inst().level = 5;
        auto* screen = dynamic_cast<SceneDailydungeon*>(enter(SceneDailydungeon::scene()));
        // A failed cast is passed on as null, for the caller's ASSERT_NE to report.
        if (screen) screen->showList();
        return screen;
    }
};

TEST_F(DungeonScreensTest, DailyRowsFollowTheDaysStateAndTheirTapsOpenTheRightDialog) {
    struct Case {
        const char* name;
        bool chaos;
        bool playable;
        int lastCleared;
        int rows;
        int dimmed;          // difficulty rows under a black layer
        int tapped;          // the row tapped
        const char* dialog;  // the text it shows
    };
    // Level 5 alone dims the hard row in the first case, and hard and chaos in the second. In the
    // third the day is already used up, so easy, normal and hard are all dimmed whatever their
    // level, and the easy row answers with the cleared text instead of the entry question.
    const std::vector<Case> cases = {
        {"chaos closed, playable", false, true, 0, 6, 1, SceneDailydungeon::kEasy, "Enter easy?"},
        {"chaos open, level gates", true, true, 0, 7, 2, SceneDailydungeon::kChaos, "Level too low"},
        {"cleared normal today", false, false, 2, 6, 3, SceneDailydungeon::kEasy, "Cleared today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneDailydungeon* screen = showDay(c.chaos, c.playable, c.lastCleared);
        ASSERT_NE(screen, nullptr);
        vu::TableView* list = screen->getList();
        ASSERT_EQ(list->childrenCount(), c.rows);
        // The row count alone could hide a wrong row, so the chaos button is looked for by its tag
        // as well.
        EXPECT_EQ(buttonTagged(list, SceneDailydungeon::kChaos) != nullptr, c.chaos);
        int dimmed = 0;
        // The layers are counted through the whole subtree of each row, so it does not matter how
        // deep in the row a layer hangs.
        for (int i = 0; i < list->childrenCount(); ++i)
            dimmed += krvtest::countNodes(list->childAtIndex(i), isDimLayer);
        EXPECT_EQ(dimmed, c.dimmed);
        // The handler is called with the button as its sender, which is all it has to tell the
        // rows apart.
        screen->cdDialogDungeon(buttonTagged(list, c.tapped));
        EXPECT_TRUE(krvtest::showsText(screen, c.dialog));
    }
}

TEST_F(DungeonScreensTest, DungeonStagesFillTheBattleWithTheChestInTheLastArea) {
    // Builds a stage with one area per entry of monsters. The ids run on across the areas, so a
    // monster in the wrong slot or area shows up as a wrong number.
    auto stage = [](std::vector<int> monsters, int chest) {
        DayDungeonInfoModel dungeon;
        int id = 1;
        for (int count : monsters) {
            QuestSceneModel area;
            for (int m = 0; m < count; ++m) {
                QuestMonsterModel monster;
                monster.monsterId = id++;
                area.enemies.push_back(monster);
            }
            dungeon.areas.push_back(area);
        }
        dungeon.chest.kind = chest;
        dungeon.chest.count = 9;
        return dungeon;
    };
    ASSERT_TRUE(KRV::QuestBattleInputs::fill(stage({2, 4, 1}, 6)));
    EXPECT_EQ(KRV::ScenePuzzle::totalArea, 3);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_DAILY);
    // Each area takes four slots, and unused ones hold 0. The area of two fills slots 0 and 1, the
    // area of four fills 4 to 7 with ids 3 to 6, and the last monster, id 7, starts the third area
    // at slot 8.
    const std::vector<int> expected = {1, 2, 0, 0, 3, 4, 5, 6, 7, 0, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[i], expected[i]) << i;
    // With three areas the last has index 2; the chest's kind and count go there, and the first
    // area keeps none.
    EXPECT_EQ(KRV::ScenePuzzle::itemType[2], 6);
    EXPECT_EQ(KRV::ScenePuzzle::itemValue[2], 9);
    EXPECT_EQ(KRV::ScenePuzzle::itemType[0], 0);
    // Chests of kind 4 or 5 are not handed to the battle. The stage has a single area, so index 0
    // is its last area and the place where a chest would be.
    for (int chest : {4, 5}) {
        ASSERT_TRUE(KRV::QuestBattleInputs::fill(stage({1}, chest)));
        EXPECT_EQ(KRV::ScenePuzzle::itemType[0], 0) << chest;
    }
    // The mode is set to something other than daily first, so that a refused fill can be seen to
    // leave it alone.
    KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_QUEST;
    EXPECT_FALSE(KRV::QuestBattleInputs::fill(stage({}, 6)));
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_QUEST);  // no area: nothing starts
}

TEST_F(DungeonScreensTest, CastleButtonsFollowTheTicketsAndStartsSendTheirEntry) {
    // Paid and free tickets differ on purpose: the normal entry must be refused while the free one
    // stays open.
    AccountModel::inst().devilTicket = 0;
    AccountModel::inst().devilFreeTicket = 2;
    // The page to show is a static choice, so it has to be made before scene() builds the screen.
    SceneDevilCastle::mode = SceneDevilCastle::kCastlePage;
    auto* castle = dynamic_cast<SceneDevilCastle*>(enter(SceneDevilCastle::scene()));
    ASSERT_NE(castle, nullptr);
    castle->cbBuyTicketDialog(buttonTagged(castle->getList(), 0));
    EXPECT_TRUE(krvtest::showsText(castle, "No ticket"));
    castle->cbFreeDialog(nullptr);
    ASSERT_NE(castle->getFreePopup(), nullptr);
    // Free entries have tags counted from kFreeEntry, so the handler can tell them from the paid
    // ones; the entry at offset 1 sets diff to 4.
    castle->cbGoDevilCastleDialog(buttonTagged(castle->getFreePopup(), SceneDevilCastle::kFreeEntry + 1));
    EXPECT_EQ(SceneDevilCastle::diff, 4);
    EXPECT_TRUE(krvtest::showsText(castle, "Start the run?"));
    EXPECT_NE(castle->getFreePopup(), nullptr);  // stays open under the confirm
    castle->cbFreeDialogClose(nullptr);
    EXPECT_EQ(castle->getFreePopup(), nullptr);

    // During the tutorial before the starting cards nothing is sent.
    KRV::SceneTuto::saveIndexTutorial = 3;
    // The game mode serves as the probe: a start that goes through sets MODE_DEVIL, so a mode
    // still at MODE_QUEST means that the call returned early. Setting saveIndexTutorial back to 0
    // then lets the same call pass.
    KRV::GameData::tutorialMark = 0;
    KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_QUEST;
    castle->cbGoDevilCastle(nullptr);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_QUEST);
    KRV::SceneTuto::saveIndexTutorial = 0;
    castle->cbGoDevilCastle(nullptr);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_DEVIL);
}

TEST_F(DungeonScreensTest, AStartRefusedForStaminaOffersWineOnTheScreenThatAttacked) {
    struct Case {
        bool castle;
        int wine;
        const char* dialog;
    };
    // The offer depends on the wine held: with some left it asks and names the number, with none
    // it only says so. The castle case shows that both screens share the offer.
    const Case cases[] = {
        {false, 2, "Drink one of 2 wines?"},
        {false, 0, "No wine left"},
        {true, 1, "Drink one of 1 wines?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.castle ? "castle" : "daily") + ", wine " + std::to_string(c.wine));
        AccountModel::inst().wine = c.wine;
        g2d::Node* screen = nullptr;
        if (c.castle) {
            SceneDevilCastle::mode = SceneDevilCastle::kCastlePage;
            auto* castle = dynamic_cast<SceneDevilCastle*>(enter(SceneDevilCastle::scene()));
            ASSERT_NE(castle, nullptr);
            // The reply handler is called directly with 51, the code for too little stamina, so
            // neither screen has to send a real start.
            castle->ncbGoDevilCastle("51", Json::Value());
            screen = castle;
        } else {
            SceneDailydungeon* daily = showDay(false, true, 0);
            ASSERT_NE(daily, nullptr);
            daily->ncbGoDungeon("51", Json::Value());
            screen = daily;
        }
        // A frame gives any change of scene time to happen, so the check that the same screen
        // still runs has a meaning.
        frame();
        EXPECT_TRUE(krvtest::showsText(screen, c.dialog));
        // The offer's buttons act through a node riding on this screen, and no battle starts.
        EXPECT_NE(dynamic_cast<KRV::StaminaOffer*>(screen->getChildByName(KRV::StaminaOffer::kName)),
                  nullptr);
        EXPECT_EQ(runningScreen(), screen);
    }
}

TEST_F(DungeonScreensTest, CelebrationTellsTheStoryOfItsFlagAndClearsBothAtTheEnd) {
    struct Case {
        bool allClear;
        bool v2AllClear;
        bool storyB;
    };
    // In the first case both flags are set and allClear decides, so the story is not B; B is told
    // only when v2AllClear stands alone.
    for (const Case& c : {Case{true, true, false}, Case{false, true, true}}) {
        QuestBossInfoModel::inst().allClear = c.allClear;
        QuestBossInfoModel::inst().v2AllClear = c.v2AllClear;
        // Asked before the scene runs, because the end of the story clears the flags the answer
        // comes from.
        EXPECT_EQ(KRV::SceneCelebration::tellsStoryB(), c.storyB);
        auto* story = dynamic_cast<KRV::SceneCelebration*>(enter(KRV::SceneCelebration::scene()));
        ASSERT_NE(story, nullptr);
        // The phases are called by hand in their playing order instead of waiting for each to lead
        // to the next. Story B goes through phase3_2 and phase4_2 where the other has phase4, and
        // both meet again in phase5.
        story->phase2(nullptr);
        story->phase3(nullptr);
        if (c.storyB) {
            story->phase3_2(nullptr);
            story->phase4_2(nullptr);
        } else {
            story->phase4(nullptr);
        }
        story->phase5(nullptr);
        frame();
        // Both flags go, not just the one whose story was told. After the first case v2AllClear
        // would otherwise still be set and would call for story B on a later visit.
        EXPECT_FALSE(QuestBossInfoModel::inst().allClear);
        EXPECT_FALSE(QuestBossInfoModel::inst().v2AllClear);
        EXPECT_EQ(runningName(), "SceneMyPage");
    }
}

}  // namespace
}  // namespace menutest
