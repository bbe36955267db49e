/*
 * Puts four menu screens up through the shared fixture and reads their nodes back. The first two
 * tests check layout: which tab or row stands where, and what its labels say. The battle list and
 * the hell deck are then driven with button presses. A press there can replace the running screen,
 * so node pointers taken before it belong to the old page. The hell deck test also watches a
 * static index that the page leaves for the card picker.
 */
#include "data/model/AccountModel.h"
#include "frame/PopupSelectCard.h"
#include "frame/TableNodeBattle.h"
#include "frame/TableNodePageSelect.h"
#include "frame/TableNodePageTop.h"
#include "frame/TableNodeTabMyPage.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/entry/SceneMore.h"
#include "scenes/entry/SceneMyPageBattleList.h"
#include "scenes/entry/SceneMyPageHellDeck.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/TableView.h"

namespace {

using cardpopups::CardPopupsTest;

TEST_F(CardPopupsTest, MorePageLightsTheMoreTabOverAnEmptyList) {
    auto* page = show<KRV::SceneMore>(KRV::SceneMore::scene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getTabIndex(), KRV::SceneTabMenuBase::kTabMore);
    ASSERT_NE(page->getList(), nullptr);
    EXPECT_EQ(page->getList()->childrenCount(), 0);
    // The list starts 50 above the bottom and is 120 shorter than the window, which leaves 70 free
    // at the top.
    EXPECT_EQ(page->getList()->getPosition(), g2d::Point(0, 50));
    EXPECT_EQ(page->getList()->getContentSize(), g2d::Size(320, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 120));
    EXPECT_NE(page->getTabBar(), nullptr);
    EXPECT_EQ(KRV::PopupManager::instance()->size(), 1u);
}

TEST_F(CardPopupsTest, BattleListPageShowsItsRowsOnThePlayersRecord) {
    auto* page = show<KRV::SceneMyPageBattleList>(KRV::SceneMyPageBattleList::scene());
    ASSERT_NE(page, nullptr);
    vu::TableView* list = page->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getPosition(), g2d::Point(10, 55));
    ASSERT_EQ(list->childrenCount(), 6);
    auto* tabs = dynamic_cast<KRV::TableNodeTabMyPage*>(list->childAtIndex(0));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->getSelected(), 1);
    for (const char* key : {"QUEST_BTN", "BATTLE_BTN"}) {
        // Checked first, because a missing translation would give an empty string and the label
        // check below would then say nothing about the key.
        ASSERT_FALSE(text("MY_PAGE_BATTLE", key).empty()) << key;
        EXPECT_TRUE(hasLabel(tabs, text("MY_PAGE_BATTLE", key))) << key;
    }
    auto* top = dynamic_cast<KRV::TableNodePageTop*>(list->childAtIndex(1));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getType(), 0);
    for (int i = 2; i < 5; ++i) {
        auto* opponent = dynamic_cast<KRV::TableNodeBattle*>(list->childAtIndex(i));
        // Rows 2 to 4 must all be battle rows. They are filled from the player's own holdings and
        // nickname, so the same owner is expected three times.
        ASSERT_NE(opponent, nullptr) << i;
        EXPECT_EQ(opponent->getModelAsUserInfo(), holdings()) << i;
        EXPECT_TRUE(hasLabel(opponent, AccountModel::inst().nick)) << i;
    }
    auto* pages = dynamic_cast<KRV::TableNodePageSelect*>(list->childAtIndex(5));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageLabel()->getString(), "1 / 1");
    // With a single page, "1 / 1", there is nowhere to turn, so both arrows are off.
    EXPECT_FALSE(pages->getPrevButton()->getOnOff());
    EXPECT_FALSE(pages->getNextButton()->getOnOff());
    // The quest tab leaves for the quest list.
    press(tabs->getTab(0));
    game().runFrames(1);
    EXPECT_FALSE(game().screenIs<KRV::SceneMyPageBattleList>());
}

TEST_F(CardPopupsTest, HellDeckPageIsARealScreenWhoseSlotsOpenTheCardPicker) {
    for (int slot = 0; slot < KRV::SceneMyPageHellDeck::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        g2d::Scene* scene = KRV::SceneMyPageHellDeck::scene();
        ASSERT_NE(scene, nullptr);
        // Built again for each slot, since the press below replaces the page with the picker.
        auto* page = show<KRV::SceneMyPageHellDeck>(scene);
        ASSERT_NE(page, nullptr);
        // Set to a value no slot has, so that a match afterwards proves this press wrote the
        // index; a leftover 0 would otherwise pass for slot 0.
        KRV::SceneMyParty::m_iPartyIndex = -1;
        press(page->getSlotButton(slot));
        EXPECT_EQ(KRV::SceneMyParty::m_iPartyIndex, slot);
        EXPECT_TRUE(game().screenIs<KRV::PopupSelectCard>());
    }
}

}  // namespace
