#include <algorithm>

#include "frame/GameData.h"
#include "frame/StaminaRules.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/economy/SceneShop.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "ui/VuLoadingBar.h"

namespace menutest {
namespace {

using KRV::SceneTabMenuBase;

constexpr const char* kSyncPath = "/vobrkdnn11/vobrkstamina/stamina_update";
constexpr const char* kWinePath = "/vobrkdnn11/vobrkstamina/stamina_wine";
constexpr const char* kBattleWinePath = "/vobrkdnn11/vobrkstamina/stamina_battleWine";

class StaminaClockTest : public MenuFixture {
  protected:
    static constexpr int kFramesPerSecond = 30;

    // Frame k of the run: the clock set from k, so a minute is exactly 1800 frames.
    void frameAt(std::int64_t k) {
        g2d::Clock::setFixedTime(kNow + static_cast<double>(k) / kFramesPerSecond);
        g2d::Director::getInstance()->mainLoop(kFrame);
    }
    void seconds(int count) {
        for (int i = 0; i < count * kFramesPerSecond; ++i) frameAt(++frame_);
    }
    // The pool as the server keeps it: granted value and time, whole minutes since.
    static int serverPool(int granted, std::int64_t grantTime, int maximum, std::int64_t now) {
        return std::min<std::int64_t>(maximum, granted + (now - grantTime) / 60);
    }
    // The sync's answer, rebased on the last whole minute as the server does.
    static std::string syncReply(int stamina, std::int64_t staminaTime, int battle, std::int64_t battleTime) {
        Json::Value info;
        info["stamina"] = stamina;
        info["maxStamina"] = 200;
        info["lastStaminaTime"] = localTime(staminaTime);
        info["battleGauge"] = battle;
        info["maxBattleGauge"] = 1000;
        info["lastBattleGaugeTime"] = localTime(battleTime);
        info["hellGauge"] = 3;
        info["maxHellGauge"] = 5;
        Json::Value reply;
        reply["error"] = "";
        reply["data"]["userInfo"] = info;
        return Json::FastWriter().write(reply);
    }
    std::vector<pipelinetest::FakeHost::Sent> sentTo(const std::string& path) const {
        std::vector<pipelinetest::FakeHost::Sent> found;
        for (const auto& sent : host_.sent())
            if (sent.path == path) found.push_back(sent);
        return found;
    }
    std::int64_t frame_ = 0;
};

// Six hours on one screen: the text follows the formula on every frame, moves only on whole minutes,
// and each sync's answer rebases the pools without moving them.
TEST_F(StaminaClockTest, SixHoursAtThirtyFramesASecond) {
    AccountModel& account = AccountModel::inst();
    account.maxStamina = 200;
    account.maxBattleGauge = 1000;
    grantNow(0, 40, 3);
    const std::int64_t grant = static_cast<std::int64_t>(kNow);
    SceneTabMenuBase* screen = enterMenu();
    frame_ = 0;
    g2d::LabelTTF* stamina = screen->getStaminaLabel();
    g2d::LabelTTF* battle = screen->getBattleGaugeLabel();

    std::vector<std::int64_t> syncTimes;
    int answered = 0;
    int steps = 0;
    std::string lastText = stamina->getString();
    for (std::int64_t k = 1; k <= 6 * 3600 * kFramesPerSecond; ++k) {
        frameAt(k);
        const std::int64_t now = g2d::Clock::nowSeconds();
        const int expectedStamina = serverPool(0, grant, 200, now);
        const int expectedBattle = serverPool(40, grant, 1000, now);
        ASSERT_EQ(stamina->getString(), std::to_string(expectedStamina) + "/200") << "frame " << k;
        ASSERT_EQ(battle->getString(), std::to_string(expectedBattle) + "/1000") << "frame " << k;
        if (stamina->getString() != lastText) {
            ++steps;
            ASSERT_EQ(k % (60 * kFramesPerSecond), 0) << "a step off the minute at frame " << k;
            lastText = stamina->getString();
        }
        const pipelinetest::FakeHost::Sent last = host_.lastSent();
        if (last.id != 0 && last.id != answered) {
            // Answered as soon as it reaches the host.
            ASSERT_EQ(last.path, kSyncPath);
            syncTimes.push_back(now);
            const std::int64_t minute = grant + (now - grant) / 60 * 60;
            deliver(last.id, syncReply(serverPool(0, grant, 200, now), minute,
                                       serverPool(40, grant, 1000, now), minute));
            answered = last.id;
        }
    }
    EXPECT_EQ(steps, 200);              // 0 to 200, then full
    ASSERT_EQ(syncTimes.size(), 354u);  // one every 61 s: the first frame more than a minute after the last
    for (std::size_t i = 1; i < syncTimes.size(); ++i) EXPECT_EQ(syncTimes[i] - syncTimes[i - 1], 61) << i;
    EXPECT_FALSE(account.syncPending);
}

TEST_F(StaminaClockTest, FailedPendingAndAlertTimeSyncs) {
    grantNow(5, 5, 5);
    enterMenu();
    frame_ = 0;
    seconds(62);
    auto syncs = sentTo(kSyncPath);
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_NE(syncs[0].body.find("loginKey=LK"), std::string::npos);
    // A refused sync stays pending and goes again a minute later, without a dialog.
    deliver(syncs[0].id, R"({"error":"1","data":{}})");
    seconds(1);
    EXPECT_TRUE(AccountModel::inst().syncPending);
    EXPECT_EQ(openDialogs(), 0u);
    seconds(59);
    EXPECT_EQ(sentTo(kSyncPath).size(), 1u);
    seconds(2);
    EXPECT_EQ(sentTo(kSyncPath).size(), 2u);

    // While the network alert shows nothing goes out, but the checks still move the sync time on.
    KRV::SceneBase::_isVisibleNetworkRetry = true;
    const std::int64_t sentAt = AccountModel::inst().lastSyncTime;
    seconds(62);
    EXPECT_EQ(sentTo(kSyncPath).size(), 2u);
    EXPECT_EQ(AccountModel::inst().lastSyncTime, sentAt + 61);
    KRV::SceneBase::_isVisibleNetworkRetry = false;
    seconds(50);
    EXPECT_EQ(sentTo(kSyncPath).size(), 2u);
    seconds(15);
    EXPECT_EQ(sentTo(kSyncPath).size(), 3u);

    // Logged out: no sync, and the time of the last one stays.
    LoginInfoModel::inst().isLogin = false;
    const std::int64_t before = AccountModel::inst().lastSyncTime;
    seconds(70);
    EXPECT_EQ(sentTo(kSyncPath).size(), 3u);
    EXPECT_EQ(AccountModel::inst().lastSyncTime, before);
}

TEST_F(StaminaClockTest, APoolAheadOfTheServerClockSyncsAtOnceAndTheDeviceClockSetBackToo) {
    grantNow(1, 5, 5);
    // The grant lies three minutes ahead of the server clock.
    AccountModel::inst().lastStaminaTime = localTime(static_cast<std::int64_t>(kNow) + 180);
    SceneTabMenuBase* screen = enterMenu();
    frame_ = 0;
    seconds(1);
    EXPECT_EQ(screen->getStaminaLabel()->getString(), "0/30");
    EXPECT_EQ(sentTo(kSyncPath).size(), 1u);
    // Pending and the pool still below zero: again once the first is a minute old.
    seconds(58);
    EXPECT_EQ(sentTo(kSyncPath).size(), 1u);
    seconds(2);
    EXPECT_EQ(sentTo(kSyncPath).size(), 2u);

    AccountModel::inst().lastStaminaTime = localTime(static_cast<std::int64_t>(kNow));
    AccountModel::inst().syncPending = false;
    seconds(1);
    const std::size_t sent = sentTo(kSyncPath).size();
    AccountModel::inst().lastSyncTime =
        g2d::Clock::nowSeconds() + 3600;  // the device clock went back an hour
    seconds(1);
    EXPECT_EQ(sentTo(kSyncPath).size(), sent + 1);
}

TEST_F(StaminaClockTest, TheClockRestsWhileTheBarsAreHidden) {
    grantNow(5, 5, 5);
    SceneTabMenuBase* screen = enterMenu();
    frame_ = 0;
    screen->hideTabMenu();
    seconds(130);
    EXPECT_EQ(screen->getStaminaLabel()->getString(), "5/30");
    EXPECT_TRUE(sentTo(kSyncPath).empty());
    screen->showTabMenu();
    seconds(1);
    EXPECT_EQ(screen->getStaminaLabel()->getString(), "7/30");
}

TEST_F(StaminaClockTest, QuestWineAsksWhenOnlyTheBattleGaugeLacksAndRefillsOnOk) {
    grantNow(30, 4, 5);
    AccountModel::inst().wine = 2;
    MenuScreen* screen = enterMenu();
    screen->UseWine(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Drink a wine?");
    EXPECT_EQ(events(), (std::vector<std::string>{"MAIN/TOP STAMINA"}));
    topDialog()->cbHander1(nullptr);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    frame();
    const auto sent = sentTo(kWinePath);
    ASSERT_EQ(sent.size(), 1u);
    deliver(sent[0].id, R"({"error":"","data":{"stamina":30,"staminaTime":")" +
                            localTime(g2d::Clock::nowSeconds()) + R"(","battleGauge":10,"battleTime":")" +
                            localTime(g2d::Clock::nowSeconds()) +
                            R"(","hellGauge":5,"hellTime":"","wine":1,"cash":1234}})");
    frame();
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_EQ(screen->getBattleGaugeLabel()->getString(), "10/10");
    EXPECT_EQ(AccountModel::inst().wine, 1);
    EXPECT_EQ(screen->refills, 1);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Refilled");
}

