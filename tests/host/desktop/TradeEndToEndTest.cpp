// The trade and invitation pages through the host against the demo server: a card put up from the
// card list lands in the world's slot, a gold offer typed on the keypad is held by the world and
// listed on page 2, a received gem offer accepted moves the card out and the gems in, and a friend
// request confirmed makes a friend in the world and on the friends page.
#include <gtest/gtest.h>

#include <string>

#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/TradeListModels.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialFriend.h"
#include "scenes/social/SceneSocialInvite.h"
#include "scenes/social/SceneTrade.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneTrade;

// The longer wait, for taps that lead to another page; tap() runs 10 frames unless told otherwise.
constexpr int kPageFrames = 60;

// The button of this tag under the node, or null.
vu::Button* buttonTagged(g2d::Node* node, int tag) {
    // Null is accepted so that a lookup on an absent list or keypad ends in the null check of
    // tap() instead of a crash here.
    if (node == nullptr) return nullptr;
    // The node itself is tried first, then its children depth first, so the first match in child
    // order wins. A button with another tag is not the end of the search: its own children are
    // still looked through. Tags can repeat across a page, so callers pass the narrowest node,
    // such as the list or the keypad.
    if (auto* button = dynamic_cast<vu::Button*>(node); button && button->getTag() == tag) return button;
    for (g2d::Node* child : node->getChildren())
        if (vu::Button* found = buttonTagged(child, tag)) return found;
    return nullptr;
}

class TradeEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // The mode is static and belongs to no one screen, so it is set before the script opens the
    // page. A script step that fails and a running screen of another type both come back as null,
    // which the caller has to check.
    SceneTrade* openTrade(int mode) {
        SceneTrade::mode = mode;
        if (play("open SceneTrade\nwait 60\n") != "") return nullptr;
        return dynamic_cast<SceneTrade*>(harness_->runningScreen());
    }
    // The part is copied out inside the callback, so the result is a snapshot: a test must call
    // this again after a further action to see the change.
    Json::Value worldTrade() {
        Json::Value part;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { part = world.state().part("trade"); });
        return part;
    }
    int worldHolding(const char* name) {
        // -1 marks a profile entry that is absent, so a missing name cannot pass for a holding of
        // zero.
        int amount = -1;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { amount = world.state().profile.get(name, -1).asInt(); });
        return amount;
    }
    bool worldHoldsCard(const std::string& key) {
        bool held = false;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) {
            for (const Json::Value& card : world.state().cards["cardList"])
                held = held || card.get("key", "").asString() == key;
        });
        return held;
    }
    void tap(g2d::Node* node, int frames = 10) {
        // A fatal assertion leaves just the function it stands in. A null node is thus recorded as
        // a failure together with a description of the screen, nothing is tapped, and the calling
        // test goes on to its next line.
        ASSERT_NE(node, nullptr) << krvhost::ScreenQuery::describe();
        harness_->tapNode(node);
        harness_->runFrames(frames);
    }
    // Captions are looked up by key, so the tests match whatever text the localization holds for
    // the button.
    static std::string button(const char* key) { return vu::text("BUTTON", key); }
    // OK of the dialog open on the screen (the page may show an OK of its own under it).
    void dialogOk(int frames) {
        // Only the screen's direct children are searched, and the last dialog among them is taken.
        // The OK is then looked up inside that dialog, which keeps the page's own OK from being
        // pressed in its place.
        KRV::PopupDialog* dialog = nullptr;
        for (g2d::Node* child : harness_->runningScreen()->getChildren())
            if (auto* open = dynamic_cast<KRV::PopupDialog*>(child)) dialog = open;
        ASSERT_NE(dialog, nullptr) << krvhost::ScreenQuery::describe();
        tap(krvtest::buttonWithCaption(dialog, button("OK")), frames);
    }
};

