// The trade pages and the invitation rows against scripted replies: the two-request loads stop at the
// first error, each page lists its fixture rows (rows without a card left out, the three offer kinds),
// and an invitation row leaves only when its own action is answered.
#include <gtest/gtest.h>

#include "data/model/FriendRequestListModel.h"
#include "data/model/TradeListModels.h"
#include "frame/PopupDialog.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialInvite.h"
#include "scenes/social/SceneTrade.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLoadingBar.h"

namespace tradetest {
namespace {

using KRV::SceneSocialInvite;
using KRV::SceneTrade;

constexpr const char* kTexts = R"({
  "TRADE": {"TRADE_COUNT": {"EN": "%d/%d"}, "NO_LIST_ACCEPT": {"EN": "No offers"},
            "ACCEPT_CARDTOCARD": {"EN": "%s for %s from %s"}, "ACCEPT_CARDTOMONEY": {"EN": "%s for %s gold from %s"},
            "ACCEPT_CARDTOGEM": {"EN": "%s for %s gems from %s"}, "NO_LIST_SUGGSTION": {"EN": "No requests"},
            "TRADE_RESULT_SUCC": {"EN": "%s took it"}, "TRADE_RESULT_FAIL": {"EN": "%s refused"},
            "TRADE_NOW": {"EN": "Waiting for %s"}, "REQUEST_COUNT": {"EN": "Offers %d/%d"}},
  "SOCIAL": {"DIALOG_INVITE": {"EN": "Invite %s?"}, "DIALOG_CONFIRM": {"EN": "Accept %s?"},
             "DIALOG_DENY": {"EN": "Deny %s?"}, "DIALOG_DENY_SUCCESS": {"EN": "Denied %s."},
             "DIALOG_CONFIRM_SUCCESS": {"EN": "%s is a friend"}, "INVITE_RANDOM": {"EN": "Random"},
             "INVITE_CONFIRM": {"EN": "Requests"}, "DENY": {"EN": "Deny"}},
  "BUTTON": {"CONFIRM": {"EN": "Confirm"}, "CANCEL": {"EN": "Cancel"}, "OK": {"EN": "OK"}, "INVITE": {"EN": "Invite"}},
  "COMMON": {"NOTICE": {"EN": "Notice"}, "LEVEL_NUM": {"EN": "Lv %d"}}})";

// Offers received: a card, gold, gems, and one whose card is gone (id 0).
constexpr const char* kOffers = R"({"tradeList":[
  {"seq":1,"friendNick":"Bo","myCard":"k1","myCardId":3,"pos":1,"itemType":1,"itemValue":"f1","itemCardId":4},
  {"seq":2,"friendNick":"Cy","myCard":"k1","myCardId":3,"pos":1,"itemType":3,"itemValue":12000},
  {"seq":3,"friendNick":"Di","myCard":"k1","myCardId":0,"pos":1,"itemType":5,"itemValue":9},
  {"seq":4,"friendNick":"Ed","myCard":"k1","myCardId":3,"pos":1,"itemType":5,"itemValue":1234567}]})";

class TradeScreenTest : public hellgatetest::HellGateFixture {
  protected:
    void SetUp() override {
        HellGateFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kTexts);
        addFrame("box_common.png", 310, 60);
        addFrame("box_glass.png", 300, 60);
        addFrame("box_dungeon_current.png", 310, 110);
        addFrame("topic_sub.png", 310, 31);
    }
    SceneTrade* openTrade(int mode) {
        SceneTrade::mode = mode;
        auto* trade = dynamic_cast<SceneTrade*>(enter(SceneTrade::scene()));
        frame(2);
        // Entering the frame reloads the text table from the (absent) file.
        vu::Localization::instance()->loadLocalizationText(kTexts);
        return trade;
    }
    static int rows(SceneTrade* trade) { return trade->getList()->childrenCount(); }
    // The buttons under the node, in the order they were added.
    static void collectButtons(g2d::Node* node, std::vector<vu::Button*>& out) {
        if (auto* button = dynamic_cast<vu::Button*>(node)) out.push_back(button);
        for (g2d::Node* child : node->getChildren()) collectButtons(child, out);
    }
    static vu::Button* nthButton(g2d::Node* node, std::size_t n) {
        std::vector<vu::Button*> found;
        if (node != nullptr) collectButtons(node, found);
        return n < found.size() ? found[n] : nullptr;
    }
};

