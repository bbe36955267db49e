// The result screen: the panel a battle shows, its numbers, when its continue button comes, the
// first-defeat offer, the princess' talk and the ways-to-get-stronger page it may lead to.
#include <gtest/gtest.h>

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/QuestListModel.h"
#include "data/model/RewardModel.h"
#include "data/model/SetEffectList.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/TextureCache.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/ScenePopupStrong.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/economy/SceneSummon.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"

namespace battletest {
namespace {

using KRV::ScenePopupStrong;
using KRV::ScenePuzzle;
using KRV::SceneResult;
using Panel = SceneResult::Panel;

// Localization JSON that SetUp loads. The tests search for these strings, so a wording changed
// here has to change in the expectations too. Spaces count: " wins" starts with one because the
// streak is put in front of it, which makes "7 wins".
constexpr const char* kResultTexts = R"({
    "RESULT": {"WIN_DESC": {"EN": "Victory spoils"}, "DEFEAT_DESC": {"EN": "Try again"},
               "STRONGWAY_TITLE": {"EN": "Get stronger"}, "STRONGWAY_NOTY": {"EN": "See how?"},
               "WYRDGEM_BTN_GO": {"EN": "Go"}, "WYRDGEM_BTN_CANCEL": {"EN": "Later"},
               "PRINCESS_TALK_1": {"EN": "You did it"}, "PRINCESS_TALK_2": {"EN": "The land is free"},
               "CLEAR_LAND_TITLE": {"EN": "Land cleared"}, "CLEAR_LAND_INFO": {"EN": "Bonus: %s"},
               "WYRDGEM_TITLE": {"EN": "Wyrdgem"}, "WYRDGEM_INFO": {"EN": "Open the stones?"},
               "LEVELUP_DESC": {"EN": "Level up"}, "LEVELUP_STAMINA": {"EN": "Stamina grows"}},
    "QUEST": {"LAND_CLEAR_BONUS_GEM": {"EN": "%d gems"}, "LAND_CLEAR_BONUS_WINE": {"EN": "%d wines"},
              "LAND_CLEAR_BONUS_LOCK": {"EN": "%d lockers"}, "LAND_CLEAR_BONUS_BOX": {"EN": "%d boxes"}},
    "BATTLE": {"WINNING_STREAK": {"EN": " wins"}, "CHALLENGE_WIN": {"EN": "%d for the prize"},
               "CHALLENGE_END": {"EN": "%d reached"}, "CHALLENGE_LOSE": {"EN": "Lost at %d"},
               "GAIN_BP": {"EN": "BP"}, "GAIN_BP_PLUS": {"EN": "Bonus BP"}, "RANKING_CHANGE": {"EN": "Rank"}},
    "COMMON": {"GET_MAXLEVEL": {"EN": "Top level"}},
    "POPUP_STRONG": {"MAIN_TITLE": {"EN": "Ways"}, "GO_URL": {"EN": "GO"}, "TITLE_1": {"EN": "Equip"}},
    "POPUP_BATTLE": {"CLOSE": {"EN": "Close"}}
})";

// Frames enough to end the entrance, after which the continue button stands on the screens that
// get one. Checks of the strip and the button belong after this wait.
constexpr int kEntranceFrames = 45;

