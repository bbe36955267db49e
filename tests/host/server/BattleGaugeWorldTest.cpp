/*
 * Checks how a heart refills the battle gauge and how the heart list marks friends who were sent a
 * heart back. SetUp() fixes the clock, seeds one account with friends and logs in; from then on
 * send() puts the log-in key in front of every body. useHeart() and heartList() are thin calls on
 * top of send(), and the tests read the results from the JSON replies.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

// One account with two hearts and a battle gauge of 4 out of 10; five friends.
class BattleGaugeWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before seeding, so that the seed and the log-in already run on the fixed time. The
        // callback reads now_ at each call.
        demo_.setClock([this] { return now_; });
        ASSERT_TRUE(demo_.seed(krvtest::parseJson(kSeed)));
        const Json::Value login = send("account/account_login", "fhrmdlsgkwk_accountKey=acc-1");
        loginKey_ = login["data"]["loginInfo"]["key"].asString();
        ASSERT_FALSE(loginKey_.empty());
    }
    // A call of the logged-in account to "/vobrkdnn11/vobrk" + where.
    Json::Value send(const std::string& where, const std::string& extra = "") {
        // Before the log-in the key is empty and the extra text is the whole body. Afterwards it
        // is appended directly to the key, so it has to begin with "&".
        const std::string body = loginKey_.empty() ? extra : "loginKey=" + loginKey_ + extra;
        const auto reply = demo_.handle("/vobrkdnn11/vobrk" + where, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << where;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    static constexpr const char* kSeed = R"({
        "account": {"accountKey": "acc-1", "nick": "Kim", "heart": 2, "battleGauge": 4, "maxBattleGauge": 10},
        "friends": [{"key": "fr-1", "nick": "Aria", "level": 24, "slot": [21, 1, 2, 3]},
                    {"key": "fr-2", "nick": "Bram", "level": 17, "slot": [15, 0, 0, 0]},
                    {"key": "fr-3", "nick": "Cleo", "level": 9, "slot": [10, 0, 0, 0]},
                    {"key": "fr-4", "nick": "Dara", "level": 31, "slot": [22, 0, 0, 0]},
                    {"key": "fr-5", "nick": "Egon", "level": 12, "slot": [16, 0, 0, 0]}]})";
    Json::Value useHeart() { return send("battle/battle_chargebattlegaugebyheart"); }
    Json::Value heartList() { return send("friends/friends_heartlist")["data"]["list"]; }

    DemoWorld demo_;
    std::int64_t now_ = 1800000000;
    std::string loginKey_;
};

TEST_F(BattleGaugeWorldTest, AHeartFillsTheBattleGaugeOnlyWhileItHasRoom) {
    const Json::Value filled = useHeart();
    EXPECT_EQ(filled["error"].asString(), "");
    // One heart fills the gauge to its maximum, from 4 to 10, and the hearts go from 2 to 1.
    EXPECT_EQ(filled["data"]["battleGauge"], 10);
    EXPECT_EQ(filled["data"]["heart"], 1);
    EXPECT_FALSE(filled["data"]["updateTime"].asString().empty());
    EXPECT_NE(useHeart()["error"].asString(), "");  // full: the heart is kept
    // The user data shows what the refill left.
    const Json::Value info = send("stamina/stamina_update");
    EXPECT_EQ(info["data"]["userInfo"]["heart"], 1);
    EXPECT_EQ(info["data"]["userInfo"]["battleGauge"], 10);
}

TEST_F(BattleGaugeWorldTest, TheHeartListMarksTheFriendsSentAHeartBack) {
    Json::Value list = heartList();
    // Five friends are seeded but the list gives four.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["key"], "fr-1");
    EXPECT_EQ(list[0]["nick"], "Aria");
    EXPECT_EQ(list[0]["slot"][0], 21);
    for (const Json::Value& entry : list) EXPECT_FALSE(entry["didUseLike"].asBool());
    // The reply is not looked at; the list asked for again shows the effect, at index 2 for fr-3
    // and not at index 0.
    send("friends/friends_like", "&goanftlfgdj_friendCode=fr-3");
    list = heartList();
    EXPECT_FALSE(list[0]["didUseLike"].asBool());
    EXPECT_TRUE(list[2]["didUseLike"].asBool());
}

}  // namespace
