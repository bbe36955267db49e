/*
 * Runs a screen's per-frame work: handing queued replies to their receivers, opening an alert for
 * a lost one, and counting down to the boss banner. A delivered reply waits in the queue until
 * frame() pumps it. The receivers share one journal, so its entries show both who was called and
 * in what order. The frame counter and the account data aren't tied to one screen, so they carry
 * over when a test shows a new one.
 */
#include <condition_variable>
#include <thread>

#include "data/model/AccountModel.h"
#include "data/model/MissionListModel.h"
#include "frame/PopupManager.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/layer/LayerColor.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace pipelinetest {
namespace {

const std::string kOk = R"({"error":"","data":{}})";
// A reply with this body opens the network retry alert and never reaches its receiver.
const std::string kLost = R"({"error":"0"})";

class SceneBaseTest : public PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        screen_ = showScreen();
    }
    // Sends a request and runs a frame so that the host gets it, then returns its id for
    // deliver(). That frame also counts in _timerCount.
    int started(Receiver* receiver) {
        request("a=1", receiver);
        frame();
        return host_.lastSent().id;
    }
    // The banner layer the screen slid in, if any.
    g2d::LayerColor* banner() const {
        // The banner is recognised as a colour layer at depth 100.
        for (g2d::Node* child : screen_->getChildren())
            if (auto* layer = dynamic_cast<g2d::LayerColor*>(child); layer && child->getZOrder() == 100)
                return layer;
        return nullptr;
    }
    // Formats kNow, not the clock's current time, so a test can move the clock while the opening
    // time stays put.
    static std::string localNow() {
        const g2d::CalendarTime now = *g2d::Clock::toLocal(static_cast<std::int64_t>(kNow));
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                      now.hour, now.minute, now.second);
        return text;
    }

    KRV::SceneBase* screen_ = nullptr;
    Receiver a_{"a", journal_};
    Receiver b_{"b", journal_};
    Receiver c_{"c", journal_};
};

TEST_F(SceneBaseTest, OnStageItIsTheCurrentLayerAndPumpsOffStageItStops) {
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), screen_);
    EXPECT_TRUE(screen_->isScheduled(schedule_selector(KRV::SceneBase::updateHttpCallback)));
    vu::showLoadingBar(screen_);
    // Keeps the old screen alive after it is replaced, so its schedule can still be looked at.
    g2d::RefPtr<KRV::SceneBase> kept(screen_);
    KRV::SceneBase* next = showScreen();
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_FALSE(kept->isScheduled(schedule_selector(KRV::SceneBase::updateHttpCallback)));
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), next);
}

TEST_F(SceneBaseTest, ThreeQueuedWithTheSecondLostStopTheDrainAtTheSecond) {
    const int first = started(&a_);
    const int second = started(&b_);
    const int third = started(&c_);
    deliver(first, kOk);
    deliver(second, kLost);
    deliver(third, kOk);
    vu::showLoadingBar(screen_);

    // One frame calls a, then meets b's lost reply, opens the alert, hides the spinner and stops,
    // so c's reply stays queued. The next frame goes on with c, though nothing has closed the
    // alert.
    frame();
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].who, "a");
    EXPECT_TRUE(KRV::SceneBase::_isVisibleNetworkRetry);
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_EQ(queued(), 1u);
    frame();
    ASSERT_EQ(journal_.size(), 2u);
    EXPECT_EQ(journal_[1].who, "c");
}