class SceneResultTest : public BattleLobbyFixture {
  protected:
    // The game mode is static and the PvP tests leave it on MODE_PVP, so it is put back to a quest
    // battle here. The stored level is made equal to the account's, so that no test sees a level
    // change it did not arrange.
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kResultTexts);
        ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
        settings()->setIntegerForKey("level", AccountModel::inst().level);
        // Going back from the result rebuilds the page before the stage list.
        KRV::GameData* game = KRV::GameData::getInstance();
        // The order counts, as the later call records the newer page. Leaving a won quest lands on
        // SceneHellGateReward, the older of the two, while closing the ways page lands on
        // SceneQuest.
        game->setPrevPage("SceneHellGateReward", 0);
        game->setPrevPage("SceneQuest", 0);
    }
    static g2d::UserDefault* settings() { return g2d::UserDefault::getInstance(); }
    // The mode is static and has to be set before scene() builds the screen. The cast gives null
    // if the screen that comes up is of another type.
    SceneResult* enterResult(int mode) {
        SceneResult::mode = mode;
        return dynamic_cast<SceneResult*>(enter(SceneResult::scene()));
    }
    // Looks the button up afresh on every call, so null means that it has not come. The tests use
    // it both to see whether the screen may be left and to get the node to tap.
    static g2d::Node* continueButton(SceneResult* result) {
        return result->getChildByName(SceneResult::kContinueName);
    }
    static std::vector<std::string> stripTexts(SceneResult* result) {
        return texts(result->getChildByTag(SceneResult::kTagStrip));
    }
    // Compares whole label texts, not parts of them. A search for " 25 )" needs a label with
    // exactly that text, leading space included.
    static bool has(const std::vector<std::string>& shown, const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // Button 1 accepts and button 2 declines in the dialogs used here. A failed ASSERT ends only
    // this helper and not the calling test, which runs on with the failure recorded.
    static void press(int button) {
        KRV::PopupDialog* dialog = topDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getButton(button), nullptr);
        tapNode(dialog->getButton(button));
        frame(2);
    }
};

// A level-up outranks the battle kind: kind 2 gives Devil for the outcomes 0, 2 and 3 but LevelUp
// for 1. Kind 4 gives PvpRequest for a win and a defeat alike.
TEST_F(SceneResultTest, PanelByBattleKindAndOutcome) {
    struct Case {
        int gameMode;
        int mode;
        Panel panel;
    };
    for (const Case& c : std::vector<Case>{{0, 0, Panel::Win},
                                           {5, 2, Panel::Lose},
                                           {3, 3, Panel::Lose},
                                           {0, 1, Panel::LevelUp},
                                           {0, 4, Panel::ClearLand},
                                           {0, 6, Panel::None},
                                           {2, 0, Panel::Devil},
                                           {2, 2, Panel::Devil},
                                           {2, 3, Panel::Devil},
                                           {2, 1, Panel::LevelUp},
                                           {4, 0, Panel::PvpRequest},
                                           {4, 2, Panel::PvpRequest}})
        EXPECT_EQ(SceneResult::panelFor(c.gameMode, c.mode), c.panel) << c.gameMode << "/" << c.mode;
}

TEST_F(SceneResultTest, GoldWithTheQuestSetBonus) {
    // The gold passed in already holds the bonus, and the base is found by dividing: 100 / 1.3 is
    // 76.9, cut to 76, and the remaining 24 is the bonus. A multiplier of 1 leaves out the
    // brackets.
    EXPECT_EQ(SceneResult::goldText(100, 1.3f), "76(+24)");
    EXPECT_EQ(SceneResult::goldText(150, 1.5f), "100(+50)");
    EXPECT_EQ(SceneResult::goldText(150, 1), "150");
    auto effects = [](std::vector<int> keys) {
        std::vector<SetEffect> list;
        for (int key : keys) list.emplace_back().key = key;
        return list;
    };
    // Key 24 gives 1.3 and key 25 gives 1.5, and two matches are not combined. Keys such as 3 and
    // 7 change nothing, even at the end of the list, and a list without a match leaves 1.
    EXPECT_FLOAT_EQ(SceneResult::goldMultiplier(effects({})), 1);
    EXPECT_FLOAT_EQ(SceneResult::goldMultiplier(effects({3, 24})), 1.3f);
    EXPECT_FLOAT_EQ(SceneResult::goldMultiplier(effects({25, 24})), 1.3f) << "the last match decides";
    EXPECT_FLOAT_EQ(SceneResult::goldMultiplier(effects({24, 25, 7})), 1.5f);
}

