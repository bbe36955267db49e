/*
 * Runs the chain of dialogs that follows a refused attack, from a child node of the screen. An
 * offer picks its button handlers by the wine count at that moment, and the handlers go on to open
 * another dialog, send a request or change the scene. Dialogs are put on getParent() while this
 * node is their callback target, so it has to stay attached to the screen as long as they are
 * open. The server's answers come back through the two ncb methods.
 */
#include "frame/StaminaOffer.h"

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/SceneTabMenuBase.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "net/HttpRequestAccount.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/events/SceneMissionCommon.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

namespace {

constexpr int kWinePage = 1;
constexpr int kInviteMission = 1;
constexpr int kWineEvent = 3;

using vu::text;

// One pool below its maximum is enough to make this false: stamina 10 of 10 and battle gauge 3 of
// 3 with hell gauge 2 of 3 still allows a wine.
bool allPoolsFull(const AccountModel& account) {
    return account.stamina >= account.maxStamina && account.battleGauge >= account.maxBattleGauge &&
           account.hellGauge >= account.maxHellGauge;
}

}  // namespace

StaminaOffer* StaminaOffer::on(g2d::Node* screen) {
    if (!screen) return nullptr;
    // The lookup by name keeps repeated calls on one object. The cast guards against a different
    // node carrying the same name; a new offer is then added beside it.
    if (auto* offer = dynamic_cast<StaminaOffer*>(screen->getChildByName(kName))) return offer;
    auto* offer = g2d::autoreleased(new StaminaOffer());
    offer->setName(kName);
    screen->addChild(offer);
    return offer;
}

std::string StaminaOffer::staminaText() const {
    const int wine = AccountModel::inst().wine;
    return wine >= 1 ? vu::formatText(text("QUEST", "NOT_ENOUGH_STAMINA"), {wine})
                     : text("QUEST", "NOT_ENOUGH_WINE");
}

void StaminaOffer::offerWithChoices() {
    // The same test as in staminaText(), so message and buttons agree: with 0 wines OK leads to
    // the shop and CANCEL to the event check.
    const bool hasWine = AccountModel::inst().wine >= 1;
    PopupDialog::addSelectDialog(
        getParent(), text("QUEST", "ATTACK_DENY"), staminaText(), this, text("COMMON", "OK"),
        hasWine ? menu_selector(StaminaOffer::cbUseWine) : menu_selector(StaminaOffer::cbGoWine),
        text("COMMON", "CANCEL"),
        hasWine ? menu_selector(StaminaOffer::cbCancelWine)
                : menu_selector(StaminaOffer::cbRequestWineEvent));
}

void StaminaOffer::offerConfirm() {
    const bool hasWine = AccountModel::inst().wine >= 1;
    PopupDialog::addConfirmDialog(
        getParent(), text("QUEST", "ATTACK_DENY"), staminaText(), this,
        hasWine ? menu_selector(StaminaOffer::cbUseWine) : menu_selector(StaminaOffer::cbGoWine));
}

void StaminaOffer::cbUseWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // Pools and wine are checked again on the tap, as the account may have changed while the
    // dialog was open. Fullness comes first, so a full player gets the notice whether or not any
    // wine is left.
    if (allPoolsFull(account)) {
        PopupDialog::addOKDialog(getParent(), text("COMMON", "NOTICE"), text("STAMINA", "STAMINAFULL_DES"),
                                 nullptr, nullptr);
        return;
    }
    if (account.wine > 0) {
        vu::showLoadingBar(getParent());
        HttpRequest::Stamina::wine(LoginInfoModel::inst().key, this,
                                   httpcallback_selector(StaminaOffer::ncbWineUse));
        return;
    }
    PopupDialog::addConfirmDialog(getParent(), "", text("SHOP", "DIALOG_WINE_NONE"), this,
                                  menu_selector(StaminaOffer::cbGoWine));
}

void StaminaOffer::ncbWineUse(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error test; otherwise a failed request would leave the loading bar up.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    // The redraw methods belong to the tab-menu base. On a screen of another class the cast gives
    // null and just the success alert is shown.
    if (auto* frame = dynamic_cast<SceneTabMenuBase*>(getParent())) {
        frame->drawStamina();
        frame->drawBattleGauge();
        frame->drawHellGauge();
    }
    PopupDialog::addAlertDialog(getParent(), text("SHOP", "SHOP"), text("SHOP", "WINE_SUCCESS"));
}

// Declining the wine asks a second question, which names the wine count again; the scene changes
// only if that one is confirmed.
void StaminaOffer::cbCancelWine(g2d::Ref* /*sender*/) {
    PopupDialog::addConfirmDialog(getParent(), text("COMMON", "NOTICE"),
                                  vu::formatText(text("QUEST", "GO_BATTLE"), {AccountModel::inst().wine}),
                                  this, menu_selector(StaminaOffer::cbGoBattle));
}

void StaminaOffer::cbGoBattle(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneBattle", 0));
}

void StaminaOffer::cbGoWine(g2d::Ref* /*sender*/) {
    // Set before build(), so the shop page can already read its mode while it is being made.
    SceneShop::mode = kWinePage;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneShop", 0));
}

void StaminaOffer::cbRequestWineEvent(g2d::Ref* /*sender*/) {
    // With this unset nothing follows the CANCEL: no request goes out and no dialog opens.
    if (!AccountModel::inst().facebook) return;
    HttpRequest::Account::checkFacebookEventCleared(
        LoginInfoModel::inst().key, kWineEvent, this,
        httpcallback_selector(StaminaOffer::ncbIsFacebookEventPopup));
}

// Goes on only for an empty error and a JSON boolean false. isBool() is tested before asBool(), so
// a null, number or string stops here and is not converted into an answer.
void StaminaOffer::ncbIsFacebookEventPopup(const std::string& error, const Json::Value& data) {
    // A failed check offers nothing: only a clear "not yet" does.
    if (!error.empty() || !data.isBool() || data.asBool()) return;
    PopupDialog::addConfirmDialog(getParent(), text("QUEST", "ATTACK_DENY"), text("QUEST", "NOTI_WINE_EVENT"),
                                  this, menu_selector(StaminaOffer::cbGoWineEvent));
}

void StaminaOffer::cbGoWineEvent(g2d::Ref* /*sender*/) {
    SceneMissionCommon::mode = kInviteMission;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneMissionCommon", 0));
}

}  // namespace KRV
