// The hub's set-up, entry with the once-a-day redirect, the request chain and the emblem notices.
#include "scenes/events/SceneHellGate.h"

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/EmblemNotice.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGateReward.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/ZRLog.h"

namespace KRV {

// Brings the hub on stage and fills it from the server. Entering either hands over to the reward
// table, once per local calendar day, or loads the sprite sheets, builds the header and an empty
// list and starts a chain of requests: raid list, then world-boss list, then the drawing of the
// rows. The replies' data arguments are ignored; the code reads the shared list models instead.
// These three statics outlive the scene, so a tab or a pressed row carries over to the next hub or
// page until resetStatics.
int SceneHellGate::curViewTab = 0;
int SceneHellGate::selectedStage = 0;
int SceneHellGate::mode = 0;

namespace {

// Year and day of the year of a time in local calendar terms; (0, 0) for none.
std::pair<int, int> localDay(std::int64_t seconds) {
    // The year goes with the day number because day 40 of one year must not match day 40 of the
    // next.
    const std::optional<g2d::CalendarTime> time = g2d::Clock::toLocal(seconds);
    if (!time) return {0, 0};
    return {time->year, time->yearDay};
}

}  // namespace

void SceneHellGate::resetStatics() {
    curViewTab = 0;
    selectedStage = 0;
    mode = 0;
}

SceneHellGate* SceneHellGate::create() {
    return initialisedScreen(new SceneHellGate(), kName);
}

g2d::Scene* SceneHellGate::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellGate::scene);
}

SceneHellGate::~SceneHellGate() = default;

// Compares calendar days, not elapsed time: a visit at 23:59 and another at 00:01 are two minutes
// apart and still count as different days. A negative stored value is not converted but becomes
// (0, 0), which differs from a readable today and so gives true.
bool SceneHellGate::isNewDay(double stored, std::int64_t now) {
    if (stored == 0) return true;
    const std::pair<int, int> last =
        stored > 0 ? localDay(static_cast<std::int64_t>(stored)) : std::pair{0, 0};
    return last != localDay(now);
}

// True means the scene change has already been asked for, and onEnter must not go on to build the
// hub.
bool SceneHellGate::redirectOnNewDay() {
    g2d::UserDefault* store = g2d::UserDefault::getInstance();
    const std::int64_t now = g2d::Clock::nowSeconds();
    if (!isNewDay(store->getDoubleForKey(kDailyKey, 0), now)) return false;
    // Stamped and flushed before the switch, so the next entry on the same day finds today's time
    // and shows the hub instead of redirecting again.
    store->setDoubleForKey(kDailyKey, static_cast<double>(now));
    store->flush();
    // Both selections are static and may still hold a gate or table picked earlier; they are set
    // back before scene() builds the page.
    SceneHellGateReward::indexHellGate = -1;
    SceneHellBossReward::tableID = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateReward::scene());
    return true;
}

