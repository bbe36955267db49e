// The summon pages' rows from slot fixtures, the sale badge's text, the page ticks and the purchase
// road's gates, on a headless library.
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneMissionEvent.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/platform/engine/texture/TestFrames.h"
#include "tests/support/NodeTexts.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::SceneSummon;

// Rows, buttons and dialogs are found by these captions, so a text changed here has to be changed
// in the lookups too.
constexpr const char* kSummonTexts = R"({
    "SUMMON": {"1CARD": {"EN": "1 card"}, "5CARD": {"EN": "5 cards"}, "11CARD_UR": {"EN": "11 UR"},
               "10CARD": {"EN": "10 cards"}, "20CARD": {"EN": "20 cards"}, "1ITEM": {"EN": "1 item"},
               "10ITEM": {"EN": "10 items"}, "NO_ITEM": {"EN": "Nothing open"}, "SUMMON_BTN1": {"EN": "Summon"}},
    "SHOP": {"GET_WZ_CARD": {"EN": "Mage card"}, "GET_AR_CARD": {"EN": "Archer card"},
             "DIALOG_BUY": {"EN": "Buy"}, "POPUP_PLATINUM": {"EN": "Platinum?"},
             "MOVE_GEMSHOP": {"EN": "To the gems?"}, "GET_FREE": {"EN": "Free"},
             "DIALOG_FRIEND_CHEST": {"EN": "Hearts?"}, "FRIEND_POINT": {"EN": "Hearts"}}
})";

// Builds a price row for an amount of one. Regular and sale price are separate arguments so that
// the badge and the gem check can be given different figures; the heart summon's row passes type
// 9, the other callers keep the default.
ShopNewPriceModel price(int regular, int sale, int type = 5) {
    ShopNewPriceModel row;
    row.amount = 1;
    row.price = regular;
    row.sale = sale;
    row.priceType = type;
    return row;
}

// Resets the slot first, so nothing of an earlier case stays in it. The end date in 2099 keeps a
// countdown running until a test moves it into the past. Row i costs 100 + i both regularly and on
// sale, so three rows cost 100, 101 and 102 without a discount; the sale argument sets only the
// period flag.
void fill(ShopNewPriceInfoModel& slot, bool open, int rows, bool sale = false) {
    slot = ShopNewPriceInfoModel();
    slot.open = open;
    slot.salePeriod = sale;
    slot.endDate = "2099-01-01 00:00:00";
    for (int i = 0; i < rows; ++i) slot.table.push_back(price(100 + i, 100 + i));
}

vu::Button* buttonIn(g2d::Node* node, const std::string& caption) {
    return krvtest::buttonWithCaption(node, caption);
}

// Gives the topmost row that shows the text, or -1 when none does, which the tests also use to
// prove that an offer is gone.
int rowWith(vu::TableView* list, const std::string& text) {
    for (int i = 0; i < list->childrenCount(); ++i)
        if (krvtest::showsText(list->childAtIndex(i), text)) return i;
    return -1;
}

class SummonPagesTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kSummonTexts);
        // The price model is shared by the whole process, so a fresh one replaces it before each
        // test; otherwise slots opened by one test would add rows to the next. The cases inside a
        // test do not pass through here and overwrite their slots with fill.
        ShopNewPricesModel::inst() = ShopNewPricesModel();
    }
    // The screen on a page, drawn from the model as the price reply leaves it.
    SceneSummon* show(SceneSummon::Page page) {
        // The page is a static, so it has to be chosen before the scene is created.
        SceneSummon::mode = page;
        auto* screen = dynamic_cast<SceneSummon*>(enter(SceneSummon::scene()));
        // The reply handler is run with a null JSON value: it draws the rows from the model the
        // test has filled, without a price reply from the server.
        if (screen) screen->ncbGetPrice("", Json::Value());
        return screen;
    }
};

