// The shop through the host against the demo server: the three pages drawn from the world's stock, a
// wine bought and drunk, a gem package paid through the desktop store, and the sale countdown's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/RewardEntry.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "net/ShopStore.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneMyPage.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/PriceScreenFixture.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneShop;

// Plays the shop as a user would, by opening a page, tapping BUY in a list row and answering the
// dialogs, then compares four things: the dialog texts, the requests the demo server received, the
// server's world and the page's labels. The account and price models are shared singletons that
// the page reads, so tests change them directly to set up shortfalls, ended sales and odd stock.
// Such changes belong after openPage and before the tap or the sale tick that is to notice them.
// List rows, price rows and request types are counted differently: a price row is sent as its
// index plus 1.
constexpr const char* kWineUsePath = "/vobrkdnn11/vobrkstamina/stamina_wine";

// A dialog text filled with the amount of a slot's price row.
std::string amountText(const char* key, const ShopNewPriceInfoModel& slot, std::size_t row) {
    // A missing row gives an empty text instead of a read past the table's end.
    return row < slot.table.size() ? vu::formatText(vu::text("SHOP", key), {slot.table[row].amount}) : "";
}

// Binds the shared price-screen fixture to the shop and adds the two shortcuts the tests below
// use.
class ShopEndToEndTest : public krvtest::PriceScreenFixture<SceneShop> {
  protected:
    SceneShop* shop() const { return screen(); }
    // The row is the index in the list, with headers and special rows counted, and not the index
    // in a price table.
    void buyInRow(vu::TableView* list, int row) { tapInRow(list, row, vu::text("BUTTON", "BUY")); }
};

TEST_F(ShopEndToEndTest, ThePagesShowTheWorldsStock) {
    SceneShop* gems = openPage(SceneShop::kPageGems);
    ASSERT_NE(gems, nullptr);
    // The prices must have been requested from the server, so the rows checked below come from its
    // reply.
    ASSERT_TRUE(harness_->requestSent(kShop + "shop_getprices"));
    vu::TableView* list = gems->getList();
    ASSERT_NE(list, nullptr);
    // The demo world runs a bonus period: its row, then the seven packages in dollars.
    EXPECT_EQ(list->childrenCount(), 1 + SceneShop::kGemPackages);
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(0), vu::text("SHOP", "GEM_BONUS")));
    // Index 0 is the bonus row, so package n of the seven stands at index n: the first has no
    // extra gems, the third shows 6% more, and the last, at index 7, can still be bought.
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(1), "$0.99"));
    EXPECT_FALSE(krvtest::showsText(list->childAtIndex(1), "+6%"));
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(3), "+6%"));
    EXPECT_NE(krvtest::buttonWithCaption(list->childAtIndex(7), vu::text("BUTTON", "BUY")), nullptr);

    ASSERT_NE(usableButton(vu::text("SHOP", "WINE")), nullptr);
    harness_->tapNode(usableButton(vu::text("SHOP", "WINE")));
    ASSERT_EQ(play("wait 20\nexpect SceneShop\n"), "");
    // The class on screen is the same for all three pages, so the static mode is what proves that
    // the tab was changed.
    ASSERT_EQ(SceneShop::mode, SceneShop::kPageWine);
    // The list is fetched again after each tab tap, because the earlier pointer was taken for the
    // page shown before.
    list = shop()->getList();
    // The special pack first, then the three wine sections with the world's count of each.
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(0), vu::text("SHOP", "SPECIAL_OFFER")));
    const std::string wines = vu::formatText(vu::text("SHOP", "WINE_NUM"), {AccountModel::inst().wine});
    EXPECT_EQ(shop()->getCountLabel(SceneShop::kLabelWine)->getString(), wines);
    EXPECT_GE(rowShowing(list, vu::text("SHOP", "HELL_WINE")), 0);

    harness_->tapNode(usableButton(vu::text("SHOP", "ETC")));
    ASSERT_EQ(play("wait 20\nexpect SceneShop\n"), "");
    list = shop()->getList();
    EXPECT_GE(rowShowing(list, vu::text("SHOP", "LUCKEY_LAMP")), 0) << "the world's lamp is open";
    EXPECT_GE(rowShowing(list, vu::text("SHOP", "BATTLE_COIN")), 0);
    EXPECT_GE(rowShowing(list, vu::text("SHOP", "COIN_SACK")), 0);
}

