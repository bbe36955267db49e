// The game's main loop played twice in the desktop host against the demo server, the host restarted
// between on the same device and world file: the quest road to the newest stage, its battle, the
// result, each reward revealed as the clear's reward object sent it, and back to the stage list.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <json/json.h>

#include "battle/ScenePuzzle.h"
#include "data/BaseCard.h"
#include "data/Item.h"
#include "data/model/AccountModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneMyPage.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/QuestRoad.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"

namespace {

using KRV::SceneReward;

constexpr const char* kClearPath = "/vobrkdnn11/vobrkquest/quest_clear";
constexpr int kNewestStage = 7;  // the sample world's first land: 1 to 6 cleared, 7 the newest
constexpr int kNextStage = 8;    // opened by the first clear of 7
constexpr int kRevealFrames = 600;

// What a reveal shows: its name line and, for an amount, the amount.
struct Reveal {
    std::string member;
    std::string name;
    std::string amount;
};

std::string itemName(int itemId) {
    auto* item = new KRV::Item(itemId);
    std::string name = item->name;
    item->release();
    return name;
}

// The reveals a clear's reward object asks for, in the order the screen shows them.
std::vector<Reveal> revealsOf(const Json::Value& reward) {
    std::vector<Reveal> reveals;
    if (reward["card"].isObject()) {
        const KRV::BaseCard* card =
            KRV::GameData::getInstance()->getBaseCard(reward["card"]["cardId"].asInt());
        reveals.push_back({"card", card ? card->name : "", ""});
    }
    if (reward["item"].isObject())
        reveals.push_back({"item", itemName(reward["item"]["itemId"].asInt()), ""});
    struct Counted {
        const char* member;
        const char* caption;
    };
    for (const Counted& counted : {Counted{"money", "GETGOLD"}, Counted{"wine", "GETWINE"},
                                   Counted{"gem", "GETGEM"}, Counted{"goldTicket", "GET_GOLDTICKET"}})
        if (reward[counted.member].isObject())
            reveals.push_back({counted.member, vu::text("REWARD", counted.caption),
                               std::to_string(reward[counted.member]["count"].asInt())});
    return reveals;
}

g2d::Node* childWithTag(g2d::Node* node, int tag) {
    if (node == nullptr) return nullptr;
    if (node->getTag() == tag) return node;
    for (g2d::Node* child : node->getChildren())
        if (g2d::Node* found = childWithTag(child, tag)) return found;
    return nullptr;
}

class RewardLoopTest : public krvtest::StartRoadFixture {
  protected:
    void SetUp() override {
        StartRoadFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        recordClears();
    }

    // The host started again on the same device: its folders, so its settings and world file.
    void restartHost() {
        restartOnSameDevice();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(harness_->runUntil([this] { return harness_->host().scriptFinished(); }, 1500));
        ASSERT_EQ(harness_->host().scriptFailure(), "");
        ASSERT_TRUE(harness_->screenIs<KRV::SceneMyPage>());
        recordClears();
    }

    // The clear's reply passes through the test on its way from the demo world, so the test sees the
    // reward object the game was sent.
    void recordClears() {
        krvserver::GameServer& server = harness_->server();
        server.setRoute(
            kClearPath, [this, &server](const std::string& path, const krvserver::FormBody& form) {
                std::string reply;
                server.withWorld(
                    [&](krvserver::DemoWorld& world) { reply = world.handle(path, form).value_or(""); });
                Json::Value parsed;
                Json::Reader().parse(reply, parsed);
                std::lock_guard<std::mutex> hold(clearsLock_);
                clears_.push_back(parsed["data"]);
                return reply;
            });
    }
    Json::Value lastClear() {
        std::lock_guard<std::mutex> hold(clearsLock_);
        return clears_.empty() ? Json::Value() : clears_.back();
    }
    int serverProfile(const char* member) {
        int value = 0;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { value = world.state().profile[member].asInt(); });
        return value;
    }
    SceneReward* reward() const { return dynamic_cast<SceneReward*>(harness_->runningScreen()); }
    static KRV::PopupDialog* openDialog() {
        KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
        return dialog && dialog->isOpen() ? dialog : nullptr;
    }

