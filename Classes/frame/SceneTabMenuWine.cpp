// Menu frame: the wine taps of the top bar, the refill requests and their replies.
#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PopupDialog.h"
#include "frame/SceneTabMenuBase.h"
#include "frame/StaminaRules.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

using WineAnswer = StaminaRules::WineAnswer;

using vu::text;

// Dialogs that act on the current menu screen fall back to this one when the current layer is none.
SceneTabMenuBase* currentMenuScreenOr(SceneTabMenuBase* screen) {
    // A reply or dialog answer can arrive after the player has moved on. The cast gives null both
    // for no layer and for a layer that is not a menu screen.
    auto* current = dynamic_cast<SceneTabMenuBase*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    return current ? current : screen;
}

}  // namespace

// --- taps --------------------------------------------------------------------------------------------------

// The tutorial keeps the taps silent; with the bars hidden they are only reported.
bool SceneTabMenuBase::wineTapAllowed(const char* analyticsValue) {
    if (tutorialRuns()) return false;
    ZRFlurry::EventLogParameter("MAIN", "BUTTON", analyticsValue);
    return isTabVisible;
}

// The battle gauge takes part in the decision along with quest stamina, as this wine's reply
// redraws the battle gauge too. The figures are the ones calculateStamina last stored.
void SceneTabMenuBase::UseWine(g2d::Ref* /*sender*/) {
    if (!wineTapAllowed("TOP STAMINA")) return;
    const AccountModel& account = AccountModel::inst();
    openWineAnswer(StaminaRules::questWineAnswer(account.stamina, account.maxStamina, account.battleGauge,
                                                 account.maxBattleGauge, account.wine),
                   false);
}

// Both gauges report the same analytics value.
void SceneTabMenuBase::UseBattleWine(g2d::Ref* /*sender*/) {
    if (!wineTapAllowed("TOP BATTLESTAMINA")) return;
    const AccountModel& account = AccountModel::inst();
    openWineAnswer(
        StaminaRules::gaugeWineAnswer(account.battleGauge, account.maxBattleGauge, account.battleWine),
        false);
}

// Follows the same rule as the battle gauge with its own values and stock; the true flag makes a
// choice dialog offer hell wine instead of battle wine.
void SceneTabMenuBase::UseHellWine(g2d::Ref* /*sender*/) {
    if (!wineTapAllowed("TOP BATTLESTAMINA")) return;
    const AccountModel& account = AccountModel::inst();
    openWineAnswer(StaminaRules::gaugeWineAnswer(account.hellGauge, account.maxHellGauge, account.hellWine),
                   true);
}

// The hell flag matters for kWineChoice alone; the other answers open the same dialog whichever
// gauge was tapped.
void SceneTabMenuBase::openWineAnswer(StaminaRules::WineAnswer answer, bool hell) {
    switch (answer) {
        case WineAnswer::kFullNotice:
            openFullNotice();
            break;
        case WineAnswer::kWineNone:
            openWineNone();
            break;
        case WineAnswer::kUseQuestion: {
            // One screen serves as both the dialog's parent and the target of its callback, so the
            // request that follows starts from the screen showing the question.
            SceneTabMenuBase* layer = currentMenuScreenOr(this);
            PopupDialog::addConfirmDialog(layer, text("COMMON", "NOTICE"), text("STAMINA", "DIALOG_USE_WINE"),
                                          layer, menu_selector(SceneTabMenuBase::cbUseWine));
            break;
        }
        case WineAnswer::kWineChoice:
            openWineChoice(hell);
            break;
    }
}

void SceneTabMenuBase::openFullNotice() {
    PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), text("STAMINA", "STAMINAFULL_DES"), nullptr,
                             nullptr);
}

// Confirming calls MoveToShop_Wine, which checks navigationOpen again at that moment, so the shop
// may still be refused.
void SceneTabMenuBase::openWineNone() {
    SceneTabMenuBase* layer = currentMenuScreenOr(this);
    PopupDialog::addConfirmDialog(layer, "", text("SHOP", "DIALOG_WINE_NONE"), layer,
                                  menu_selector(SceneTabMenuBase::MoveToShop_Wine));
}

// Ordinary wine is always the first choice; the flag picks the callback of the second and is also
// passed on to the dialog.
void SceneTabMenuBase::openWineChoice(bool hell) {
    PopupDialog::addExceptDialog_SelectWine(this, menu_selector(SceneTabMenuBase::cbUseWine),
                                            hell ? menu_selector(SceneTabMenuBase::cbUseHellWine)
                                                 : menu_selector(SceneTabMenuBase::cbUseBattleWine),
                                            hell);
}

// --- refills -----------------------------------------------------------------------------------------------

void SceneTabMenuBase::cbUseWine(g2d::Ref* /*sender*/) {
    // Goes up before the request is sent; refillDone takes it down again for success and error
    // alike.
    vu::showLoadingBar(this);
    HttpRequest::Stamina::wine(LoginInfoModel::inst().key, this,
                               httpcallback_selector(SceneTabMenuBase::ncbWineUse));
}

void SceneTabMenuBase::cbUseBattleWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // Checked again because the gauge can refill while the choice dialog is open. If it stood at 4
    // of 5 when tapped and is 5 of 5 now, the player gets the notice and no wine request is sent.
    // The comparison also covers a gauge above its maximum.
    if (account.battleGauge >= account.maxBattleGauge) {
        openFullNotice();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Stamina::battleWine(LoginInfoModel::inst().key, this,
                                     httpcallback_selector(SceneTabMenuBase::ncbBattleWineUse));
}

void SceneTabMenuBase::cbUseHellWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // The same late check as for battle wine, against the hell gauge: 5 of 5 or 6 of 5 ends here
    // without a request.
    if (account.hellGauge >= account.maxHellGauge) {
        openFullNotice();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Stamina::hellWine(LoginInfoModel::inst().key, this,
                                   httpcallback_selector(SceneTabMenuBase::ncbHellWineUse));
}

// Ordinary wine redraws all three pools, while the two special wines redraw just their own gauge.
// The reply data is not read here: the drawing takes its numbers from AccountModel, which must
// therefore be up to date before this callback runs.
void SceneTabMenuBase::ncbWineUse(const std::string& error, const Json::Value& /*data*/) {
    refillDone(error, true, true, true);
}

void SceneTabMenuBase::ncbBattleWineUse(const std::string& error, const Json::Value& /*data*/) {
    refillDone(error, false, true, false);
}

void SceneTabMenuBase::ncbHellWineUse(const std::string& error, const Json::Value& /*data*/) {
    refillDone(error, false, false, true);
}

// The shared handler has already answered an error; a success redraws the current menu screen.
void SceneTabMenuBase::refillDone(const std::string& error, bool quest, bool battle, bool hell) {
    // Comes before the error test, or a failed request would leave the loading bar up.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    // Looked up once, so the redraws, processUseWine and the success message all go to the same
    // screen, even if it is not the one that sent the request.
    SceneTabMenuBase* screen = currentMenuScreenOr(this);
    if (quest) screen->drawStamina();
    if (battle) screen->drawBattleGauge();
    if (hell) screen->drawHellGauge();
    screen->processUseWine();
    PopupDialog::addAlertDialog(screen, text("COMMON", "NOTICE"), text("SHOP", "WINE_SUCCESS"));
}

}  // namespace KRV
