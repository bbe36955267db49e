/*
 * Checks shop prices, packs, the jackpot event and the wheel against JSON replies, with the weight
 * on what a later, partial reply leaves in place. In the price list a missing part keeps its old
 * content, while a part sent with the wrong type is reset. Packs collect ids across replies, and
 * the wheel also changes balances held by the medal and account models.
 */
#include "data/model/AccountModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "data/model/ShopPackModels.h"
#include "data/model/SpinOfWheelModel.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class ShopModelTest : public modeltest::ModelTest {};

const char* const kPrices = R"({
    "saleInfo": {"summonSale": true, "shopSale": false, "gemNew": true, "wineNew": true, "etcNew": false,
                 "cardNew": true, "itemNew": false, "specialNew": true},
    "gemTable": {"table": [{"count": 10, "bonus": 0}, {"count": 50, "bonus": 5}, {"count": 100, "bonus": 12},
                           {"count": 200, "bonus": 30}, {"count": 300, "bonus": 50}, {"count": 500, "bonus": 90},
                           {"count": 1000, "bonus": 200}, {"count": 2000, "bonus": 500}, {"count": 9}],
                 "saleBeginDate": "2024-05-01", "saleEndDate": "2024-05-07", "salePeriod": true},
    "wine": {"table": [{"amount": 1, "price": 10, "priceType": 5, "sale": 8}], "open": true,
             "list": [{"type": 6, "value": 1}], "openEndDate": "2024-06-01", "saleEndDate": ""},
    "goldCardPack": {"openEndDate": "2024-06-01", "saleEndDate": "2024-05-20", "salePeriod": true},
    "SRCardPack": {"table": [{"amount": 1, "price": 300}, {"amount": 11, "price": 3000}]}
})";

TEST_F(ShopModelTest, PriceListReadsFlagsGemTableAndProducts) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    prices.parse(json(kPrices));
    EXPECT_TRUE(prices.summonSale);
    EXPECT_FALSE(prices.shopSale);
    EXPECT_TRUE(prices.specialNew);
    EXPECT_EQ(prices.gemTable.rows[6].count, 1000);
    EXPECT_EQ(prices.gemTable.rows[6].bonus, 200);
    EXPECT_EQ(prices.gemTable.saleEndDate, "2024-05-07");
    EXPECT_TRUE(prices.gemTable.salePeriod);
    ASSERT_EQ(prices.wine.table.size(), 1u);
    EXPECT_EQ(prices.wine.table[0].priceType, 5);
    EXPECT_EQ(prices.wine.table[0].sale, 8);
    ASSERT_EQ(prices.wine.list.size(), 1u);
    EXPECT_EQ(prices.wine.list[0].type, 6);
    EXPECT_TRUE(prices.wine.open);
    EXPECT_EQ(prices.SRCardPack.table.size(), 2u);
    EXPECT_EQ(prices.SRCardPack.table[1].amount, 11);
}

TEST_F(ShopModelTest, ProductEndDatePrefersTheSaleEnd) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    prices.parse(json(kPrices));
    // The wine's saleEndDate is an empty string, so its openEndDate is used. The gold pack has
    // both dates and takes the sale's, 2024-05-20, even though the pack itself stays open until
    // 2024-06-01.
    EXPECT_EQ(prices.wine.endDate, "2024-06-01");
    EXPECT_EQ(prices.goldCardPack.endDate, "2024-05-20");
    prices.parse(json(R"({"wine": {"open": false}})"));
    // endDate is worked out anew for each product in the reply, so without either date it becomes
    // empty and does not keep the old one.
    EXPECT_EQ(prices.wine.endDate, "");
    // A product without table or list keeps its rows.
    EXPECT_EQ(prices.wine.table.size(), 1u);
}

