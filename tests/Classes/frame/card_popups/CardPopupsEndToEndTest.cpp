/*
 * Plays fusion and sale from the first press to the server's answer and compares the request, the
 * screens and the holdings along the way. In the fusion test, cards reach their slots through the
 * picker, and the request carries them to the demo server. The result screen then runs its
 * animation before the board comes back without materials. The sale test also looks into the
 * server's own world, to show that the card is gone on both sides.
 */
#include <algorithm>

#include "data/model/CardListModel.h"
#include "frame/PopupSelectFusionCard.h"
#include "frame/TableNodeCardSelect.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/TableView.h"

namespace {

using cardpopups::cardPath;
using cardpopups::CardPopupsTest;
using cardpopups::fusionPath;
using KRV::PopupCardFusion;

class CardPopupsEndToEnd : public CardPopupsTest {
  protected:
    // Asked for again after each change of screen, because closing a picker rebuilds the board.
    // Null when another screen is running.
    PopupCardFusion* board() { return dynamic_cast<PopupCardFusion*>(game().runningScreen()); }

    // Through the picker, as a player fills a slot.
    void choose(int slot, const std::string& key) {
        PopupCardFusion* fusion = board();
        ASSERT_NE(fusion, nullptr);
        press(fusion->getSlotButton(slot));
        auto* picker = dynamic_cast<KRV::PopupSelectFusionCard*>(game().runningScreen());
        ASSERT_NE(picker, nullptr);
        for (int i = 0; i < picker->getList()->childrenCount(); ++i) {
            auto* row = dynamic_cast<KRV::TableNodeCardSelect*>(picker->getList()->childAtIndex(i));
            if (row->getCardKey() != key) continue;
            // The row may lie outside the visible part of the list, where a tap would miss it. The
            // frames after this let the list come to rest first.
            picker->getList()->moveToContentTop(i);
            game().runFrames(20);
            press(row->getSelectButton());
            game().runFrames(1);
            return;
        }
        FAIL() << key << " not offered";
    }
};

TEST_F(CardPopupsEndToEnd, TwoMaterialsFuseIntoTheMainCardOnTheDemoServer) {
    // A level-1 card: the world grows it by its materials' experience (200 + 50 over a need of 100).
    const KRV::Card* main = card("c0006");
    ASSERT_NE(main, nullptr);
    // Copied as a number now, since the fusion changes the card's level.
    const int levelBefore = main->level;
    KRV::PopupCardInfo* popup = openCardInfo("c0006");
    ASSERT_NE(popup, nullptr);
    press(popup->getFusionButton());
    game().runFrames(1);
    choose(1, "c0007");
    // Slots 2 and 3 stay empty on purpose, to see how the request numbers materials with a gap
    // between them.
    choose(4, "c0008");
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board()->getSlotPicture(1), nullptr);
    EXPECT_NE(board()->getSlotPicture(4), nullptr);

    press(board()->getFusionButton());
    ASSERT_TRUE(answered(fusionPath("fusion_card")));
    const auto sent = game().server().requestsTo(fusionPath("fusion_card"));
    ASSERT_EQ(sent.size(), 1u);
    // Materials are numbered without gaps: slot 4 is sent as subCardKey2, and no third key
    // follows.
    EXPECT_NE(sent[0].body.find("goanftlfgdj_mainCardKey=c0006&goanftlfgdj_subCardKey1=c0007"
                                "&goanftlfgdj_subCardKey2=c0008"),
              std::string::npos);
    EXPECT_EQ(sent[0].body.find("goanftlfgdj_subCardKey3"), std::string::npos);

    // Flash, one bar run for the level gained, then the panel.
    PopupCardFusion* result = board();
    // The OK button appears only when the animation is over, so it marks the end of the wait,
    // within 150 frames.
    ASSERT_TRUE(game().runUntil([&] { return result->getOkButton() != nullptr; }, 150));
    // Two runs for one level gained: the first fills the bar and does not settle, and another
    // follows it.
    ASSERT_EQ(result->getPlayedBarRuns().size(), 2u);
    EXPECT_FALSE(result->getPlayedBarRuns()[0].settles);
    const int levelAfter = CardListModel::inst().cards.at("c0006").level;
    EXPECT_EQ(levelAfter, levelBefore + 1);
    game().runFrames(20);
    EXPECT_TRUE(hasLabel(result->getResultPanel(), "Lv " + std::to_string(levelAfter)));
    EXPECT_TRUE(hasLabel(result->getResultPanel(), text("FUSION", "CARD_FUSION_COMPLETE")));
    EXPECT_EQ(card("c0007"), nullptr);
    EXPECT_EQ(card("c0008"), nullptr);

    press(result->getOkButton());
    game().runFrames(1);
    ASSERT_NE(board(), nullptr);
    // A new board stands in place of the result screen. The old pointer is only compared here, not
    // followed.
    EXPECT_NE(board(), result);
    EXPECT_EQ(PopupCardFusion::m_mainCard, "c0006");
    EXPECT_NE(board()->getSlotPicture(0), nullptr);
    for (int slot = 1; slot < PopupCardFusion::kSlotCount; ++slot) {
        EXPECT_EQ(board()->getSlotPicture(slot), nullptr) << slot;
        EXPECT_EQ(PopupCardFusion::m_subCard[slot - 1], "") << slot;
    }
    EXPECT_EQ(card("c0006")->level, levelAfter);
}

TEST_F(CardPopupsEndToEnd, ASoldCardLeavesThePicker) {
    auto* popup = openCardInfo("c0008");
    ASSERT_NE(popup, nullptr);
    press(popup->getSellButton());
    // Button 1 of the dialog confirms the sale, and only then is the request sent.
    press(popup->getDialog()->getButton(1));
    ASSERT_TRUE(answered(cardPath("card_sell")));
    EXPECT_EQ(card("c0008"), nullptr);
    PopupCardFusion::clear();
    auto* picker = show<KRV::PopupSelectFusionCard>(KRV::PopupSelectFusionCard::scene());
    ASSERT_NE(picker, nullptr);
    const std::vector<std::string> offered = picker->offeredKeys();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "c0008"), 0);
    // An empty list would also contain no c0008, so this keeps the count above meaningful.
    EXPECT_FALSE(offered.empty());
    bool stillOwned = false;
    // The holdings could have dropped the card on their own, so the server's list is searched as
    // well.
    game().server().withWorld([&](krvserver::DemoWorld& world) {
        for (const Json::Value& owned : world.state().cards["cardList"])
            stillOwned = stillOwned || owned["key"].asString() == "c0008";
    });
    EXPECT_FALSE(stillOwned);
}

}  // namespace
