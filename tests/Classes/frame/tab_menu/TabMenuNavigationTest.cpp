/*
 * Drives the menu screen's callbacks, back key and more-menu, then checks which scene runs, which
 * analytics events were recorded and which statics were written. A table pairs each callback with
 * its expected screen and event, and the gates repeat it with the tutorial running or the bars
 * hidden. Tutorial index, bar visibility, more-menu state and page history live outside the
 * screen, so the tests set them before entering one and undo what would disturb the next step. A
 * scene change requested by a callback shows after the next frame.
 */
#include "scenes/events/SceneDevilCastle.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "net/HttpConnector.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/social/SceneSocial.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "ui/VuLoadingBar.h"

namespace menutest {
namespace {

using KRV::SceneTabMenuBase;
using Handler = void (SceneTabMenuBase::*)(g2d::Ref*);

// One row of the navigation table. The callback name labels failures and also picks out the one
// target that ignores hidden bars.
struct Target {
    const char* callback;
    Handler handler;
    const char* screen;
    const char* event;  // "" for none
};

// Battle and hellgate lead to their intro popups here because the nopopup settings are not set;
// the lobby test covers the direct way. Several callbacks share an event, such as the wine and etc
// shops, so the event alone does not identify the target.
const Target kTargets[] = {
    {"MoveToMyPage", &SceneTabMenuBase::MoveToMyPage, "SceneMyPage", ""},
    {"MoveToCardSelect", &SceneTabMenuBase::MoveToCardSelect, "SceneCardselect", ""},
    {"MoveToSummon", &SceneTabMenuBase::MoveToSummon, "SceneSummon", ""},
    {"MoveToShop", &SceneTabMenuBase::MoveToShop, "SceneShop", ""},
    {"MoveToShop_Gem", &SceneTabMenuBase::MoveToShop_Gem, "SceneShop", "MAIN/TOP GEM"},
    {"MoveToShop_Wine", &SceneTabMenuBase::MoveToShop_Wine, "SceneShop", "MAIN/TOP GOLD"},
    {"MoveToShop_Etc", &SceneTabMenuBase::MoveToShop_Etc, "SceneShop", "MAIN/TOP GOLD"},
    {"MoveToMyInfo", &SceneTabMenuBase::MoveToMyInfo, "SceneMyInfo", "MORE MENU/MYINFO"},
    {"MoveToOption", &SceneTabMenuBase::MoveToOption, "SceneOption", "MORE MENU/OPTION"},
    {"MoveToHelp", &SceneTabMenuBase::MoveToHelp, "SceneHelp", "MORE MENU/HELP"},
    {"MoveToBattle", &SceneTabMenuBase::MoveToBattle, "ScenePopupBattle", ""},
    {"MoveToHellgate", &SceneTabMenuBase::MoveToHellgate, "ScenePopupHellGate", ""},
    {"MoveToNotice", &SceneTabMenuBase::MoveToNotice, "SceneNotice", "MORE MENU/NOTICE"},
    {"MoveToGift", &SceneTabMenuBase::MoveToGift, "SceneGift", "MAIN/POST BOX"},
    {"MoveToDevilCastle", &SceneTabMenuBase::MoveToDevilCastle, "SceneDevilCastle", "DEVIL/GO_DEVIL_POPUP"},
    {"MoveToFAQ", &SceneTabMenuBase::MoveToFAQ, "SceneFAQ", "MORE MENU/FAQ"},
    {"MoveToCollection", &SceneTabMenuBase::MoveToCollection, "SceneCollection", "MORE MENU/COLLECTION"},
    {"MoveToFuse", &SceneTabMenuBase::MoveToFuse, "SceneFuse", "MORE MENU/FUSE"},
    {"MoveToRandomBox", &SceneTabMenuBase::MoveToRandomBox, "SceneRandomBox", "MORE MENU/RANDOM_BOX"},
    {"MoveToSetItem", &SceneTabMenuBase::MoveToSetItem, "SceneSetInfo", "MORE MENU/WYRDGEME"},
    {"MoveToStone", &SceneTabMenuBase::MoveToStone, "SceneStone", "MORE MENU/WYRDGEME"},
    {"MoveToDailyDungeon", &SceneTabMenuBase::MoveToDailyDungeon, "SceneDailydungeon",
     "MORE MENU/MENU_DAILY_DUNGEON"},
    {"MoveToMission", &SceneTabMenuBase::MoveToMission, "SceneMission", "MORE MENU/MISSION"},
    {"MoveToMedal", &SceneTabMenuBase::MoveToMedal, "SceneMedal", "MORE MENU/EMBLEM"},
    {"MoveToSocial", &SceneTabMenuBase::MoveToSocial, "SceneSocial", ""},
    {"MoveToFriendCode", &SceneTabMenuBase::MoveToFriendCode, "SceneSocialCode", ""},
};

class TabMenuNavigationTest : public MenuFixture {
  protected:
    // The conditions under which a callback or the back key is tried; only kNormal lets ordinary
    // navigation through.
    enum class Gate { kNormal, kTutorial, kHiddenBars };

