/*
 * Drives the two card pickers in the running game: which cards they offer, how their rows are laid
 * out and what choosing a row does. The fusion screens share their state through static members of
 * PopupCardFusion, so the tests clear and set those before opening a picker. A pressed row stores
 * its card in a fusion slot or a party slot and closes the picker, and the test then looks at the
 * screen that was below. Expected lists are worked out from the holdings, not written down.
 */
#include <algorithm>

#include "frame/PopupSelectCard.h"
#include "frame/PopupSelectFusionCard.h"
#include "frame/SheetPictures.h"
#include "frame/TableNodeCardSelectDeck.h"
#include "frame/TableNodeCardSelectFusion.h"
#include "platform/engine/menu/Menu.h"
#include "scenes/cards/SceneMyParty.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"

namespace {

using cardpopups::CardPopupsTest;
using cardpopups::kPartyKeys;

// The holdings' keys in their order, less the quest party and the given ones.
std::vector<std::string> keysOutside(const std::vector<std::string>& skipped) {
    std::vector<std::string> keys;
    KRV::UserInfo* holdings = KRV::UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const KRV::Card* card = holdings->getCard(i);
        // isQuestParty gives a slot number from 0 for a party card and a negative value for the
        // rest, so slot 0 has to count as in the party.
        if (holdings->isQuestParty(card) >= 0) continue;
        if (std::find(skipped.begin(), skipped.end(), card->key) != skipped.end()) continue;
        keys.push_back(card->key);
    }
    return keys;
}

