/*
 * Checks the shop's static text rules without building a screen: the countdown's format, the
 * currency chosen from store build and country, and the price and badge texts of the gem packages.
 * Each test runs a table of inputs against exact strings, so a changed separator, padding or
 * currency sign fails here.
 */
#include <gtest/gtest.h>

#include "scenes/economy/SceneShop.h"
#include "ui/Localization.h"

namespace {

using KRV::SceneShop;
using Currency = KRV::SceneShop::Currency;

// 90061 seconds are 86400 + 3600 + 60 + 1, hence 1d:01:01:01; 86399 is one second short of a day
// and shows no day part.
TEST(ShopCountdown, DaysOnlyFromAWholeDayAndNothingBelowZeroSeconds) {
    vu::Localization::instance()->loadLocalizationText(R"({"SHOP": {"S_RANDOMBOX_TIME": {"EN": "Ends in"}}})");
    struct Case {
        std::int64_t remaining;
        const char* text;
    } cases[] = {
        {90061, "Ends in 1d:01:01:01"},
        {86399, "Ends in 23:59:59"},
        {0, "Ends in 00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneShop::countdownText(c.remaining), c.text) << c.remaining;
}

TEST(ShopGemPrices, CurrencyByStoreBuildAndCountry) {
    // Market 1 gives Won even for US; under market 0 the country decides.
    struct Case {
        int market;
        const char* country;
        Currency currency;
        const char* row2;
    } cases[] = {
        {0, "DE", Currency::Euro, "4.49\xE2\x82\xAC"},
        {0, "FR", Currency::Euro, "4.49\xE2\x82\xAC"},
        {0, "JP", Currency::Yen,
         "\xC2\xA5"
         "500"},
        {0, "KR", Currency::Won,
         "\xEF\xBF\xA6"
         "5,500"},
        {1, "US", Currency::Won,
         "\xEF\xBF\xA6"
         "5,500"},
        {0, "BR", Currency::Dollar, "$4.99"},
        {0, "", Currency::Dollar, "$4.99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneShop::currencyFor(c.market, c.country), c.currency) << c.country;
        EXPECT_EQ(SceneShop::gemPriceText(c.currency, 2), c.row2) << c.country;
    }
    EXPECT_EQ(SceneShop::gemPriceText(Currency::Dollar, 7), "");
}

TEST(ShopGemPrices, BadgesFromTheThirdPackage) {
    // Seven entries, so kGemPackages must not exceed seven.
    const char* expected[] = {"", "", "+6%", "+10%", "+15%", "+20%", "+30%"};
    for (int row = 0; row < SceneShop::kGemPackages; ++row)
        EXPECT_EQ(SceneShop::gemBadgeText(row), expected[row]);
}

}  // namespace