    // Writes both statics on every call, so the gate of the previous round never leaks into this
    // one. Any nonzero index counts as a running tutorial.
    MenuScreen* enterGated(Gate gate) {
        KRV::SceneTuto::saveIndexTutorial = gate == Gate::kTutorial ? 2 : 0;
        SceneTabMenuBase::isTabVisible = gate != Gate::kHiddenBars;
        // Cleared before the screen is entered, so an event recorded by merely opening the menu
        // would also fail the exact comparison of events.
        analytics::AnalyticsClient::getInstance()->clearRecords();
        return enterMenu();
    }
    static void back(SceneTabMenuBase* screen) {
        screen->keyBackClicked();
        // Gives a requested scene change the frame it needs before the test reads the running
        // scene.
        frame();
    }
    // Files SceneGift and then MenuScreen, so going back from the menu leads to SceneGift.
    static void withHistory() {
        KRV::GameData::getInstance()->setPrevPage("SceneGift", 0);
        KRV::GameData::getInstance()->setPrevPage("MenuScreen", 0);
    }
};

TEST_F(TabMenuNavigationTest, EveryCallbackOpensItsScreenUnlessTheTutorialRunsOrTheBarsAreHidden) {
    for (const Target& target : kTargets) {
        for (const Gate gate : {Gate::kNormal, Gate::kTutorial, Gate::kHiddenBars}) {
            // A new screen for every round, since the previous callback may have replaced the old
            // one.
            SceneTabMenuBase* screen = enterGated(gate);
            (screen->*target.handler)(nullptr);
            frame();
            // The devil castle checks for the tutorial but not for hidden bars, so it opens under
            // two gates and the other targets under one.
            const bool opens = gate == Gate::kNormal || (gate == Gate::kHiddenBars &&
                                                         std::string(target.callback) == "MoveToDevilCastle");
            EXPECT_EQ(runningName(), opens ? target.screen : "MenuScreen")
                << target.callback << " gate " << static_cast<int>(gate);
            // An empty event string starts with the terminator, so the row expects no record at
            // all. A blocked callback must not report either: MoveToGift gives "MAIN/POST BOX"
            // under kNormal and nothing under the other gates.
            std::vector<std::string> expected =
                opens && *target.event ? std::vector<std::string>{target.event} : std::vector<std::string>{};
            // The collection book reports the list it opens on.
            if (opens && std::string(target.screen) == "SceneCollection") expected.push_back("COLLECTION/");
            EXPECT_EQ(events(), expected) << target.callback << " gate " << static_cast<int>(gate);
        }
    }
}

TEST_F(TabMenuNavigationTest, CallbacksSetTheirTargetsStatics) {
    // One screen serves all the calls. No frame runs in between, so the scene changes stay
    // outstanding and the checks see what the callbacks themselves write.
    SceneTabMenuBase* screen = enterMenu();
    // Most statics are first set to a value the callback would not choose, so that a callback
    // which writes nothing fails the check.
    KRV::SceneShop::mode = 9;
    screen->MoveToShop_Wine(nullptr);
    EXPECT_EQ(KRV::SceneShop::mode, 1);
    screen->MoveToShop_Etc(nullptr);
    EXPECT_EQ(KRV::SceneShop::mode, 2);
    screen->MoveToShop(nullptr);
    EXPECT_EQ(KRV::SceneShop::mode, 0);
    KRV::SceneSummon::mode = 2;
    screen->MoveToSummon(nullptr);
    EXPECT_EQ(KRV::SceneSummon::mode, 0);
    KRV::SceneCollection::mode = KRV::SceneCollection::curPage = KRV::SceneCollection::curId = 4;
    screen->MoveToCollection(nullptr);
    // Each of the three starts at 4, so the sum is 12 until the callback resets them.
    EXPECT_EQ(KRV::SceneCollection::mode + KRV::SceneCollection::curPage + KRV::SceneCollection::curId, 0);
    KRV::SceneSetInfo::m_mode = 3;
    screen->MoveToSetItem(nullptr);
    EXPECT_EQ(KRV::SceneSetInfo::m_mode, 0);
    EXPECT_EQ(KRV::SceneSetInfo::m_sortCategoryHash, 15);
    KRV::SceneDevilCastle::mode = 1;
    screen->MoveToDevilCastle(nullptr);
    EXPECT_EQ(KRV::SceneDevilCastle::mode, 0);
    screen->MoveToFriendCode(nullptr);
    EXPECT_EQ(KRV::SceneSocial::mode, 3);
    KRV::SceneHelp::mode = 6;
    screen->MoveToHelp(nullptr);
    EXPECT_EQ(KRV::SceneHelp::mode, 0);
}

TEST_F(TabMenuNavigationTest, LobbiesOpenDirectlyWithTheirEventOnceTheIntroIsDismissed) {
    // These stored settings mean that the player has dismissed the intro popups, so the callbacks
    // go straight to the lobbies.
    g2d::UserDefault::getInstance()->setBoolForKey("nopopup_battle", true);
    g2d::UserDefault::getInstance()->setBoolForKey("nopopup_hellgate", true);
    enterMenu()->MoveToBattle(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneBattle");
    enterMenu()->MoveToHellgate(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneHellGate");
    // The record is not cleared between the two visits, so both events are there in the order of
    // the calls. On the way through the popups the callbacks report none.
    EXPECT_EQ(events(), (std::vector<std::string>{"MORE MENU/BATTLE", "MORE MENU/HELLGATE"}));
}

TEST_F(TabMenuNavigationTest, TheMoreTabTogglesTheMenuExceptInTheTutorialOrWithHiddenBars) {
    for (const Gate gate : {Gate::kNormal, Gate::kTutorial, Gate::kHiddenBars}) {
        // Reset before entering, because a menu screen built while this is true starts with the
        // more-menu open and closes it.
        SceneTabMenuBase::isMoreMenuVisible = false;
        SceneTabMenuBase* screen = enterGated(gate);
        screen->cbMoreMenu(nullptr);
        EXPECT_EQ(SceneTabMenuBase::isMoreMenuVisible, gate == Gate::kNormal) << static_cast<int>(gate);
        // The second tap closes the menu under kNormal; under the other gates nothing was open and
        // the flag just stays false.
        screen->cbMoreMenu(nullptr);
        EXPECT_FALSE(SceneTabMenuBase::isMoreMenuVisible);
    }
}

TEST_F(TabMenuNavigationTest, BackKeyGoesBackOnlyWithBarsShownNoTutorialNoRequestAndNoSpinner) {
    for (const Gate gate : {Gate::kNormal, Gate::kTutorial, Gate::kHiddenBars}) {
        // Filed before the screen is built, under each gate, so a press that does nothing is down
        // to the gate and not to an empty history.
        withHistory();
        back(enterGated(gate));
        EXPECT_EQ(runningName(), gate == Gate::kNormal ? "SceneGift" : "MenuScreen")
            << static_cast<int>(gate);
        // The blocked rounds leave their entries behind; without this the next round would start
        // with a longer history.
        KRV::GameData::getInstance()->clearPrevPage();
    }
    KRV::SceneTuto::saveIndexTutorial = 0;
    // The loop ends with hidden bars. Left that way, the spinner and request checks below would
    // hold for the wrong reason.
    SceneTabMenuBase::isTabVisible = true;

    withHistory();
    SceneTabMenuBase* screen = enterMenu();
    // The spinner is the only obstacle now, and it is hidden again before the request count takes
    // its place, so each one is tested alone.
    vu::showLoadingBar(screen);
    back(screen);
    EXPECT_EQ(runningName(), "MenuScreen");
    vu::hideLoadingBar();

    // Stands for one request still under way; it has to return to 0 before the last press can
    // work.
    HttpConnector::_requestCount = 1;
    back(screen);
    EXPECT_EQ(runningName(), "MenuScreen");
    HttpConnector::_requestCount = 0;

    // An open more-menu changes nothing.
    screen->showMoreMenu();
    back(screen);
    // Reaching SceneGift also shows that the two refused presses took nothing from the history.
    EXPECT_EQ(runningName(), "SceneGift");
}

TEST_F(TabMenuNavigationTest, BackKeyAnswersTheTopDialogFirst) {
    withHistory();
    SceneTabMenuBase* screen = enterMenu();
    KRV::PopupDialog::addConfirmDialog(screen, "Notice", "Sure?", nullptr, nullptr);
    back(screen);
    // The press was used up by closing the dialog, so the menu stays although there is a page to
    // go back to.
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(runningName(), "MenuScreen");

    // A kind-6 dialog stays, and the key does nothing else either.
    KRV::PopupDialog::addSelectDialog(screen, "Notice", "Pick", nullptr, "A", nullptr, "B", nullptr);
    back(screen);
    EXPECT_EQ(openDialogs(), 1u);
    EXPECT_EQ(runningName(), "MenuScreen");
}

TEST_F(TabMenuNavigationTest, MoreMenuRisesRowByRowAndClosesBottomRowFirstOnTheNextScreen) {
    SceneTabMenuBase* screen = enterMenu();
    screen->showMoreMenu();
    // Twelve buttons in rows of four: 0 to 3 on top, 4 to 7 in the middle, 8 to 11 at the bottom.
    // Index 0, 4 or 8 thus stands for a whole row.
    const auto& buttons = screen->getMoreButtons();
    ASSERT_NE(buttons[0], nullptr);
    const float start = buttons[0]->getPositionY();
    // Every button starts kWidth below its final place, which for the top row is 80 above the
    // middle of the screen.
    EXPECT_FLOAT_EQ(start, kHeight / 2 + 80 - kWidth);
    tick(3);  // 0.1 s: the top row rises, the middle row waits
    EXPECT_GT(buttons[0]->getPositionY(), start);
    EXPECT_FLOAT_EQ(buttons[4]->getPositionY(), kHeight / 2 - kWidth);
    tick(15);  // 0.6 s: all in place
    const float columns[] = {-97.5f, -32.5f, 32.5f, 97.5f};
    const float rows[] = {80, 0, -80};
    for (int i = 0; i < 12; ++i) {
        // Column is i % 4 and row is i / 4: button 5 is in column 1 and row 1, at x = 160 - 32.5 =
        // 127.5 and y = kHeight / 2.
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->getPosition(),
                  g2d::Point(160 + columns[i % 4], kHeight / 2 + rows[i / 4]))
            << i;
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->getZOrder(), SceneTabMenuBase::kMoreDepth);
    }
    // The dimming layer is the normal image of the button that covers the screen behind the menu,
    // at about three quarters opacity (192 of 255).
    auto* dim = dynamic_cast<g2d::LayerColor*>(screen->getMoreGrab()->getNormalImage());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 192);

