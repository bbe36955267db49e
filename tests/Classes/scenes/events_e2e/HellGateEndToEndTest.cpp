// The hell-gate hub played end to end in the desktop host against the demo world: the day's first
// entry shows the reward table, the next one the hub with the world boss and the open gates counting
// down with the host clock, the closed tab the closed gate with its result; the chain in order. Then
// the gate screen, its heart refill, the closed gate's chest and the world-boss result.
#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/Clock.h"
#include "scenes/events/SceneHellBossResult.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/SceneHellGateReward.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "ui/Button.h"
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

    // The hub asks for the reward lists again: a period may have turned since the table loaded them.
    const std::vector<std::string> expected = {kRewardList, kRaidList, kBossList, kRewardList};
    EXPECT_EQ(hellGatePaths(), expected);
}

vu::Button* buttonIn(g2d::Node* node, const std::string& caption) {
    if (node == nullptr) return nullptr;
    if (auto* button = dynamic_cast<vu::Button*>(node)) {
        for (g2d::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child); label && label->getString() == caption)
                return button;
    }
    for (g2d::Node* child : node->getChildren())
        if (vu::Button* found = buttonIn(child, caption)) return found;
    return nullptr;
}

class HellGateScreensEndToEndTest : public HellGateEndToEndTest {
  protected:
    KRV::SceneHellGate* openHub() {
        game().settings().setDoubleForKey(KRV::SceneHellGate::kDailyKey,
                                          static_cast<double>(g2d::Clock::nowSeconds()));
        KRV::SceneHellGate::curViewTab = 0;
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneHellGate::scene());
        return waitForHub();
    }
    KRV::SceneHellGateOpen* openGateOfRow(KRV::SceneHellGate* hub, int row) {
        hub->cbGoQuest(buttonIn(hub->getList()->childAtIndex(row), text("QUEST", "ATTACK")));
        EXPECT_TRUE(game().runUntilScreen<KRV::SceneHellGateOpen>(60));
        return dynamic_cast<KRV::SceneHellGateOpen*>(game().runningScreen());
    }
    int worldInt(const char* member) {
        int value = 0;
        game().server().withWorld(
            [&](krvserver::DemoWorld& world) { value = world.state().profile[member].asInt(); });
        return value;
    }
    std::string lastBodyOf(const std::string& action) {
        std::string body;
        for (const auto& request : game().server().requests())
            if (request.path.size() >= action.size() &&
                request.path.compare(request.path.size() - action.size(), action.size(), action) == 0)
                body = request.body;
        return body;
    }
};

TEST_F(HellGateScreensEndToEndTest, FriendsGateByKeyHeartRefillChestOnceAndTheBossResult) {
    reachHomeScreen();
    game().settings().setBoolForKey("nopopup_hellgate", true);
    // The gates ask for level 5; the sample player is below it.
    AccountModel::inst().level = 5;
    KRV::SceneHellGate* hub = openHub();
    ASSERT_NE(hub, nullptr);

    // The friend's gate (the last open row) is attacked by its key and opens a raid battle.
    KRV::SceneHellGateOpen* gate = openGateOfRow(hub, 4);
    ASSERT_NE(gate, nullptr);
    game().runFrames(5);
    EXPECT_TRUE(shows(gate, vu::formatText("%s : %s", text("HELLGATE", "HELL_REWARD_DETECTER"), "Valkyrie")));
    gate->cbGoRaid(nullptr);
    ASSERT_TRUE(game().runUntilScreen<KRV::ScenePuzzle>(120));
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, 1);
    EXPECT_NE(lastBodyOf("raid_attack").find("goanftlfgdj_raidKey=RAID%2DFRIEND%2D1"), std::string::npos);
    const int spentGauge = worldInt("hellGauge");
    EXPECT_LT(spentGauge, 5);

    // A heart fills the gauge again, on screen and in the world.
    hub = openHub();
    gate = openGateOfRow(hub, 3);
    ASSERT_NE(gate, nullptr);
    game().runFrames(5);
    EXPECT_NE(gate->getGaugeText()->getString(), "5 / 5");
    const int hearts = worldInt("heart");
    gate->cbUseHeart(nullptr);
    game().runUntil([gate] { return gate->getGaugeText()->getString() == "5 / 5"; }, 120);
    EXPECT_EQ(gate->getGaugeText()->getString(), "5 / 5");
    EXPECT_EQ(worldInt("hellGauge"), 5);
    EXPECT_EQ(worldInt("heart"), hearts - 1);

    // The closed gate's chest opens once; the next visit goes straight to the reward screen.
    hub = openHub();
    hub->cbTabClosedGate(nullptr);
    game().runFrames(3);
    vu::Button* view = buttonIn(hub->getList(), text("HELLGATE", "VIEW_RESULT"));
    ASSERT_NE(view, nullptr);
    hub->cbViewResult(view);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneHellGateItemBox>(60));
    auto* box = dynamic_cast<KRV::SceneHellGateItemBox*>(game().runningScreen());
    EXPECT_EQ(box->getMyRow(), 2);
    game().tapNode(box->getLid());
    game().runFrames(2);
    EXPECT_TRUE(box->isOpened());
    game().runUntil([box] { return buttonIn(box, text("POPUP_BATTLE", "CLOSE")) != nullptr; }, 200);
    box->cbClose(nullptr);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneHellGateReward>(60));
    hub = openHub();
    hub->cbTabClosedGate(nullptr);
    game().runFrames(3);
    hub->cbViewResult(buttonIn(hub->getList(), text("HELLGATE", "VIEW_RESULT")));
    game().runFrames(5);
    EXPECT_TRUE(game().screenIs<KRV::SceneHellGateReward>());

    // The boss result shows the settled ranks the world keeps.
    hub = openHub();
    hub->cbGoHellBossResult(nullptr);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneHellBossResult>(60));
    auto* result = dynamic_cast<KRV::SceneHellBossResult*>(game().runningScreen());
    game().runUntil([result] { return result->getPage() != nullptr; }, 120);
    EXPECT_TRUE(shows(result, vu::formatText(text("WORLDBOSS", "JOIN_PLAYERS"), "1,284")));
    EXPECT_TRUE(shows(result, "15,400"));
    EXPECT_TRUE(shows(result, vu::formatText(text("WORLDBOSS", "RESULT_DAMAGE_RANK"), 3)));
    EXPECT_NE(lastBodyOf("worldboss_getresult").find("xnelakstp_boss_tableid=1"), std::string::npos);
}

}  // namespace
}  // namespace krvtest::e2e