TEST_F(SummonPagesTest, CardPageRowsFollowTheOpenSlotsTheirSalesAndTheRowsSent) {
    // The expected count is written as a sum in list order. For platinum on sale with two silver
    // rows: 1 banner, 3 for header, grade and sale, 4 prices, 1 spacer, 3 for silver's header,
    // grade and hearts, 1 heart summon, 1 further row, then 2 for daily and spacer, 16 in all.
    struct Case {
        const char* name;
        bool platinum;
        int platinumRows;
        bool platinumSale;
        bool gold;
        int silverRows;
        int rows;
    };
    // Banner; platinum: header, grade, sale, prices, spacer; gold: header, grade, tickets, prices,
    // spacer; silver: header, grade, hearts, the heart summon, rows 1 to 3; daily; spacer.
    const Case cases[] = {
        {"only silver", false, 0, false, false, 4, 1 + 2 + 1 + 1 + 3 + 2},
        {"platinum of four on sale, two silver rows", true, 4, true, false, 2, 1 + 3 + 4 + 1 + 3 + 1 + 1 + 2},
        {"gold, no silver rows sent", false, 0, false, true, 0, 1 + 3 + 1 + 1 + 3 + 2},
        {"six silver rows draw four", false, 0, false, false, 6, 1 + 3 + 1 + 3 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopNewPricesModel& prices = ShopNewPricesModel::inst();
        fill(prices.platinumCardPack, c.platinum, c.platinumRows, c.platinumSale);
        fill(prices.goldCardPack, c.gold, 1);
        // Silver is filled as closed in each case and its rows are still expected, so its block
        // does not depend on the open flag. Row 0 becomes the heart summon, and with no rows sent
        // that line is missing as well.
        fill(prices.silverCardPack, false, c.silverRows);
        SceneSummon* screen = show(SceneSummon::kPageCard);
        ASSERT_NE(screen, nullptr);
        vu::TableView* list = screen->getList();
        EXPECT_EQ(list->childrenCount(), c.rows);
        // The labels serve as signs of their rows: the countdown exists only with the platinum
        // sale, the ticket count only with the gold pack open.
        EXPECT_EQ(screen->getCountdownLabel(SceneSummon::kCountPlatinumCard) != nullptr, c.platinumSale);
        EXPECT_EQ(screen->getTicketLabel() != nullptr, c.gold);
    }
    // Rows past the third share the last caption.
    SceneSummon* screen = show(SceneSummon::kPageCard);
    // The screen that is up was built while this pack was closed, so the page has to be shown
    // again for the new rows to appear.
    fill(ShopNewPricesModel::inst().platinumCardPack, true, 4);
    screen = show(SceneSummon::kPageCard);
    vu::TableView* list = screen->getList();
    // Platinum stands above silver, so the topmost "1 card" is its first price row even though
    // silver still holds the six rows of the last case.
    const int first = rowWith(list, "1 card");
    ASSERT_GE(first, 0);
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(first + 2), "11 UR"));
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(first + 3), "11 UR"));
}

TEST_F(SummonPagesTest, TheHeartSummonIsUsableFromExactlyItsPriceAndTheDailyRowByTheFlag) {
    // The rows take their width from the divider picture; with it the buttons stand inside the list,
    // where a tap reaches them.
    g2d::testing::cacheSolidFrame("spliter.png", 300, 2);
    // The key search is over (every key found, the reward claimed), so no dialog of it covers the page.
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    for (int key = 1; key <= KRV::SceneMissionEvent::kKeyCount; ++key)
        settings->setBoolForKey(vu::formatText(KRV::SceneMissionEvent::kKeyFormat, {key}), true);
    settings->setBoolForKey(KRV::SceneMissionEvent::kAllFoundKey, true);
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    fill(prices.silverCardPack, true, 2);
    // Row 0 of the silver pack is the heart summon. At a price of 200, 200 hearts are just enough
    // and 199 are one short.
    prices.silverCardPack.table[0] = price(200, 200, 9);
    struct Case {
        int hearts;
        bool daily;
        bool heartUsable;
    } cases[] = {{200, true, true}, {199, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hearts);
        AccountModel::inst().heart = c.hearts;
        AccountModel::inst().dailySurprise = c.daily;
        SceneSummon* screen = show(SceneSummon::kPageCard);
        vu::TableView* list = screen->getList();
        const int heartRow = rowWith(list, vu::text("SHOP", "FRIEND_POINT"));
        ASSERT_GE(heartRow, 0);
        // The list is scrolled to the row and a frame is run before the tap, since a tap is
        // delivered by position and has to find the button inside the visible part.
        list->moveToContent(heartRow);
        frame();
        vu::Button* heart = buttonIn(list->childAtIndex(heartRow), "Summon");
        ASSERT_NE(heart, nullptr);
        tapNode(heart);
        frame();
        EXPECT_EQ(screen->getConfirmDialog() != nullptr, c.heartUsable);
        EXPECT_EQ(krvtest::showsText(screen, vu::text("SHOP", "DIALOG_FRIEND_CHEST")), c.heartUsable);
        // Taken after the heart tap, so that only what the daily button sends is counted below.
        const size_t sent = host_.sent().size();
        // A confirm dialog left standing would lie over the list during the next tap.
        if (screen->getConfirmDialog()) screen->getConfirmDialog()->removeFromParentAndCleanup(true);
        // The last row is the spacer; scrolling to it brings the daily row just above it into
        // reach.
        list->moveToContent(list->childrenCount() - 1);
        frame();
        vu::Button* daily = buttonIn(list, "Free");
        // The daily button is there whatever the flag says; with the flag off its tap just sends
        // nothing.
        ASSERT_NE(daily, nullptr);
        tapNode(daily);
        frame();
        EXPECT_EQ(host_.sent().size(), sent + (c.daily ? 1 : 0));
    }
}

