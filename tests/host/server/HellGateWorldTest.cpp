/*
 * Checks the hell gate replies against a clock the test moves by hand: which gates are open, how
 * long an open gate keeps its begin time, and which difficulties may be distributed. The fixture
 * supplies the world, the login key and the current time.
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

class HellGateWorldTest : public krvtest::WorldFixture {
  protected:
    void SetUp() override {
        // Set before the base set-up so that it already runs at this time. 1800000000 is 250000
        // times 7200, so the clock starts exactly on a two-hour boundary.
        now_ = 1800000000;
        WorldFixture::SetUp();
    }
    // Logged in, with no other member when the body is empty.
    Json::Value call(const std::string& path, const std::string& body = "") {
        return WorldFixture::call(path, body.empty() ? "loginKey=" + loginKey_ : body);
    }
    Json::Value gates() { return call("/vobrkdnn11/vobrkraid/raid_getlist")["data"]["list"]; }
};

TEST_F(HellGateWorldTest, OpenGatesStayInsideTheirTwoHoursAndAreFoundAgainNearTheEnd) {
    const Json::Value first = gates();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]["state"], 0);
    EXPECT_EQ(first[1]["state"], 0);
    EXPECT_EQ(first[2]["state"], 1);
    EXPECT_EQ(first[2]["rewardList"].size(), 6u);
    now_ += 600;
    EXPECT_EQ(gates()[0]["beginTime"], first[0]["beginTime"]);
    // 600 and 1300 make 1900 seconds since the first look; by then the first gate has been
    // replaced by one with another begin time.
    now_ += 1300;
    EXPECT_NE(gates()[0]["beginTime"], first[0]["beginTime"]);
    const Json::Value rewards = call("/vobrkdnn11/vobrkraid/raid_getrewardlist")["data"];
    EXPECT_EQ(rewards["list"].size(), 12u * 7u);
    EXPECT_EQ(rewards["list2"].size(), 12u * 7u);
    EXPECT_NE(call("/vobrkdnn11/vobrkraid/raid_getlist", "loginKey=nobody")["error"].asString(), "");
}

TEST_F(HellGateWorldTest, DistributionIsRecordedForKnownDifficultiesOnly) {
    EXPECT_EQ(call("/hellgate_distribute", "loginKey=" + loginKey_ + "&difficulty=2")["error"].asString(),
              "");
    EXPECT_NE(call("/hellgate_distribute", "loginKey=" + loginKey_ + "&difficulty=9")["error"].asString(),
              "");
    const Json::Value saved = world_.save();
    // Comparing the whole array also shows that the refused 9 left no trace.
    EXPECT_EQ(saved["hellgate"]["distributed"], krvtest::parseJson("[2]")) << saved.toStyledString();
}

}  // namespace
