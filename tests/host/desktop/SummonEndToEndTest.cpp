// The summon screen through the host against the demo server: every pack's button asks, sends its row
// and hands over to the reward screen; a gold-ticket summon grants a card the player then holds; a
// special offer's countdown ends and the offer leaves the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "data/BaseCard.h"
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/DemoWorld.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/PriceScreenFixture.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneSummon;

// The price screen's base class gives the page opening, the world's balances and the dialog
// helpers. What is added here finds one summon button among many with the same caption.
class SummonEndToEndTest : public krvtest::PriceScreenFixture<SceneSummon> {
  protected:
    SceneSummon* summon() const { return screen(); }
    // The n-th row from `from` on that has a usable caption button.
    static int buttonRow(vu::TableView* list, int from, const std::string& caption, int n) {
        // The count drops only on rows that have the button, because the caption is tested first.
        // With n = 2 two such rows are passed and the third is returned. Counting does not stop at
        // the next header, so n must stay within the section.
        for (int row = from; row >= 0 && row < list->childrenCount(); ++row)
            if (krvtest::buttonWithCaption(list->childAtIndex(row), caption) && n-- == 0) return row;
        return -1;
    }
    static std::string summonButton() { return vu::text("SUMMON", "SUMMON_BTN1"); }
};

// Every summon member from its button: the confirm text, the request and its type, the hand-off.
TEST_F(SummonEndToEndTest, EveryPackAsksSendsItsRowAndRevealsWhatItGranted) {
    // The world's balances are set high enough for all the cases below, which spend from them one
    // after another without a refill.
    setWorldInt("cash", 5000);
    setWorldInt("money", 200000);
    setWorldInt("heart", 500);
    setWorldInt("goldTicket", 50);
    setWorldInt("itemTicket", 50);
    // The pages read the balances the device holds.
    AccountModel::inst().cash = 5000;
    AccountModel::inst().heart = 500;
    struct Case {
        const char* name;
        SceneSummon::Page page;
        const char* headerGroup;
        const char* headerKey;
        int buttonIndex;  // among the summon buttons after the header
        const char* textGroup;
        const char* textKey;
        const char* action;
        int type;  // -1: the request carries none
    };
    // Where a type is expected it is the button's index plus one: the gold item row at index 2
    // sends type 3.
    const Case cases[] = {
        {"platinum card row 1", SceneSummon::kPageCard, "SHOP", "PLATINUMPACK", 1, "SHOP", "POPUP_PLATINUM",
         "shop_platinumCardPack", 2},
        {"gold card row 0", SceneSummon::kPageCard, "SHOP", "PREMIUM_CHEST", 0, "SHOP", "POPUP_GOLD",
         "shop_goldCardPack", 1},
        {"heart summon", SceneSummon::kPageCard, "SHOP", "NORMAL_CHEST", 0, "SHOP", "DIALOG_FRIEND_CHEST",
         "shop_silverCardPack", 1},
        {"silver card row 2", SceneSummon::kPageCard, "SHOP", "NORMAL_CHEST", 2, "SHOP", "POPUP_SIVER",
         "shop_silverCardPack", 3},
        {"platinum item row 0", SceneSummon::kPageEquip, "SUMMON", "PLATINUM_ITMEPACK", 0, "SHOP",
         "POPUP_PLATINUM_EQUIP", "shop_platinumItemPack", 1},
        {"gold item row 2", SceneSummon::kPageEquip, "SUMMON", "GOLD_ITEMPACK", 2, "SHOP", "POPUP_GOLD_EQUIP",
         "shop_goldItemPack", 3},
        {"silver item row 1", SceneSummon::kPageEquip, "SUMMON", "SLIVER_ITEMPACK", 1, "SHOP",
         "POPUP_SIVER_EQUIP", "shop_silverItemPack", 2},
        {"favourite cards", SceneSummon::kPageSpecial, "SUMMON", "HOT_CARDPACK", 0, "SUMMON",
         "HOT_CARDPACK_CONFIRM", "shop_favoriteCardPack", -1},
        {"favourite items", SceneSummon::kPageSpecial, "SUMMON", "HOT_ITEMPACK", 0, "SUMMON",
         "HOT_ITEMPACK_CONFIRM", "shop_favoriteItemPack", -1},
        {"mage pack", SceneSummon::kPageSpecial, "SHOP", "GET_WZ_CARD", 0, "SHOP", "GET_WZ_CARD_CONFIRM",
         "shop_magePack", -1},
        {"archer pack", SceneSummon::kPageSpecial, "SHOP", "GET_AR_CARD", 0, "SHOP", "GET_AR_CARD_CONFIRM",
         "shop_archerPack", -1},
        {"UR row 2", SceneSummon::kPageSpecial, "SUMMON", "URPACK", 2, "SUMMON", "URPACK_BUY", "shop_URPack",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is opened anew for every case, since the case before ended on the reward
        // screen.
        SceneSummon* page = openPage(c.page);
        ASSERT_NE(page, nullptr);
        vu::TableView* list = page->getList();
        const int header = rowShowing(list, vu::text(c.headerGroup, c.headerKey));
        // Without its header a section cannot be found; -1 would also make buttonRow return -1.
        ASSERT_GE(header, 0);
        // Counted before the tap because cases share an action: the heart summon and silver row 2
        // both send shop_silverCardPack, so the second one starts from 1 and must end at 2.
        const size_t sent = harness_->server().requestsTo(kShop + c.action).size();
        tapInRow(list, buttonRow(list, header, summonButton(), c.buttonIndex), summonButton());
        EXPECT_TRUE(has(dialogTexts(), vu::text(c.textGroup, c.textKey)));
        EXPECT_TRUE(has(dialogTexts(), vu::text("SHOP", "DIALOG_BUY")));
        // The request goes out only after this OK, so the count is compared after it and some
        // frames for the answer.
        ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
        harness_->runFrames(20);
        ASSERT_EQ(harness_->server().requestsTo(kShop + c.action).size(), sent + 1);
        if (c.type >= 0) {
            EXPECT_EQ(lastRequestType(c.action), c.type);
        }
        ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>(60)) << "the pack's reward is revealed";
        // These two statics are how the summon tells the shared reward screen where it was called
        // from, so both must be set at the hand-off.
        EXPECT_TRUE(SceneSummon::isShopReward);
        EXPECT_EQ(KRV::ScenePuzzle::gameMode, 6);
        // Fails only if both lists are empty, as a pack may grant cards alone or items alone.
        EXPECT_FALSE(KRV::SceneReward::cardModels.empty() && KRV::SceneReward::itemIDs.empty());
    }
}

