// Attendance and the gift box through the host against the demo server: a new day's pick shows the
// world's gift and the world grants it once; the gift box lists the world's mailbox newest first and
// "take all" empties it into the reveal; a ticket exchange the tickets do not reach sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "data/model/AttendanceModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/events/SceneAttendance.h"
#include "scenes/social/SceneGift.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneAttendance;
using KRV::SceneGift;

constexpr const char* kSelectPath = "/vobrkdnn11/vobrknewevent/event_new_select_attendance";
constexpr const char* kBuyPath = "/vobrkdnn11/vobrknewevent/event_new_buy_attendance";
constexpr int kDay = 24 * 60 * 60;

class GiftEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // Returns a copy of the world's gift data. It does not follow later changes, so it has to be
    // fetched again after each action that may alter the world.
    Json::Value worldPart() {
        Json::Value part;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) { part = world.state().part("gift"); });
        return part;
    }
    int worldProfile(const char* member) {
        int value = 0;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { value = world.state().profile[member].asInt(); });
        return value;
    }
    // Opens the box on the given tab and waits for its list to have rows. The result of the wait
    // is ignored on purpose of the empty case: a list without rows uses up the whole wait and the
    // box is still returned. The result is null if the last poll did not find the gift screen.
    SceneGift* openGiftBox(int tab) {
        // The tab is a static member, set before the scene is created so that the new page starts
        // on it.
        SceneGift::indexTab = tab;
        ZR_ENGINE::ZR_Engine::changeScene(SceneGift::scene());
        SceneGift* box = nullptr;
        harness_->runUntil([&] {
            box = dynamic_cast<SceneGift*>(harness_->runningScreen());
            return box != nullptr && box->getList() != nullptr && box->getList()->childrenCount() > 0;
        });
        return box;
    }
    // Looks only at direct children of the row and returns an empty text when none is a yellow
    // label.
    static std::string rowMessage(vu::TableNode* row) {
        // The message is the row's first yellow text.
        for (g2d::Node* child : row->getChildren())
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child);
                label && label->getColor() == g2d::Color3B(255, 255, 0))
                return label->getString();
        return "";
    }
};

// Takes the new day's gift through the page, then asks the server for it again directly, to show
// that the world itself refuses a second grant.
TEST_F(GiftEndToEndTest, ANewDaysPickShowsTheWorldsGiftAndTheWorldGrantsItOnce) {
    // A day has to pass because the start road has already sent its own pick.
    g2d::Clock::advance(kDay);
    const int gemsBefore = worldProfile("cash");
    // Baselines: the checks below compare differences, so they do not depend on what the start
    // road sent or earned.
    const size_t picksBefore = harness_->server().requestsTo(kSelectPath).size();  // the start road's
    ZR_ENGINE::ZR_Engine::changeScene(SceneAttendance::scene());
    SceneAttendance* page = nullptr;
    // The page exists before its cards do, so the wait is for the first card as well as for the
    // screen.
    ASSERT_TRUE(harness_->runUntil([&] {
        page = dynamic_cast<SceneAttendance*>(harness_->runningScreen());
        return page != nullptr && page->getCard(0) != nullptr;
    }));
    // The world's gift of the second day: three gems.
    EXPECT_EQ(AttendanceModel::inst().Gift_jong, 5);
    EXPECT_EQ(AttendanceModel::inst().Gift_num, 3);
    // The gift is known to the model but must stay hidden until a card is turned.
    EXPECT_FALSE(krvtest::showsText(page->getPage(), "X 3"));

    harness_->tapNode(page->getCard(1));
    ASSERT_TRUE(harness_->runUntil([&] { return page->isGiftConfirmed(); }));
    EXPECT_TRUE(krvtest::showsText(page->getPage(), "X 3"));
    EXPECT_EQ(harness_->server().requestsTo(kSelectPath).size(), picksBefore + 1);
    EXPECT_EQ(worldProfile("cash"), gemsBefore + 3);

    // Goes past the page, which could block a second tap by itself, and uses the same login key.
    // The world has to answer error 1 and leave the gems as they were.
    const std::string again =
        harness_->server().handle(kSelectPath, "loginKey=" + LoginInfoModel::inst().key);
    EXPECT_NE(again.find("\"error\":\"1\""), std::string::npos) << again;
    EXPECT_EQ(worldProfile("cash"), gemsBefore + 3);

    // The popup is closed first so that the page is left with no dialog still open.
    KRV::GameData::getInstance()->closePopup();
    page->cbMoveToMyPage(nullptr);
    harness_->runFrames(3);
    EXPECT_EQ(harness_->runningScreen()->getName(), "SceneMyPage");
}

