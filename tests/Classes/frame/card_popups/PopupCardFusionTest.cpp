/*
 * Checks the fusion board from its experience bar arithmetic to its answer from the server. The
 * chosen cards live in statics of the board class, as keys, so the tests fill those first and then
 * show the board, which reads them as it is built. Slot 0 is the main card and slot n is material
 * n - 1. Presses then empty slots, open the picker or send the fusion request, and the tests
 * compare the statics, the slot pictures and the recorded requests.
 */
#include "frame/PopupSelectFusionCard.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"

namespace {

using cardpopups::CardPopupsTest;
using cardpopups::fusionPath;
using KRV::PopupCardFusion;

// Going from level 3 at 0.25 to level 5 at 0.1 gains two levels: the bar runs 0.25 to 1, then 0 to
// 1, and the last run goes 0 to 0.1. That last run alone has settles set.
TEST(FusionBarScript, OneFullRunPerLevelGainedThenTheNewShare) {
    struct Case {
        int before;
        float shareBefore;
        int after;
        float shareAfter;
        std::vector<PopupCardFusion::BarRun> runs;
    };
    const Case cases[] = {
        {3, 0.25f, 3, 0.75f, {{0.25f, 0.75f, true}}},
        {3, 0.25f, 4, 0.5f, {{0.25f, 1, false}, {0, 0.5f, true}}},
        {3, 0.25f, 5, 0.1f, {{0.25f, 1, false}, {0, 1, false}, {0, 0.1f, true}}},
        // A reply that claims a lower level settles without a full run.
        {5, 0.5f, 2, 0.2f, {{0.5f, 0.2f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after - c.before);
        const auto runs = PopupCardFusion::barScript(c.before, c.shareBefore, c.after, c.shareAfter);
        // Sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_FLOAT_EQ(runs[i].from, c.runs[i].from) << i;
            EXPECT_FLOAT_EQ(runs[i].to, c.runs[i].to) << i;
            EXPECT_EQ(runs[i].settles, c.runs[i].settles) << i;
        }
    }
    // A gain of 999999 levels would mean as many full runs. The script stops at kMaxBarRuns of
    // them and adds the settling run, hence the + 1.
    EXPECT_EQ(PopupCardFusion::barScript(1, 0, 1000000, 0).size(),
              static_cast<std::size_t>(PopupCardFusion::kMaxBarRuns) + 1);
}

TEST_F(CardPopupsTest, FusionSlotsEmptyWhenFilledAndOpenThePickerWhenEmpty) {
    PopupCardFusion::clear();
    PopupCardFusion::m_mainCard = "c0005";
    // Material index 2 is the board's slot 3, because slot 0 belongs to the main card.
    PopupCardFusion::m_subCard[2] = "c0006";
    auto* board = show<PopupCardFusion>(PopupCardFusion::scene());
    ASSERT_NE(board, nullptr);
    struct Case {
        int slot;
        bool opensPicker;
    };
    // Filled: emptied in place. Empty (or just emptied): the picker.
    const Case cases[] = {{3, false}, {0, false}, {3, true}, {1, true}};
    // Order matters, as the cases share the statics: the first press on slot 3 empties it, which
    // is why the third one opens the picker.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        press(board->getSlotButton(c.slot));
        EXPECT_EQ(PopupCardFusion::m_selectedIndex, c.slot);
        if (c.opensPicker) {
            EXPECT_TRUE(game().screenIs<KRV::PopupSelectFusionCard>());
            // The picker has replaced the board, so a new one is needed for the next case; the old
            // pointer must not be used.
            board = show<PopupCardFusion>(PopupCardFusion::scene());
        } else {
            EXPECT_EQ(game().runningScreen(), board);
            EXPECT_EQ(board->getSlotPicture(c.slot), nullptr);
            EXPECT_EQ(PopupCardFusion::cardInSlot(c.slot), nullptr);
        }
    }
    // Nothing to fuse: no main card, then a main card without materials.
    press(board->getFusionButton());
    PopupCardFusion::m_mainCard = "c0005";
    board = show<PopupCardFusion>(PopupCardFusion::scene());
    press(board->getFusionButton());
    // A few frames give a wrongly started request time to show up before the list is checked.
    game().runFrames(3);
    EXPECT_TRUE(game().server().requestsTo(fusionPath("fusion_card")).empty());
    EXPECT_FALSE(board->isFusing());
}

TEST_F(CardPopupsTest, FusionBoardEmptiesTheSlotOfACardGoneSince) {
    PopupCardFusion::clear();
    PopupCardFusion::m_mainCard = "c0005";
    PopupCardFusion::m_subCard[0] = "c0006";
    // The card goes after it was put in the slot, so the static still holds its key when the board
    // is built. Building must clear that key and keep the main card, which still exists.
    holdings()->removeCardsByKey({"c0006"});
    auto* board = show<PopupCardFusion>(PopupCardFusion::scene());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(PopupCardFusion::m_subCard[0], "");
    EXPECT_EQ(board->getSlotPicture(1), nullptr);
    EXPECT_NE(board->getSlotPicture(0), nullptr);
}

}  // namespace

namespace {

TEST_F(CardPopupsTest, RefusedFusionKeepsTheBoardAsItWas) {
    PopupCardFusion::clear();
    PopupCardFusion::m_mainCard = "c0005";
    PopupCardFusion::m_subCard[0] = "c0006";
    auto* board = show<PopupCardFusion>(PopupCardFusion::scene());
    ASSERT_NE(board, nullptr);
    // Queued before the press, so that the answer is ready when the request goes out.
    game().server().queueReply(fusionPath("fusion_card"), R"({"error":"not enough money","data":{}})");
    press(board->getFusionButton());
    ASSERT_TRUE(answered(fusionPath("fusion_card")));
    game().runFrames(2);
    EXPECT_EQ(game().runningScreen(), board);
    EXPECT_FALSE(board->isFusing());
    EXPECT_EQ(PopupCardFusion::m_subCard[0], "c0006");
    EXPECT_NE(board->getSlotPicture(1), nullptr);
    EXPECT_NE(card("c0006"), nullptr);
    // The refusal is told once, in a shared dialog, while the board, the material and its picture
    // stay.
    EXPECT_EQ(KRV::GameData::getInstance()->getOpenDialogs().size(), 1u);
}

}  // namespace