// A checked summon row is judged in its own currency: gold short is "not enough money", gems short the
// way to the gem page; nothing is sent.
TEST_F(SummonEndToEndTest, ACheckedRowIsJudgedInItsOwnCurrency) {
    struct Case {
        const char* name;
        int priceType;
        const char* dialogKey;
    } cases[] = {
        {"priced in gold", 3, "NOT_ENOUGH_MONEY"},
        {"priced in gems", 5, "MOVE_GEMSHOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSummon* page = openPage(SceneSummon::kPageCard);
        ASSERT_NE(page, nullptr);
        // A reference into the live price table, so the change takes effect on the page already
        // open. Entry 1 belongs to the button with index 1 tapped below.
        ShopNewPriceModel& price = SceneSummon::slotOf(SceneSummon::kCountPlatinumCard).table.at(1);
        price.priceType = c.priceType;
        price.sale = 100;
        // Gold and gems are both one short of the price of 100, so only the row's price type can
        // decide which dialog comes up.
        AccountModel::inst().money = 99;
        AccountModel::inst().cash = 99;
        vu::TableView* list = page->getList();
        const int header = rowShowing(list, vu::text("SHOP", "PLATINUMPACK"));
        ASSERT_GE(header, 0);
        const size_t sent = harness_->server().requestsTo(kShop + "shop_platinumCardPack").size();
        tapInRow(list, buttonRow(list, header, summonButton(), 1), summonButton());
        const std::vector<std::string> texts = dialogTexts();
        EXPECT_TRUE(has(texts, vu::text("SHOP", c.dialogKey)));
        // The shortage is noticed before the purchase is put to the player, so the confirm text
        // must not appear.
        EXPECT_FALSE(has(texts, vu::text("SHOP", "POPUP_PLATINUM")));
        // The way to the gem page is offered for the gem price only; the gold case must not show
        // it.
        EXPECT_EQ(has(texts, vu::text("SHOP", "MOVE_GEMSHOP")), c.priceType == 5);
        EXPECT_EQ(harness_->server().requestsTo(kShop + "shop_platinumCardPack").size(), sent);
        // Closes whatever dialogs are left until neither button is found. CANCEL is tried first,
        // so that OK does not follow the offer to the gem page and spoil the next case.
        while (closeDialogWith("BUTTON", "CANCEL") || closeDialogWith("BUTTON", "OK")) {
        }
    }
}

TEST_F(SummonEndToEndTest, AGoldTicketSummonRevealsTheCardAndThePlayerHoldsIt) {
    // Taken from the seed instead of being set here, so the world must start with at least one
    // gold ticket.
    const int tickets = worldInt("goldTicket");
    ASSERT_GT(tickets, 0);
    SceneSummon* page = openPage(SceneSummon::kPageCard);
    ASSERT_NE(page, nullptr);
    vu::TableView* list = page->getList();
    ASSERT_NE(page->getTicketLabel(), nullptr);
    // The label must show the world's count, which proves that the app and the server agree before
    // a ticket is spent.
    EXPECT_EQ(page->getTicketLabel()->getString(),
              vu::formatText(vu::text("DEVIL", "MY_TICKET_VAL"), {tickets}));
    const int gold = rowShowing(list, vu::text("SHOP", "PREMIUM_CHEST"));
    tapInRow(list, buttonRow(list, gold, summonButton(), 0), summonButton());
    ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>(60));

    // One ticket is spent on both sides: from 3 the world and the app's account must each stand at
    // 2.
    EXPECT_EQ(worldInt("goldTicket"), tickets - 1);
    EXPECT_EQ(AccountModel::inst().goldTicket, tickets - 1);
    ASSERT_EQ(KRV::SceneReward::cardModels.size(), 1u);
    // A copy, so that the checks below do not depend on the static list once the reveal moves on.
    const CardModel granted = KRV::SceneReward::cardModels.front();
    EXPECT_EQ(CardListModel::inst().cards.count(granted.key), 1u) << "the card list holds the new card";
    bool inWorld = false;
    // The card is looked for by its key, the same key the app's card list uses, so both sides must
    // hold the very same card and not just one of its kind.
    harness_->server().withWorld([&](krvserver::DemoWorld& world) {
        for (const Json::Value& card : world.state().cards["cardList"])
            inWorld = inWorld || card["key"].asString() == granted.key;
    });
    EXPECT_TRUE(inWorld);
    // The reveal shows the card's name, then leads back to the summon.
    const std::string name = KRV::GameData::getInstance()->getBaseCard(granted.cardId)->name;
    // The name comes up at some point of the reveal, so it is watched for over up to 300 frames
    // instead of at a fixed one.
    EXPECT_TRUE(harness_->runUntil([&] { return krvtest::showsText(harness_->runningScreen(), name); }, 300));
    // The number of taps the reveal needs is left open: up to ten are made, 30 frames apart. The
    // screen is tested before each one, so no tap lands on the summon page once it is back.
    for (int i = 0; i < 10 && !harness_->screenIs<SceneSummon>(); ++i) {
        harness_->tap(320, 480);
        harness_->runFrames(30);
    }
    EXPECT_TRUE(harness_->screenIs<SceneSummon>());
}