    void pressShown(const char* group, const char* key) {
        for (const auto& button : krvhost::ScreenQuery::buttonsShowing(vu::text(group, key)))
            if (button.usable) {
                harness_->tapNode(button.node);
                return;
            }
        ADD_FAILURE() << "no button shows " << group << "/" << key;
    }

    // Home → the stage's ATTACK on the newest dungeon's list → the loading page, with the stamina the
    // attack spent.
    void attackStage(int stageId) {
        KRV::SceneQuest* quest = krvtest::openStageList(*harness_, 0);
        ASSERT_NE(quest, nullptr) << krvhost::ScreenQuery::runningScreenName();
        vu::Button* attack = krvtest::attackOf(quest, stageId);
        ASSERT_NE(attack, nullptr) << stageId;
        const int stamina = serverProfile("stamina");
        const int cost = QuestListModel::CreateInstance(0)->getQuest(stageId)->stamina;
        harness_->tapNode(attack);
        ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneEyeCatch>(60));
        EXPECT_EQ(serverProfile("stamina"), stamina - cost);
        EXPECT_EQ(AccountModel::inst().staminaBase, serverProfile("stamina"));
    }

    // The battle played to its win, then the result's panels touched through to the reveal.
    void winAndLeaveTheResult() {
        ASSERT_TRUE(harness_->runUntilScreen<KRV::ScenePuzzle>(120));
        ASSERT_EQ(play("play-battle\n", 7000), "");
        for (int panel = 0; panel < 3 && harness_->screenIs<KRV::SceneResult>(); ++panel) {
            harness_->runFrames(60);
            auto* result = dynamic_cast<KRV::SceneResult*>(harness_->runningScreen());
            ASSERT_NE(result, nullptr);
            harness_->tapNode(result->getChildByName(KRV::SceneResult::kContinueName));
            harness_->runFrames(5);
        }
        ASSERT_TRUE(harness_->runUntilScreen<SceneReward>(30)) << krvhost::ScreenQuery::runningScreenName();
    }

    // Each reveal played out (a first-time notice answered, then the touch that finishes it), what it
    // shows checked against the reward object, then the touch on to the next.
    void revealInOrder(const std::vector<Reveal>& expected) {
        for (const Reveal& next : expected) {
            ASSERT_TRUE(harness_->runUntil(
                [this] { return openDialog() || (reward() && reward()->state() == SceneReward::kStateDone); },
                kRevealFrames))
                << next.member;
            if (openDialog()) {
                pressShown("BUTTON", "OK");
                harness_->runFrames(5);
                harness_->tap(320, 300);
                ASSERT_TRUE(
                    harness_->runUntil([this] { return reward()->state() == SceneReward::kStateDone; }));
            }
            EXPECT_EQ(krvtest::shownTextOf(reward(), "name"), next.name) << next.member;
            EXPECT_EQ(krvtest::shownTextOf(reward(), "amount"), next.amount) << next.member;
            harness_->tap(320, 300);
            harness_->runFrames(2);
        }
        EXPECT_FALSE(SceneReward::isExist());
        ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneQuest>(60))
            << krvhost::ScreenQuery::runningScreenName();
        harness_->runFrames(5);
    }

    // The game's holdings are the server's, as the reward object's totals said.
    void expectHoldingsOf(const Json::Value& reward) {
        const AccountModel& account = AccountModel::inst();
        EXPECT_EQ(account.money, reward["money"]["total"].asInt());
        EXPECT_EQ(account.money, serverProfile("money"));
        EXPECT_EQ(account.goldTicket, serverProfile("goldTicket"));
        EXPECT_EQ(account.wine, serverProfile("wine"));
        EXPECT_EQ(account.cash, serverProfile("cash"));
        EXPECT_EQ(account.stamina, serverProfile("stamina"));
    }

    // The stage list's row of a stage: its box (the newest stage's own), the experience it pays (a
    // share once cleared), and the stamina the list shows.
    void expectRow(int stageId, int clearCount, bool newest) {
        auto* quest = dynamic_cast<KRV::SceneQuest*>(harness_->runningScreen());
        ASSERT_NE(quest, nullptr);
        const QuestModel* stage = QuestListModel::CreateInstance(0)->getQuest(stageId);
        ASSERT_NE(stage, nullptr) << stageId;
        EXPECT_EQ(stage->clearCount, clearCount) << stageId;
        g2d::Node* row = krvtest::stageRow(quest, stageId);
        ASSERT_NE(row, nullptr) << stageId;
        auto* box = dynamic_cast<g2d::Sprite*>(row->getChildByTag(KRV::SceneQuest::kBoxTag));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getDisplayFrame(), g2d::SpriteFrameCache::getInstance()->spriteFrameByName(
                                              newest ? "box_dungeon_current.png" : "box_dungeon_clear.png"))
            << stageId;
        auto* exp = dynamic_cast<KRV::GxLabelNumber*>(childWithTag(row, KRV::SceneQuest::kExpTag));
        ASSERT_NE(exp, nullptr);
        EXPECT_EQ(exp->getNumber(), KRV::SceneQuest::shownExp(stage->exp, clearCount)) << stageId;
        const std::string stamina = std::to_string(serverProfile("stamina"));
        EXPECT_EQ(quest->getStaminaLabel()->getString(),
                  stamina + "/" + std::to_string(serverProfile("maxStamina")));
    }

    std::mutex clearsLock_;
    std::vector<Json::Value> clears_;
};