// Compares each row with the world's mailbox, then takes everything and checks the same gifts in
// three places: the emptied mailbox, the profile and the reveal's queues.
TEST_F(GiftEndToEndTest, TheBoxShowsTheWorldsGiftsNewestFirstAndTakeAllEmptiesTheMailboxIntoTheReveal) {
    SceneGift* box = openGiftBox(SceneGift::kGiftTab);
    ASSERT_NE(box, nullptr);
    const Json::Value mailbox = worldPart()["mailbox"];
    ASSERT_EQ(box->getList()->childrenCount(), static_cast<int>(mailbox.size()));
    // At least twelve gifts make the order check below meaningful; with a single one, either order
    // would pass.
    ASSERT_GE(mailbox.size(), 12u);
    for (int row = 0; row < box->getList()->childrenCount(); ++row) {
        GiftInfoModel gift;
        // The mailbox is stored oldest first, so it is read backwards: with 12 gifts, row 0 reads
        // entry 11 and row 11 reads entry 0.
        gift.parse(mailbox[mailbox.size() - 1 - static_cast<unsigned>(row)]);
        EXPECT_EQ(rowMessage(box->getList()->childAtIndex(row)), SceneGift::rowMessage(gift))
            << "row " << row;
    }
    ASSERT_NE(box->getGetAllButton(), nullptr);
    EXPECT_TRUE(box->getGetAllButton()->getOnOff());

    const int goldBefore = worldProfile("money");
    harness_->tapNode(box->getGetAllButton());
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>());
    EXPECT_EQ(worldPart()["mailbox"].size(), 0u);
    EXPECT_EQ(worldProfile("money"), goldBefore + 5000);
    // Each queue must hold exactly one reward, so a gift that is missing or revealed twice fails
    // here.
    EXPECT_EQ(KRV::SceneReward::goldValues, KRV::SceneReward::Queue{5000});
    EXPECT_EQ(KRV::SceneReward::gemValues, KRV::SceneReward::Queue{10});
    EXPECT_EQ(KRV::SceneReward::AttendanceTickets, KRV::SceneReward::Queue{20});
    ASSERT_EQ(KRV::SceneReward::cardModels.size(), 1u);
    EXPECT_EQ(KRV::SceneReward::cardModels.front().cardId, 7);

    // Back in the box the list is empty and take-all is off.
    box = openGiftBox(SceneGift::kGiftTab);
    harness_->runFrames(5);
    // The page is fetched again after the extra frames, in case another screen has taken over.
    box = dynamic_cast<SceneGift*>(harness_->runningScreen());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getList()->childrenCount(), 0);
    ASSERT_NE(box->getGetAllButton(), nullptr);
    EXPECT_FALSE(box->getGetAllButton()->getOnOff());
}

// Tries the two exchanges in turn. The refused one must leave both the server and the ticket count
// untouched, and the paid one must agree in the model, the request, the world and the reveal.
TEST_F(GiftEndToEndTest, AnExchangeTheTicketsDoNotReachSendsNothingAndOneTheyReachIsGranted) {
    SceneGift* box = openGiftBox(SceneGift::kAttendanceTab);
    ASSERT_NE(box, nullptr);
    const int tickets = AttendanceModel::inst().Ticket;
    // The test needs a count from 10 to 29: enough for the first exchange, which costs 10, but not
    // for the second. Other sample data would make the steps below mean something else.
    ASSERT_GE(tickets, 10);
    ASSERT_LT(tickets, 30);
    EXPECT_EQ(box->getTicketLabel()->getString(), "X " + std::to_string(tickets));

    harness_->tapNode(box->getUseButton(1));
    harness_->runFrames(2);
    ASSERT_NE(KRV::GameData::getInstance()->getTopDialog(), nullptr);
    // Button 1 of the confirmation agrees to the exchange; the refusal comes only after it.
    harness_->tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    harness_->runFrames(2);
    // Fetched anew because the tap replaces the confirmation with an alert.
    KRV::PopupDialog* alert = KRV::GameData::getInstance()->getTopDialog();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(krvtest::showsText(alert, vu::text("ERROR", "81")));
    EXPECT_TRUE(harness_->server().requestsTo(kBuyPath).empty());
    EXPECT_EQ(AttendanceModel::inst().Ticket, tickets);
    // The alert has to be gone before the next exchange button is tapped, or it would still be the
    // top dialog.
    KRV::GameData::getInstance()->closePopup();
    harness_->runFrames(1);

    const int equipTickets = worldProfile("itemTicket");
    harness_->tapNode(box->getUseButton(0));
    harness_->runFrames(2);
    harness_->tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>());
    const auto bought = harness_->server().requestsTo(kBuyPath);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_NE(bought[0].body.find("goanftlfgdj_buy_num=1"), std::string::npos);
    EXPECT_EQ(AttendanceModel::inst().Ticket, tickets - 10);
    const Json::Value attendance = worldPart()["attendance"];
    // One account has attendance data, so the first member name below is the player's without
    // knowing the key.
    ASSERT_EQ(attendance.size(), 1u);
    // The world's count must match the model's, so the cost was taken on the server as well as on
    // the page.
    EXPECT_EQ(attendance[attendance.getMemberNames().front()]["ticket"].asInt(), tickets - 10);
    EXPECT_EQ(worldProfile("itemTicket"), equipTickets + 1);
    EXPECT_EQ(KRV::SceneReward::equipTickets, KRV::SceneReward::Queue{1});
}

}  // namespace