TEST_F(SummonPagesTest, TheSaleBadgeTakesTheShareOffTruncatedAndNoneWithoutARegularPrice) {
    // A sale price of 2 against 3 takes off 33.3 percent, which has to read 33% and not be rounded
    // up. With a regular price of 0 there is nothing to take a share of, so the division must be
    // avoided.
    struct Case {
        int regular;
        int sale;
        const char* text;
    } cases[] = {{100, 70, "30%"}, {3, 2, "33%"}, {50, 50, ""}, {0, 5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SceneSummon::discountText(price(c.regular, c.sale)), c.text) << c.regular << " " << c.sale;
}

TEST_F(SummonPagesTest, EquipmentPageWithOnlySilverShowsItsRowsAndTheClosingSpacer) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    // The silver item slot is closed too and still draws its three price rows; the second and
    // third share the caption "10 items".
    fill(prices.silverItemPack, false, 3);
    SceneSummon* screen = show(SceneSummon::kPageEquip);
    vu::TableView* list = screen->getList();
    // Banner, header, grade line, three rows, spacer.
    ASSERT_EQ(list->childrenCount(), 7);
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(3), "1 item"));
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(4), "10 items"));
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(5), "10 items"));
}

TEST_F(SummonPagesTest, SpecialPageDrawsTheOpenOffersOrTheEmptyBox) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    // With the fresh model no offer is open, so the page consists of the single row with the
    // notice.
    SceneSummon* screen = show(SceneSummon::kPageSpecial);
    ASSERT_EQ(screen->getList()->childrenCount(), 1);
    EXPECT_TRUE(krvtest::showsText(screen->getList()->childAtIndex(0), "Nothing open"));

    fill(prices.MageCardPack, true, 1);
    screen = show(SceneSummon::kPageSpecial);
    vu::TableView* list = screen->getList();
    // The job header, the mage banner with its countdown, its buy row, the spacer.
    ASSERT_EQ(list->childrenCount(), 4);
    EXPECT_NE(screen->getCountdownLabel(SceneSummon::kCountMage), nullptr);
    EXPECT_EQ(screen->getCountdownLabel(SceneSummon::kCountWarrior), nullptr);
    // The job header is row 0 and the banner row 1, so the buy row is row 2. Its button carries
    // the job in its tag.
    vu::Button* buy = buttonIn(list->childAtIndex(2), "Summon");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getTag(), SceneSummon::kJobMage);
    EXPECT_EQ(rowWith(list, "Nothing open"), -1);
}

// The item box laid its columns one item apart, so the item names ran into each other.
TEST_F(SummonPagesTest, BothShowcasesStandTheirColumnsOneCardWidthApart) {
    addFrame("card_t_back.png", 80, 110);
    addFrame("summon_special_box.png", 300, 330);
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    for (ShopNewPriceInfoModel* slot : {&prices.FavoriteCardPack, &prices.FavoriteItemPack}) {
        fill(*slot, true, 1);
        // Six rewards fill two lines of three columns, which lets the check compare the lower line
        // with the upper one.
        for (int id = 1; id <= 6; ++id) {
            RewardEntry entry;
            entry.type = 2;
            entry.value = id;
            slot->list.push_back(entry);
        }
    }
    SceneSummon* screen = show(SceneSummon::kPageSpecial);
    // Rows 0 and 1 are the two showcases, one for cards and one for items, and both have to meet
    // the same positions.
    for (int rowIndex : {0, 1}) {
        vu::TableNode* row = screen->getList()->childAtIndex(rowIndex);
        ASSERT_NE(row, nullptr);
        g2d::Node* box = row->getChildren().front();
        // Collects the x position of each child at z-order 1 that is not a text label, which
        // leaves the six reward pictures. World coordinates put both boxes on the same axis.
        std::vector<float> xs;
        for (g2d::Node* child : box->getChildren())
            // Each picture is placed by its centre.
            if (child->getZOrder() == 1 && !dynamic_cast<g2d::LabelTTF*>(child)) xs.push_back(box->convertToWorldSpace(child->getPosition()).x);
        ASSERT_EQ(xs.size(), 6u) << rowIndex;
        // The centres are expected at 160 - 72, 160 and 160 + 72, so at 88, 160 and 232. Pictures
        // 3 to 5 stand straight below pictures 0 to 2.
        for (int column = 0; column < 3; ++column) {
            EXPECT_FLOAT_EQ(xs[static_cast<size_t>(column)], 160 + 72.0f * static_cast<float>(column - 1))
                << rowIndex << " " << column;
            EXPECT_FLOAT_EQ(xs[static_cast<size_t>(column + 3)], xs[static_cast<size_t>(column)]);
        }
    }
}

