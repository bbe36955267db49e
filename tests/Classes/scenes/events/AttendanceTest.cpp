/*
 * Drives the attendance page through a scripted server and a scripted draw, from the first request
 * to the return to SceneMyPage. The fixture installs texts, picture frames and a fixed list of
 * draws, then openPage enters the scene, lets it send its request and answers it. The tests then
 * pick cards, pass time in ticks and read the page's labels, cards and dialogs. A reply has to
 * follow the frames that send its request, and the card animations only move on with ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "scenes/events/SceneAttendance.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "ui/Button.h"
#include "ui/TableNode.h"

namespace attendancetest {
namespace {

using KRV::SceneAttendance;
using Reward = SceneAttendance::Reward;

// The tests compare finished strings built from these short texts. DES4, DES5 and DES6 become the
// three lines of the gift dialog, with DES5 filled from the gift's name and a ticket count:
// "Battle wine 3 and 1 ticket".
constexpr const char* kAttendanceTexts = R"({
  "ATTENDANCE": {"TITLE2": {"EN": "Attendance"}, "REMAIN_TIME": {"EN": "Next"}, "DES1": {"EN": "Pick"},
                 "DES2": {"EN": "%d a day"}, "DES3": {"EN": "Trade"}, "DES4": {"EN": "Stamped"},
                 "DES5": {"EN": "%s and %d ticket"}, "DES6": {"EN": "Tomorrow"}, "DES7": {"EN": "Pick first"},
                 "DES10": {"EN": "Rewards"}, "TICKET": {"EN": "Tickets"}, "TICKET_AMOUNT": {"EN": "Held"},
                 "BTN_MYINFO": {"EN": "My info"}},
  "HELLGATE": {"HELLBOSS_REWARD_16": {"EN": "Battle wine %d"}},
  "BUTTON": {"OK": {"EN": "OK"}}})";

// Battle wine 3 is the gift: the draw of 42 stands for it and must be passed over.
constexpr const char* kAttendance = R"({"Result":{"Attendance":1,"Ticket":5,"Gift_jong":18,"Gift_num":3},
  "Nexttime":{"Hour":0,"Minute":1,"Second":1}})";
// Names the same gift as kAttendance, so the decoys drawn around {18, 3} stay valid for the card
// the server grants.
constexpr const char* kPicked = R"({"Select_Result":{"Gift_jong":18,"Gift_num":3}})";

// The page reads its draws through a static function, so the fixture can decide which decoys
// appear; the draw list and its position belong to the running test.
class AttendanceTest : public hellgatetest::HellGateFixture {
  protected:
    void SetUp() override {
        HellGateFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kAttendanceTexts);
        addFrame("topic_with_back.png", 300, 40);
        addFrame("box_glass.png", 300, 60);
        addFrame("box_glass1.png", 300, 60);
        for (const char* card : {"attendance_card_back0.png", "attendance_card_back1.png",
                                 "attendance_card_front0.png", "attendance_card_front1.png"})
            addFrame(card, 50, 70);
        addFrame("rewardicon_attendanceticket.png", 30, 30);
        // With the gift {18, 3} these seven draws give exactly five decoys: 0 is taken, the second
        // 0 repeats it, 42 is the gift, and 20, 60, 80 and 10 are taken.
        draws_ = {0, 0, 42, 20, 60, 80, 10};
        next_ = 0;
        // The modulo starts the list again after its last entry, so a page that draws more than
        // seven times still gets values.
        SceneAttendance::randomDraw = [this] { return draws_[next_++ % draws_.size()]; };
    }

    SceneAttendance* openPage(const char* reply = kAttendance) {
        enter(SceneAttendance::scene());
        // The request must be out before it can be answered.
        frame(2);
        answer("event_new_attendance", reply);
        // The cast gives null when the reply has already led away from the attendance page, which
        // the test without attendance relies on.
        return dynamic_cast<SceneAttendance*>(runningScreen());
    }
    static std::string ticketText(SceneAttendance* page) { return page->getTicketLabel()->getString(); }
    static std::string remainText(SceneAttendance* page) { return page->getRemainLabel()->getString(); }

    std::vector<int> draws_;
    size_t next_ = 0;
};

TEST_F(AttendanceTest, EveryDrawStandsForItsDecoy) {
    struct Case {
        int v;
        Reward decoy;
    };
    // Most entries sit on an edge of a range: 9 still gives {3, 2000} while 10 gives {3, 3000},
    // and 59 is the last draw of the {18, n} group before {24, 3} begins at 60.
    const Case cases[] = {
        {0, {3, 2000}}, {9, {3, 2000}}, {10, {3, 3000}}, {20, {5, 1}},  {30, {5, 10}},
        {32, {18, 2}},  {42, {18, 3}},  {47, {18, 5}},   {52, {18, 7}}, {57, {18, 10}},
        {59, {18, 10}}, {60, {24, 3}},  {79, {24, 3}},   {80, {25, 3}}, {99, {25, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneAttendance::decoyOfDraw(c.v), c.decoy) << "v = " << c.v;
}

TEST_F(AttendanceTest, RepeatsAndTheGiftAreDrawnAgainUntilFiveDistinctDecoysStand) {
    // The decoys come back in the order of their first accepted draw, so the expected list also
    // fixes the order.
    const SceneAttendance::Decoys decoys = SceneAttendance::drawDecoys(SceneAttendance::randomDraw, {18, 3});
    EXPECT_EQ(decoys, (SceneAttendance::Decoys{Reward{3, 2000}, Reward{5, 1}, Reward{24, 3}, Reward{25, 3},
                                               Reward{3, 3000}}));
    // Values outside 0..99 still land in the table.
    std::vector<int> wild = {-1, 199, 250, 1030, 1010, 1060};
    // The last two digits decide for the positive values: 250 counts as 50 and gives {18, 5}, 1030
    // as 30 and gives {5, 10}. Six values fill five places because one of them is passed over.
    size_t at = 0;
    EXPECT_EQ(SceneAttendance::drawDecoys([&] { return wild[at++ % wild.size()]; }, {3, 2000}),
              (SceneAttendance::Decoys{Reward{25, 3}, Reward{18, 5}, Reward{5, 10}, Reward{3, 3000},
                                       Reward{24, 3}}));
}

TEST_F(AttendanceTest, NoAttendanceTodayGoesHomeWithoutDrawingThePage) {
    SceneAttendance* page = openPage(R"({"Result":{"Attendance":0,"Ticket":2}})");
    frame(2);
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(runningName(), "SceneMyPage");
}

TEST_F(AttendanceTest, AnAttendanceErrorOffersAnOkThatLeadsHome) {
    // openPage always answers without an error, so the steps are spelled out here to pass an error
    // code.
    enter(SceneAttendance::scene());
    frame(2);
    answer("event_new_attendance", "{}", "500");
    auto* page = dynamic_cast<SceneAttendance*>(runningScreen());
    ASSERT_NE(page, nullptr);
    // No cards are built after an error, so the dialog is the only way on.
    EXPECT_EQ(page->getCard(0), nullptr);
    KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getButton(1));
    frame(3);
    EXPECT_EQ(runningName(), "SceneMyPage");
}

// One pick: the select request, the picked card turned only once the server granted it, the others
// turned after it with their decoys, then the gift dialog; leaving before that is refused.
TEST_F(AttendanceTest, OnePickTurnsTheGiftAfterTheGrantThenTheDecoysThenTheDialog) {
    SceneAttendance* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getCard(4), nullptr);
    EXPECT_EQ(ticketText(page), "(Held : 4)");  // the day's ticket comes with the gift

    page->cbMoveToMyPage(nullptr);
    frame(2);
    EXPECT_TRUE(shows(runningScreen(), "Pick first"));
    EXPECT_EQ(runningScreen(), page);
    KRV::GameData::getInstance()->closePopup();
    frame(1);

    // The two taps come with no frame between them, so the second meets the page while the first
    // pick is still under way.
    tapNode(page->getCard(2));
    tap(centreOf(page->getCard(3)));  // a second pick lands on the spinner
    frame(1);
    EXPECT_EQ(sentCount("event_new_select_attendance"), 1u);
    // Twenty ticks are more than the nine that turn the card after a grant, so a turn that did not
    // wait for the reply would show here.
    tick(20);
    EXPECT_TRUE(page->getCard(2)->isVisible());  // nothing turns before the reply
    EXPECT_FALSE(shows(page->getPage(), "X 3"));

    answer("event_new_select_attendance", kPicked);
    tick(9);  // the back's quarter turn, then the face's
    EXPECT_FALSE(page->getCard(2)->isVisible());
    EXPECT_TRUE(shows(page->getPage(), "X 3"));
    tick(20);
    // The decoys {24, 3} and {25, 3} also read "X 3", like the gift, so only the other three texts
    // prove that decoys have turned.
    for (const char* decoy : {"X 2000", "X 1", "X 3000"}) EXPECT_TRUE(shows(page->getPage(), decoy)) << decoy;
    EXPECT_EQ(ticketText(page), "(Held : 5)");
    // Twenty-nine ticks after the grant all faces are open but the gift is not yet confirmed; the
    // next thirty bring the dialog.
    EXPECT_FALSE(page->isGiftConfirmed());

    tick(30);
    ASSERT_TRUE(page->isGiftConfirmed());
    EXPECT_TRUE(shows(runningScreen(), "Stamped\nBattle wine 3 and 1 ticket\nTomorrow"));
    EXPECT_EQ(AccountModel::inst().battleWine, 3);
    KRV::GameData::getInstance()->closePopup();
    page->cbMoveToMyPage(nullptr);
    frame(3);
    EXPECT_EQ(runningName(), "SceneMyPage");
}

TEST_F(AttendanceTest, ARefusedPickTurnsNothingAndOffersToAskAgain) {
    SceneAttendance* page = openPage();
    ASSERT_NE(page, nullptr);
    tapNode(page->getCard(0));
    frame(1);
    answer("event_new_select_attendance", "{}", "500");
    // Sixty ticks cover the whole course of a granted pick, which is confirmed within 59, so
    // nothing is merely late here.
    tick(60);
    EXPECT_TRUE(page->getCard(0)->isVisible());
    EXPECT_FALSE(shows(page->getPage(), "X 3"));
    EXPECT_FALSE(page->isGiftConfirmed());
    KRV::PopupDialog* retry = KRV::GameData::getInstance()->getTopDialog();
    ASSERT_NE(retry, nullptr);
    tapNode(retry->getButton(1));
    frame(1);
    // The count includes the refused request, so two means that the retry sent exactly one more.
    EXPECT_EQ(sentCount("event_new_select_attendance"), 2u);
}

TEST_F(AttendanceTest, TheCountdownCrossesAMinuteAndStopsAtZero) {
    SceneAttendance* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(remainText(page), "Next : 0:01:01");
    // Thirty ticks make one second of the countdown.
    tick(30);
    EXPECT_EQ(remainText(page), "Next : 0:01:00");
    tick(30);
    EXPECT_EQ(remainText(page), "Next : 0:00:59");
    // The page counts down in the shared model, so setting it here skips the wait from 59 seconds
    // to one. Three more seconds then pass, two beyond zero, to show that the time does not go
    // negative.
    AttendanceModel::inst().Minute = 0;
    AttendanceModel::inst().Second = 1;
    tick(30 * 3);
    EXPECT_EQ(remainText(page), "Next : 0:00:00");
}

}  // namespace
}  // namespace attendancetest
