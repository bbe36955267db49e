// The pre-battle screen's ways to refill the battle gauge (quest wine, battle wine, friends' hearts) and
// its ways out to the shop.
#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/StaminaRules.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneBattleReadyLook.h"
#include "scenes/economy/SceneShop.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

using namespace BattleReadyLook;

// Just the figure after the slash in the dialog: nothing in this file caps the heart count with
// it, so 250 hearts would read "250/200".
constexpr int kHeartMaximum = 200;
constexpr int kGaugePerHeart = 1;
constexpr int kHeartsPerRefill = 100;
const g2d::Color3B kHeartColour(255, 255, 0);

// Compares with >=, so a gauge that stands above its maximum also counts as full and blocks a
// refill.
bool gaugeFull() {
    const AccountModel& account = AccountModel::inst();
    return account.battleGauge >= account.maxBattleGauge;
}

// The heart icon and "Hearts n/200" as one centred line, the exchange rate under them.
g2d::Node* heartNode() {
    // The node's origin is the middle of the line, so the dialog can centre the whole node without
    // knowing its width.
    g2d::Node* node = g2d::Node::create();
    g2d::Sprite* icon = vu::addSpriteFrame(node, "icon_heart.png", g2d::Point(0, 0), 1, vu::kAlignCenter);
    icon->setScale(0.8f);
    // The content size does not include the scale set above, so the same 0.8 is applied by hand;
    // change both together.
    const float iconWidth = icon->getContentSize().width * 0.8f;
    g2d::LabelTTF* count = vu::addLabel(
        node,
        vu::formatText("%s %d/%d", vu::text("BATTLE", "HEART"), AccountModel::inst().heart, kHeartMaximum),
        nullptr, 14, kHeartColour, g2d::Point(0, 0), 1, vu::kAlignLeft | vu::kAlignMiddle);
    // Both parts were placed at 0,0 first, because the line can be centred only once the label's
    // width is known. With a 20 wide icon and a 76 wide text the line is 100: the icon's centre
    // goes to -40 and the text runs from -26 to 50.
    const float lineWidth = iconWidth + 4 + count->getContentSize().width;
    icon->setPosition(g2d::Point(-lineWidth / 2 + iconWidth / 2, 0));
    count->setPosition(g2d::Point(-lineWidth / 2 + iconWidth + 4, 0));
    // The text takes the gauge gained first and the hearts second, here 1 and 100; a translation
    // has to keep that order.
    vu::addLabel(node, vu::formatText(vu::text("BATTLE", "HEART_DES"), kGaugePerHeart, kHeartsPerRefill),
                 nullptr, 12, kWhite, g2d::Point(0, -22), 1, vu::kAlignCenter);
    return node;
}

}  // namespace

void SceneBattleReady::showNotice(const std::string& group, const std::string& key) {
    PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), vu::text(group, key), nullptr, nullptr);
}

void SceneBattleReady::showGaugeFull() {
    showNotice("STAMINA", "STAMINAFULL_DES");
}

// Shared by quest wine and battle wine when none is left. Agreeing runs cbGoWine, which leaves
// this screen for the shop.
void SceneBattleReady::offerWineShop() {
    PopupDialog::addConfirmDialog(this, "", vu::text("SHOP", "DIALOG_WINE_NONE"), this,
                                  menu_selector(SceneBattleReady::cbGoWine));
}

// --- buttons --------------------------------------------------------------------------------------------

void SceneBattleReady::cbUseWineDialog(g2d::Ref* /*sender*/) {
    // The dialog opens whatever the account holds: cbUseWine and cbUseBattleWine check gauge and
    // stock themselves once the player has chosen.
    PopupDialog::addExceptDialog_SelectWine(ZR_ENGINE::ZR_Engine::getCurrentLayer(),
                                            menu_selector(SceneBattleReady::cbUseWine),
                                            menu_selector(SceneBattleReady::cbUseBattleWine), false);
}

