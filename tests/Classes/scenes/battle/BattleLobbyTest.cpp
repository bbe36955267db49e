/*
 * Checks the battle lobby and its two intro popups against a faked server: the record and rewards
 * drawn from a reply, the countdowns, the button layout, the level limit, the claim of a reward,
 * and where the dialogs, popups and menu tab lead. mainReply() builds the lobby's reply, and the
 * fixture walks the page through its requests in order, first the rails if they are still wanted
 * and then the battle info. The popups keep their "do not show again" state in UserDefault, which
 * the menu tab reads later to choose between popup and lobby.
 */
#include <gtest/gtest.h>

#include "frame/PageFactories.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/ScenePopupBattle.h"
#include "scenes/battle/ScenePopupHellGate.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "tests/support/DrawnBox.h"
#include "ui/TableView.h"

namespace battletest {
namespace {

using KRV::SceneBattle;

// Only the grade and the daily reward vary; the rest is fixed, and the tests' expected texts rest
// on it. Without `daily` the reward key is left out, and the lobby says that there is nothing to
// collect. The daily piece ends in a comma because dailyLeftTime follows it in both forms, which
// keeps the JSON valid either way.
std::string mainReply(int grade, bool daily) {
    return std::string(R"({"myBattleInfo":{"battleCoin":120,"battleGrade":)") + std::to_string(grade) +
           R"(,"battleLose":3,"battlePoint":450,"battleWin":12,"maxWinningStreak":5,"rankDaily":7,"winningStreak":2},
           "existReward":{)" +
           (daily ? R"("daily":{"reward":24,"reward_num":300,"reward_1":0,"lucky_type":0},)" : "") +
           R"("dailyLeftTime":{"leftDays":0,"leftHours":0,"leftMinutes":5,"leftSeconds":0},
           "weeklyLeftTime":{"leftDays":1,"leftHours":0,"leftMinutes":0,"leftSeconds":0}}})";
}

class BattleLobbyTest : public BattleLobbyFixture {
  protected:
    SceneBattle* enterLobby(int grade = 1, bool daily = false) {
        return enterLobbyWith(mainReply(grade, daily));
    }
    // The rails are requested only while they are not yet held, so they are answered only if they
    // are the newest battle request. The battle info must come next in both cases. The comparisons
    // are case-sensitive: "battlenew_getBattleRail" and "battleNew_getBattleInfo" differ in their
    // prefix.
    SceneBattle* enterLobbyWith(const std::string& reply) {
        auto* lobby = dynamic_cast<SceneBattle*>(enter(SceneBattle::scene()));
        frame();
        if (lastPath() == "battlenew_getBattleRail")
            answerLast(R"({"railTypeList":[1,2],"railList":[[1,2],[3]]})");
        EXPECT_EQ(lastPath(), "battleNew_getBattleInfo");
        answerLast(reply);
        return lobby;
    }
};

TEST_F(BattleLobbyTest, RailsComeOncePerProcessThenTheLobbyShowsTheRecord) {
    SceneBattle* lobby = enterLobby(1, false);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battlenew_getBattleRail"), 1u);
    EXPECT_TRUE(shows(lobby, "12W 3L"));
    EXPECT_TRUE(shows(lobby, "450 BP"));
    EXPECT_TRUE(shows(lobby, "Bronze"));
    EXPECT_TRUE(shows(lobby, "Nothing to collect"));
    // The daily time of 5 minutes has no day part, while the weekly time of one day is drawn with
    // one.
    EXPECT_TRUE(shows(lobby, "Left : 00:05:00"));
    EXPECT_TRUE(shows(lobby, "Left : 1d:00:00:00"));
    EXPECT_EQ(SceneBattle::staticSceneBattle, lobby);

    // A second lobby asks for the battle info again but not for the rails: the counts are 1 and 2.
    enterLobby(7, true);
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battlenew_getBattleRail"), 1u);
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battleNew_getBattleInfo"), 2u);
}