TEST_F(RewardLoopTest, TheLoopPlayedTwiceAcrossARestartRevealsWhatEachClearSent) {
    // The first clear: the stage's item, its gold with the first clear's bonus, a gold ticket; the
    // list then shows the stage cleared under the one it opened.
    attackStage(kNewestStage);
    winAndLeaveTheResult();
    const Json::Value first = lastClear();
    const std::vector<Reveal> firstReveals = revealsOf(first);
    ASSERT_EQ(firstReveals.size(), 3u) << first.toStyledString();
    EXPECT_EQ(firstReveals[0].member, "item");
    revealInOrder(firstReveals);
    expectHoldingsOf(first);
    EXPECT_EQ(ItemListModel::inst().items.count(first["item"]["key"].asString()), 1u);
    expectRow(kNewestStage, 1, false);
    expectRow(kNextStage, 0, true);

    restartHost();
    // The saved world: the stage stays cleared, the next open, the item and the ticket held.
    EXPECT_EQ(QuestListModel::CreateInstance(0)->stages.back().stageId, kNextStage);
    EXPECT_EQ(QuestListModel::CreateInstance(0)->getQuest(kNewestStage)->clearCount, 1);
    EXPECT_EQ(ItemListModel::inst().items.count(first["item"]["key"].asString()), 1u);
    EXPECT_EQ(AccountModel::inst().goldTicket, first["goldTicket"]["total"].asInt());

    // The stage it opened: its own item (its first-time notice seen before the restart), its gold.
    attackStage(kNextStage);
    winAndLeaveTheResult();
    const Json::Value second = lastClear();
    const std::vector<Reveal> secondReveals = revealsOf(second);
    ASSERT_EQ(secondReveals.size(), 2u) << second.toStyledString();
    EXPECT_EQ(secondReveals[0].member, "item");
    EXPECT_GT(second["money"]["total"].asInt(), first["money"]["total"].asInt());
    revealInOrder(secondReveals);
    expectHoldingsOf(second);
    EXPECT_EQ(ItemListModel::inst().items.count(second["item"]["key"].asString()), 1u);
    expectRow(kNextStage, 1, false);
}

}  // namespace