TEST_F(CardPopupsTest, PickersOfferOnlyTheCardsThatMayBeChosen) {
    struct Case {
        const char* name;
        bool fusion;
        std::string main;
        std::vector<std::string> materials;
        bool wholeDeckInParty;
    };
    // The last case empties the deck down to the party and nothing puts the cards back within the
    // loop, so it has to stay last. The empty materials in the second case stand for unfilled
    // slots between filled ones.
    const std::vector<Case> cases = {
        {"card picker: the quest party is never offered", false, "", {}, false},
        {"fusion picker: nor the main card nor a material", true, "c0005", {"", "c0007", "", "c0009"}, false},
        {"fusion picker: a party card as main changes nothing else", true, "c0001", {}, false},
        {"every card in the party: the text, no list", false, "", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With nothing skipped, keysOutside names each card outside the party, so only party cards
        // remain.
        if (c.wholeDeckInParty) holdings()->removeCardsByKey(keysOutside({}));
        // The choices are static and would carry over from the previous case. They are set before
        // scene() builds the picker, which reads them to decide what to leave out.
        KRV::PopupCardFusion::clear();
        KRV::PopupCardFusion::m_mainCard = c.main;
        for (std::size_t i = 0; i < c.materials.size(); ++i)
            KRV::PopupCardFusion::m_subCard[i] = c.materials[i];

        // Both branches need one common pointer type, hence the cast to the base class. The result
        // is null if another screen is running.
        KRV::PopupCardPicker* picker =
            c.fusion ? static_cast<KRV::PopupCardPicker*>(
                           show<KRV::PopupSelectFusionCard>(KRV::PopupSelectFusionCard::scene()))
                     : show<KRV::PopupSelectCard>(KRV::PopupSelectCard::scene());
        ASSERT_NE(picker, nullptr);
        std::vector<std::string> skipped = c.materials;
        // In the plain picker's cases the main card is empty and there are no materials, so only
        // the party is left out.
        skipped.push_back(c.main);
        const std::vector<std::string> expected = keysOutside(skipped);
        // Compares the order as well: the picker must list cards in the order of the holdings.
        EXPECT_EQ(picker->offeredKeys(), expected);
        if (expected.empty()) {
            EXPECT_EQ(picker->getList(), nullptr);
            ASSERT_NE(picker->getEmptyText(), nullptr);
            EXPECT_EQ(picker->getEmptyText()->getString(), text("FUSION", "NOT_EXIST_SOURCECARD"));
            EXPECT_EQ(picker->getEmptyText()->getPosition(), g2d::Point(160, 240));
        } else {
            ASSERT_NE(picker->getList(), nullptr);
            EXPECT_EQ(picker->getList()->getContentSize().height,
                      c.fusion ? ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 60 : 420);
            EXPECT_EQ(picker->getEmptyText(), nullptr);
        }
        // The title shows above the popup's strip.
        const g2d::LabelTTF* title = labelShowing(picker, text("CARD", "SELECT_CARD"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(), g2d::Point(160, 454));
        EXPECT_GT(title->getZOrder(), picker->getTitleStrip()->getZOrder());
    }
}

TEST_F(CardPopupsTest, CardRowsDrawTheCardWhereTheListExpectsIt) {
    KRV::Card* offered = card("c0006");
    ASSERT_NE(offered, nullptr);
    // Row height follows this frame of the sheet, so the expected numbers change with the picture.
    const float height = KRV::SheetPictures::frameBounds(0, 2).size.height;
    ASSERT_GT(height, 0);
    struct Case {
        const char* name;
        KRV::TableNodeCardSelect* row;
        g2d::Point picture;
        bool centred;  // else the picture's lower-left corner stands on the point
    };
    // Has to be shown before the rows are made in the table below: a row takes over the current
    // layer while it is built, and the test checks that the picker gets it back.
    auto* picker = show<KRV::PopupSelectCard>(KRV::PopupSelectCard::scene());
    ASSERT_NE(picker, nullptr);
    const Case cases[] = {
        {"deck row", KRV::TableNodeCardSelectDeck::nodeWithCardInfo(offered), g2d::Point(45, 50), true},
        {"fusion row", KRV::TableNodeCardSelectFusion::nodeWithCardInfo(offered), g2d::Point(10, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row joins the list first, so that its buttons have a place on the screen to measure.
        picker->getList()->push_back(c.row);
        EXPECT_EQ(c.row->getModelAsCardInfo(), offered);
        EXPECT_EQ(c.row->getContentSize(), g2d::Size(320, height));
        ASSERT_NE(c.row->getCardButton(), nullptr);
        EXPECT_EQ(c.row->getCardButton()->getParent(), c.row);
        const g2d::Rect box = vu::getRect(c.row->getCardButton());
        // The two kinds of row measure differently: the deck row puts the picture's centre at 45,
        // 50, the fusion row its lower-left corner at 10, 1.
        EXPECT_FLOAT_EQ(c.centred ? box.getMidX() : box.getMinX(), c.picture.x);
        EXPECT_FLOAT_EQ(c.centred ? box.getMidY() : box.getMinY(), c.picture.y);
        // Whole inside its row.
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), height);
        ASSERT_NE(c.row->getSelectButton(), nullptr);
        const g2d::Vec2 rowCorner = c.row->convertToWorldSpace(g2d::Vec2(0, 0));
        const g2d::Rect select = onScreen(buttonIn(c.row->getSelectButton()));
        // Measured from the row's own corner, so the list's position does not matter. The button's
        // right edge is at 320 - 15 = 305.
        EXPECT_FLOAT_EQ(select.getMaxX() - rowCorner.x, 320 - 15);
        EXPECT_FLOAT_EQ(select.getMidY() - rowCorner.y, height / 2);
        for (const std::string& label :
             {offered->name, "Lv " + std::to_string(offered->level), std::to_string(offered->totalATK),
              std::to_string(offered->def), std::to_string(offered->totalHP), text("CARD", "SELECT")})
            EXPECT_TRUE(hasLabel(c.row, label)) << label;
        // The row built itself as the current layer and gave the layer back.
        EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), picker);
    }
}