TEST_F(SceneResultTest, VictoryShowsTheClearAndWaitsForItsContinue) {
    RewardModel::inst().gainedExp = 30;
    RewardModel::inst().gainedGold = 150;
    // Key 25 makes the multiplier 1.5, so the 150 gold above appears on the strip as 100(+50). The
    // models are filled before the screen is entered, since it takes its numbers from them.
    SetEffectList::inst().quest.emplace_back().key = 25;
    SceneResult* result = enterResult(SceneResult::MODE_WON);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->panel(), Panel::Win);
    EXPECT_EQ(result->getChildByTag(SceneResult::kTagCentre), nullptr)
        << "an empty leader slot draws no card";
    // Five frames fall inside the entrance, so the touch that follows is made while there is no
    // button.
    frame(5);
    EXPECT_EQ(continueButton(result), nullptr);
    tap(g2d::Point(160, 240));
    frame(2);
    EXPECT_EQ(runningName(), SceneResult::kName) << "a touch before the continue button does nothing";
    frame(kEntranceFrames);
    ASSERT_NE(continueButton(result), nullptr);
    const std::vector<std::string> strip = stripTexts(result);
    EXPECT_TRUE(has(strip, "Victory spoils"));
    EXPECT_TRUE(has(strip, "+30"));
    EXPECT_TRUE(has(strip, "100(+50)"));
    tap(g2d::Point(160, 240));
    frame(2);
    EXPECT_EQ(runningName(), "SceneHellGateReward") << "no rewards, no level change: one page back";
}

// The challenge target is 8 in these cases. A streak of 7 still asks for 8, a streak of 8 reaches
// it and sets the flag, and a streak of 9 shows it as reached without setting the flag.
TEST_F(SceneResultTest, PvpStripByStreakAndTheCompletedChallenge) {
    struct Case {
        int streak;
        const char* challenge;
        bool complete;
    };
    for (const Case& c :
         std::vector<Case>{{7, "8 for the prize", false}, {8, "8 reached", true}, {9, "8 reached", false}}) {
        // The flag lives in the user settings and the case with 8 wins sets it. Without this reset
        // the case with 9 would find it already true.
        settings()->setBoolForKey("CHALLENGE_COMPLETE", false);
        ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
        SceneResult::BattleResult = SceneResult::RESULT_WON;
        // The old rank, against which the reply is measured: 120 before and 95 after give a change
        // of 25.
        BattleModel::inst().myBattleInfo.rankDaily = 120;
        SceneResult* result = enterResult(SceneResult::MODE_WON);
        ASSERT_NE(result, nullptr);
        // One frame is enough to send the report, whose win field follows BattleResult. The panel
        // has to wait because the streak, the points and the new rank are known only from the
        // reply.
        frame();
        EXPECT_EQ(lastPath(), "battleNew_attackEnd");
        EXPECT_NE(lastBattleCall().body.find("win=1"), std::string::npos) << lastBattleCall().body;
        EXPECT_EQ(result->panel(), Panel::None) << "nothing shows before the reply";
        answerLast(R"({"myBattleResult": {"winningStreak": )" + std::to_string(c.streak) +
                   R"(, "getBattlePoint": 40, "rankDaily": 95}})");
        frame(kEntranceFrames);
        EXPECT_EQ(result->panel(), Panel::Win);
        const std::vector<std::string> strip = stripTexts(result);
        EXPECT_TRUE(has(strip, std::to_string(c.streak) + " wins")) << c.streak;
        EXPECT_TRUE(has(strip, c.challenge)) << c.streak;
        EXPECT_TRUE(has(strip, "+40"));
        EXPECT_TRUE(has(strip, "95"));
        EXPECT_TRUE(has(strip, " 25 )")) << "the rank change is written without a sign";
        EXPECT_EQ(settings()->getBoolForKey("CHALLENGE_COMPLETE", false), c.complete) << c.streak;
        EXPECT_NE(continueButton(result), nullptr);
    }
    // The screen is entered with MODE_WON although the battle is lost, because in PvP the outcome
    // comes from BattleResult. The game mode is still MODE_PVP from the loop.
    SceneResult::BattleResult = SceneResult::RESULT_LOST;
    SceneResult* lost = enterResult(SceneResult::MODE_WON);
    frame();
    answerLast(R"({"myBattleResult": {"winningStreak": 0, "getBattlePoint": 5, "rankDaily": 130}})");
    frame(kEntranceFrames);
    EXPECT_EQ(lost->panel(), Panel::Lose);
    EXPECT_TRUE(has(stripTexts(lost), "Lost at 1"));
    // The change is 130 - 120, so the stored rank is still the 120 set in the loop and not the 95
    // of the earlier replies.
    EXPECT_TRUE(has(stripTexts(lost), " 10 )"));
    tap(g2d::Point(160, 240));
    frame(2);
    EXPECT_EQ(runningName(), "SceneBattleReady");
    // The screen leaves its static mode changed, so code that runs after it finds MODE_PVP_DONE
    // and not the MODE_WON it was entered with.
    EXPECT_EQ(SceneResult::mode, SceneResult::MODE_PVP_DONE);
}