TEST_F(ShopEndToEndTest, AWineBoughtAndDrunkChangesTheLabelsAndTheWorld) {
    // Stamina spent, as a battle would leave it, in the world and on the device.
    harness_->server().withWorld([](krvserver::DemoWorld& world) { world.state().profile["stamina"] = 5; });
    AccountModel::inst().stamina = AccountModel::inst().staminaBase = 5;
    SceneShop* page = openPage(SceneShop::kPageWine);
    ASSERT_NE(page, nullptr);
    // Starting values are read from the world and not written as numbers, so the checks hold
    // whatever the demo account owns.
    const int gems = worldInt("cash");
    const int wines = worldInt("wine");
    vu::TableView* list = page->getList();
    const int header = rowShowing(list, vu::text("SHOP", "WINE"));
    // The search for "x 1" starts at the section's header, so a row further up that shows the same
    // text cannot be taken for the single wine.
    buyInRow(list, rowShowing(list, "x 1", header));
    EXPECT_TRUE(has(dialogTexts(), vu::formatText(vu::text("SHOP", "DIALOG_WINE"), {1})));
    ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
    harness_->runFrames(20);

    EXPECT_EQ(lastRequestType("shop_wine"), 1) << "row 0 is sent as 1";
    EXPECT_EQ(worldInt("wine"), wines + 1);
    EXPECT_LT(worldInt("cash"), gems);
    // The label is compared with the world's count after the purchase, so page and server must
    // agree on what was charged.
    EXPECT_EQ(page->getGemLabel()->getString(), std::to_string(worldInt("cash")));
    // Stamina is short: the purchase offers the wine at once.
    EXPECT_TRUE(has(dialogTexts(), vu::text("SHOP", "BUY_SUCCESS_WINE")));
    ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
    harness_->runFrames(20);

    EXPECT_TRUE(harness_->requestSent(kWineUsePath));
    // The wine bought is the one drunk: the count goes from n to n + 1 and back to n.
    EXPECT_EQ(worldInt("wine"), wines);
    const AccountModel& account = AccountModel::inst();
    EXPECT_EQ(account.stamina, account.maxStamina);
    EXPECT_TRUE(has(dialogTexts(), vu::text("SHOP", "WINE_SUCCESS")));
    EXPECT_EQ(page->getCountLabel(SceneShop::kLabelWine)->getString(),
              vu::formatText(vu::text("SHOP", "WINE_NUM"), {wines}));
    // The label holds more than the one number, so it is searched for the maximum instead of
    // compared as a whole.
    EXPECT_NE(page->getStaminaLabel()->getString().find(std::to_string(account.maxStamina)),
              std::string::npos);
}

TEST_F(ShopEndToEndTest, AGemPackageBoughtThroughTheHostStoreRaisesTheGems) {
    SceneShop* page = openPage(SceneShop::kPageGems);
    ASSERT_NE(page, nullptr);
    const int gems = worldInt("cash");
    // The store's answer is set before the tap, since the payment starts once BUY is pressed.
    ASSERT_TRUE(harness_->services().setStoreAnswer("success"));
    vu::TableView* list = page->getList();
    // Row 2: the package of the fourth list row (the bonus row comes first).
    buyInRow(list, 3);
    // Finishing the order is awaited as the last step of the payment; the products, the request
    // and the gems are only read after it.
    ASSERT_TRUE(harness_->runUntil([this] { return harness_->hostCallCount("storeFinishOrder") == 1; }, 120));

    const auto products = harness_->services().storeProducts();
    ASSERT_EQ(products.size(), 1u);
    // One package goes by three numbers: list row 3 behind the bonus row, product and table index
    // 2, and request type 3.
    EXPECT_EQ(products.front(), ShopStore::productId(2));
    const auto sent = harness_->server().requestsTo(kShop + "shop_buyGem");
    ASSERT_EQ(sent.size(), 1u);
    // The default of -1 keeps a missing field from passing as a valid type.
    EXPECT_EQ(krvserver::FormBody::parse(sent.front().body).getInt("wlqdprkwk_type", -1), 3);
    const GemTableRow& package = ShopNewPricesModel::inst().gemTable.rows[2];
    // The package's bonus gems are credited on top of its count, and the device must end with the
    // same total as the world.
    EXPECT_EQ(worldInt("cash"), gems + package.count + package.bonus);
    EXPECT_EQ(AccountModel::inst().cash, worldInt("cash"));
    harness_->runFrames(5);
    EXPECT_TRUE(has(dialogTexts(), vu::text("SHOP", "BUY_SUCCESS")));
    // A finished order must leave nothing pending on the device.
    EXPECT_TRUE(ShopStore::instance().pendingOrders().empty());
}

