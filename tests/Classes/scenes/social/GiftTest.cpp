/*
 * Exercises the gift box page with hand-written server replies. A test enters the scene, delivers
 * a gift list or sets a ticket count, taps buttons and then looks at the rows, the requests sent
 * and the queues handed to the reward screen. The page has a gift tab and a ticket tab, and a
 * static index decides which one opens, so that index must be set before the scene is created. The
 * models and reward queues are shared state as well, which is why tests fill them directly and
 * check what is left in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model/AttendanceModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/MedalListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/social/SceneGift.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace gifttest {
namespace {

using KRV::SceneGift;
using Picture = SceneGift::RowReward::Picture;

// The stock messages under GIFT have a different word each, so a message read from a row also
// tells which key was looked up.
constexpr const char* kGiftTexts = R"({
  "GIFT": {"MAIL_BOX": {"EN": "Gifts"}, "BTN_GET": {"EN": "Take"}, "BTN_GETALL": {"EN": "Take all"},
           "GIFT_DESC": {"EN": "Kept here"}, "GIFT_FP": {"EN": "Hearts %d"}, "MSG_HELLGATE": {"EN": "Gate"},
           "MSG_CHECK": {"EN": "Check"}, "MSG_LOCALCLEAR": {"EN": "Land"}, "MSG_RENT": {"EN": "Rent"},
           "MSG_PERFECT": {"EN": "Perfect"}, "MSG_DAILY": {"EN": "Daily"}, "MSG_RANK": {"EN": "Rank"},
           "MSG_DEFAULT": {"EN": "Default"}},
  "ATTENDANCE": {"TICKET": {"EN": "Tickets"}, "BTN_USE": {"EN": "Use"}, "DES8": {"EN": "Trade"},
                 "DES9": {"EN": "Spend?"}, "REWARD1": {"EN": "Equip"}, "REWARD2": {"EN": "Gold"},
                 "REWARD3": {"EN": "Card"}, "REWARD4": {"EN": "Rare"}},
  "ERROR": {"81": {"EN": "Too few tickets"}},
  "BUTTON": {"GOLD": {"EN": "Gold"}, "OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}},
  "MEDAL": {"EMBLEM_ORANGE": {"EN": "Orange"}, "COMPLETE_PLETINUM": {"EN": "Platinum done"},
            "COMPLETE_NORMAL": {"EN": "Emblem done"}},
  "SHOP": {"RED_KEY": {"EN": "Red key"}},
  "COMMON": {"NOTICE": {"EN": "Notice"}}})";

// Builds one gift record as JSON by joining strings. The message goes in unescaped, so it must
// hold no quote or backslash.
std::string gift(int key, int type, int value, const std::string& msg, int msgType) {
    return R"({"key":)" + std::to_string(key) + R"(,"giftType":)" + std::to_string(type) +
           R"(,"giftValue":)" + std::to_string(value) + R"(,"msg":")" + msg + R"(","msgType":)" +
           std::to_string(msgType) + "}";
}

class GiftTest : public hellgatetest::HellGateFixture {
  protected:
    // The tab index is static and outlives the scene. Without the reset, a test that ended on the
    // ticket tab would make the next one open there, and its gift list would never be asked for.
    void SetUp() override {
        HellGateFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kGiftTexts);
        addFrame("box_glass.png", 300, 60);
        addFrame("shop_box.png", 300, 100);
        addFrame("icon_gold.png", 24, 24);
        SceneGift::indexTab = 0;
    }
    // The list request goes out once the scene runs, so frames pass before the reply is delivered;
    // the rows exist only after it. The argument is the inside of the JSON array, and an empty
    // string gives an empty box.
    SceneGift* openBox(const std::string& list) {
        auto* box = dynamic_cast<SceneGift*>(enter(SceneGift::scene()));
        frame(2);
        answer("gift_getlist", R"({"list":[)" + list + "]}");
        return box;
    }
    // Tab and ticket count are both set before the scene is made, because the page draws from them
    // on entry. No gift list is answered here, as this tab does not ask for one.
    SceneGift* openTickets(int tickets) {
        SceneGift::indexTab = SceneGift::kAttendanceTab;
        AttendanceModel::inst().Ticket = tickets;
        auto* box = dynamic_cast<SceneGift*>(enter(SceneGift::scene()));
        frame(2);
        return box;
    }
    static vu::Button* takeButton(vu::TableNode* row) { return buttonWith(row, "Take"); }
    // Recognises the message by its yellow colour, the one thing that sets it apart from the row's
    // other labels. Only direct children are looked at, and a row without such a label gives an
    // empty string.
    static std::string messageOf(vu::TableNode* row) {
        for (g2d::Node* child : row->getChildren())
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child);
                label && label->getColor() == g2d::Color3B(255, 255, 0))
                return label->getString();
        return "";
    }
    // Taps a USE button and the confirm's OK.
    void useOption(SceneGift* box, int option) {
        // The tap only opens a confirm dialog; the use itself starts with its button 1. No other
        // dialog may lie on top, or that one would be answered instead.
        tapNode(box->getUseButton(option));
        frame(2);
        KRV::PopupDialog* confirm = KRV::GameData::getInstance()->getTopDialog();
        ASSERT_NE(confirm, nullptr);
        tapNode(confirm->getButton(1));
        frame(2);
    }
};

TEST_F(GiftTest, EachKindShowsItsPictureAndTextAndEachTypeItsStockMessage) {
    struct Case {
        int type;
        int value;
        Picture picture;
        const char* frame;
        bool onBox;
        const char* text;
    };
    // The value picks the picture within a type: for type 4, value 3 gives platinum_emblem_2.png
    // and value 8 gives normal_emblem_1.png. Gold is the one picture drawn without the reward box.
    // Types 12 and 99 have no entry and must yield neither picture nor text.
    const Case cases[] = {
        {3, 500, Picture::kFrame, "coin_card.png", false, "Gold X 500"},
        {4, 3, Picture::kFrame, "platinum_emblem_2.png", true, "Orange"},
        {4, 8, Picture::kFrame, "normal_emblem_1.png", true, ""},
        {11, 2, Picture::kFrame, "key_2.png", true, "Red key"},
        {9, 30, Picture::kFrame, "icon_reward_fp.png", true, "Hearts 30"},
        {23, 5, Picture::kFrame, "icon_attendanceticket_mini.png", true, "Tickets X 5"},
        {1, 7, Picture::kCard, "", true, ""},
        {12, 1, Picture::kNone, "", false, ""},
        {99, 1, Picture::kNone, "", false, ""},
    };
    for (const Case& c : cases) {
        GiftInfoModel record;
        record.giftType = c.type;
        record.giftValue = c.value;
        const SceneGift::RowReward reward = SceneGift::rowReward(record);
        EXPECT_EQ(reward.picture, c.picture) << c.type << "/" << c.value;
        EXPECT_EQ(reward.frame, c.frame) << c.type << "/" << c.value;
        EXPECT_EQ(reward.onRewardBox, c.onBox) << c.type << "/" << c.value;
        // A card's text comes from the card data and not from this table, so it is not compared.
        if (c.picture != Picture::kCard) {
            EXPECT_EQ(reward.text, c.text) << c.type << "/" << c.value;
        }
    }
    // Indexed by message type. Types 0, 8 and 9 have no message of their own and share the
    // default.
    const char* stock[] = {"Default", "Gate",  "Check", "Land",    "Rent",
                           "Perfect", "Daily", "Rank",  "Default", "Default"};
    for (int type = 0; type <= 9; ++type) {
        GiftInfoModel record;
        record.msgType = type;
        EXPECT_EQ(SceneGift::rowMessage(record), stock[type]) << type;
    }
    // A message written by the sender wins over the stock one: type 3 alone would give "Land".
    GiftInfoModel written;
    written.msg = "From the team";
    written.msgType = 3;
    EXPECT_EQ(SceneGift::rowMessage(written), "From the team");
}

TEST_F(GiftTest, TheNewestGiftShowsFirstAndAKindOutsideTheTableKeepsOnlyItsMessageAndButton) {
    // The reply lists keys 1, 2, 3 and the rows must come out as 3, 2, 1. Key 3 has an empty
    // message and type 9, so its row shows "Default".
    SceneGift* box =
        openBox(gift(1, 3, 100, "A", 0) + "," + gift(2, 5, 2, "B", 0) + "," + gift(3, 12, 1, "", 9));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getList()->childrenCount(), 3);
    EXPECT_EQ(messageOf(box->getList()->childAtIndex(0)), "Default");
    EXPECT_EQ(messageOf(box->getList()->childAtIndex(1)), "B");
    EXPECT_EQ(messageOf(box->getList()->childAtIndex(2)), "A");
    // The whole list of texts is compared, so a reward caption drawn for the unknown type 12 would
    // fail here.
    EXPECT_EQ(texts(box->getList()->childAtIndex(0)), (std::vector<std::string>{"Take", "Default"}));
    EXPECT_TRUE(shows(box->getList()->childAtIndex(2), "Gold X 100"));
    EXPECT_TRUE(box->getGetAllButton()->getOnOff());

    SceneGift* empty = openBox("");
    EXPECT_EQ(empty->getList()->childrenCount(), 0);
    EXPECT_FALSE(empty->getGetAllButton()->getOnOff());
}

TEST_F(GiftTest, ATakenRowGoesAtOnceAndComesBackWhenTheTakeFails) {
    SceneGift* box = openBox(gift(11, 3, 100, "A", 0) + "," + gift(12, 5, 2, "B", 0));
    ASSERT_NE(box, nullptr);
    // Row 0 is the last record of the reply, key 12, whose message is "B".
    tapNode(takeButton(box->getList()->childAtIndex(0)));
    frame(1);
    EXPECT_EQ(box->getList()->childrenCount(), 1);
    EXPECT_EQ(messageOf(box->getList()->childAtIndex(0)), "A");
    // The closing "&" belongs to the match, so that an id such as 120 would not pass for 12.
    EXPECT_NE(lastCall("gift_get").body.find("goanftlfgdj_giftId=12&"), std::string::npos);

    // Counted before the failure, so that exactly one new list request can be seen after it. The
    // lost row returns through that fresh list and not from a copy kept by the page.
    const size_t lists = sentCount("gift_getlist");
    answer("gift_get", "{}", "500");
    EXPECT_EQ(sentCount("gift_getlist"), lists + 1);
    answer("gift_getlist", R"({"list":[)" + gift(11, 3, 100, "A", 0) + "," + gift(12, 5, 2, "B", 0) + "]}");
    EXPECT_EQ(box->getList()->childrenCount(), 2);
}

// 49 tickets: the two dearest options are refused without a request; the 30-ticket one is sent, and the
// count is the server's, whether the use fails or succeeds.
TEST_F(GiftTest, TicketsShortOfTheCostSendNothingAndTheCountFollowsTheServer) {
    SceneGift* box = openTickets(49);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTicketLabel()->getString(), "X 49");
    // Both options cost more than 49 tickets. The notice is closed after each round because the
    // next useOption answers whatever dialog is on top.
    for (int option : {3, 2}) {
        useOption(box, option);
        EXPECT_TRUE(shows(runningScreen(), "Too few tickets")) << option;
        KRV::GameData::getInstance()->closePopup();
        frame(1);
    }
    EXPECT_EQ(sentCount("event_new_buy_attendance"), 0u);

    // Option 1 costs 30 and is covered by 49. The server counts the options from one, so index 1
    // is sent as number 2.
    useOption(box, 1);
    ASSERT_EQ(sentCount("event_new_buy_attendance"), 1u);
    EXPECT_NE(lastCall("event_new_buy_attendance").body.find("goanftlfgdj_buy_num=2&"), std::string::npos);
    EXPECT_EQ(AttendanceModel::inst().Ticket, 49);  // nothing taken before the reply
    answer("event_new_buy_attendance", "{}", "500");
    EXPECT_EQ(AttendanceModel::inst().Ticket, 49);
    EXPECT_EQ(box->getTicketLabel()->getString(), "X 49");
    EXPECT_EQ(runningScreen(), box);
    // More than one dialog may be stacked after the error, so they are closed until none is left;
    // useOption below needs its own confirm on top.
    while (KRV::GameData::getInstance()->getTopDialog() != nullptr) {  // the shared error dialog
        KRV::GameData::getInstance()->closePopup();
        frame(1);
    }

    KRV::SceneReward::gemValues = {5};  // left from an earlier grant: not shown again
    useOption(box, 1);
    // The reply's count 19 is 49 - 30 and replaces the local one. The one gold ticket it grants
    // goes into the reward queue, while the stale gem entry must be cleared before the reward
    // screen opens.
    answer("event_new_buy_attendance",
           R"({"Result":{"Attendance":0,"Ticket":19},"Select_Buy_Result":{"Goldticket":1}})");
    EXPECT_EQ(AttendanceModel::inst().Ticket, 19);
    EXPECT_EQ(KRV::SceneReward::goldTickets, KRV::SceneReward::Queue{1});
    EXPECT_TRUE(KRV::SceneReward::gemValues.empty());
    EXPECT_EQ(runningName(), "SceneReward");
}

TEST_F(GiftTest, PendingEmblemRewardsComeFirstAndHandOverEveryCardAndBox) {
    // Two platinum cards, one normal card and a random box are left waiting before the page is
    // entered.
    MedalListModel& medals = MedalListModel::inst();
    CardModel card;
    card.cardId = 5;
    medals.pletinumCompleteCards = {card, card};
    card.cardId = 9;
    medals.normalCompleteCards = {card};
    medals.pendingRandomBoxes = {2};
    // A leftover from an earlier grant, which must not appear among the emblem rewards.
    KRV::SceneReward::goldValues = {300};
    auto* box = dynamic_cast<SceneGift*>(enter(SceneGift::scene()));
    frame(2);
    ASSERT_NE(box, nullptr);
    // With rewards pending the page builds no list and sends no request; it shows the notice
    // instead and moves on once that is answered.
    EXPECT_EQ(box->getList(), nullptr);
    EXPECT_EQ(sentCount("gift_getlist"), 0u);
    EXPECT_TRUE(shows(runningScreen(), "Platinum done"));
    tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    frame(2);
    EXPECT_EQ(runningName(), "SceneReward");
    // Both card lists end up in one queue, 2 + 1 = 3. The model's own lists are emptied in the
    // same step, or the rewards would be handed out again on the next visit.
    EXPECT_EQ(KRV::SceneReward::cardModels.size(), 3u);
    EXPECT_EQ(KRV::SceneReward::randomBox, KRV::SceneReward::Queue{2});
    EXPECT_TRUE(KRV::SceneReward::goldValues.empty());
    EXPECT_TRUE(medals.pletinumCompleteCards.empty() && medals.normalCompleteCards.empty() &&
                medals.pendingRandomBoxes.empty());
}

TEST_F(GiftTest, TheBoxReopensOnTheTabLastChosen) {
    SceneGift* box = openBox("");
    // Choosing the tab replaces the scene, so the page is fetched again from the running screen
    // instead of using the old pointer.
    box->cbSelectAttendance(nullptr);
    frame(2);
    auto* tickets = dynamic_cast<SceneGift*>(runningScreen());
    ASSERT_NE(tickets, nullptr);
    EXPECT_NE(tickets->getUseButton(0), nullptr);
    // The count must not move when the scene is entered again: the remembered ticket tab opens
    // directly, without passing through the gift list.
    const size_t lists = sentCount("gift_getlist");
    enter(SceneGift::scene());
    frame(2);
    EXPECT_NE(dynamic_cast<SceneGift*>(runningScreen())->getUseButton(3), nullptr);
    EXPECT_EQ(sentCount("gift_getlist"), lists);
}

}  // namespace
}  // namespace gifttest