TEST_F(SummonPagesTest, TicksClearEndedCountdownsAndRebuildOnce) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    fill(prices.platinumCardPack, true, 1, true);
    fill(prices.goldCardPack, true, 1, true);
    // On sale but closed: no label, and its sale still ends.
    fill(prices.platinumItemPack, false, 1, true);
    SceneSummon* screen = show(SceneSummon::kPageCard);
    // The build count is what shows a rebuild: it must stay put while the end dates lie in the
    // future.
    const int builds = screen->getPageBuilds();
    tick(3);
    EXPECT_EQ(screen->getPageBuilds(), builds) << "nothing has ended";
    // Both sales end at the same moment, yet the count below may rise by one only: the page is
    // rebuilt once for all that has ended, not once for each pack.
    prices.platinumCardPack.endDate = prices.goldCardPack.endDate = "2000-01-01 00:00:00";
    tick(3);
    EXPECT_EQ(screen->getPageBuilds(), builds + 1);
    EXPECT_FALSE(prices.platinumCardPack.salePeriod);
    EXPECT_FALSE(prices.goldCardPack.salePeriod);
    EXPECT_TRUE(prices.goldCardPack.open) << "a sale's end keeps the pack";
    EXPECT_EQ(screen->getCountdownLabel(SceneSummon::kCountPlatinumCard), nullptr);

    prices.platinumItemPack.endDate = "2000-01-01 00:00:00";
    screen = show(SceneSummon::kPageEquip);
    tick(3);
    EXPECT_FALSE(prices.platinumItemPack.salePeriod);

    // A job offer ends differently from a sale: its end date closes the slot itself, so its row
    // has to vanish from the list, while the gold pack above only lost its sale flag.
    fill(prices.ArcherCardPack, true, 1);
    screen = show(SceneSummon::kPageSpecial);
    ASSERT_GE(rowWith(screen->getList(), "Archer card"), 0);
    prices.ArcherCardPack.endDate = "2000-01-01 00:00:00";
    tick(3);
    EXPECT_FALSE(prices.ArcherCardPack.open);
    EXPECT_EQ(rowWith(screen->getList(), "Archer card"), -1);
}

TEST_F(SummonPagesTest, GemPacksCheckTheSalePriceAndTheTutorialHoldsEveryButtonButTheDailyOne) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    fill(prices.platinumCardPack, true, 1);
    // With 100 regular and 80 on sale, 79 gems fall short and 80 suffice, which holds only if the
    // check compares against the sale price.
    prices.platinumCardPack.table[0] = price(100, 80);
    AccountModel::inst().dailySurprise = true;
    SceneSummon* screen = show(SceneSummon::kPageCard);
    vu::TableView* list = screen->getList();
    vu::Button* platinum = buttonIn(list->childAtIndex(rowWith(list, "1 card")), "Summon");
    ASSERT_NE(platinum, nullptr);

    AccountModel::inst().cash = 79;
    screen->cbBuyPlatinumPackDialog(platinum);
    EXPECT_TRUE(krvtest::showsText(screen, "To the gems?"));
    EXPECT_FALSE(krvtest::showsText(screen, "Platinum?"));

    AccountModel::inst().cash = 80;
    screen->cbBuyPlatinumPackDialog(platinum);
    EXPECT_TRUE(krvtest::showsText(screen, "Platinum?"));

    // The old screen still shows the "Platinum?" dialog and would spoil the check below, so a new
    // one is shown before the tutorial stage is set.
    screen = show(SceneSummon::kPageCard);
    KRV::SceneTuto::saveIndexTutorial = 3;
    screen->cbBuyPlatinumPackDialog(platinum);
    EXPECT_FALSE(krvtest::showsText(screen, "Platinum?"));
    // The tab is held back as well, so the static page must not change.
    screen->cbTabEquip(nullptr);
    frame();
    EXPECT_EQ(SceneSummon::mode, SceneSummon::kPageCard);
    frame();
    const size_t before = host_.sent().size();
    // The daily summon is the exception to the tutorial gate: its request goes out, on the silver
    // pack's path with type 5.
    screen->cbGetFreeNormal(nullptr);
    frame();
    ASSERT_EQ(host_.sent().size(), before + 1);
    EXPECT_NE(host_.lastSent().path.find("shop_silverCardPack"), std::string::npos);
    EXPECT_NE(host_.lastSent().body.find("wlqdprkwk_type=5"), std::string::npos);
}

}  // namespace
}  // namespace menutest