TEST_F(SceneBaseTest, DispatchedAndNullEntriesLeaveTheQueueWithoutCallingAnyone) {
    HttpConnector* connector = request("a=1", &a_);
    frame();
    connector->callbackHttps(kOk);
    // The reply is handed over here and makes the one journal entry. The entry still in the queue
    // must then be dropped without a second call.
    ASSERT_EQ(connector->callback(), 1);  // dispatched by hand: done
    ewMutex::inst().lock();
    // Placed at the front, so the drain has to get past the null to reach the other entry. The
    // queue is changed only under its lock.
    HttpConnector::_resQ.push_front(nullptr);
    ewMutex::inst().unlock();
    frame();
    EXPECT_EQ(journal_.size(), 1u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
}

TEST_F(SceneBaseTest, BusyLockSkipsTheDrainButTheFrameStillCounts) {
    deliver(started(&a_), kOk);
    std::mutex gate;
    std::condition_variable changed;
    int stage = 0;  // 1: the host holds the lock; 2: it may let go
    // The lock has to be held by another thread, since the pump runs on this one and must find it
    // taken. The thread takes it, reports stage 1 and keeps it until stage 2.
    std::thread host([&] {
        ewMutex::inst().lock();
        {
            std::lock_guard<std::mutex> lock(gate);
            stage = 1;
        }
        changed.notify_all();
        std::unique_lock<std::mutex> lock(gate);
        // Waiting lets go of `gate` only; the queue lock stays held.
        changed.wait(lock, [&] { return stage == 2; });
        ewMutex::inst().unlock();
    });
    {
        std::unique_lock<std::mutex> lock(gate);
        changed.wait(lock, [&] { return stage == 1; });
    }
    const int countBefore = KRV::SceneBase::_timerCount;
    // Must return without waiting for the lock: the host lets go only after stage 2, which is set
    // further down, so a blocking pump would hang here.
    frame();
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(KRV::SceneBase::_timerCount, countBefore - 1);
    {
        std::lock_guard<std::mutex> lock(gate);
        stage = 2;
    }
    changed.notify_all();
    host.join();
    frame();
    EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(SceneBaseTest, BannerIsCheckedOnThe101stPumpedFrameCountedAcrossScreensButNotOnAlertFrames) {
    AccountModel::inst().worldBossOpenTime = localNow();  // exactly now: due
    // Puts the counter back to 100, as showing the first screen has already used frames.
    KRV::SceneBase::resetStatics();
    frame(50);
    screen_ = showScreen();  // this frame pumps on the old screen
    frame(20);
    deliver(started(&a_), kLost);  // started(): one more pumped frame
    frame();                       // the alert opens: not counted
    // 50 + 1 for showScreen + 20 + 1 inside started() = 72 counted frames, leaving 28. The frame
    // that opened the alert is left out.
    EXPECT_EQ(KRV::SceneBase::_timerCount, 100 - 72);
    frame(28);
    EXPECT_EQ(KRV::SceneBase::_timerCount, 0);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_FALSE(AccountModel::inst().worldBossOpenTime.empty());

    // The 100 counted frames only bring the counter to 0. This one finds it at 0, checks the
    // banner and sets it back to 100.
    frame();
    EXPECT_EQ(KRV::SceneBase::_timerCount, 100);
    g2d::LayerColor* shown = banner();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(AccountModel::inst().worldBossOpenTime.empty());  // once per opening
    const float window = g2d::Director::getInstance()->getWinSize().height;
    // The banner starts with its lower edge at the top of the window, out of sight, and then
    // slides down by 48 points.
    EXPECT_FLOAT_EQ(shown->getPosition().y, window);
    frame(16);
    EXPECT_NEAR(shown->getPosition().y, window - 48, 0.01);
    frame(110);
    EXPECT_EQ(banner(), nullptr);  // slid back up and gone
}

TEST_F(SceneBaseTest, BannerWaitsForItsTimeAndForThePushSetting) {
    struct Case {
        const char* name;
        std::int64_t secondsAhead;
        bool push;
        bool shown;
    };
    const Case cases[] = {
        {"due", 0, true, true}, {"a second early", 1, true, false}, {"push off", -60, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening time stays at kNow and the clock moves around it: 1 sets the clock a second
        // before the opening, -60 a minute after it. The last case is therefore due, and only the
        // push setting holds the banner back.
        g2d::Clock::setFixedTime(kNow - static_cast<double>(c.secondsAhead));
        AccountModel::inst().worldBossOpenTime = localNow();
        g2d::UserDefault::getInstance()->setBoolForKey("isHellBossPushNoti", c.push);
        // A new screen for each case, so a banner from the case before isn't found again.
        screen_ = showScreen();
        screen_->showTopAlarm(KRV::SceneBase::kBannerHoldSeconds);
        EXPECT_EQ(banner() != nullptr, c.shown);
        // The time is cleared only when the banner was shown; otherwise it stays for a later
        // check.
        EXPECT_EQ(AccountModel::inst().worldBossOpenTime.empty(), c.shown);
    }
}

TEST_F(SceneBaseTest, EachNewlyCompletedMissionGetsItsOwnDialog) {
    screen_->checkMissionComplete();
    EXPECT_EQ(openDialogs(), 0u);
    MissionListModel::inst().newlyCompleted = {3, 9};
    screen_->checkMissionComplete();
    ASSERT_EQ(openDialogs(), 2u);
    // Dialogs open in list order, so mission 9 is on top and mission 3 is the first entry. The
    // list is emptied, so a second check wouldn't show them again.
    EXPECT_EQ(topDialog()->getContent()->getString(), "Done: Collector");
    EXPECT_EQ(topDialog()->getContentFontSize(), 13);
    EXPECT_EQ(KRV::GameData::getInstance()->getOpenDialogs()[0]->getContent()->getString(), "Done: Hunter");
    EXPECT_TRUE(MissionListModel::inst().newlyCompleted.empty());
}

TEST_F(SceneBaseTest, RecoveryHandlersOfTheErrorDialogs) {
    AccountModel::inst().key = "acc-9";
    screen_->cbSendLogin(nullptr);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    ASSERT_FALSE(HttpRequest::Account::sentCalls().empty());
    EXPECT_EQ(HttpRequest::Account::sentCalls().back().path, "/vobrkdnn11/vobrkaccount/account_login");
    EXPECT_EQ(HttpRequest::Account::sentCalls().back().receiver, screen_);
    // Called by hand in place of the login reply; it has to take down the spinner that cbSendLogin
    // put up.
    screen_->ncbSendLogin("", Json::Value());
    EXPECT_FALSE(vu::isVisibleLoadingBar());

    screen_->cbReLogin(nullptr);
    frame();
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(ZR_ENGINE::ZR_Engine::getCurrentLayer()), nullptr);
    // The title screen has replaced screen_, so the next handler is tried on a new one.
    KRV::SceneBase* again = showScreen();
    again->cbToMain(nullptr);
    frame();
    // The real home screen: it pumps replies and starts a fresh popup stack.
    auto* home = dynamic_cast<KRV::SceneMyPage*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getName(), "SceneMyPage");
    EXPECT_TRUE(home->isScheduled(schedule_selector(KRV::SceneBase::updateHttpCallback)));
    EXPECT_EQ(KRV::PopupManager::instance()->size(), 1u);
}

}  // namespace
}  // namespace pipelinetest