TEST_F(SceneResultTest, AFailedPvpReportStillLeadsBackToTheLobby) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
    SceneResult* result = enterResult(SceneResult::MODE_WON);
    frame();
    // A reply with an error code and no data has no streak or rank to show, so no panel is built.
    // The button comes at once, without the entrance wait, so that the player can still leave.
    answerLast("{}", "9");
    EXPECT_EQ(result->panel(), Panel::None);
    ASSERT_NE(continueButton(result), nullptr);
    while (topDialog() && topDialog()->isOpen()) press(1);
    tapNode(continueButton(result));
    frame(2);
    EXPECT_EQ(runningName(), "SceneBattleReady");
}

TEST_F(SceneResultTest, TheFirstDefeatArmsTheWaysOfferOnce) {
    SceneResult* gaveUp = enterResult(SceneResult::MODE_GAVE_UP);
    frame(kEntranceFrames);
    ASSERT_NE(continueButton(gaveUp), nullptr);
    EXPECT_FALSE(settings()->getBoolForKey("firstdefeat", false)) << "giving up never arms the offer";

    SceneResult* lost = enterResult(SceneResult::MODE_DEFEAT);
    EXPECT_EQ(lost->panel(), Panel::Lose);
    frame(kEntranceFrames);
    EXPECT_TRUE(has(stripTexts(lost), "Try again"));
    ASSERT_NE(continueButton(lost), nullptr);
    EXPECT_TRUE(settings()->getBoolForKey("firstdefeat", false)) << "armed when the button comes, untouched";
    // The flag is already set at this touch and the dialog still opens, so the offer cannot hang
    // on the stored flag alone. If it did, the defeat that sets the flag would never show it.
    tapNode(continueButton(lost));
    frame(2);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "See how?"));
    press(1);
    frame(2);
    EXPECT_EQ(runningName(), ScenePopupStrong::kName);
    ScenePopupStrong* ways = dynamic_cast<ScenePopupStrong*>(runningScreen());
    ASSERT_NE(ways, nullptr);
    ASSERT_TRUE(dragIntoReach(buttonWith(ways, "Close")));  // the CLOSE ends the list of ways
    tapNode(buttonWith(ways, "Close"));
    frame(2);
    EXPECT_EQ(runningName(), "SceneQuest") << "CLOSE returns to the page before the ways page";

    // The stored flag is still set from the first defeat, so this screen makes no offer and the
    // touch on its button leaves at once.
    SceneResult* again = enterResult(SceneResult::MODE_DEFEAT);
    frame(kEntranceFrames);
    tapNode(continueButton(again));
    frame(2);
    EXPECT_NE(runningName(), SceneResult::kName) << "a later defeat goes straight to the routing";
}