// A row is judged in the currency it is priced in, and a shortfall says which: gold short is the shop's
// "not enough money", gems short the way to the gem page; nothing is sent either way.
TEST_F(ShopEndToEndTest, APriceRowIsCheckedInItsOwnCurrency) {
    // The price is 100 in every case, so 99 is one short and 100 just enough. The currency that is
    // not asked for is plentiful or zero, so a check against the wrong one would give the opposite
    // dialog.
    struct Case {
        const char* name;
        int priceType;
        int gold;
        int gems;
        const char* dialogKey;  // SHOP text the dialog shows
    } cases[] = {
        {"gold row, gold short", 3, 99, 1000, "NOT_ENOUGH_MONEY"},
        {"gold row, gold enough, no gems", 3, 100, 0, "DIALOG_GOLD"},
        {"gem row, gems short", 5, 100000, 99, "MOVE_GEMSHOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneShop* page = openPage(SceneShop::kPageEtc);
        ASSERT_NE(page, nullptr);
        // The row is changed through a reference into the shared model after the page was built,
        // so the check on BUY has to work from the model's present values.
        ShopNewPriceModel& price = ShopNewPricesModel::inst().gold.table.at(0);
        price.priceType = c.priceType;
        price.sale = 100;
        AccountModel::inst().money = c.gold;
        AccountModel::inst().cash = c.gems;
        vu::TableView* list = page->getList();
        const int header = rowShowing(list, vu::text("SHOP", "COIN_SACK"));
        ASSERT_GE(header, 0);
        // The section's header row need not carry a button, so the first row from there on that
        // has a BUY is taken.
        int row = header;
        while (row < list->childrenCount() &&
               !krvtest::buttonWithCaption(list->childAtIndex(row), vu::text("BUTTON", "BUY")))
            ++row;
        // The server keeps the requests of earlier cases too, so only the difference from this
        // count says something about the present one.
        const size_t sent = harness_->server().requestsTo(kShop + "shop_gold").size();
        buyInRow(list, row);
        const std::vector<std::string> texts = dialogTexts();
        // The confirmation text has a place for the amount and is formatted; the two refusals are
        // plain texts. Turning one side into std::string compares the characters and not the
        // pointers.
        const std::string expected = c.dialogKey == std::string("DIALOG_GOLD")
                                         ? vu::formatText(vu::text("SHOP", "DIALOG_GOLD"), {price.amount})
                                         : vu::text("SHOP", c.dialogKey);
        EXPECT_TRUE(has(texts, expected));
        // Checked in both directions: the way to the gem page appears for the gem shortfall and
        // for neither gold case.
        EXPECT_EQ(has(texts, vu::text("SHOP", "MOVE_GEMSHOP")), c.dialogKey == std::string("MOVE_GEMSHOP"));
        EXPECT_EQ(harness_->server().requestsTo(kShop + "shop_gold").size(), sent);
        // CANCEL is tried first, so the gold confirmation is not accepted by accident. OK closes
        // only a dialog without a CANCEL, and the loop ends when neither is left, so the next case
        // starts without dialogs.
        while (closeDialogWith("BUTTON", "CANCEL") || closeDialogWith("BUTTON", "OK")) {
        }
    }
}

TEST_F(ShopEndToEndTest, SeveralSalesEndingInOneTickRebuildThePageOnce) {
    SceneShop* page = openPage(SceneShop::kPageWine);
    ASSERT_NE(page, nullptr);
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    ASSERT_TRUE(prices.wine.salePeriod) << "the world's wine sale runs on the first visit";
    const std::string saleText = vu::text("SHOP", "S_RANDOMBOX_TIME");
    // Counts the texts in the list that begin with the sale caption and hold no "d:". Searching
    // backwards from position 0 can match only at the start, so a caption in the middle of a text
    // is not counted.
    auto saleRows = [&] {
        int rows = 0;
        vu::TableView* list = page->getList();
        for (int i = 0; i < list->childrenCount(); ++i)
            for (const std::string& text : krvtest::textsOf(list->childAtIndex(i)))
                if (text.rfind(saleText, 0) == 0 && text.find("d:") == std::string::npos) ++rows;
        return rows;
    };
    EXPECT_GE(saleRows(), 1);
    // Two sales end together.
    prices.wine.endDate = "2000-01-01 00:00:00";
    // The second sale is switched on in the model together with a past end date, so the next tick
    // finds two ended sales at once.
    prices.battleWine.salePeriod = true;
    prices.battleWine.endDate = "2000-01-01 00:00:00";
    // The build counter is compared with this value: one tick that ends two sales must raise it by
    // 1 and not by 2.
    const int builds = page->getPageBuilds();
    harness_->runFrames(4);
    EXPECT_EQ(page->getPageBuilds(), builds + 1);
    // The tick clears the flag of each ended sale. That is why the four further frames below cause
    // no second rebuild.
    EXPECT_FALSE(prices.wine.salePeriod);
    EXPECT_FALSE(prices.battleWine.salePeriod);
    EXPECT_EQ(saleRows(), 0) << "the ended sales lose their rows";
    harness_->runFrames(4);
    EXPECT_EQ(page->getPageBuilds(), builds + 1);

    // A tick that finds another page stops itself.
    SceneShop::mode = SceneShop::kPageEtc;
    // With another page set as the current one, an ended sale must be left alone: the build count
    // stays the same and the flag stays true.
    prices.hellWine.salePeriod = true;
    prices.hellWine.endDate = "2000-01-01 00:00:00";
    harness_->runFrames(4);
    EXPECT_EQ(page->getPageBuilds(), builds + 1);
    EXPECT_TRUE(prices.hellWine.salePeriod);
}

// Every purchase member of the wine and etc pages from its BUY: the dialog's text, the request with
// the row plus 1, and the outcome on the page or the next screen.
TEST_F(ShopEndToEndTest, EveryPurchaseMemberAsksSendsItsRowAndShowsItsOutcome) {
    // The world gets enough gems for all the purchases once, at the start; the device's own count
    // is set again for every case.
    harness_->server().withWorld([](krvserver::DemoWorld& world) { world.state().profile["cash"] = 5000; });
    // The outcome checks capture this reference and read it after the purchase, so a label is
    // compared with the updated count and not with the one from before.
    AccountModel& account = AccountModel::inst();
    auto itemHave = [](int count) { return vu::formatText(vu::text("SHOP", "ITEM_HAVE"), {count}); };
    auto wineNum = [](int count) { return vu::formatText(vu::text("SHOP", "WINE_NUM"), {count}); };
    struct Case {
        const char* name;
        SceneShop::Page page;
        const char* headerKey;
        int buyRow;  // the BUY among the section's rows
        // A function and not a text, because the amount comes from the price model and has to be
        // read when the case runs, after its page has opened.
        std::function<std::string()> dialog;
        const char* action;
        int type;  // -1: the request carries none
        std::function<void(SceneShop*)> outcome;
    };
    const std::string buySuccess = vu::text("SHOP", "BUY_SUCCESS");
    // The type is buyRow plus 1, so the cases with row 1 expect type 2. The two special packs have
    // a single offer and send no type.
    const Case cases[] = {
        {"special wine pack", SceneShop::kPageWine, "SPECIAL_OFFER", 0,
         [] { return vu::text("SHOP", "SPECIAL_BUY_CONFIRM"); }, "shop_specialWinePack", -1,
         [&](SceneShop*) { EXPECT_TRUE(has(dialogTexts(), buySuccess)); }},
        {"wine", SceneShop::kPageWine, "WINE", 1,
         [] { return amountText("DIALOG_WINE", ShopNewPricesModel::inst().wine, 1); }, "shop_wine", 2,
         [&](SceneShop* page) {
             EXPECT_EQ(page->getCountLabel(SceneShop::kLabelWine)->getString(), wineNum(account.wine));
         }},
        {"battle wine", SceneShop::kPageWine, "BATTLE_WINE", 0,
         [] { return vu::text("SHOP", "BATTLE_WINE_BUY"); }, "shop_battleWine", 1,
         [&](SceneShop* page) {
             EXPECT_EQ(page->getCountLabel(SceneShop::kLabelBattleWine)->getString(),
                       wineNum(account.battleWine));
         }},
        {"hell wine", SceneShop::kPageWine, "HELL_WINE", 0, [] { return vu::text("SHOP", "HELL_WINE_BUY"); },
         "shop_hellWine", 1,
         [&](SceneShop* page) {
             EXPECT_EQ(page->getCountLabel(SceneShop::kLabelHellWine)->getString(),
                       wineNum(account.hellWine));
         }},
        {"special etc pack", SceneShop::kPageEtc, "SPECIAL_OFFER", 0,
         [] { return vu::text("SHOP", "SPECIAL_BUY_CONFIRM"); }, "shop_specialEtcPack", -1,
         [&](SceneShop*) { EXPECT_TRUE(has(dialogTexts(), buySuccess)); }},
        {"battle coin", SceneShop::kPageEtc, "BATTLE_COIN", 1,
         [] { return vu::text("SHOP", "BATTLE_COIN_BUY"); }, "shop_battleCoin", 2,
         [&](SceneShop* page) {
             EXPECT_EQ(page->getCountLabel(SceneShop::kLabelBattleCoin)->getString(),
                       itemHave(account.newbattleCoin));
             EXPECT_TRUE(has(dialogTexts(), buySuccess));
         }},
        {"devil ticket", SceneShop::kPageEtc, "DEVIL_CASTLE_TICKET", 0,
         [] { return vu::text("SHOP", "DEVIL_CASTLE_TICKET_BUY"); }, "shop_devilTicket", 1,
         [&](SceneShop* page) {
             EXPECT_EQ(page->getCountLabel(SceneShop::kLabelDevilTicket)->getString(),
                       itemHave(account.devilTicket));
         }},
        {"gold", SceneShop::kPageEtc, "COIN_SACK", 0,
         [] { return amountText("DIALOG_GOLD", ShopNewPricesModel::inst().gold, 0); }, "shop_gold", 1,
         [&](SceneShop* page) {
             EXPECT_EQ(page->getGoldLabel()->getString(), std::to_string(account.money));
             EXPECT_TRUE(has(dialogTexts(), buySuccess));
         }},
        {"lamp", SceneShop::kPageEtc, "LUCKEY_LAMP", 1, [] { return vu::text("SHOP", "LUCKEY_LAMP_BUY"); },
         "shop_gachapon", 2,
         [&](SceneShop*) {
             EXPECT_TRUE(harness_->runUntilScreen<KRV::SceneReward>(60)) << "the lamp's reward is revealed";
             // The reward screen is also used outside the shop, so the flag must tell it that this
             // reward was bought here.
             EXPECT_TRUE(SceneShop::isShopReward);
             EXPECT_EQ(KRV::ScenePuzzle::gameMode, 6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneShop* page = openPage(c.page);
        ASSERT_NE(page, nullptr);
        // Earlier cases and replies have changed the device's count, and a shortfall there would
        // bring up the gem page's dialog instead of the confirmation.
        account.cash = 5000;
        vu::TableView* list = page->getList();
        const int header = rowShowing(list, vu::text("SHOP", c.headerKey));
        ASSERT_GE(header, 0);
        // The search includes the header row itself, because a special pack shows its title and
        // its BUY in the same row.
        int row = header;
        // The counter starts at -1 and goes up only on rows with a BUY, as the caption test comes
        // first. For buyRow 1 the first such row makes it 0 and the second makes it 1, which ends
        // the loop.
        for (int buys = -1; row < list->childrenCount(); ++row)
            if (krvtest::buttonWithCaption(list->childAtIndex(row), vu::text("BUTTON", "BUY")) &&
                ++buys == c.buyRow)
                break;
        const size_t sent = harness_->server().requestsTo(kShop + c.action).size();
        buyInRow(list, row);
        EXPECT_TRUE(has(dialogTexts(), c.dialog()));
        ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
        harness_->runFrames(20);
        // Exactly one more request of this action: the confirmation must neither be lost nor sent
        // twice.
        ASSERT_EQ(harness_->server().requestsTo(kShop + c.action).size(), sent + 1);
        if (c.type >= 0) {
            EXPECT_EQ(lastRequestType(c.action), c.type);
        }
        // The outcome is checked before any dialog is closed, since several cases look for the
        // success text in it.
        c.outcome(page);
        // The lamp leaves the shop for the reward screen, where there are no shop dialogs to
        // close.
        if (!harness_->screenIs<SceneShop>()) continue;
        // CANCEL comes first here too, so an offer to drink the new wine is declined and the
        // bought count stays as checked.
        while (closeDialogWith("BUTTON", "CANCEL") || closeDialogWith("BUTTON", "OK")) {
        }
    }
    // The flag is static and the lamp case has set it, so it is cleared to keep it out of later
    // tests in the same process.
    SceneShop::isShopReward = false;
}

// Runs the shop with an offer wall that grants a fixed number of gems. The wall is set in the
// harness options, so the other tests keep a gem page without its row.
class ShopOfferWallTest : public ShopEndToEndTest {
  protected:
    static constexpr int kWallGems = 25;
    void adjustOptions(krvtest::HostHarness::Options& options) override { options.offerWallGems = kWallGems; }
};

TEST_F(ShopOfferWallTest, TheOfferWallRowLeadsTheGemPageAndItsEndReportsTheGems) {
    SceneShop* page = openPage(SceneShop::kPageGems);
    ASSERT_NE(page, nullptr);
    vu::TableView* list = page->getList();
    // The offer wall, the bonus period, then the seven packages.
    ASSERT_EQ(list->childrenCount(), 2 + SceneShop::kGemPackages);
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(0), vu::text("SHOP", "GEM_FREE_GET")));
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(1), vu::text("SHOP", "GEM_BONUS")));
    vu::Button* free = krvtest::buttonWithCaption(list->childAtIndex(0), vu::text("SHOP", "GET_FREE"));
    ASSERT_NE(free, nullptr);
    harness_->tapNode(free);
    harness_->runFrames(10);
    EXPECT_EQ(harness_->hostCallCount("freeGemCall"), 1u);
    // The number in the dialog must be the one the host reported, 25 here.
    EXPECT_TRUE(has(dialogTexts(), vu::formatText(vu::text("SHOP", "GEM_FREE_END"), {kWallGems})));
}