void SceneHellGate::onEnter() {
    // On a redirect only the plain base entry runs: no sheets, no tab menu, no requests, and list_
    // stays as it was.
    if (redirectOnNewDay()) {
        SceneBase::onEnter();
        return;
    }
    // Loaded ahead of the building steps below, which ask for pictures by frame name.
    for (const char* sheet : {"common.plist", "quest.plist", "myinfo.plist", "number.plist", "card.plist",
                              "emblem.plist", "hellgate.plist", "hellboss.plist", "oneday.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    showTabMenu();
    GameData::getInstance()->setPrevPage(kName, 0);
    // Until showBossInfo draws a world-boss page, the reward button leads to the hell-gate
    // rewards.
    bannerShowsWorldBoss_ = false;
    AccountModel& account = AccountModel::inst();
    if (account.worldBossNotice == AccountModel::kWorldBossNoticeOpen)
        account.worldBossNotice = AccountModel::kWorldBossNoticeSeen;
    list_ = addClippedContentList(kRowGap);
    buildHeader();
    // Drops the label pointers only; the times in each slot stay.
    for (Countdown& slot : raids_) slot.clear();
    rest_.clear();
    // Comes after list_ is set, since ncbReload clears and fills that list.
    requestList();
    showEmblemNotices();
}

// Stops the countdown and the banner, the two timers this scene repeats.
void SceneHellGate::onExit() {
    unschedule(schedule_selector(SceneHellGate::tickCloseGateCounter));
    unschedule(schedule_selector(SceneHellGate::showBossInfo));
    SceneTabMenuBase::onExit();
}

void SceneHellGate::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
}

void SceneHellGate::buildHeader() {
    g2d::Node* bar = addTitleBar(vu::text("HELLGATE", "HELLGATE"), "topic_with_back.png");
    vu::Button* help =
        vu::addButton(bar, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                      menu_selector(SceneHellGate::cbHelp), g2d::Point(kTitleBarWidth, kTitleBarHeight / 2),
                      3, vu::kAlignMiddle | vu::kAlignRight, kHeaderTouchPriority, false);
    help->clickSound = "ew_btn_01.mp3";
}

// --- request chain -----------------------------------------------------------------------------------

void SceneHellGate::requestList() {
    // Each new chain gets the full number of re-sends, including the one the countdown starts when
    // the boss's rest runs out.
    bossListResends_ = 0;
    vu::showLoadingBar(this);
    HttpRequest::Raid::getList(LoginInfoModel::inst().key, this,
                               httpcallback_selector(SceneHellGate::ncbGetHellList));
}

// An error ends the chain here: the boss list is not asked for and the rows on screen stay. On
// success the loading bar stays up, because ncbReload takes it down.
void SceneHellGate::ncbGetHellList(const std::string& error, const Json::Value& /*data*/) {
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        vu::hideLoadingBar();
        return;
    }
    HttpRequest::WorldBoss::getList(LoginInfoModel::inst().key, this,
                                    httpcallback_selector(SceneHellGate::ncbReload));
}

// A boss that is up reads its health 0 until the server has counted it; the list waits for it.
bool SceneHellGate::bossListSettled() const {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return bosses.restart != 0 || bosses.currentBoss.empty() || bosses.currentBoss.front().currentHp != 0;
}

// Serves as its own callback while the boss's health still reads 0. With three re-sends, four such
// replies in a row raise the counter 0, 1, 2, 3 and the fourth is drawn as it is, so the wait is
// bounded. An error is never retried.
void SceneHellGate::ncbReload(const std::string& error, const Json::Value& /*data*/) {
    if (error.empty() && !bossListSettled() && bossListResends_ < kBossListResends) {
        ++bossListResends_;
        HttpRequest::WorldBoss::getList(LoginInfoModel::inst().key, this,
                                        httpcallback_selector(SceneHellGate::ncbReload));
        return;
    }
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    // The banner panel is forgotten and its timer stopped before the rows are cleared, so
    // showBossInfo cannot draw on a panel that has gone.
    bossPanel_ = nullptr;
    unschedule(schedule_selector(SceneHellGate::showBossInfo));
    list_->clearAllcreate();
    showList(list_);
    // Asked on every visit: a reward period may have turned since the last one.
    vu::showLoadingBar(this);
    HttpRequest::Raid::getRewardList(LoginInfoModel::inst().key);
}

// --- emblem notices ------------------------------------------------------------------------------------

void SceneHellGate::showEmblemNotices() {
    if (!EmblemNotice::offer(this, this, menu_selector(SceneHellGate::cbShowEmblemReward)))
        SceneHellBossReward::m_preSceneStr = "SceneHellGateReward";
}

// Every pending emblem card and random box goes to the reveal, not only the first of each.
void SceneHellGate::cbShowEmblemReward(g2d::Ref* /*sender*/) {
    GameData::getInstance()->setPrevPage(kName, 0);
    // Emptied first, so the reveal shows just what takeEmblemRewards adds and nothing from an
    // earlier one.
    SceneReward::clearLists();
    SceneReward::takeEmblemRewards();
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV
