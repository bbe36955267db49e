// The hub's row and header buttons and its two tabs.
#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/scene/Node.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/events/SceneHellBossResult.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/SceneHellGateReward.h"
#include "scenes/events/WorldBossPages.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

// The raid index a row button carries (its tag - 1).
int rowIndexOf(g2d::Ref* sender) {
    // Row tags start at 1, so tag 3 gives index 2. A null sender, one that is not a node, or a tag
    // of 0 all give -1, which the callers turn away.
    const auto* node = dynamic_cast<const g2d::Node*>(sender);
    return node ? node->getTag() - 1 : -1;
}

}  // namespace

void SceneHellGate::recordPage() {
    GameData::getInstance()->setPrevPage(kName, 0);
}

void SceneHellGate::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("HELLGATE", "BUTTON", "HELP BUTTON");
    recordPage();
    // Set before scene() runs, as the page is built inside that call; the other handlers here set
    // their statics in the same order.
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneHellGate::cbViewReward(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("HELLGATE", "BUTTON", "SHOW REWARD");
    // No single gate is chosen from this button; cbViewResult puts a real index here instead.
    SceneHellGateReward::indexHellGate = -1;
    recordPage();
    // The banner page on show at the moment of the press decides which table opens.
    if (!bannerShowsWorldBoss_) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateReward::scene());
        return;
    }
    // The boss's own table is passed only if there is a boss, bossVersion is not 0 and the option
    // status is below 1; otherwise 0 goes out.
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    const WorldBossListNodeModel* boss = bannerBoss();
    WorldBossPages::openRewards(
        kName, boss && bosses.bossVersion != 0 && bosses.option.status < 1 ? boss->tableid : 0);
}

void SceneHellGate::cbGoHellBoss(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    ScenePuzzle::hellStamina = AccountModel::inst().hellGauge;
    recordPage();
    // 5 is set for the world boss and 4, in cbGoQuest, for a raid gate; both lead to the same
    // scene.
    SceneHellGateOpen::stateHellGate = 5;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateOpen::scene());
}

void SceneHellGate::cbGoHellBossResult(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    recordPage();
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellBossResult::scene());
}

// Level 4 gets the alert and level 5 passes. The check comes before any static is written, so a
// refused press leaves the earlier selection alone.
void SceneHellGate::cbGoQuest(g2d::Ref* sender) {
    if (AccountModel::inst().level < kMinimumGateLevel) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"),
                                    vu::text("BATTLE", "NOT_ENTER_UNDER_LEVEL"));
        return;
    }
    const int index = rowIndexOf(sender);
    // A sender without a usable tag ends the press before selectedStage could become negative.
    if (index < 0) return;
    selectedStage = index;
    ScenePuzzle::hellStamina = AccountModel::inst().hellGauge;
    recordPage();
    SceneHellGateOpen::stateHellGate = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateOpen::scene());
}

void SceneHellGate::cbViewResult(g2d::Ref* sender) {
    const int index = rowIndexOf(sender);
    if (index < 0) return;
    selectedStage = index;
    // Both statics name the same raid.
    SceneHellGateReward::indexHellGate = index;
    recordPage();
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateItemBox::scene());
}

// The new hub replaces the whole list, so the pressed tab's row stays alive until the switch.
void SceneHellGate::cbTabOpendGate(g2d::Ref* sender) {
    // Static, so the hub that cbReload creates opens on this tab.
    curViewTab = 0;
    cbReload(sender);
}

void SceneHellGate::cbReload(g2d::Ref* /*sender*/) {
    // Stopped first, because a tick could find the boss's rest over and send requestList from a
    // hub about to be replaced.
    unschedule(schedule_selector(SceneHellGate::tickCloseGateCounter));
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGate::scene());
}

// The list is rebuilt on the next frame: the pressed tab sits in a row the rebuild removes.
void SceneHellGate::cbTabClosedGate(g2d::Ref* /*sender*/) {
    curViewTab = 1;
    scheduleOnce(schedule_selector(SceneHellGate::rebuildList), 0);
}

// Sends no request and redraws from the models as they stand. Both timers stop before the clear
// because they write to nodes held in the old rows.
void SceneHellGate::rebuildList(float /*dt*/) {
    bossPanel_ = nullptr;
    unschedule(schedule_selector(SceneHellGate::showBossInfo));
    unschedule(schedule_selector(SceneHellGate::tickCloseGateCounter));
    // The list is null until onEnter gets past the daily redirect.
    if (list_ == nullptr) return;
    list_->clearAllcreate();
    showList(list_);
}

}  // namespace KRV