// Grades 0 and 7 lie just outside the named ones. Grade 0 must not fall back to "Bronze", the name
// of grade 1, nor 7 to "Diamond".
TEST_F(BattleLobbyTest, GradeNamesOnlyForOneToSixAndTheGradeTableFromTheBounds) {
    SceneBattle* lobby = enterLobby(0, false);
    EXPECT_FALSE(shows(lobby, "Bronze"));
    lobby = enterLobby(7, false);
    EXPECT_FALSE(shows(lobby, "Diamond"));
    // The index runs from the highest band down: 0 is open-ended from 2001, 1 ends just below it
    // at 2000, and 5 starts from 0 points.
    EXPECT_EQ(SceneBattle::gradeRangeText(0), "2001 ~ ");
    EXPECT_EQ(SceneBattle::gradeRangeText(1), "1001 ~ 2000");
    EXPECT_EQ(SceneBattle::gradeRangeText(5), "0 ~ 50");
    lobby->cbShowGrade(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "2001 ~ "));
    EXPECT_TRUE(shows(topDialog(), "Diamond"));
}

TEST_F(BattleLobbyTest, CountdownsTickEverySecondAndStopAtZero) {
    SceneBattle* lobby = enterLobby(1, false);
    // The tests count 30 ticks to a second, and one more carries the page safely past it. Five
    // minutes become 00:04:59, and one day rolls over into 0d:23:59:59.
    tick(31);
    EXPECT_EQ(lobby->getDailyTimeLabel()->getString(), "Left : 00:04:59");
    EXPECT_EQ(lobby->getWeeklyTimeLabel()->getString(), "Left : 0d:23:59:59");
    // 400 seconds outlast the 299 that are left, so the label must hold at zero instead of going
    // negative.
    tick(30 * 400);
    EXPECT_EQ(lobby->getDailyTimeLabel()->getString(), "Left : 00:00:00");
}

TEST_F(BattleLobbyTest, NegativeCountdownsAreDrawnAsZero) {
    std::string reply = mainReply(1, false);
    // Replaces the first occurrence of `from`, which has to stand in the reply exactly as written:
    // a failed find() gives npos, and replace() throws for a position past the end.
    const auto swap = [&reply](const std::string& from, const std::string& to) {
        reply.replace(reply.find(from), from.size(), to);
    };
    swap(R"("leftDays":0,"leftHours":0,"leftMinutes":5,"leftSeconds":0)",
         R"("leftDays":0,"leftHours":-3,"leftMinutes":-1,"leftSeconds":-7)");
    swap(R"("leftDays":1,"leftHours":0,"leftMinutes":0,"leftSeconds":0)",
         R"("leftDays":-2,"leftHours":4,"leftMinutes":-1,"leftSeconds":9)");
    SceneBattle* lobby = enterLobbyWith(reply);
    EXPECT_EQ(lobby->getDailyTimeLabel()->getString(), "Left : 00:00:00");
    // Each part is cut off at zero by itself: -2 days and -1 minutes become 0, while 4 hours and 9
    // seconds stay.
    EXPECT_EQ(lobby->getWeeklyTimeLabel()->getString(), "Left : 0d:04:00:09");
    tick(31);
    // After one second the weekly label reads zero and not 04:00:08. Taken as a total, its parts
    // are already negative: -172800 + 14400 - 60 + 9 = -158451 seconds.
    EXPECT_EQ(lobby->getDailyTimeLabel()->getString(), "Left : 00:00:00");
    EXPECT_EQ(lobby->getWeeklyTimeLabel()->getString(), "Left : 0d:00:00:00");
}

// The two large buttons are anchored at different corners; each caption must still sit on its own
// button, and the rewards button in the player box must leave the record's lines uncovered.
TEST_F(BattleLobbyTest, LargeButtonsCarryTheirCaptionsAndTheRewardsButtonCoversNoRecord) {
    // The test measures drawn boxes, so the pictures get their sizes before the page is entered.
    addFrame("battle_button.png", 150, 44);
    addFrame("quest_button.png", 170, 40);
    addFrame("button_battle_icon.png", 32, 32);
    addFrame("button_rank_icon.png", 32, 32);
    addFrame("box_glass1.png", 300, 60);
    addFrame("button_blue.png", 80, 32);
    SceneBattle* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    for (const char* caption : {"Attack", "Ranking"}) {
        vu::Button* button = buttonWith(lobby, caption);
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_TRUE(krvtest::within(krvtest::drawnBox(findLabel(lobby, caption)), krvtest::drawnBox(button)))
            << caption;
    }
    EXPECT_FALSE(krvtest::overlap(krvtest::drawnBox(buttonWith(lobby, "Attack")),
                                  krvtest::drawnBox(buttonWith(lobby, "Ranking"))));
    const g2d::Rect rewards = krvtest::drawnBox(buttonWith(lobby, "Rewards"));
    // "5 wins" comes from maxWinningStreak in mainReply(). Each line is required to exist before
    // its box is taken, so a missing text stops the test with its name.
    for (const char* line : {"Level 7", "12W 3L", "Best", "5 wins"}) {
        ASSERT_NE(findLabel(lobby, line), nullptr) << line;
        EXPECT_FALSE(krvtest::overlap(krvtest::drawnBox(findLabel(lobby, line)), rewards)) << line;
    }
}