TEST_F(StaminaClockTest, GaugeWineTapsChooseOrSendToTheShop) {
    grantNow(10, 4, 1);
    AccountModel::inst().wine = 3;
    AccountModel::inst().battleWine = 0;
    AccountModel::inst().hellWine = 2;
    MenuScreen* screen = enterMenu();

    // No battle wine: the shop question even though quest wine is owned; OK opens the wine page.
    screen->UseBattleWine(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "No wine left. Buy some?");
    topDialog()->cbHander1(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneShop");
    EXPECT_EQ(KRV::SceneShop::mode, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"MAIN/TOP BATTLESTAMINA", "MAIN/TOP GOLD"}));

    // Hell wine owned: the choice, whose second action refills the hell gauge.
    screen = enterMenu();
    screen->UseHellWine(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getType(), 9);
    topDialog()->cbHander2(nullptr);
    frame();
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkstamina/stamina_hellWine").size(), 1u);
}

TEST_F(StaminaClockTest, TapsDoNothingInTheTutorialAndOnlyReportWithHiddenBars) {
    grantNow(30, 10, 5);
    SceneTabMenuBase* screen = enterMenu();
    KRV::SceneTuto::saveIndexTutorial = 1;
    screen->UseWine(nullptr);
    screen->UseBattleWine(nullptr);
    EXPECT_TRUE(events().empty());
    KRV::SceneTuto::saveIndexTutorial = 0;
    SceneTabMenuBase::isTabVisible = false;
    screen->UseWine(nullptr);
    screen->UseHellWine(nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{"MAIN/TOP STAMINA", "MAIN/TOP BATTLESTAMINA"}));
    EXPECT_EQ(openDialogs(), 0u);
    SceneTabMenuBase::isTabVisible = true;
    screen->UseWine(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Stamina is full");
}

TEST_F(StaminaClockTest, AFullGaugeRefusesTheRefillAndAFailedRefillChangesNothing) {
    grantNow(10, 10, 5);
    AccountModel::inst().battleWine = 2;
    MenuScreen* screen = enterMenu();
    screen->cbUseBattleWine(nullptr);
    frame();
    EXPECT_TRUE(sentTo(kBattleWinePath).empty());
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Stamina is full");
    topDialog()->cbHander1(nullptr);

    grantNow(10, 3, 5);
    screen->cbUseBattleWine(nullptr);
    frame();
    const auto sent = sentTo(kBattleWinePath);
    ASSERT_EQ(sent.size(), 1u);
    deliver(sent[0].id, R"({"error":"1113","data":{}})");
    frame();
    EXPECT_EQ(AccountModel::inst().battleGaugeBase, 3);
    EXPECT_EQ(AccountModel::inst().battleWine, 2);
    EXPECT_EQ(screen->refills, 0);
    EXPECT_FALSE(vu::isVisibleLoadingBar());
}

}  // namespace
}  // namespace menutest
