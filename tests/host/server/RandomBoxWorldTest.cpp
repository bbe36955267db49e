// The world's random boxes: each opening spends what it costs or is refused, super boxes hand the
// six keys over in turn, and the replies carry the counts the game stores.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kShop = "/vobrkdnn11/vobrkshop/";

class RandomBoxWorldTest : public krvtest::WorldFixture {
  protected:
    // Callers start extra with an ampersand, as it continues a form body.
    Json::Value open(const char* action, const std::string& extra = "") {
        return callLoggedIn(kShop + action, extra);
    }
};

// One box of each kind and 40 gems are just enough for one success per way of opening, so each
// repeat meets an empty holding.
TEST_F(RandomBoxWorldTest, OpeningsSpendTheirCostAndAreRefusedWithoutIt) {
    world_.state().profile["randomBox"] = 1;
    world_.state().profile["superRandomBox"] = 1;
    world_.state().profile["cash"] = 40;
    const Json::Value box = open("shop_randombox");
    ASSERT_EQ(box["error"].asString(), "");
    EXPECT_EQ(box["data"]["randombox"].asInt(), 0);
    EXPECT_TRUE(box["data"]["reward"].isObject());
    EXPECT_EQ(open("shop_randombox")["error"].asString(), "1");

    // Type 2 opens a box already held: the count falls from 1 to 0 and the 40 gems stay untouched.
    const Json::Value held1 = open("shop_superRandombox", "&wlqdprkwk_type=2");
    ASSERT_EQ(held1["error"].asString(), "");
    EXPECT_EQ(held1["data"]["sbox"].asInt(), 0);
    EXPECT_EQ(held("cash"), 40);
    EXPECT_EQ(open("shop_superRandombox", "&wlqdprkwk_type=2")["error"].asString(), "1");

    // Type 1 pays with gems instead, 40 - 30 = 10. The next try is short by 20 and must leave
    // those 10 in place.
    const Json::Value bought = open("shop_superRandombox", "&wlqdprkwk_type=1");
    ASSERT_EQ(bought["error"].asString(), "");
    EXPECT_EQ(bought["data"]["gem"].asInt(), 10);
    EXPECT_EQ(open("shop_superRandombox", "&wlqdprkwk_type=1")["error"].asString(), "not enough money");
    EXPECT_EQ(held("cash"), 10);
    // A type other than the two above gets the plain error 1, not the money message.
    EXPECT_EQ(open("shop_superRandombox", "&wlqdprkwk_type=3")["error"].asString(), "1");
}

TEST_F(RandomBoxWorldTest, SuperBoxesHandTheKeysOverInTurnAndTheUserDataShowsThem) {
    world_.state().profile["superRandomBox"] = 7;
    // Zeroes the six key counts first, so the totals checked after the loop come from these
    // openings alone.
    for (int key = 1; key <= 6; ++key) world_.state().profile["superRandomKey" + std::to_string(key)] = 0;
    for (int opening = 0; opening < 7; ++opening) {
        const Json::Value reply = open("shop_superRandombox", "&wlqdprkwk_type=2")["data"];
        // The keys go 1 to 6 and then start over: opening 5 gives key 6, opening 6 gives 6 % 6 + 1
        // = 1. That is why seven openings leave key 1 at 2 and key 6 at 1.
        EXPECT_EQ(reply["reward"]["superRandomboxKey"].asInt(), opening % 6 + 1);
        ASSERT_EQ(reply["skeys"].size(), 6u);
    }
    EXPECT_EQ(held("superRandomKey1"), 2);
    EXPECT_EQ(held("superRandomKey6"), 1);
    // Reads the counts back through the account request as well, so the stored profile and what
    // the client is told cannot drift apart.
    const Json::Value infos = call("/vobrkdnn11/vobrkaccount/account_getuserinfos", "loginKey=" + loginKey_);
    EXPECT_EQ(infos["data"]["superRandomKey1"].asInt(), 2);
    EXPECT_EQ(infos["data"]["superRandomBox"].asInt(), 0);
}

}  // namespace