// Tries both sides of the limit on one lobby. As the level changes after the page was built, the
// page has to read it at the press.
TEST_F(BattleLobbyTest, AttackNeedsLevelTen) {
    AccountModel::inst().level = 9;
    SceneBattle* lobby = enterLobby();
    lobby->cbAttack(nullptr);
    frame();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "From level 10"));
    EXPECT_EQ(runningName(), "SceneBattle");

    AccountModel::inst().level = 10;
    lobby->cbAttack(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneBattleReady");
}

TEST_F(BattleLobbyTest, ClaimSendsTheTagAndRebuildsTheLobby) {
    SceneBattle* lobby = enterLobby(1, true);
    vu::Button* collect = buttonWith(lobby, "Collect");
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(shows(lobby, "300"));
    // The button goes in as the sender because the claim takes its rank type from the tag; the
    // daily one sends 1.
    lobby->cbReceiveReward(collect);
    frame();
    // With position 0, rfind() can match only at the start, so this tests how the body begins.
    EXPECT_EQ(lastBattleCall().body.rfind("loginKey=LK&rankType=1&", 0), 0u);
    answerLast("{}");
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Reward collected"));
    // Confirming the dialog brings a fresh battle info request, the sign that the lobby was built
    // again.
    tapNode(topDialog()->getButton(1));
    frame(2);
    EXPECT_EQ(lastPath(), "battleNew_getBattleInfo");
}

// Does not use enterLobby(), which would answer the battle info with success. The count of one
// dialog rules out a general error dialog beside the maintenance notice.
TEST_F(BattleLobbyTest, MaintenanceShowsOneDialogWhoseOkGoesHome) {
    enter(SceneBattle::scene());
    frame();
    answerLast(R"({"railTypeList":[1],"railList":[[1]]})");
    answerLast("{}", "1114");
    EXPECT_EQ(openDialogs(), 1u);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Maintenance"));
    tapNode(topDialog()->getButton(1));
    frame(2);
    EXPECT_EQ(runningName(), "SceneMyPage");
}

// The mark and the stored key are read after each press, so they have to change together. The back
// key leads on to the lobby, just as closing does for the other popup's page.
TEST_F(BattleLobbyTest, IntroPopupTickTogglesItsKeyAndCloseGoesOn) {
    auto* popup = dynamic_cast<KRV::ScenePopupMode*>(enter(KRV::ScenePopupBattle::scene()));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getCheckMark()->isVisible());
    popup->cbCheckBox(nullptr);
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("nopopup_battle"));
    EXPECT_TRUE(popup->getCheckMark()->isVisible());
    popup->cbCheckBox(nullptr);
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey("nopopup_battle"));
    EXPECT_FALSE(popup->getCheckMark()->isVisible());
    EXPECT_TRUE(shows(popup, "Do not show again"));
    popup->keyBackClicked();
    frame();
    EXPECT_EQ(runningName(), "SceneBattle");

    // Shares its type with the battle popup but has a key of its own: ticking it leaves
    // nopopup_battle false, as the second press above left it.
    auto* hell = dynamic_cast<KRV::ScenePopupMode*>(enter(KRV::ScenePopupHellGate::scene()));
    hell->cbCheckBox(nullptr);
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("nopopup_hellgate"));
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey("nopopup_battle"));
    hell->cbClose(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneHellGate");
}

// The first half needs the flag to be false at the start. Once it is set, the same menu entry
// skips the popup and opens the lobby directly.
TEST_F(BattleLobbyTest, MenuBattleTabReachesPopupOrLobbyByTheFlag) {
    menutest::MenuScreen* menu = enterMenu();
    menu->MoveToBattle(nullptr);
    frame();
    EXPECT_EQ(runningName(), "ScenePopupBattle");
    g2d::UserDefault::getInstance()->setBoolForKey("nopopup_battle", true);
    menu = enterMenu();
    menu->MoveToBattle(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneBattle");
}

}  // namespace
}  // namespace battletest
