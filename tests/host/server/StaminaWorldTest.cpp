/*
 * Checks how stamina and battleGauge refill with time and with wines. The fixture seeds both pools
 * below full, the tests step now_ and ask for a sync or drink a wine, and the replies are compared
 * with the expected points. Each sync stores a new base time, so later expectations build on the
 * earlier ones and the steps cannot be reordered.
 */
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

const std::string kStamina = "/vobrkdnn11/vobrkstamina/";

class StaminaWorldTest : public krvtest::WorldFixture {
  protected:
    void seedWorld(Json::Value& profile) override {
        profile["stamina"] = 12;
        profile["maxStamina"] = 30;
        profile["battleGauge"] = 4;
        // One battleWine and no hellWine give a last bottle to drink and an empty holding to
        // refuse.
        profile["battleWine"] = 1;
        profile["hellWine"] = 0;
    }
    Json::Value stamina(const std::string& action) { return callLoggedIn(kStamina + action); }
};

TEST_F(StaminaWorldTest, PoolsGrowAMinuteAPointAndTheSyncRebasesThem) {
    Json::Value data = stamina("stamina_update")["data"];
    EXPECT_EQ(data["userInfo"]["stamina"].asInt(), 12);
    EXPECT_GT(data["userInfo"]["nextExp"].asInt(), 0) << "the sync rewrites the top bar's whole account";
    EXPECT_TRUE(data["startTime"].isString());
    const std::string firstGrant = data["userInfo"]["lastStaminaTime"].asString();
    // 150 seconds are two points for each pool, 12 to 14 and 4 to 6, with 30 seconds left over.
    now_ += 150;  // two whole minutes and a half
    data = stamina("stamina_update")["data"];
    EXPECT_EQ(data["userInfo"]["stamina"].asInt(), 14);
    EXPECT_EQ(data["userInfo"]["battleGauge"].asInt(), 6);
    EXPECT_NE(data["userInfo"]["lastStaminaTime"].asString(), firstGrant);
    // The sync must keep that remainder: 30 + 30 seconds make the next point. Were it dropped,
    // stamina would stay at 14.
    now_ += 30;  // the kept half minute completes the third
    EXPECT_EQ(stamina("stamina_update")["data"]["userInfo"]["stamina"].asInt(), 15);
    // An hour would add 60 points to 15, but the pool stops at maxStamina, 30.
    now_ += 3600;
    EXPECT_EQ(stamina("stamina_update")["data"]["userInfo"]["stamina"].asInt(), 30);
    // The log-in data shows the same pools.
    const Json::Value infos = call("/vobrkdnn11/vobrkaccount/account_getuserinfos", "loginKey=" + loginKey_);
    EXPECT_EQ(infos["data"]["userInfo"]["stamina"].asInt(), 30);
}

TEST_F(StaminaWorldTest, EachWineSpendsOneAndFillsItsPoolUntilNoneIsLeft) {
    Json::Value reply = stamina("stamina_wine");
    EXPECT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["stamina"].asInt(), 30);
    // This wine fills both pools, stamina from 12 to 30 and battleGauge from 4 to 10.
    EXPECT_EQ(reply["data"]["battleGauge"].asInt(), 10);
    // The seed sets no wine count here, so the reply is compared with the stored value.
    EXPECT_EQ(reply["data"]["wine"].asInt(), world_.state().profile["wine"].asInt());
    EXPECT_TRUE(reply["data"]["staminaTime"].isString());

    reply = stamina("stamina_battleWine");
    EXPECT_EQ(reply["data"]["battleWine"].asInt(), 0);
    EXPECT_EQ(stamina("stamina_battleWine")["error"].asString(), "1");
    EXPECT_EQ(stamina("stamina_hellWine")["error"].asString(), "1");
    // An unknown login key answers 2, apart from the 1 given for an empty holding.
    EXPECT_EQ(call(kStamina + "stamina_wine", "loginKey=nobody")["error"].asString(), "2");
}

}  // namespace
