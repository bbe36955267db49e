#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kBattle = "/vobrkdnn11/vobrkbattle/";

class BattleWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_.setClock([this] { return now_; });
        const Json::Value login = call("/vobrkdnn11/vobrkaccount/account_login",
                                       "fhrmdlsgkwk_accountKey=" + world_.primaryAccountKey());
        loginKey_ = login["data"]["loginInfo"]["key"].asString();
    }
    Json::Value call(const std::string& path, const std::string& body) {
        const auto reply = world_.handle(path, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << path;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    Json::Value battle(const std::string& action, const std::string& extra = "") {
        return call(kBattle + action, "loginKey=" + loginKey_ + extra);
    }

    DemoWorld world_;
    std::int64_t now_ = 1400000000;
    std::string loginKey_;
};

TEST_F(BattleWorldTest, RailsAndTheLobbyRecord) {
    const Json::Value rails = battle("battlenew_getBattleRail")["data"];
    ASSERT_EQ(rails["railList"].size(), 12u);
    ASSERT_EQ(rails["railTypeList"].size(), 60u);
    for (const Json::Value& rail : rails["railList"]) {
        ASSERT_EQ(rail.size(), 20u);
        for (const Json::Value& kind : rail) EXPECT_TRUE(kind.asInt() >= 1 && kind.asInt() <= 12);
    }
    const Json::Value info = battle("battleNew_getBattleInfo")["data"];
    EXPECT_EQ(info["myBattleInfo"]["battleGrade"].asInt(), 2);  // 60 wins
    EXPECT_TRUE(info["existReward"].isMember("daily"));
    EXPECT_FALSE(info["existReward"].isMember("weekly"));
    EXPECT_TRUE(info["existReward"]["dailyLeftTime"].isMember("leftHours"));
    EXPECT_EQ(call(kBattle + "battleNew_getBattleInfo", "loginKey=nobody")["error"].asString(), "2");
}

TEST_F(BattleWorldTest, TheDailyRewardPaysOnceAndIsSaved) {
    const int coins = battle("battleNew_getBattleInfo")["data"]["myBattleInfo"]["battleCoin"].asInt();
    EXPECT_NE(battle("battleNew_getMyReward", "&rankType=2")["error"].asString(), "");
    const Json::Value claim = battle("battleNew_getMyReward", "&rankType=1");
    ASSERT_EQ(claim["error"].asString(), "");
    EXPECT_EQ(claim["data"]["reward"][0]["newbattleCoin"]["total"].asInt(), coins + 100);
    EXPECT_NE(battle("battleNew_getMyReward", "&rankType=1")["error"].asString(), "");
    const Json::Value info = battle("battleNew_getBattleInfo")["data"];
    EXPECT_FALSE(info["existReward"].isMember("daily"));
    EXPECT_EQ(info["myBattleInfo"]["battleCoin"].asInt(), coins + 100);
    EXPECT_EQ(world_.state().parts["battle"]["battleCoin"].asInt(), coins + 100);
}

TEST_F(BattleWorldTest, RankingsPageTheFieldTwentyAtATime) {
    const Json::Value first = battle("battleNew_getTopRank", "&rankType=1&minRank=1")["data"]["ranklist"];
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first[0]["ranking"].asInt(), 1);
    const Json::Value last = battle("battleNew_getTopRank", "&rankType=1&minRank=141")["data"]["ranklist"];
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last[9]["ranking"].asInt(), 150);
    EXPECT_EQ(battle("battleNew_getTopRank", "&rankType=1&minRank=151")["data"]["ranklist"].size(), 0u);
    EXPECT_NE(battle("battleNew_getTopRank", "&rankType=9&minRank=1")["error"].asString(), "");

    const Json::Value around = battle("battleNew_getMyRank", "&rankType=2&minRank=1")["data"]["ranklist"];
    const int own = battle("battleNew_getBattleInfo")["data"]["myBattleInfo"]["rankDaily"].asInt();
    EXPECT_GT(own, 0);
    ASSERT_EQ(around.size(), 20u);
    const Json::Value result =
        battle("battleNew_getLastBattleResult", "&rankType=1")["data"]["rankingResult"];
    EXPECT_GT(result["rank"].asInt(), 0);
    EXPECT_EQ(result["rewardList"].size(), 2u);

    const Json::Value profile =
        call("/vobrkdnn11/vobrkaccount/account_getuserinfobycode",
             "loginKey=" + loginKey_ + "&goanftlfgdj_code=" + first[0]["frCode"].asString());
    EXPECT_EQ(profile["data"]["info"]["nick"].asString(), first[0]["nick"].asString());
}

}  // namespace
