/*
 * Checks the summon packs: their price list, what they charge, what they grant and when they
 * refuse. The fixture seeds several currencies, shop() sends the purchases, and held() and cards()
 * show the stored result beside the reply. Offers and the daily free summon follow now_, so tests
 * move it to end the one and renew the other.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kShop = "/vobrkdnn11/vobrkshop/";

class SummonWorldTest : public krvtest::WorldFixture {
  protected:
    void seedWorld(Json::Value& profile) override {
        // The amounts carry the priced rows below: 100 gems pay for 27 and 50, 250 hearts for one
        // summon of 200. itemTicket is zero so that an item pack can be refused.
        profile["cash"] = 100;
        profile["money"] = 1500;
        profile["heart"] = 250;
        profile["goldTicket"] = 2;
        profile["itemTicket"] = 0;
    }
    Json::Value shop(const std::string& action, const std::string& extra = "") {
        return callLoggedIn(kShop + action, extra);
    }
    // Counts the stored cards, to show that a granted card really joined the collection.
    int cards() { return static_cast<int>(world_.state().cards["cardList"].size()); }
};

TEST_F(SummonWorldTest, TheSummonPricesCarryEveryPackAndTheOffersRunOut) {
    const Json::Value prices = shop("shop_getprices", "&wlqdprkwk_type=2");
    const Json::Value& data = prices["data"];
    EXPECT_TRUE(data["saleInfo"]["summonSale"].asBool());
    EXPECT_TRUE(data["saleInfo"]["specialNew"].asBool());
    for (const char* pack :
         {"platinumCardPack", "goldCardPack", "silverCardPack", "platinumItemPack", "goldItemPack",
          "silverItemPack", "FavoriteCardPack", "FavoriteItemPack", "WarriorCardPack", "ArcherCardPack",
          "ThiefCardPack", "MageCardPack", "URCardPack", "SRCardPack"})
        EXPECT_FALSE(data[pack]["table"].empty()) << pack;
    EXPECT_EQ(data["FavoriteCardPack"]["list"].size(), 6u);
    EXPECT_TRUE(data["platinumCardPack"]["salePeriod"].asBool());
    // Two class packs share the list but not the state: one offer is open now, the other is
    // closed.
    EXPECT_TRUE(data["ArcherCardPack"]["open"].asBool());
    EXPECT_FALSE(data["WarriorCardPack"]["open"].asBool());
    EXPECT_TRUE(shop("shop_getprices", "&wlqdprkwk_type=1")["data"]["platinumCardPack"].isNull())
        << "the shop's own list has no packs";
    // The archer offer ends within a minute. The purchase must be refused as well, not just shown
    // as closed in the list.
    now_ += 60;
    EXPECT_FALSE(shop("shop_getprices", "&wlqdprkwk_type=2")["data"]["ArcherCardPack"]["open"].asBool());
    EXPECT_EQ(shop("shop_archerPack")["error"].asString(), "1") << "an ended offer sells nothing";
}

TEST_F(SummonWorldTest, EachPackChargesItsCurrencyGrantsFromItsPoolAndRefusesWhenShort) {
    // Type 0 means that no type field is sent, for a pack requested without one.
    struct Case {
        const char* action;
        int type;
        const char* holding;
        int cost;
        const char* granted;
        int count;
    } cases[] = {
        {"shop_goldCardPack", 1, "goldTicket", 1, "card", 1},
        {"shop_silverCardPack", 1, "heart", 200, "card", 1},
        {"shop_silverCardPack", 2, "money", 1000, "card", 1},
        {"shop_platinumCardPack", 1, "cash", 27, "card", 1},
        {"shop_magePack", 0, "cash", 50, "card", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Read anew for each row, because the rows share one world and earlier summons have
        // already changed it.
        const int before = held(c.holding);
        const int owned = cards();
        const Json::Value reply = shop(c.action, c.type ? "&wlqdprkwk_type=" + std::to_string(c.type) : "");
        ASSERT_EQ(reply["error"].asString(), "");
        EXPECT_EQ(held(c.holding), before - c.cost);
        EXPECT_EQ(reply["data"]["reward"][c.granted].size(), static_cast<unsigned>(c.count));
        EXPECT_EQ(cards(), owned + c.count);
    }
    EXPECT_EQ(shop("shop_goldItemPack", "&wlqdprkwk_type=1")["error"].asString(), "not enough money");
    // The loop has left 50 hearts and 500 money by now, so this refusal depends on running after
    // it.
    EXPECT_EQ(shop("shop_silverCardPack", "&wlqdprkwk_type=3")["error"].asString(), "not enough money");
    EXPECT_EQ(shop("shop_silverCardPack", "&wlqdprkwk_type=9")["error"].asString(), "1");
    // Lowers the limit to the cards already held, which leaves no room. The five tickets make sure
    // that space, not money, is the reason for the refusal.
    world_.state().cards["maxCount"] = cards();
    world_.state().profile["goldTicket"] = 5;
    EXPECT_EQ(shop("shop_goldCardPack", "&wlqdprkwk_type=1")["error"].asString(), "not enough space");
    EXPECT_EQ(held("goldTicket"), 5) << "a refused summon charges nothing";
}

TEST_F(SummonWorldTest, TheDailyFreeSummonPaysOnceADay) {
    // The free summon uses the silver pack action, which charges money for type 2, so an unchanged
    // amount shows that type 5 costs none.
    const int money = held("money");
    const Json::Value first = shop("shop_silverCardPack", "&wlqdprkwk_type=5");
    ASSERT_EQ(first["error"].asString(), "");
    EXPECT_TRUE(first["data"].isMember("dailySurprise"));
    EXPECT_EQ(first["data"]["reward"]["card"].size(), 1u);
    EXPECT_EQ(held("money"), money);
    EXPECT_EQ(shop("shop_silverCardPack", "&wlqdprkwk_type=5")["error"].asString(), "1");
    // One day later the same request is granted again.
    now_ += 86400;
    EXPECT_EQ(shop("shop_silverCardPack", "&wlqdprkwk_type=5")["error"].asString(), "");
}

}  // namespace
