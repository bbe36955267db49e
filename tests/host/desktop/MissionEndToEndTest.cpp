// The missions played in the desktop host against the demo world: a daily claim through the reward
// reveal, which the world then refuses a second time; an achievement level taken, DONE once the reveal
// has routed back to its page; a stone set and taken out again, the world's slots following.
#include <gtest/gtest.h>

#include <string>

#include <json/json.h>

#include "data/model/StoneModel.h"
#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "scenes/economy/SceneStone.h"
#include "scenes/events/SceneAchievementReward.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Localization.h"

namespace {

constexpr const char* kDailyClaim = "/vobrkdnn11/vobrkevent/event_getdailymissionreward";

// Touches the reveal through its rewards until it routes on.
std::string revealLines() {
    std::string lines;
    for (int i = 0; i < 6; ++i)
        lines += "press-if-shown BUTTON/OK\nwait 5\ntap-if SceneReward 320 300\nwait 40\n";
    return lines;
}

class MissionEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    Json::Value worldSlots() {
        Json::Value slots;
        harness_->server().withWorld(
            [&slots](krvserver::DemoWorld& world) { slots = world.state().part("mission")["stoneSlots"]; });
        return slots;
    }
    std::string replayToWorld(const std::string& path, const std::string& body) {
        std::string reply;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) {
            reply = world.handle(path, krvserver::FormBody::parse(body)).value_or("");
        });
        return reply;
    }
};

TEST_F(MissionEndToEndTest, DailyClaimAchievementLevelAndStoneRoundTrip) {
    ASSERT_EQ(play("open SceneMission\nwait 40\nexpect SceneMission\npress-if-shown COMMON/OK\nwait 10\n"
                   "press BUTTON/MISSION_GIFT\nwait 40\nexpect SceneReward\n"),
              "");
    std::string claimBody;
    for (const auto& request : harness_->requests())
        if (request.path == kDailyClaim) claimBody = request.body;
    ASSERT_FALSE(claimBody.empty());
    Json::Value refused;
    Json::Reader().parse(replayToWorld(kDailyClaim, claimBody), refused);
    EXPECT_EQ(refused["error"].asString(), "1");
    ASSERT_EQ(play(revealLines() + "expect SceneMission\n"), "");

    // The first achievement's third level is clear and untaken in the seeded world.
    ASSERT_EQ(play("press ACHIEVEMENT/ACHIEVEMENT_TITLE\nwait 40\ntap 550 416\nwait 30\n"
                   "expect SceneAchievementReward\npress ACHIEVEMENT/ACHIEVEMENT_GETREWARD\nwait 40\n"
                   "expect SceneReward\n" +
                   revealLines() + "expect SceneAchievementReward\n"),
              "");
    auto* page = dynamic_cast<KRV::SceneAchievementReward*>(harness_->runningScreen());
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->getLevelButtons().size(), 3u);
    EXPECT_TRUE(krvtest::showsText(page->getLevelButtons()[2], vu::text("ACHIEVEMENT", "ACHIEVEMENT_DONE")));
    EXPECT_EQ(krvtest::buttonWithCaption(page, vu::text("ACHIEVEMENT", "ACHIEVEMENT_GETREWARD")), nullptr);

    // The fourth kind goes into the lowest empty slot, the second; then it comes out again.
    ASSERT_EQ(play("open SceneStone\nwait 40\nexpect SceneStone\npress-if-shown COMMON/OK\nwait 10\n"
                   "tap 370 525\nwait 10\npress BUTTON/SET\nwait 40\n"),
              "");
    Json::Value slots = worldSlots();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0].asInt(), 2);
    EXPECT_EQ(slots[1].asInt(), 4);
    EXPECT_EQ(StoneModel::inst().slots[1], 4);
    auto* stones = dynamic_cast<KRV::SceneStone*>(harness_->runningScreen());
    ASSERT_NE(stones, nullptr);
    ASSERT_NE(stones->getSlotButton(1), nullptr);
    harness_->tapNode(stones->getSlotButton(1));
    ASSERT_EQ(play("wait 10\npress BUTTON/UNSET\nwait 60\n"), "");
    EXPECT_EQ(worldSlots()[1].asInt(), 0);
    EXPECT_EQ(StoneModel::inst().slots[1], 0);
    EXPECT_EQ(stones->getSlotButton(1), nullptr);
}

}  // namespace