// Which requests go out and whether the page is drawn, by where the load fails.
TEST_F(TradeScreenTest, ALoadOfTwoRequestsStopsAtTheFirstError) {
    const struct {
        int mode;
        const char* first;
        const char* second;
        const char* firstError;
        const char* secondError;
        bool secondSent;
        bool drawn;
    } cases[] = {
        {SceneTrade::kMyTrade, "trade_mylist", "trade_acceptlist", "9", "", false, false},
        {SceneTrade::kMyTrade, "trade_mylist", "trade_acceptlist", "", "9", true, false},
        {SceneTrade::kMyTrade, "trade_mylist", "trade_acceptlist", "", "", true, true},
        {SceneTrade::kMyOffers, "trade_requestlist", "trade_resultlist", "9", "", false, false},
        {SceneTrade::kMyOffers, "trade_requestlist", "trade_resultlist", "", "", true, true},
    };
    for (const auto& c : cases) {
        const size_t secondBefore = sentCount(c.second);
        SceneTrade* trade = openTrade(c.mode);
        const bool answeredList = c.mode == SceneTrade::kMyTrade;
        answer(c.first,
               answeredList ? R"({"tradeList":{"slot":["","",""],"acceptCount":0}})" : R"({"tradeList":[]})",
               c.firstError);
        EXPECT_EQ(sentCount(c.second) - secondBefore, c.secondSent ? 1u : 0u) << c.first << c.firstError;
        if (c.secondSent) answer(c.second, R"({"tradeList":[]})", c.secondError);
        EXPECT_FALSE(vu::isVisibleLoadingBar()) << c.first;
        EXPECT_EQ(rows(trade) > 0, c.drawn) << c.first << " " << c.firstError << c.secondError;
    }
}

TEST_F(TradeScreenTest, OffersReceivedListEachKindAndLeaveOutRowsWithoutACard) {
    SceneTrade* trade = openTrade(SceneTrade::kMyTrade);
    answer("trade_mylist", R"({"tradeList":{"slot":["","",""],"acceptCount":2}})");
    answer("trade_acceptlist", kOffers);
    // The slots, the topic bar and three offers.
    ASSERT_EQ(rows(trade), 5);
    EXPECT_TRUE(shows(trade->getList()->childAtIndex(3), "12,000"));
    EXPECT_TRUE(shows(trade->getList()->childAtIndex(4), "1,234,567"));
    EXPECT_FALSE(shows(trade->getList(), "9"));
    // The gem offer after the left-out row keeps its place in the model.
    vu::Button* confirm = nthButton(trade->getList()->childAtIndex(4), 0);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getTag(), 3);
    trade->cbDialogSellConfirm(confirm);
    trade->cbSellConfirm(nullptr);
    frame(2);
    EXPECT_NE(lastCall("trade_accept").body.find("seqNum=4"), std::string::npos);
}

TEST_F(TradeScreenTest, TheOfferPageDrawsTheOwnersNicknameOverTheCardAskedFor) {
    TradeInfoModel asked;
    asked.cardId = 3;
    asked.nick = "Owner";
    TradeFriendListModel::inst().list = {asked};
    SceneTrade::curCardIndex = 0;
    SceneTrade* trade = openTrade(SceneTrade::kOfferPage);
    ASSERT_NE(trade, nullptr);
    g2d::Node* cell = trade->getList()->childAtIndex(0);
    ASSERT_NE(cell, nullptr);
    g2d::LabelTTF* nick = krvtest::labelWithText(cell, "Owner");
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->getPosition(), g2d::Vec2(160 - 70, 60 + 46));
    // Drawn over the card asked for, whose picture reaches up to the nickname's line.
    int cards = 0;
    for (g2d::Node* child : cell->getChildren())
        if (child->getPosition() == g2d::Vec2(160 - 70, 60 - 10)) {
            ++cards;
            EXPECT_GT(nick->getZOrder(), child->getZOrder());
        }
    EXPECT_EQ(cards, 1);
    TradeFriendListModel::inst().list.clear();
}