TEST_F(CardPopupsTest, FusionRowFillsTheSlotBeingChosenAndClosesThePicker) {
    struct Case {
        int selectedIndex;
        int filledSlot;  // -1: nothing stored
    };
    // Index 0 is the main card and 1 to 4 are the materials. 5 and -1 lie just outside, where a
    // press must store nothing.
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {5, -1}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedIndex);
        KRV::PopupCardFusion::clear();
        KRV::PopupCardFusion::m_mainCard = "c0005";
        // The board goes up first so that the picker has it underneath to return to.
        show<KRV::PopupCardFusion>(KRV::PopupCardFusion::scene());
        KRV::PopupCardFusion::m_selectedIndex = c.selectedIndex;
        auto* picker = show<KRV::PopupSelectFusionCard>(KRV::PopupSelectFusionCard::scene());
        ASSERT_NE(picker, nullptr);
        auto* row = dynamic_cast<KRV::TableNodeCardSelect*>(picker->getList()->childAtIndex(0));
        ASSERT_NE(row, nullptr);
        // Copied before the press, because the press closes the picker that holds the row.
        const std::string chosen = row->getCardKey();
        press(row->getSelectButton());
        for (int slot = 0; slot < KRV::PopupCardFusion::kSlotCount; ++slot) {
            // Slot 0 lives in m_mainCard and slot n in m_subCard[n - 1], so slot 4 is
            // m_subCard[3].
            const std::string& key =
                slot == 0 ? KRV::PopupCardFusion::m_mainCard : KRV::PopupCardFusion::m_subCard[slot - 1];
            if (slot == c.filledSlot) {
                EXPECT_EQ(key, chosen);
            } else {
                // Slots that were not chosen keep what they had: the main card c0005, or nothing.
                EXPECT_EQ(key, slot == 0 ? "c0005" : "") << slot;
            }
        }
        // Closing rebuilt the board below, which draws the choice.
        auto* board = dynamic_cast<KRV::PopupCardFusion*>(game().runningScreen());
        // Checked for 5 and -1 too: the picker closes even when nothing was stored.
        ASSERT_NE(board, nullptr);
        if (c.filledSlot >= 0) {
            EXPECT_NE(board->getSlotPicture(c.filledSlot), nullptr);
        }
    }
}

TEST_F(CardPopupsTest, DeckRowSeatsTheCardInTheSlotBeingEditedAndClosesThePicker) {
    // Gives the picker a screen to return to, which the last check of this test looks for.
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
    game().runFrames(2);
    KRV::SceneMyParty::m_iPartyIndex = 2;
    auto* picker = show<KRV::PopupSelectCard>(KRV::PopupSelectCard::scene());
    ASSERT_NE(picker, nullptr);
    // The second row, so a choice that ignored the pressed row and took the first card would fail.
    auto* row = dynamic_cast<KRV::TableNodeCardSelect*>(picker->getList()->childAtIndex(1));
    ASSERT_NE(row, nullptr);
    const std::string chosen = row->getCardKey();
    press(row->getSelectButton());
    // Looked at before waiting for the reply: the holdings already show the card in its slot.
    ASSERT_NE(holdings()->getQuestParty(2), nullptr);
    EXPECT_EQ(holdings()->getQuestParty(2)->key, chosen);
    ASSERT_TRUE(answered(cardpopups::partyPath("party_setquest")));
    const auto sent = game().server().requestsTo(cardpopups::partyPath("party_setquest"));
    ASSERT_EQ(sent.size(), 1u);
    // The party index counts from 0 in the game and from 1 in the request, so index 2 is sent as
    // 3.
    EXPECT_NE(sent[0].body.find("goanftlfgdj_pos=3"), std::string::npos);
    EXPECT_NE(sent[0].body.find("goanftlfgdj_cardKey=" + chosen), std::string::npos);
    EXPECT_TRUE(game().screenIs<KRV::SceneMyPage>());
}

TEST_F(CardPopupsTest, RowOfACardGoneSinceDoesNothing) {
    KRV::PopupCardFusion::clear();
    KRV::PopupCardFusion::m_selectedIndex = 1;
    auto* picker = show<KRV::PopupSelectFusionCard>(KRV::PopupSelectFusionCard::scene());
    ASSERT_NE(picker, nullptr);
    auto* row = dynamic_cast<KRV::TableNodeCardSelect*>(picker->getList()->childAtIndex(0));
    ASSERT_NE(row, nullptr);
    const std::string gone = row->getCardKey();
    // The card goes after the row was built, so the row still holds a key that the holdings no
    // longer know.
    holdings()->removeCardsByKey({gone});
    press(row->getSelectButton());
    press(row->getCardButton());
    // Selected index 1 would have filled m_subCard[0]. It stays empty and the picker stays open,
    // so neither button acted on the missing card.
    EXPECT_EQ(KRV::PopupCardFusion::m_subCard[0], "");
    EXPECT_EQ(game().runningScreen(), picker);
}

}  // namespace