void SceneBattleReady::cbUseHeartDialog(g2d::Ref* /*sender*/) {
    // The heart count inside the node is the one held when the dialog opens; cbUseHeart reads the
    // account again after the player confirms.
    PopupDialog::addConfirmDialogWithNode(this, vu::text("BUTTON", "CHARGE_FROM_HEART"), "", heartNode(),
                                          this, menu_selector(SceneBattleReady::cbUseHeart));
}

void SceneBattleReady::cbUseWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // Quest wine is refused only when stamina and gauge are both full. With stamina 50/50 and
    // gauge 3/10 the request still goes out, unlike battle wine and hearts, which look at the
    // gauge alone.
    if (account.stamina >= account.maxStamina && gaugeFull()) {
        showGaugeFull();
    } else if (account.wine > 0) {
        // The loading bar goes up before the request and comes down in the reply handler, so each
        // request here needs a handler that hides it.
        vu::showLoadingBar(this);
        HttpRequest::Stamina::wine(LoginInfoModel::inst().key, this,
                                   httpcallback_selector(SceneBattleReady::ncbWineUse));
    } else {
        offerWineShop();
    }
}

void SceneBattleReady::cbUseBattleWine(g2d::Ref* /*sender*/) {
    // Fullness is tested before stock, so a player with a full gauge and no battle wine is told
    // the gauge is full and is not sent to the shop.
    if (gaugeFull()) {
        showGaugeFull();
    } else if (AccountModel::inst().battleWine <= 0) {
        offerWineShop();
    } else {
        vu::showLoadingBar(this);
        HttpRequest::Stamina::battleWine(LoginInfoModel::inst().key, this,
                                         httpcallback_selector(SceneBattleReady::ncbBattleWineUse));
    }
}

void SceneBattleReady::cbUseHeart(g2d::Ref* /*sender*/) {
    if (gaugeFull()) {
        // Too few hearts end in a plain notice, without the shop offer that the two wines make.
        showGaugeFull();
    } else if (!StaminaRules::canSpend(AccountModel::inst().heart)) {
        showNotice("STAMINA", "HEARTLESS_DES");
    } else {
        // Has to be stored before the request: the reply changes the account's hearts, and
        // ncbHeartUse works out the amount spent from the difference.
        heartsBefore_ = AccountModel::inst().heart;
        vu::showLoadingBar(this);
        HttpRequest::Battle::useHeart(LoginInfoModel::inst().key, this,
                                      httpcallback_selector(SceneBattleReady::ncbHeartUse));
    }
}

void SceneBattleReady::cbGoWine(g2d::Ref* /*sender*/) {
    // The shop's mode is a static, so it is set before the page is built, and the previous page is
    // recorded while this screen is still the current one.
    SceneShop::mode = 1;
    GameData::getInstance()->setPrevPage(kName, 0);
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneShop", 0));
}

void SceneBattleReady::cbBuyBattleCoin(g2d::Ref* /*sender*/) {
    // Goes the same way as cbGoWine, with mode 2 and with the page lock set as well before the
    // shop is built.
    SceneShop::isPageLock = true;
    SceneShop::mode = 2;
    GameData::getInstance()->setPrevPage(kName, 0);
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneShop", 0));
}

// --- replies --------------------------------------------------------------------------------------------

void SceneBattleReady::ncbWineUse(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error is looked at, so a failed request does not leave the loading bar
    // over the screen. On an error nothing else is redrawn here.
    vu::hideLoadingBar();
    if (error.empty()) afterRefill(vu::text("SHOP", "WINE_SUCCESS"));
}

void SceneBattleReady::ncbBattleWineUse(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) afterRefill(vu::text("SHOP", "WINE_SUCCESS"));
}

void SceneBattleReady::ncbHeartUse(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    // Relies on the account already holding the new heart count when this runs. With 250 hearts
    // before and 150 after, spent is 100, and the text takes that number twice.
    const int spent = heartsBefore_ - AccountModel::inst().heart;
    afterRefill(vu::formatText(vu::text("BATTLE", "HEART_USE_SUCCESS"), spent, spent));
}

// The reply handlers have written the account's gauge: the bar, the text and the seated party follow.
void SceneBattleReady::afterRefill(const std::string& successText) {
    redrawGauge();
    PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), successText);
    refreashParty();
}

}  // namespace KRV
