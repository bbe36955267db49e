// The world's random boxes: each opening spends what it costs or is refused, super boxes hand the
// six keys over in turn, and the replies carry the counts the game stores.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kShop = "/vobrkdnn11/vobrkshop/";

class RandomBoxWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_.setClock([] { return std::int64_t{1400000000}; });
        const Json::Value login = call("/vobrkdnn11/vobrkaccount/account_login",
                                       "fhrmdlsgkwk_accountKey=" + world_.primaryAccountKey());
        loginKey_ = login["data"]["loginInfo"]["key"].asString();
    }
    Json::Value call(const std::string& path, const std::string& body) {
        const auto reply = world_.handle(path, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << path;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    Json::Value open(const char* action, const std::string& extra = "") {
        return call(kShop + action, "loginKey=" + loginKey_ + extra);
    }
    int held(const char* member) { return world_.state().profile[member].asInt(); }

    DemoWorld world_;
    std::string loginKey_;
};

TEST_F(RandomBoxWorldTest, OpeningsSpendTheirCostAndAreRefusedWithoutIt) {
    world_.state().profile["randomBox"] = 1;
    world_.state().profile["superRandomBox"] = 1;
    world_.state().profile["cash"] = 40;
    const Json::Value box = open("shop_randombox");
    ASSERT_EQ(box["error"].asString(), "");
    EXPECT_EQ(box["data"]["randombox"].asInt(), 0);
    EXPECT_TRUE(box["data"]["reward"].isObject());
    EXPECT_EQ(open("shop_randombox")["error"].asString(), "1");

    const Json::Value held1 = open("shop_superRandombox", "&wlqdprkwk_type=2");
    ASSERT_EQ(held1["error"].asString(), "");
    EXPECT_EQ(held1["data"]["sbox"].asInt(), 0);
    EXPECT_EQ(held("cash"), 40);
    EXPECT_EQ(open("shop_superRandombox", "&wlqdprkwk_type=2")["error"].asString(), "1");

    const Json::Value bought = open("shop_superRandombox", "&wlqdprkwk_type=1");
    ASSERT_EQ(bought["error"].asString(), "");
    EXPECT_EQ(bought["data"]["gem"].asInt(), 10);
    EXPECT_EQ(open("shop_superRandombox", "&wlqdprkwk_type=1")["error"].asString(), "not enough money");
    EXPECT_EQ(held("cash"), 10);
    EXPECT_EQ(open("shop_superRandombox", "&wlqdprkwk_type=3")["error"].asString(), "1");
}

TEST_F(RandomBoxWorldTest, SuperBoxesHandTheKeysOverInTurnAndTheUserDataShowsThem) {
    world_.state().profile["superRandomBox"] = 7;
    for (int key = 1; key <= 6; ++key) world_.state().profile["superRandomKey" + std::to_string(key)] = 0;
    for (int opening = 0; opening < 7; ++opening) {
        const Json::Value reply = open("shop_superRandombox", "&wlqdprkwk_type=2")["data"];
        EXPECT_EQ(reply["reward"]["superRandomboxKey"].asInt(), opening % 6 + 1);
        ASSERT_EQ(reply["skeys"].size(), 6u);
    }
    EXPECT_EQ(held("superRandomKey1"), 2);
    EXPECT_EQ(held("superRandomKey6"), 1);
    const Json::Value infos = call("/vobrkdnn11/vobrkaccount/account_getuserinfos", "loginKey=" + loginKey_);
    EXPECT_EQ(infos["data"]["superRandomKey1"].asInt(), 2);
    EXPECT_EQ(infos["data"]["superRandomBox"].asInt(), 0);
}

}  // namespace