TEST_F(SummonEndToEndTest, ASpecialOfferLeavesThePageWhenItsCountdownEnds) {
    SceneSummon* page = openPage(SceneSummon::kPageSpecial);
    ASSERT_NE(page, nullptr);
    const std::string archer = vu::text("SHOP", "GET_AR_CARD");
    ASSERT_GE(rowShowing(page->getList(), archer), 0);
    // The offer must have a running countdown to begin with, or its absence at the end would prove
    // nothing.
    ASSERT_NE(page->getCountdownLabel(SceneSummon::kCountArcher), nullptr);
    // Noted before the clock is moved, so that a rebuild caused by the offer's end can be told
    // from the first build.
    const int builds = page->getPageBuilds();
    // The demo world's archer offer closes within a minute of the first look.
    g2d::Clock::advance(60);
    // Moving the clock alone changes nothing on the page; it needs frames to notice that the time
    // is up.
    harness_->runFrames(4);
    // Exactly one more build: the offer's end redraws the page once, not again on every frame that
    // follows.
    EXPECT_EQ(page->getPageBuilds(), builds + 1);
    EXPECT_FALSE(ShopNewPricesModel::inst().ArcherCardPack.open);
    // Here -1 is the wanted result: no row shows the offer's header any more.
    EXPECT_EQ(rowShowing(page->getList(), archer), -1);
    EXPECT_EQ(page->getCountdownLabel(SceneSummon::kCountArcher), nullptr);
    // Only the ended offer goes. The mage pack must still have its row after the rebuild.
    EXPECT_GE(rowShowing(page->getList(), vu::text("SHOP", "GET_WZ_CARD")), 0) << "the mage offer runs on";
    // The world sells it no more either, and a fresh visit leaves it away.
    page = openPage(SceneSummon::kPageSpecial);
    // The page was opened again, so this shows that the offer does not come back with a new visit.
    EXPECT_EQ(rowShowing(page->getList(), archer), -1);
}

}  // namespace
