// Menu frame: the stamina clock of the top bar and its background sync with the server.
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/SceneTabMenuBase.h"
#include "frame/StaminaRules.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/Clock.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// Keeps the three stamina pools current between server replies. The scheduled updateStamina
// recomputes them from the last base values and times, stores the results in the shared
// AccountModel, redraws the labels from there and then asks the server for a sync if one is due.
// The recompute must come first, because the drawing reads its results and the sync test reads
// poolBelowZero_. A label that is null is skipped.
void writeRatio(g2d::LabelTTF* label, int value, int maximum) {
    if (label) label->setString(std::to_string(value) + "/" + std::to_string(maximum));
}

}  // namespace

// Works from the stored base and time, not from the previous result, so running it often adds no
// drift. One reading of the time serves all three pools.
void SceneTabMenuBase::calculateStamina() {
    AccountModel& account = AccountModel::inst();
    const std::int64_t now = GameData::getInstance()->getGlovalTime();
    const StaminaRules::Pool quest =
        StaminaRules::currentValue(account.staminaBase, account.maxStamina, account.lastStaminaTime, now);
    const StaminaRules::Pool battle = StaminaRules::currentValue(
        account.battleGaugeBase, account.maxBattleGauge, account.lastBattleGaugeTime, now);
    const StaminaRules::Pool hell = StaminaRules::currentValue(account.hellGaugeBase, account.maxHellGauge,
                                                               account.lastHellGaugeTime, now);
    account.stamina = quest.value;
    account.battleGauge = battle.value;
    account.hellGauge = hell.value;
    poolBelowZero_ = quest.belowZero || battle.belowZero;
}

void SceneTabMenuBase::setUpdateStamina() {
    ZRLog::log("Set to update stamina scheduler");
    schedule(schedule_selector(SceneTabMenuBase::updateStamina));
}

void SceneTabMenuBase::unsetUpdateStamina() {
    ZRLog::log("Unset to update stamina scheduler");
    unschedule(schedule_selector(SceneTabMenuBase::updateStamina));
}

void SceneTabMenuBase::updateStamina(float dt) {
    // Hidden bars pause the clock without unscheduling it; the next visible pass catches up, since
    // the values derive from timestamps.
    if (!isTabVisible) return;
    calculateStamina();
    updateTime();
    drawStamina();
    drawBattleGauge();
    drawHellGauge();
    updateInfo(dt);
}

// No receiver and no spinner: the reply's shared handler rebases the pools whichever screen is current.
void SceneTabMenuBase::updateInfo(float /*dt*/) {
    AccountModel& account = AccountModel::inst();
    // lastSyncTime is stamped from this clock, not from the GameData time used for the pools, so
    // the two must not be mixed.
    const std::int64_t now = g2d::Clock::nowSeconds();
    if (!StaminaRules::syncDue(account.syncPending, now - account.lastSyncTime, poolBelowZero_)) return;
    const LoginInfoModel& login = LoginInfoModel::inst();
    // Leaves lastSyncTime alone, so time spent logged out still counts towards the next sync.
    if (!login.isLogin) return;
    // While the retry prompt is up nothing is sent, yet the time is stamped below. With a last
    // sync at 1000 and now at 1060, the elapsed time restarts from 0 instead of the test passing
    // again on the next run.
    if (!SceneBase::_isVisibleNetworkRetry) {
        HttpRequest::Stamina::update(login.key);
        account.syncPending = true;
    }
    account.lastSyncTime = now;
}

void SceneTabMenuBase::drawStamina() {
    const AccountModel& account = AccountModel::inst();
    writeRatio(labelStamina_, account.stamina, account.maxStamina);
}

void SceneTabMenuBase::drawBattleGauge() {
    const AccountModel& account = AccountModel::inst();
    writeRatio(labelBattleGauge_, account.battleGauge, account.maxBattleGauge);
}

void SceneTabMenuBase::drawHellGauge() {
    const AccountModel& account = AccountModel::inst();
    writeRatio(labelHellGauge_, account.hellGauge, account.maxHellGauge);
}

}  // namespace KRV