// The talk counts from step 0, the first line, to step 1, the second line, step 2, the dialog with
// the bonus, and step 3, the dialog that offers the stones. Touches carry it to step 2, and from
// there the dialog buttons do.
TEST_F(SceneResultTest, ThePrincessTalkStepsToTheStoneOffer) {
    KRV::GameData::getInstance()->setStageIndex(36);
    QuestListModel* quests = QuestListModel::CreateInstance(0);
    quests->stages.assign(1, QuestModel());
    quests->stages.back().stageId = 36;
    // Locations count from 1, so location 1 reads the first and only entry of locationRewards. Its
    // type 5 and value 10 become "10 gems", which then fills the %s of "Bonus: %s".
    quests->stages.back().location = 1;
    quests->locationRewards.assign(1, QuestLocationReward());
    quests->locationRewards.back().clear.type = 5;
    quests->locationRewards.back().clear.value = 10;
    SceneResult* result = enterResult(SceneResult::MODE_LAND_CLEARED);
    ASSERT_NE(result, nullptr);
    frame(kEntranceFrames);
    EXPECT_EQ(continueButton(result), nullptr) << "the talk takes the touches";
    EXPECT_TRUE(shows(result, "You did it"));
    tap(g2d::Point(160, 300));
    frame();
    EXPECT_EQ(result->talkStep(), 1);
    EXPECT_TRUE(shows(result, "The land is free"));
    tap(g2d::Point(160, 300));
    frame(2);
    EXPECT_EQ(result->talkStep(), 2);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Bonus: 10 gems"));
    tap(g2d::Point(5, 5));
    frame();
    EXPECT_EQ(result->talkStep(), 2) << "a touch beside the open dialog does not step the talk";
    press(1);
    EXPECT_EQ(result->talkStep(), 3);
    EXPECT_TRUE(shows(topDialog(), "Open the stones?"));
    // Set to another value beforehand, so that the check below proves that the routing itself
    // chose the chapter page.
    KRV::SceneEyeCatch::mode = KRV::SceneEyeCatch::kModeLoading;
    press(2);
    EXPECT_EQ(runningName(), "SceneHellGateReward") << "CANCEL runs the routing";
    EXPECT_EQ(KRV::SceneEyeCatch::mode, KRV::SceneEyeCatch::kModeChapter)
        << "back from a cleared land, a chapter title page shows the new land";

    // The reward type picks the text and the value fills its number. Type 4 has no text here and
    // gives an empty string.
    EXPECT_EQ(SceneResult::landClearBonus(8, 3), "3 boxes");
    EXPECT_EQ(SceneResult::landClearBonus(4, 3), "");
}

TEST_F(SceneResultTest, TheLandClearBonusIsEmptyOutsideTheRewardList) {
    KRV::GameData::getInstance()->setStageIndex(36);
    QuestListModel* quests = QuestListModel::CreateInstance(0);
    quests->stages.assign(1, QuestModel());
    // Location 2 lies past a reward list of one entry. The bonus is then left empty, and the
    // dialog still opens with the fixed part of its line.
    quests->stages.back().location = 2;
    quests->locationRewards.assign(1, QuestLocationReward());
    quests->locationRewards.back().clear.type = 5;
    SceneResult* result = enterResult(SceneResult::MODE_LAND_CLEARED);
    frame(kEntranceFrames);
    // Two direct calls do the work of two touches and lead from step 0 to the dialog of step 2.
    // The callback gets by without a sender.
    result->cbNextPrincessTalk(nullptr);
    result->cbNextPrincessTalk(nullptr);
    frame(2);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Bonus: "));
}

