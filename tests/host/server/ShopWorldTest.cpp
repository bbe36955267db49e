/*
 * Drives the shop requests of a DemoWorld as a logged-in player and checks replies against the
 * stored holdings. The fixture seeds a small purse, shop() sends an action with its form fields,
 * and held() reads the profile afterwards. Moving now_ ends sales. Within a test the purchases
 * share one purse, so the expected amounts depend on the order of the calls.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "host/server/world/ShopReceipt.h"
#include "tests/support/JsonFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;
using krvserver::ShopReceipt;

const std::string kShop = "/vobrkdnn11/vobrkshop/";

class ShopWorldTest : public krvtest::WorldFixture {
  protected:
    void seedWorld(Json::Value& profile) override {
        // Thirty gems cover the cheap rows but not the 45-gem one, which lets one test see both a
        // sale and a refusal.
        profile["cash"] = 30;
        profile["money"] = 5000;
        profile["wine"] = 2;
    }
    Json::Value shop(const std::string& action, const std::string& extra = "") {
        return callLoggedIn(kShop + action, extra);
    }
};

TEST_F(ShopWorldTest, PricesCarryEverySlotTheGemTableAndASaleThatRunsOut) {
    const Json::Value first = shop("shop_getprices", "&wlqdprkwk_type=1");
    ASSERT_EQ(first["error"].asString(), "");
    const Json::Value& data = first["data"];
    EXPECT_TRUE(data["saleInfo"]["shopSale"].asBool());
    EXPECT_EQ(data["gemTable"]["table"].size(), 7u);
    for (const char* slot : {"SpecialWinePack", "wine", "battleWine", "hellWine", "SpecialEtcPack", "ramp",
                             "battleCoin", "devilTicket", "gold"})
        EXPECT_FALSE(data[slot]["table"].empty()) << slot;
    EXPECT_TRUE(data["wine"]["salePeriod"].asBool());
    // An hour later the wine sale is over, so salePeriod has to follow the clock and not the first
    // answer.
    now_ += 3600;
    EXPECT_FALSE(shop("shop_getprices")["data"]["wine"]["salePeriod"].asBool());
}

TEST_F(ShopWorldTest, PurchasesChargeTheSalePriceGrantAndRefuseWhenShort) {
    // Wine row 2 (sent as 2): five wines for the sale price of 45 gems, more than the player holds.
    EXPECT_EQ(shop("shop_wine", "&wlqdprkwk_type=2")["error"].asString(), "not enough money");
    EXPECT_EQ(held("cash"), 30);
    // Row 1 adds one wine to the seeded two and costs 10 gems, 30 - 10 = 20. The gold row below
    // takes 10 more and adds 10000 to the 5000 money.
    const Json::Value wine = shop("shop_wine", "&wlqdprkwk_type=1");
    ASSERT_EQ(wine["error"].asString(), "");
    EXPECT_EQ(wine["data"]["wine"].asInt(), 3);
    EXPECT_EQ(held("cash"), 20);
    const Json::Value gold = shop("shop_gold", "&wlqdprkwk_type=1");
    EXPECT_EQ(gold["data"]["money"].asInt(), 15000);
    EXPECT_EQ(held("cash"), 10);
    // An unknown row answers 1, which keeps it apart from a purchase the player cannot afford.
    EXPECT_EQ(shop("shop_gold", "&wlqdprkwk_type=9")["error"].asString(), "1");
}

TEST_F(ShopWorldTest, ASpecialPackSellsOnceAndCloses) {
    // The pack costs 80, so 200 gems would pay for two. The second refusal therefore comes from
    // the closed pack, not from a short purse, and cash stays at 120.
    world_.state().profile["cash"] = 200;
    ASSERT_EQ(shop("shop_specialEtcPack")["error"].asString(), "");
    EXPECT_EQ(held("money"), 35000);
    EXPECT_FALSE(shop("shop_getprices")["data"]["SpecialEtcPack"]["open"].asBool());
    EXPECT_EQ(shop("shop_specialEtcPack")["error"].asString(), "1");
    EXPECT_EQ(held("cash"), 120);
}

TEST_F(ShopWorldTest, StoreOrdersAreVerifiedAndGrantedOnce) {
    // Rows run in order against one world: the repeated o-1 must succeed without paying again, and
    // both refusals must leave cash at 88. The request sends type 3 while its matching receipt is
    // made for row 2, so receipts count rows from zero.
    struct Case {
        const char* order;
        std::string receipt;
        const char* error;
        int cash;
    } cases[] = {
        {"o-1", ShopReceipt::make("o-1", 2), "", 30 + 58},
        {"o-1", ShopReceipt::make("o-1", 2), "", 30 + 58},  // again: nothing more
        {"o-2", "desktop-store|o-2|forged", "receipt refused", 30 + 58},
        {"o-3", ShopReceipt::make("o-3", 1), "receipt refused", 30 + 58},  // receipt of another row
    };
    for (const Case& c : cases) {
        const Json::Value reply = shop(
            "shop_buyGem", std::string("&wlqdprkwk_type=3&orderId=") + c.order + "&receipt=" + c.receipt);
        EXPECT_EQ(reply["error"].asString(), c.error) << c.order;
        // The order id comes back on refusals too, not just on grants.
        EXPECT_EQ(reply["data"]["orderId"].asString(), c.order);
        EXPECT_EQ(held("cash"), c.cash) << c.order;
    }
}

}  // namespace