// What the price reply may hold that the page must still draw soundly: a special pack without a price
// row, more contents than its box was laid out for, a regular price of 0; and an offer-wall end with a
// negative count.
TEST_F(ShopEndToEndTest, OddStockDrawsNoBuyNoBadgeAndKeepsThePackContentsInTheBox) {
    SceneShop* page = openPage(SceneShop::kPageWine);
    ASSERT_NE(page, nullptr);
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    // Both lists must have entries before the first one is read or changed below.
    ASSERT_FALSE(prices.SpecialWinePack.list.empty());
    ASSERT_FALSE(prices.wine.table.empty());
    prices.SpecialWinePack.table.clear();
    // The entry is copied by value, because the assignment in the next line replaces the list it
    // comes from.
    const RewardEntry content = prices.SpecialWinePack.list.front();
    prices.SpecialWinePack.list.assign(5, content);
    // A discount is measured against the regular price, and a price of 0 leaves nothing to measure
    // it by.
    prices.wine.table[0].price = 0;
    prices.wine.table[0].sale = 5;
    // The wine sale's end rebuilds the page from the changed stock.
    prices.wine.endDate = "2000-01-01 00:00:00";
    const int builds = page->getPageBuilds();
    harness_->runFrames(4);
    // The test stops here if the page was not rebuilt, as every check below would then look at
    // rows drawn from the old stock.
    ASSERT_EQ(page->getPageBuilds(), builds + 1);

    vu::TableView* list = page->getList();
    vu::TableNode* pack = list->childAtIndex(0);
    ASSERT_TRUE(krvtest::showsText(pack, vu::text("SHOP", "SPECIAL_OFFER")));
    // Without a price row there is nothing to charge, so the pack is still shown but cannot be
    // bought.
    EXPECT_EQ(krvtest::buttonWithCaption(pack, vu::text("BUTTON", "BUY")), nullptr);
    // The box is the row's first picture; its content boxes are its pictures.
    g2d::Node* box = pack->getChildren().front();
    const float boxWidth = box->getContentSize().width;
    int contents = 0;
    for (g2d::Node* child : box->getChildren()) {
        if (dynamic_cast<g2d::LabelTTF*>(child)) continue;
        ++contents;
        // The position is taken as the picture's middle and the width is scaled as drawn: 80 wide
        // at scale 0.5 reaches 20 to either side.
        const float half = child->getContentSize().width * child->getScaleX() / 2;
        EXPECT_GE(child->getPositionX() - half, 0) << "content " << contents;
        EXPECT_LE(child->getPositionX() + half, boxWidth) << "content " << contents;
    }
    // All five contents must be drawn, so fitting the box by leaving some out would fail here.
    EXPECT_EQ(contents, 5);

    const int header = rowShowing(list, vu::text("SHOP", "WINE"));
    const int first = rowShowing(list, "x 1", header);
    ASSERT_GE(first, 0);
    for (const std::string& text : krvtest::textsOf(list->childAtIndex(first)))
        EXPECT_EQ(text.find('%'), std::string::npos) << "no badge for a regular price of 0: " << text;

    // A negative count is ended silently: no dialog may report it.
    SceneShop::freeGemDialogEnd(-1);
    harness_->runFrames(2);
    EXPECT_TRUE(dialogTexts().empty());
}