TEST_F(SceneResultTest, LevelUpShowsTheOldAndNewMaxima) {
    // The digit sheets of the two maxima and the bar of a row, at their sample sizes.
    const auto addPicture = [](const char* name, int width, int height) {
        // Four bytes of 255 for each pixel make an opaque white picture. It goes through PNG
        // because the image is loaded from encoded data, and it enters the cache under the name by
        // which the screen asks for it.
        std::vector<uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 255);
        const std::vector<uint8_t> png = g2d::testing::encodePng(width, height, rgba);
        g2d::Image image;
        image.initWithImageData(png.data(), png.size());
        return g2d::TextureCache::getInstance()->addImage(image, name);
    };
    addPicture("mediumnum_w.png", 110, 14);
    addPicture("mediumnum.png", 110, 14);
    // The bar is looked up as a sprite frame and not as a texture, so it needs an entry in this
    // cache too. The frame covers the whole 280 by 38 picture.
    g2d::SpriteFrameCache::getInstance()->addSpriteFrame(
        g2d::SpriteFrame::create(addPicture("effectimg_2.png", 280, 38), g2d::Rect(0, 0, 280, 38)),
        "effectimg_2.png");
    AccountModel& account = AccountModel::inst();
    // A three-digit maximum is the widest the row carries.
    account.prevMaxStamina = 98;
    account.maxStamina = 100;
    account.prevMaxBattleGauge = 10;
    account.maxBattleGauge = 11;
    // An account at its highest level makes the level-up also open the "Top level" dialog checked
    // at the end.
    account.maxLevel = account.level;
    SceneResult* result = enterResult(SceneResult::MODE_LEVEL_UP);
    frame(kEntranceFrames);
    std::vector<std::string> numbers;
    // The cast skips the children that are not digit labels. The rest come in child order, which
    // puts the old maximum before the new one and the stamina row before the battle gauge row.
    for (int tag : {SceneResult::kTagRowOne, SceneResult::kTagRowTwo})
        for (g2d::Node* child : result->getChildByTag(tag)->getChildren())
            if (auto* digits = dynamic_cast<g2d::LabelAtlas*>(child)) numbers.push_back(digits->getString());
    EXPECT_EQ(numbers, (std::vector<std::string>{"98", "100", "10", "11"}));
    // The rows bounce and come to rest where the panel put them, so the new maxima stay on the screen.
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    for (int tag : {SceneResult::kTagRowOne, SceneResult::kTagRowTwo}) {
        g2d::Node* row = result->getChildByTag(tag);
        EXPECT_FLOAT_EQ(row->getPosition().x, window.width / 2 + 40) << tag;
        // The last child is taken as the new maximum, so a node added to the row after it would be
        // measured instead.
        g2d::Node* newest = row->getChildren().back();
        // The right edge is the position plus the share of the width right of the anchor: a width
        // of 30 with an anchor of 0.5 adds 15. That point is in the row's own space and has to be
        // converted before it is compared with the window.
        const g2d::Point right = row->convertToWorldSpace(
            newest->getPosition() + g2d::Vec2(newest->getContentSize().width * (1 - newest->getAnchorPoint().x), 0));
        EXPECT_LE(right.x, window.width) << tag;
    }
    EXPECT_TRUE(shows(result, "Level up"));
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Top level"));
    EXPECT_NE(continueButton(result), nullptr);
}

TEST_F(SceneResultTest, TheWaysPageOpensEachAdvice) {
    struct Case {
        int tag;
        const char* screen;
    };
    for (const Case& c : std::vector<Case>{{0, "SceneMyPageItemList"},
                                           {1, "SceneEnhance"},
                                           {2, "SceneInvolve"},
                                           {3, "SceneStone"},
                                           {4, "SceneSummon"}}) {
        // Both statics start away from 0, so that the checks below can tell that the advice has
        // reset them. The page is entered anew for each case, since each advice leaves it.
        KRV::SceneInvolve::inxMenu = 1;
        KRV::SceneSummon::mode = 2;
        auto* ways = dynamic_cast<ScenePopupStrong*>(enter(ScenePopupStrong::scene()));
        ASSERT_NE(ways, nullptr);
        // A bare node is enough as sender, because the callback chooses the screen by the sender's
        // tag.
        g2d::Node* sender = g2d::Node::create();
        sender->setTag(c.tag);
        ways->cbBtnGO(sender);
        frame(2);
        EXPECT_EQ(runningName(), c.screen);
        if (c.tag == 2) {
            EXPECT_EQ(KRV::SceneInvolve::inxMenu, 0);
        }
        if (c.tag == 4) {
            EXPECT_EQ(KRV::SceneSummon::mode, 0);
        }
    }
    auto* ways = dynamic_cast<ScenePopupStrong*>(enter(ScenePopupStrong::scene()));
    g2d::Node* other = g2d::Node::create();
    // Tag 5 is past the last advice, so the callback opens nothing and the ways page stays.
    other->setTag(5);
    ways->cbBtnGO(other);
    frame(2);
    EXPECT_EQ(runningName(), ScenePopupStrong::kName);
    EXPECT_TRUE(shows(ways, "Equip"));
}

}  // namespace
}  // namespace battletest
