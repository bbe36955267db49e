// The hell-gate hub played end to end in the desktop host against the demo world: the day's first
// entry shows the reward table, the next one the hub with the world boss and the open gates counting
// down with the host clock, the closed tab the closed gate with its result; the chain in order.
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateReward.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace krvtest::e2e {
namespace {

constexpr const char* kRaidList = "/vobrkdnn11/vobrkraid/raid_getlist";
constexpr const char* kBossList = "/vobrkdnn11/vobrkworldboss/worldboss_getlist";
constexpr const char* kRewardList = "/vobrkdnn11/vobrkraid/raid_getrewardlist";

bool shows(const g2d::Node* node, const std::string& text) {
    if (node == nullptr || !node->isVisible()) return false;
    if (auto* label = dynamic_cast<const g2d::LabelTTF*>(node); label && label->getString() == text)
        return true;
    for (g2d::Node* child : node->getChildren())
        if (shows(child, text)) return true;
    return false;
}

std::string text(const char* group, const char* key) {
    return vu::Localization::instance()->getValue(group, key);
}

class HellGateEndToEndTest : public EndToEndBattleTest {
  protected:
    KRV::SceneHellGate* waitForHub() {
        EXPECT_TRUE(game().runUntilScreen<KRV::SceneHellGate>(60));
        auto* hub = dynamic_cast<KRV::SceneHellGate*>(game().runningScreen());
        if (hub == nullptr) return nullptr;
        game().runUntil([hub] { return hub->getList() && hub->getList()->childrenCount() > 2; }, 120);
        return hub;
    }
    std::vector<std::string> hellGatePaths() {
        std::vector<std::string> paths;
        for (const auto& request : game().server().requests())
            if (request.path == kRaidList || request.path == kBossList || request.path == kRewardList)
                paths.push_back(request.path);
        return paths;
    }
};

TEST_F(HellGateEndToEndTest, RewardTableFirstThenTheHubWithItsCountdownsAndTheClosedGate) {
    reachHomeScreen();
    auto* home = dynamic_cast<KRV::SceneMyPage*>(game().runningScreen());
    ASSERT_NE(home, nullptr);
    // The mode intro counts as seen: home's hell-gate button goes straight to the hub.
    game().settings().setBoolForKey("nopopup_hellgate", true);
    home->moveToHellDeck(nullptr);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneHellGateReward>(30));
    auto* table = dynamic_cast<KRV::SceneHellGateReward*>(game().runningScreen());
    game().runUntil([table] { return table->getList()->childrenCount() > 5; }, 120);
    EXPECT_TRUE(shows(table, text("HELLREWARD", "REWARD_TITLE_1")));
    EXPECT_TRUE(shows(table, vu::formatText(text("HELLGATE", "HELL_REWARD_TOPIC"), 7, 11)));

    table->cbBack(nullptr);
    KRV::SceneHellGate* hub = waitForHub();
    ASSERT_NE(hub, nullptr);
    // Banner, tabs, the world boss and the player's and the friend's open gates.
    ASSERT_EQ(hub->getList()->childrenCount(), 5);
    EXPECT_TRUE(shows(hub->getList()->childAtIndex(2), "Abyss Tyrant"));
    EXPECT_TRUE(shows(hub->getList()->childAtIndex(4), "Valkyrie"));
    KRV::GxLabelNumber* seconds = hub->getRaidSeconds(0);
    ASSERT_NE(seconds, nullptr);
    const std::int64_t before = hub->getRaidMinutes(0)->getNumber() * 60 + seconds->getNumber();
    game().runFrames(95);
    const std::int64_t after = hub->getRaidMinutes(0)->getNumber() * 60 + seconds->getNumber();
    EXPECT_GE(before - after, 2);
    EXPECT_LE(before - after, 4);

    hub->cbTabClosedGate(nullptr);
    game().runFrames(2);
    // Banner, tabs, the previous boss and the closed gate.
    ASSERT_EQ(hub->getList()->childrenCount(), 4);
    EXPECT_TRUE(shows(hub->getList()->childAtIndex(2), text("WORLDBOSS", "RESULT_INFO")));
    EXPECT_TRUE(shows(hub->getList()->childAtIndex(3), text("HELLGATE", "HELLGATE_STATE_CLOSE")));
    EXPECT_TRUE(shows(hub->getList()->childAtIndex(3), vu::formatText(text("HELLGATE", "DAY_AGO"), 1)));

    const std::vector<std::string> expected = {kRewardList, kRaidList, kBossList};
    EXPECT_EQ(hellGatePaths(), expected);
}

}  // namespace
}  // namespace krvtest::e2e