TEST_F(ShopEndToEndTest, AHellWineDrunkAfterItsPurchaseUpdatesThePagesCount) {
    // The hell gauge emptied just now.
    harness_->server().withWorld([](krvserver::DemoWorld& world) {
        // The gauge and the time it was last counted are set together, so no time has passed in
        // which it could have refilled.
        world.state().profile["hellGauge"] = 0;
        world.state().part("stamina")["hellGauge"] = static_cast<Json::Int64>(world.state().clock());
    });
    SceneShop* page = openPage(SceneShop::kPageWine);
    ASSERT_NE(page, nullptr);
    // The device's hell clock starts from the emptied gauge.
    AccountModel& account = AccountModel::inst();
    account.hellGauge = account.hellGaugeBase = 0;
    harness_->server().withWorld(
        [&](krvserver::DemoWorld& world) { account.lastHellGaugeTime = world.state().serverTimeText(); });
    // Taken before the purchase; buying and drinking one must bring the world back to this number.
    const int owned = worldInt("hellWine");
    vu::TableView* list = page->getList();
    const int header = rowShowing(list, vu::text("SHOP", "HELL_WINE"));
    ASSERT_GE(header, 0);
    // The search starts below the header and stops at the first row with a BUY, the smallest offer
    // of the section.
    int row = header + 1;
    while (row < list->childrenCount() &&
           !krvtest::buttonWithCaption(list->childAtIndex(row), vu::text("BUTTON", "BUY")))
        ++row;
    buyInRow(list, row);
    ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
    harness_->runFrames(20);
    // The purchase has to end in the offer to drink the wine; the OK that follows accepts it and
    // sends the second request.
    ASSERT_TRUE(has(dialogTexts(), vu::text("SHOP", "BUY_SUCCESS_WINE")));
    ASSERT_TRUE(closeDialogWith("BUTTON", "OK"));
    harness_->runFrames(20);

    EXPECT_TRUE(harness_->requestSent("/vobrkdnn11/vobrkstamina/stamina_hellWine"));
    EXPECT_EQ(worldInt("hellWine"), owned);
    // A label refreshed only by the purchase would still show one wine too many, so this proves
    // that drinking updates it as well.
    EXPECT_EQ(page->getCountLabel(SceneShop::kLabelHellWine)->getString(),
              vu::formatText(vu::text("SHOP", "WINE_NUM"), {owned}));
}

}  // namespace
