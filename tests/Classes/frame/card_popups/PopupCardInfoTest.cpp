/*
 * Drives the card popup through sale, leader, fusion and item slots. A card key opens the popup, a
 * press raises its own dialog, and the dialog's button 1 confirms and sends the request. Replies
 * are queued before that confirming press, and the tests then compare the request body, the
 * holdings and the dialog text. Refusals by the server appear in the shared dialog list instead,
 * with the popup's own dialog hidden. Pointers to a card do not outlast its sale or a rebuild of
 * the list, so cards are looked up by key again.
 */
#include "data/model/CardListModel.h"
#include "frame/PopupSelectItem.h"
#include "platform/engine/scene/TransitionMoveInB.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"

namespace {

using cardpopups::cardPath;
using cardpopups::CardPopupsTest;
using cardpopups::partyPath;

// What the popup's own dialog shows; empty while it is hidden.
std::string shownText(const KRV::PopupCardInfo* popup) {
    const KRV::PopupDialog* dialog = popup->getDialog();
    // A missing dialog, a hidden one and one without content all count as showing nothing, so a
    // test can compare with "" for each of them.
    if (!dialog || !dialog->isVisible() || !dialog->getContent()) return "";
    return dialog->getContent()->getString();
}

std::string saleReply(const std::string& key, int money) {
    // The key goes in unescaped, which is fine for plain keys like c0007. The money is written as
    // a JSON number, without quotes.
    return R"({"error":"","data":{"cardId":")" + key + R"(","money":)" + std::to_string(money) + "}}";
}

TEST_F(CardPopupsTest, CardPopupShowsTheCardAndItsButtons) {
    KRV::PopupCardInfo* popup = openCardInfo("c0006");
    ASSERT_NE(popup, nullptr);
    const KRV::Card* shown = card("c0006");
    for (const std::string& label :
         {shown->name, "Lv " + std::to_string(shown->level), std::to_string(shown->totalATK),
          std::to_string(shown->def), std::to_string(shown->totalHP), text("CARD", "SELL"),
          text("CARD", "LEADER"), text("CARD", "FUSION")})
        EXPECT_TRUE(hasLabel(popup, label)) << label;
    EXPECT_EQ(popup->getSellButton()->getParent(), popup);
    // The large picture stands on (65, 195) inside the window, clear of the stats below and the name above.
    const g2d::Node* picture = popup->getCardPicture();
    ASSERT_NE(picture, nullptr);
    const g2d::Size size = picture->getContentSize();
    // Both corners are taken in the picture's own space and converted, so scale and anchor are
    // included; the content size alone would not give the size on screen.
    const g2d::Point low = picture->convertToWorldSpace(g2d::Point(0, 0));
    const g2d::Point high = picture->convertToWorldSpace(g2d::Point(size.width, size.height));
    EXPECT_NEAR(low.x, 65, 0.5f);
    EXPECT_NEAR(low.y, 195, 0.5f);
    EXPECT_LE(high.x, 320);
    EXPECT_LE(high.y, 450);
    // A lower bound too, since a tiny picture would also pass the limits above.
    EXPECT_GT(high.x - low.x, 150);
}

TEST_F(CardPopupsTest, SaleOfAPartyCardIsRefusedAndSendsNothing) {
    for (const std::string& key : cardpopups::kPartyKeys) {
        SCOPED_TRACE(key);
        // Opened anew for each party card, so the dialog of the card before cannot satisfy the
        // check.
        KRV::PopupCardInfo* popup = openCardInfo(key);
        ASSERT_NE(popup, nullptr);
        press(popup->getSellButton());
        EXPECT_EQ(shownText(popup), text("CARD", "SELL_REJECT_PARTY"));
        EXPECT_EQ(popup->getDialog()->getType(), KRV::PopupDialog::kAlert);
    }
    // Checked once after the loop, so it covers the sales of all party cards together.
    EXPECT_TRUE(game().server().requestsTo(cardPath("card_sell")).empty());
}

TEST_F(CardPopupsTest, SaleAsksSendsShowsSuccessAndOkClosesThePopup) {
    // The home screen goes beneath the popup first, so that closing the popup has a known screen
    // to return to.
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
    game().runFrames(2);
    KRV::PopupCardInfo* popup = openCardInfo("c0007");
    ASSERT_NE(popup, nullptr);
    // Price and name are copied now, because after the sale the lookup of c0007 gives null.
    const int price = card("c0007")->price;
    const std::string name = card("c0007")->name;
    press(popup->getSellButton());
    // The question names the card as the card page's own sale question does.
    EXPECT_EQ(shownText(popup), vu::formatText(text("CARD", "SELL_CONFIRM"), name, price));
    EXPECT_NE(shownText(popup).find(name), std::string::npos);
    game().server().queueReply(cardPath("card_sell"), saleReply("c0007", 51234));
    press(popup->getDialog()->getButton(1));
    ASSERT_TRUE(answered(cardPath("card_sell")));
    const auto sent = game().server().requestsTo(cardPath("card_sell"));
    // Exactly one request: a press handled twice would sell twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("c0007"), std::string::npos);
    EXPECT_EQ(card("c0007"), nullptr);
    EXPECT_EQ(shownText(popup), text("CARD", "SELL_SUCCESS"));
    // The success dialog's OK is button 1 as well, and pressing it closes the popup along with the
    // dialog.
    press(popup->getDialog()->getButton(1));
    game().runFrames(1);
    EXPECT_TRUE(game().screenIs<KRV::SceneMyPage>());
}

TEST_F(CardPopupsTest, RefusedSaleShowsOneDialogAndKeepsThePopup) {
    KRV::PopupCardInfo* popup = openCardInfo("c0007");
    ASSERT_NE(popup, nullptr);
    press(popup->getSellButton());
    game().server().queueReply(cardPath("card_sell"), R"({"error":"not enough money","data":{}})");
    press(popup->getDialog()->getButton(1));
    ASSERT_TRUE(answered(cardPath("card_sell")));
    game().runFrames(2);
    EXPECT_EQ(game().runningScreen(), popup);
    // The card must still be held, since it may leave the holdings after an accepted sale and not
    // on the mere request.
    EXPECT_NE(card("c0007"), nullptr);
    // The shared policy's dialog, and the popup's own stays closed.
    EXPECT_EQ(KRV::GameData::getInstance()->getOpenDialogs().size(), 1u);
    EXPECT_EQ(shownText(popup), "");
}

TEST_F(CardPopupsTest, LeaderEmptiesTheCardsSeatThenSeatsItFirst) {
    KRV::PopupCardInfo* popup = openCardInfo("c0003");
    ASSERT_NE(popup, nullptr);
    const std::string name = card("c0003")->name;
    press(popup->getLeaderButton());
    EXPECT_EQ(shownText(popup), vu::formatText(text("CARD", "LEADER_CONFIRM"), name));
    // Two replies for two steps: c0003 sits in seat 3, so that seat is emptied before the card
    // goes to seat 1. Seats count from 1 in requests and replies and from 0 in the holdings, so
    // pos 1 is getQuestParty(0) below.
    game().server().queueReply(partyPath("party_removequest"), R"({"error":"","data":{"pos":3}})");
    game().server().queueReply(partyPath("party_setquest"),
                               R"({"error":"","data":{"pos":1,"cardKey":"c0003","cardId":3}})");
    press(popup->getDialog()->getButton(1));
    ASSERT_TRUE(answered(partyPath("party_setquest")));
    game().runFrames(3);
    const auto removed = game().server().requestsTo(partyPath("party_removequest"));
    ASSERT_EQ(removed.size(), 1u);
    // The body must name the seat the card is leaving, not the leader's seat.
    EXPECT_NE(removed[0].body.find("goanftlfgdj_pos=3"), std::string::npos);
    const auto seated = game().server().requestsTo(partyPath("party_setquest"));
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_NE(seated[0].body.find("goanftlfgdj_pos=1&goanftlfgdj_cardKey=c0003"), std::string::npos);
    ASSERT_NE(holdings()->getQuestParty(0), nullptr);
    EXPECT_EQ(holdings()->getQuestParty(0)->key, "c0003");
    EXPECT_EQ(holdings()->questSlotOf(card("c0003")), 0);
    // The former leader is displaced and does not move to the freed seat, so it is in no seat at
    // all, which reads as -1.
    EXPECT_EQ(holdings()->isQuestParty(card("c0001")), -1);
    EXPECT_EQ(shownText(popup), vu::formatText(text("CARD", "LEADER_SUCCESS"), name));
}

TEST_F(CardPopupsTest, LeaderOnTheLeaderIsRefusedAndARefusedSeatIsTakenBack) {
    KRV::PopupCardInfo* popup = openCardInfo("c0001");
    ASSERT_NE(popup, nullptr);
    press(popup->getLeaderButton());
    EXPECT_EQ(shownText(popup), vu::formatText(text("CARD", "LEADER_REJECT_ALREADY"), card("c0001")->name));
    EXPECT_EQ(popup->getDialog()->getType(), KRV::PopupDialog::kAlert);

    popup = openCardInfo("c0008");
    press(popup->getLeaderButton());
    // One reply is enough here: c0008 holds no seat, so there is none to empty first.
    game().server().queueReply(partyPath("party_setquest"), R"({"error":"500","data":{}})");
    press(popup->getDialog()->getButton(1));
    ASSERT_TRUE(answered(partyPath("party_setquest")));
    game().runFrames(3);
    // After the refusal the old leader is back in seat 0 and c0008 is in no seat, so a failed
    // request leaves the party as it was.
    EXPECT_EQ(holdings()->getQuestParty(0)->key, "c0001");
    EXPECT_EQ(holdings()->isQuestParty(card("c0008")), -1);
    EXPECT_EQ(shownText(popup), "");
    EXPECT_EQ(KRV::GameData::getInstance()->getOpenDialogs().size(), 1u);
}

TEST_F(CardPopupsTest, CardIsFoundByKeyAtEachUse) {
    // Rebuilt under the popup: the popup acts on the same card, not on a freed copy.
    KRV::PopupCardInfo* popup = openCardInfo("c0009");
    ASSERT_NE(popup, nullptr);
    // Sorting rebuilds the card list while the popup is open, so a card pointer kept from before
    // would be stale.
    holdings()->sortCardList(1);
    press(popup->getSellButton());
    game().server().queueReply(cardPath("card_sell"), saleReply("c0009", 100));
    press(popup->getDialog()->getButton(1));
    ASSERT_TRUE(answered(cardPath("card_sell")));
    EXPECT_NE(game().server().requestsTo(cardPath("card_sell"))[0].body.find("c0009"), std::string::npos);

    // Sold while a screen above it was shown: the popup closes instead of showing it.
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
    game().runFrames(2);
    // c0009 was sold above, so its key now leads to no card. The popup is shown directly, since it
    // is expected to give way to the home screen within these frames.
    KRV::PopupCardInfo::m_selectedCard = "c0009";
    ZR_ENGINE::ZR_Engine::changeScene(KRV::PopupCardInfo::scene());
    game().runFrames(3);
    EXPECT_TRUE(game().screenIs<KRV::SceneMyPage>());
}

TEST_F(CardPopupsTest, FusionStartsTheBoardWithTheShownCard) {
    // A material left from an earlier fusion. Starting from the popup must clear it, or the new
    // fusion would use up a card the player did not choose.
    KRV::PopupCardFusion::m_subCard[1] = "c0010";
    KRV::PopupCardInfo* popup = openCardInfo("c0006");
    ASSERT_NE(popup, nullptr);
    press(popup->getFusionButton());
    game().runFrames(1);
    auto* board = dynamic_cast<KRV::PopupCardFusion*>(game().runningScreen());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(KRV::PopupCardFusion::m_mainCard, "c0006");
    EXPECT_EQ(KRV::PopupCardFusion::m_subCard[1], "");
    EXPECT_NE(board->getSlotPicture(0), nullptr);
}

TEST_F(CardPopupsTest, EmptyItemSlotsOpenTheItemPicker) {
    KRV::PopupCardInfo* popup = openCardInfo("c0006");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(card("c0006")->getItem1(), nullptr);
    // Slot 1 lies around (219, 133) in points from the bottom. Flipped against the height of 480
    // that is 347 from the top, and doubling gives the pixel (438, 694).
    game().tap(2 * (195 + 24), 2 * (480 - 110 - 23));  // item slot 1, in screen pixels: y grows down
    game().runFrames(2);
    EXPECT_EQ(KRV::PopupCardInfo::m_selectedSlot, 0);
    EXPECT_TRUE(game().screenIs<KRV::PopupSelectItem>());

    popup = openCardInfo("c0006");
    game().tap(2 * (250 + 24), 2 * (480 - 110 - 23));  // item slot 2 slides the picker in
    // One frame only, so that the sliding transition is still the running scene when it is
    // checked.
    game().runFrames(1);
    EXPECT_EQ(KRV::PopupCardInfo::m_selectedSlot, 1);
    EXPECT_NE(dynamic_cast<g2d::TransitionMoveInB*>(g2d::Director::getInstance()->getRunningScene()),
              nullptr);
}

}  // namespace

namespace {

TEST_F(CardPopupsTest, TapOnAWornItemKeepsItShown) {
    CardListModel::inst().cards.at("c0006").itemSlot1.itemId = 2;
    // The item was set in the card model, so the list is rebuilt to carry it into the card the
    // popup shows.
    holdings()->sortCardList(0);
    KRV::PopupCardInfo* popup = openCardInfo("c0006");
    ASSERT_NE(popup, nullptr);
    g2d::Sprite* worn = popup->getItemPicture(0);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->getParent(), popup);
    EXPECT_FLOAT_EQ(worn->getScale(), 0.68f);
    // Tapped twice, so that a picture taken off by one tap and put back by the next would be
    // noticed.
    for (int tap = 0; tap < 2; ++tap) {
        game().tap(2 * (195 + 24), 2 * (480 - 110 - 23));
        game().runFrames(2);
        EXPECT_EQ(game().runningScreen(), popup);
        EXPECT_EQ(worn->getParent(), popup);
    }
    EXPECT_EQ(popup->getItemPicture(1), nullptr);
}

}  // namespace