TEST_F(TradeEndToEndTest, ACardPutUpFromTheCardListLandsInTheWorldsSlot) {
    SceneTrade* trade = openTrade(SceneTrade::kMyTrade);
    ASSERT_NE(trade, nullptr) << krvhost::ScreenQuery::describe();
    // The slot has to start empty, or the key found there at the end would prove nothing about
    // this put-up.
    ASSERT_EQ(worldTrade()["slots"][1].asString(), "");
    // Tag 1 in the trade list belongs to the slot that is checked below as slots[1]; tapping it
    // leads to the card list.
    tap(buttonTagged(trade->getList(), 1), kPageFrames);
    auto* list = dynamic_cast<KRV::SceneMyPageCardList*>(harness_->runningScreen());
    ASSERT_NE(list, nullptr) << krvhost::ScreenQuery::describe();
    EXPECT_EQ(KRV::SceneMyPageCardList::type, SceneTrade::kCardListPutUp);

    // The first card on the page that can be traded.
    int index = -1;
    std::string key;
    // Both limits are needed, since the list may hold fewer keys than a page has places. The index
    // found is a place on the page, and the card's button tag is worked out from it.
    for (int i = 0;
         i < KRV::SceneMyPageCardList::kCardsPerPage && i < static_cast<int>(list->getCardKeys().size());
         ++i) {
        const KRV::Card* card = KRV::UserInfo::instance()->getCardByKey(list->getCardKeys()[i]);
        // A card already in trade, locked or in a party is passed over, so the put-up is tried
        // with a card free of all three.
        if (card && !card->trade && !card->lock && !KRV::SceneMyPageCardList::inParty(*card)) {
            index = i;
            key = card->key;
            break;
        }
    }
    ASSERT_GE(index, 0);
    // The list's two first-open notices, then the message the host's text entry will answer with.
    ASSERT_EQ(play("press-if-shown BUTTON/OK\nwait 10\npress-if-shown BUTTON/OK\nwait 10\ntext Swap for a "
                   "fire card?\n"),
              "");
    // This one tap carries the whole put-up: the card is chosen, the text prepared above answers
    // the message entry, and the trade page is back within the frames given. The text therefore
    // has to be set before the tap.
    tap(buttonTagged(list->getList(), KRV::SceneMyPageCardList::kCardButtonTagBase + index), kPageFrames);
    trade = dynamic_cast<SceneTrade*>(harness_->runningScreen());
    ASSERT_NE(trade, nullptr) << krvhost::ScreenQuery::describe();
    EXPECT_EQ(SceneTrade::mode, SceneTrade::kMyTrade);
    const Json::Value part = worldTrade();
    EXPECT_EQ(part["slots"][1].asString(), key);
    EXPECT_EQ(part["messages"][1].asString(), "Swap for a fire card?");
    // The client's models must agree with the world: the slot names the same key and the card is
    // flagged as in trade.
    EXPECT_EQ(TradeMyListModel::inst().slotKeys[1], key);
    EXPECT_TRUE(CardListModel::inst().cards.at(key).trade);
}

TEST_F(TradeEndToEndTest, AGoldOfferTypedOnTheKeypadIsHeldByTheWorldAndListedOnPageTwo) {
    SceneTrade* trade = openTrade(SceneTrade::kFriendCards);
    ASSERT_NE(trade, nullptr) << krvhost::ScreenQuery::describe();
    // Taken by value at the start, because the name is needed again for the last check, several
    // pages later.
    const std::string nick = TradeFriendListModel::inst().list.at(0).nick;
    // The first friend's card, under the tip and the topic bar.
    tap(krvtest::buttonWithCaption(trade->getList()->childAtIndex(2), button("REQUEST_TRADE")), 40);
    // The running screen is fetched again after each step that may replace the page, as the
    // earlier pointer may belong to a screen that is gone.
    trade = dynamic_cast<SceneTrade*>(harness_->runningScreen());
    ASSERT_NE(trade, nullptr);
    ASSERT_EQ(SceneTrade::mode, SceneTrade::kOfferPage);
    ASSERT_EQ(trade->getOfferOkButton()->getNormalImage()->getColor().r, 110) << "nothing to send yet";

    ASSERT_EQ(play("press BUTTON/GOLD\nwait 30\n"), "");
    ASSERT_NE(trade->getKeypad(), nullptr);
    // Keypad buttons carry their digit as tag, so tapping 5, 0, 0 builds the value "500".
    for (int digit : {5, 0, 0}) tap(buttonTagged(trade->getKeypad(), digit), 3);
    EXPECT_EQ(trade->getValueLabel()->getString(), "500");
    // Read before the offer is sent, so that the 500 held by the world shows up as goldBefore -
    // 500.
    const int goldBefore = worldHolding("money");
    // The keypad's OK takes over the value and the page then shows it; the page's own OK below
    // opens a dialog, and confirming that one sends the offer.
    tap(krvtest::buttonWithCaption(trade->getKeypad(), button("OK")), kPageFrames);
    trade = dynamic_cast<SceneTrade*>(harness_->runningScreen());
    ASSERT_NE(trade, nullptr);
    EXPECT_TRUE(krvtest::showsText(trade->getList(), "500"));
    tap(krvtest::buttonWithCaption(trade->getList(), button("OK")));
    dialogOk(90);

    trade = dynamic_cast<SceneTrade*>(harness_->runningScreen());
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(SceneTrade::mode, SceneTrade::kMyOffers);
    // The part needs a name of its own: held refers into it, and a reference into a temporary
    // would dangle after this statement.
    const Json::Value part = worldTrade();
    const Json::Value& held = part["requests"];
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]["itemType"].asInt(), TradeOffer::kGold);
    EXPECT_EQ(held[0]["itemValue"].asInt(), 500);
    // The gold leaves the profile as soon as the offer is made, and the client's account shows the
    // same amount.
    EXPECT_EQ(worldHolding("money"), goldBefore - 500);
    EXPECT_EQ(AccountModel::inst().money, goldBefore - 500);
    EXPECT_TRUE(krvtest::showsText(trade->getList(), vu::formatText(vu::text("TRADE", "TRADE_NOW"), nick)));
}