    // A screen entered from the menu builds it open and plays the closing: bottom row first.
    MenuScreen* next = enterMenu();
    // The flag is already false while the buttons still play their closing, so it tells the state
    // aimed at and not what is on screen.
    EXPECT_FALSE(SceneTabMenuBase::isMoreMenuVisible);
    const auto& closing = next->getMoreButtons();
    tick(4);  // about 0.13 s
    EXPECT_LT(closing[8]->getPositionY(), kHeight / 2 - 80);
    // The top row has not moved yet when the bottom row is already falling.
    EXPECT_FLOAT_EQ(closing[0]->getPositionY(), kHeight / 2 + 80);
    tick(16);
    // Closing travels a full kHeight, while opening rose by kWidth only.
    EXPECT_FLOAT_EQ(closing[0]->getPositionY(), kHeight / 2 + 80 - kHeight);
    // Moved a whole screen to the left and down, the covering button no longer takes touches meant
    // for the page.
    EXPECT_EQ(next->getMoreGrab()->getPosition(), g2d::Point(-kWidth, -kHeight));
}

TEST_F(TabMenuNavigationTest, NewTargetsAreMenuPagesTitledWithTheirNameAndAttendanceWithoutADayGoesHome) {
    for (const char* name : {"SceneMissionEvent"}) {
        // The cast also proves that the factory's page derives from the tab menu; a null result
        // ends the test before it is used.
        auto* page = dynamic_cast<SceneTabMenuBase*>(enter(KRV::PageFactories::build(name, 0)));
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->getName(), name);
        std::string title;
        for (g2d::Node* child : page->getChildren()) {
            // The title plate has no accessor here and is recognised by its size; the title text
            // is a label among its children.
            if (child->getContentSize() != g2d::Size(295, 31)) continue;
            EXPECT_EQ(child->getPosition(), g2d::Point(160, kHeight - 45));
            for (g2d::Node* part : child->getChildren())
                if (auto* label = dynamic_cast<g2d::LabelTTF*>(part)) title = label->getString();
        }
        EXPECT_EQ(title, name);
        // Entering the page has filed it in the history under its own name with argument 0.
        EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false), (KRV::PageHistory::Page{name, 0}));
    }
    enter(KRV::PageFactories::build("SceneAttendance", 0));
    frame();
    EXPECT_EQ(runningName(), "SceneAttendance");
    // No attendance today: on to home without a page.
    deliver(host_.sent().back().id, R"({"error":"","data":{"Result":{"Attendance":0}}})");
    // Leaves time for the reply to be handled and for the scene change that follows from it.
    frame(2);
    EXPECT_EQ(runningName(), "SceneMyPage");
}

}  // namespace
}  // namespace menutest