TEST_F(ShopModelTest, AReplyWithoutSaleInfoOrAProductKeepsThem) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    prices.parse(json(kPrices));
    // Keeping works by part, not by field. Inside the gemTable sent here, the missing
    // saleBeginDate becomes empty, and the text "5" and the number 1 read as 0 and false. The
    // missing SRCardPack is left alone, whereas a wine table sent as a number is emptied.
    prices.parse(json(R"({"gemTable": {"table": [{"count": "5"}], "salePeriod": 1}, "wine": {"table": 3}})"));
    EXPECT_TRUE(prices.summonSale);
    EXPECT_EQ(prices.SRCardPack.table.size(), 2u);
    EXPECT_EQ(prices.gemTable.rows[0].count, 0);
    EXPECT_EQ(prices.gemTable.rows[1].count, 50);  // rows beyond the reply's table keep their values
    EXPECT_FALSE(prices.gemTable.salePeriod);
    EXPECT_EQ(prices.gemTable.saleBeginDate, "");
    EXPECT_TRUE(prices.wine.table.empty());
}

TEST_F(ShopModelTest, PacksAppendTheirIdsFromAnArrayOrOneNumber) {
    StartPackModel start;
    start.parse(json(R"({"price": 99, "card": [1004, "x", 1005], "item": 207, "wine": 3, "randomBox": 1})"));
    // An array entry of the wrong type still takes a place, as the 0 between 1004 and 1005, but a
    // lone value of the wrong type adds nothing: item stays at 207. Ids pile up, whereas the
    // missing price falls back to 0.
    start.parse(json(R"({"card": 1006, "item": "207"})"));
    EXPECT_EQ(start.card, (std::vector<int>{1004, 0, 1005, 1006}));
    EXPECT_EQ(start.item, (std::vector<int>{207}));
    EXPECT_EQ(start.price, 0);
    EXPECT_TRUE(start.available);

    CardPackModel cards;
    cards.parse(json(R"({"price": 50, "card": [7], "begin": "b", "end": "e"})"));
    EXPECT_EQ(cards.card, (std::vector<int>{7}));
    EXPECT_EQ(cards.end, "e");
    EXPECT_TRUE(cards.available);

    JackPotEvent jackpot;
    jackpot.parse(json(R"({"show": true, "maxCount": 100, "currentCount": 40, "rewardType": 5,
                           "rewardValue": 1000, "jackpot": false})"));
    EXPECT_EQ(jackpot.currentCount, 40);
    EXPECT_EQ(jackpot.rewardValue, 1000);
}

TEST_F(ShopModelTest, WheelKeepsTheLastPrizeAndCreditsBoxesAndHellWine) {
    // Start balances that differ from zero show that prizes are added to them and do not replace
    // them.
    MedalListModel::inst().boxCount = 2;
    AccountModel::inst().hellWine = 1;
    SpinOfWheelModel& wheel = SpinOfWheelModel::inst();
    // Two prizes come at once, gem 5 and wine 2; value has room for one and ends with the wine's
    // 2.
    wheel.parse(json(R"({"number": 4, "gem": 5, "wine": 2, "rewardList": [5, 3, "x", 2]})"));
    EXPECT_EQ(wheel.number, 4);
    EXPECT_EQ(wheel.value, 2);
    EXPECT_EQ(wheel.rewardList, (std::vector<int>{5, 3, 0, 2}));
    EXPECT_TRUE(wheel.done);

    wheel.done = false;
    // The 3 boxes are added to the 2 already there, which makes 5.
    wheel.parse(json(R"({"number": 1, "locker": 3})"));
    EXPECT_EQ(wheel.value, 3);
    EXPECT_EQ(MedalListModel::inst().boxCount, 5);
    EXPECT_EQ(wheel.rewardList.size(), 4u);  // no list in the reply: kept
    EXPECT_TRUE(wheel.done);

    // The account already holds 1, so the sum would pass the largest int; it stops at 2147483647
    // and does not wrap to a negative number.
    wheel.parse(json(R"({"hellwine": 2147483647, "rewardList": 7})"));
    EXPECT_EQ(AccountModel::inst().hellWine, 2147483647);
    EXPECT_TRUE(wheel.rewardList.empty());
}

}  // namespace