TEST_F(TradeScreenTest, MyOffersShowTheEmptyNoticeEvenAboveAResult) {
    SceneTrade* trade = openTrade(SceneTrade::kMyOffers);
    answer("trade_requestlist", R"({"tradeList":[]})");
    answer("trade_resultlist", R"({"tradeList":[
      {"seq":7,"friendNick":"Fay","myType":3,"myValue":800,"itemType":1,"itemValue":"x","itemCardId":5,"resultType":2},
      {"seq":8,"friendNick":"Gus","myType":3,"myValue":1,"itemType":1,"itemValue":"y","itemCardId":0,"resultType":1}]})");
    // The topic bar, the empty notice and the one result with a card.
    ASSERT_EQ(rows(trade), 3);
    EXPECT_TRUE(shows(trade->getList()->childAtIndex(2), "800"));
    // A failed result is confirmed without a dialog.
    trade->cbFailSuggestion(nthButton(trade->getList()->childAtIndex(2), 0));
    frame(2);
    EXPECT_EQ(sentCount("trade_resultfailconfirm"), 1u);
    EXPECT_NE(lastCall("trade_resultfailconfirm").body.find("seqNum=7"), std::string::npos);
}

class InviteRowsTest : public TradeScreenTest {
  protected:
    SceneSocialInvite* openRequests() {
        KRV::SceneSocial::mode = 2;
        SceneSocialInvite::curInviteTab = SceneSocialInvite::kRequests;
        auto* page = dynamic_cast<SceneSocialInvite*>(enter(SceneSocialInvite::scene()));
        frame(2);
        vu::Localization::instance()->loadLocalizationText(kTexts);
        // The same code twice is listed once.
        answer("accept_getlist",
               R"({"list":[{"frCode":"a","nick":"Ann","level":3},{"frCode":"b","nick":"Ben"},
                                             {"frCode":"a","nick":"Again"}]})");
        return page;
    }
    // Confirm is a row's first button, Deny its second.
    static vu::Button* rowButton(SceneSocialInvite* page, int row, std::size_t n) {
        return nthButton(page->getList()->childAtIndex(row), n);
    }
};

TEST_F(InviteRowsTest, ARowLeavesOnlyWhenItsOwnActionIsAnswered) {
    SceneSocialInvite* page = openRequests();
    ASSERT_EQ(page->getList()->childrenCount(), 3);
    EXPECT_TRUE(shows(page->getList(), "Ann"));
    EXPECT_FALSE(shows(page->getList(), "Again"));
    EXPECT_EQ(page->getPendingRow(), nullptr);

    // A cancelled confirmation keeps the row; confirming the other row removes only that one.
    page->cbConfirmDialog(rowButton(page, 1, 0));
    ASSERT_NE(page->m_dialog, nullptr);
    page->m_dialog->removeFromParent();
    page->cbConfirmDialog(rowButton(page, 2, 0));
    page->cbConfirm(nullptr);
    frame(2);
    EXPECT_NE(lastCall("accept_friend").body.find("friendCode=b"), std::string::npos);
    answer("accept_friend", R"({"friend":{"key":"b","nick":"Ben"}})");
    ASSERT_EQ(page->getList()->childrenCount(), 2);
    EXPECT_TRUE(shows(page->getList(), "Ann"));
    EXPECT_FALSE(shows(page->getList(), "Ben"));
    EXPECT_NE(page->m_dialog, nullptr);

    // A refused deny keeps the row; an answered one removes it and names the player.
    page->cbDenyDialog(rowButton(page, 1, 1));
    page->cbDeny(nullptr);
    frame(2);
    answer("accept_deny", "{}", "1");
    EXPECT_EQ(page->getList()->childrenCount(), 2);
    page->cbDeny(nullptr);
    frame(2);
    answer("accept_deny", R"({"friendCode":"a"})");
    EXPECT_EQ(page->getList()->childrenCount(), 1);
    EXPECT_FALSE(shows(page->getList(), "Ann"));
    EXPECT_NE(page->m_dialog, nullptr);
}

}  // namespace
}  // namespace tradetest