TEST_F(TradeEndToEndTest, AcceptingAReceivedGemOfferMovesTheCardOutAndTheGemsIn) {
    SceneTrade* trade = openTrade(SceneTrade::kMyTrade);
    ASSERT_NE(trade, nullptr) << krvhost::ScreenQuery::describe();
    // A reference to the live model, which the acceptance changes; the card key and the gem amount
    // are therefore copied before anything is tapped.
    const auto& offers = TradeAcceptListModel::inst().list;
    int row = -1;
    // Without a break the last gem offer wins. Its index matters beyond this loop, as the CONFIRM
    // button of that offer carries it as tag.
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].itemType == TradeOffer::kGem) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    const std::string given = offers[static_cast<std::size_t>(row)].myCard;
    const int gems = offers[static_cast<std::size_t>(row)].offer.amount;
    const int cashBefore = worldHolding("cash");
    ASSERT_TRUE(worldHoldsCard(given));

    vu::Button* confirm = nullptr;
    // The list also has children that are not offers, so a child's index is no offer index. The
    // button's tag decides, and if none fits, confirm stays null and tap() reports it.
    for (int i = 0; i < trade->getList()->childrenCount() && confirm == nullptr; ++i) {
        vu::Button* found = krvtest::buttonWithCaption(trade->getList()->childAtIndex(i), button("CONFIRM"));
        if (found && found->getTag() == row) confirm = found;
    }
    tap(confirm);
    dialogOk(90);

    EXPECT_FALSE(worldHoldsCard(given));
    EXPECT_EQ(worldHolding("cash"), cashBefore + gems);
    EXPECT_EQ(AccountModel::inst().cash, cashBefore + gems);
    // The card must be gone from the client's list as well as from the world's.
    EXPECT_EQ(CardListModel::inst().cards.count(given), 0u);
    EXPECT_EQ(worldTrade()["received"].size(), 0u) << "the other offer for that card is turned down";
    trade = dynamic_cast<SceneTrade*>(harness_->runningScreen());
    ASSERT_NE(trade, nullptr);
    EXPECT_TRUE(krvtest::showsText(trade->getList(), vu::text("TRADE", "NO_LIST_ACCEPT")));
}

TEST_F(TradeEndToEndTest, ConfirmingAFriendRequestAddsTheFriendInTheWorldAndOnTheFriendsPage) {
    // Both values are static and are set before the page opens, so that it comes up on the
    // received requests.
    KRV::SceneSocial::mode = 2;
    KRV::SceneSocialInvite::curInviteTab = KRV::SceneSocialInvite::kRequests;
    ASSERT_EQ(play("open SceneSocialInvite\nwait 60\n"), "");
    auto* invite = dynamic_cast<KRV::SceneSocialInvite*>(harness_->runningScreen());
    ASSERT_NE(invite, nullptr) << krvhost::ScreenQuery::describe();
    ASSERT_EQ(invite->getList()->childrenCount(), 3) << "the sub-tabs and two requests";
    // Requests are kept by friend code, and the first entry is taken to be the first row shown.
    // That row is child 1, because child 0 holds the sub-tabs. Code and name are copied, since
    // confirming takes the request away.
    const std::string code = FriendRequestListModel::inst().requests.begin()->first;
    const std::string nick = FriendRequestListModel::inst().requests.begin()->second.nick;
    tap(krvtest::buttonWithCaption(invite->getList()->childAtIndex(1), button("CONFIRM")));
    dialogOk(30);
    // Three children less the confirmed request leave the sub-tabs and one request.
    EXPECT_EQ(invite->getList()->childrenCount(), 2);
    EXPECT_TRUE(
        krvtest::showsText(invite, vu::formatText(vu::text("SOCIAL", "DIALOG_CONFIRM_SUCCESS"), nick)));
    EXPECT_NE(FriendListModel::inst().findFriend(code), nullptr);

    // The success dialog is closed first, then the friends tab is pressed.
    ASSERT_EQ(play("press BUTTON/OK\nwait 10\npress SOCIAL/FRIEND\nwait 60\n"), "")
        << krvhost::ScreenQuery::describe();
    auto* friends = dynamic_cast<KRV::SceneSocialFriend*>(harness_->runningScreen());
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(krvtest::showsText(friends->getList(), nick));
    bool inWorld = false;
    harness_->server().withWorld([&](krvserver::DemoWorld& world) {
        for (const Json::Value& record : world.state().part("friend")["friends"])
            inWorld = inWorld || record.get("key", "").asString() == code;
    });
    EXPECT_TRUE(inWorld);
}

}  // namespace
