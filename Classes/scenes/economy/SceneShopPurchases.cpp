// The purchases of the wine and etc pages: the row memory, the price check, the confirm dialog, the
// request and the reply's outcome; and drinking a wine right after buying it.
#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneShop.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

using Send = HttpConnector* (*)(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler);

// Reward kinds a price row may name as its currency.
constexpr int kPriceGold = 3;
// Gold and gems are the two kinds checkPrice compares with the account before asking the server.
constexpr int kPriceGems = 5;
// Wine purchases from price rows 0 to 3 are logged for analytics; later rows are not.
constexpr int kWineAnalyticsRows = 4;
constexpr int kRewardGameMode = 6;

// Everything that differs between the purchasable members. openPurchase and sendPurchase are
// written once and read the price slot, dialog texts, request and reply handler from here, so a
// new member needs a row here, a case in senderOf and its three handlers.
struct MemberRow {
    SceneShop::Member member;
    // A pointer to a data member, applied to the price model at each use, so the table holds no
    // address of price data that could go stale.
    ShopNewPriceInfoModel ShopNewPricesModel::*slot;
    // Points to the shop's memory of the chosen price row. Wine, battle wine, hell wine and the
    // devil ticket share buyWineIndex; that works because openPurchase writes it anew for each
    // dialog, so it belongs to the member opened last.
    int* row;  // null for the one-offer special packs
    const char* title;
    const char* text;
    // When true, the text is a format that takes the amount of the chosen price row. Wine and gold
    // use it; the others show their text unchanged.
    bool textTakesAmount;
    // One signature for all requests, so sendPurchase can call them alike. The special pack
    // requests take no type, so small lambdas drop it.
    Send send;
    SEL_HttpCallback reply;
};

// Finds the row by position, not by comparing the member field. The rows must therefore stand in
// the order of the Member values, or a member would be bought with another one's price and
// request.
const MemberRow& rowOf(SceneShop::Member member) {
    using M = SceneShop::Member;
    static const MemberRow rows[] = {
        {M::SpecialWine, &ShopNewPricesModel::SpecialWinePack, nullptr, "BUY", "SPECIAL_BUY_CONFIRM", false,
         [](const std::string& key, int, HttpCallbackDelegate* target, SEL_HttpCallback handler) {
             // A lambda without captures converts to the plain function pointer Send; capturing
             // anything would stop this from compiling.
             return HttpRequest::ShopNew::specialWinePack(key, target, handler);
         },
         httpcallback_selector(SceneShop::ncbBuyWineSpecial)},
        {M::Wine, &ShopNewPricesModel::wine, &SceneShop::buyWineIndex, "BUY", "DIALOG_WINE", true,
         &HttpRequest::ShopNew::wine, httpcallback_selector(SceneShop::ncbBuyWine)},
        {M::BattleWine, &ShopNewPricesModel::battleWine, &SceneShop::buyWineIndex, "DIALOG_BUY",
         "BATTLE_WINE_BUY", false, &HttpRequest::ShopNew::battleWine,
         httpcallback_selector(SceneShop::ncbBuyBattleWine)},
        {M::HellWine, &ShopNewPricesModel::hellWine, &SceneShop::buyWineIndex, "DIALOG_BUY", "HELL_WINE_BUY",
         false, &HttpRequest::ShopNew::hellWine, httpcallback_selector(SceneShop::ncbBuyHellWine)},
        {M::SpecialEtc, &ShopNewPricesModel::SpecialEtcPack, nullptr, "BUY", "SPECIAL_BUY_CONFIRM", false,
         [](const std::string& key, int, HttpCallbackDelegate* target, SEL_HttpCallback handler) {
             return HttpRequest::ShopNew::specialEtcPack(key, target, handler);
         },
         httpcallback_selector(SceneShop::ncbBuyEtcSpecial)},
        {M::Ramp, &ShopNewPricesModel::ramp, &SceneShop::buyRampIndex, "DIALOG_BUY", "LUCKEY_LAMP_BUY", false,
         &HttpRequest::ShopNew::ramp, httpcallback_selector(SceneShop::ncbBuyRamp)},
        {M::BattleCoin, &ShopNewPricesModel::battleCoin, &SceneShop::buyBattleCoinIndex, "DIALOG_BUY",
         "BATTLE_COIN_BUY", false, &HttpRequest::ShopNew::battleCoin,
         httpcallback_selector(SceneShop::ncbBuyBattleCoin)},
        {M::DevilTicket, &ShopNewPricesModel::devilTicket, &SceneShop::buyWineIndex, "DIALOG_BUY",
         "DEVIL_CASTLE_TICKET_BUY", false, &HttpRequest::ShopNew::devilTicket,
         httpcallback_selector(SceneShop::ncbBuyDevilTicket)},
        {M::Gold, &ShopNewPricesModel::gold, &SceneShop::buyGoldIndex, "BUY", "DIALOG_GOLD", true,
         &HttpRequest::ShopNew::gold, httpcallback_selector(SceneShop::ncbBuyCoin)},
    };
    return rows[static_cast<int>(member)];
}

// The chosen price row of a member, or null when the slot has no such row.
const ShopNewPriceModel* chosenPrice(const MemberRow& row) {
    // The member access binds tighter than the pointer-to-member operator, so this applies
    // row.slot to the price model and needs no brackets.
    const ShopNewPriceInfoModel& slot = ShopNewPricesModel::inst().*row.slot;
    // The special packs have no row memory and use the first price row.
    const int index = row.row ? *row.row : 0;
    // An empty table gives null even for row 0, so a member without prices opens no dialog.
    if (index < 0 || static_cast<std::size_t>(index) >= slot.table.size()) return nullptr;
    // The pointer leads into the price table, so use it at once and do not keep it across a
    // request, which may bring new prices.
    return &slot.table[static_cast<std::size_t>(index)];
}

// The buy buttons carry their price row as tag. A null sender or one that is not a node counts as
// row 0.
int tagOf(g2d::Ref* sender) {
    auto* node = dynamic_cast<g2d::Node*>(sender);
    return node ? node->getTag() : 0;
}

// Gives the handler that the confirm dialog calls on acceptance; for each member it leads to
// sendPurchase. The switch has no default, so a compiler can warn about a member added without a
// case.
g2d::SEL_MenuHandler senderOf(SceneShop::Member member) {
    using M = SceneShop::Member;
    switch (member) {
        case M::SpecialWine:
            return menu_selector(SceneShop::cbBuyWineSpecial);
        case M::Wine:
            return menu_selector(SceneShop::cbBuyWine);
        case M::BattleWine:
            return menu_selector(SceneShop::cbBuyBattleWine);
        case M::HellWine:
            return menu_selector(SceneShop::cbBuyHellWine);
        case M::SpecialEtc:
            return menu_selector(SceneShop::cbBuyEtcSpecial);
        case M::Ramp:
            return menu_selector(SceneShop::cbBuyRamp);
        case M::BattleCoin:
            return menu_selector(SceneShop::cbBuyBattleCoin);
        case M::DevilTicket:
            return menu_selector(SceneShop::cbBuyDevilTicket);
        case M::Gold:
            break;
    }
    return menu_selector(SceneShop::cbBuyCoin);
}

std::string shopText(const char* key) {
    return vu::text("SHOP", key);
}

}  // namespace

// --- the family -----------------------------------------------------------------------------------------

void SceneShop::openPurchase(Member member, g2d::Ref* sender) {
    // First step of a purchase: remember the row, check the price, ask for confirmation. Accepting
    // the dialog runs the handler from senderOf, which calls sendPurchase, and the server's answer
    // arrives in the member's ncb handler.
    const MemberRow& row = rowOf(member);
    // The row has to be stored before chosenPrice reads it. It must also outlast this call,
    // because the confirm handler ignores its sender and sendPurchase takes the row from here.
    if (row.row) *row.row = tagOf(sender);
    const ShopNewPriceModel* price = chosenPrice(row);
    if (price == nullptr) return;
    // When the check fails, checkPrice has already dealt with telling the player, so no second
    // dialog is opened.
    if (!checkPrice(*price)) return;
    const std::string text =
        row.textTakesAmount ? vu::formatText(shopText(row.text), {price->amount}) : shopText(row.text);
    // The dialog goes on the current layer where there is one, but its answer comes back to this
    // shop in either case.
    g2d::Node* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    dialog_ = PopupDialog::addConfirmDialog(layer ? layer : this, shopText(row.title), text, this,
                                            senderOf(member));
}

// Second step, after the player has confirmed. The price is not sent, only the login key and the
// position in the table.
void SceneShop::sendPurchase(Member member) {
    const MemberRow& row = rowOf(member);
    // The bar stays until the reply hides it, so every reply handler has to go through replyFailed
    // or purchaseReply, on success as well.
    vu::showLoadingBar(this);
    // Requests count types from 1 while rows count from 0: the third row, index 2, is sent as 3.
    // For the special packs this gives 1, which their lambdas drop.
    row.send(LoginInfoModel::inst().key, (row.row ? *row.row : 0) + 1, this, row.reply);
}

// More than a test: it also takes down the loading bar, so reply handlers call it first and
// exactly once. An error ends the handler without a message to the player.
bool SceneShop::replyFailed(const std::string& error) {
    vu::hideLoadingBar();
    return !error.empty();
}

// Reads the balances from the account model, not from the reply's JSON, so the model must be up to
// date before a reply handler calls this. A label that does not exist is skipped.
void SceneShop::showMoney() {
    const AccountModel& account = AccountModel::inst();
    if (g2d::LabelTTF* gold = getGoldLabel()) gold->setString(vu::formatText("%d", {account.money}));
    if (g2d::LabelTTF* gems = getGemLabel()) gems->setString(vu::formatText("%d", {account.cash}));
}

// Count labels exist only for the sections a page has built, so a slot without a label is skipped.
void SceneShop::showCount(int slot, const std::string& text) {
    if (g2d::LabelTTF* label = getCountLabel(slot)) label->setString(text);
}

void SceneShop::successAlert() {
    PopupDialog::addAlertDialog(this, shopText("SHOP"), shopText("BUY_SUCCESS"));
}

// Ends a wine purchase with exactly one dialog. If a gauge has room, the success text comes with
// an offer to drink now, and accepting it runs the given handler; otherwise a plain success alert
// is enough.
void SceneShop::refillOffer(bool needed, g2d::SEL_MenuHandler drink) {
    if (!needed) {
        successAlert();
        return;
    }
    dialog_ =
        PopupDialog::addConfirmDialog(this, shopText("SHOP"), shopText("BUY_SUCCESS_WINE"), this, drink);
}

// The reply path for purchases that lead to another scene. It hides the loading bar itself, so it
// replaces replyFailed and must not be combined with it. Unlike replyFailed, it explains two of
// the errors to the player.
void SceneShop::purchaseReply(const std::string& error, g2d::Node* layer, g2d::Ref* target,
                              g2d::SEL_MenuHandler handOff) {
    vu::hideLoadingBar();
    if (error.empty()) {
        // The hand-off gets a null sender, so only a handler that does not use its sender may be
        // passed.
        if (target && handOff) (target->*handOff)(nullptr);
        return;
    }
    const char* key = nullptr;
    // The error is matched as exact text, including case. Any other error leaves the key null and
    // ends without an alert.
    if (error == "not enough space") key = "NOT_ENOUGH_SPACE";
    if (error == "not enough money") key = "NOT_ENOUGH_MONEY";
    if (key == nullptr || layer == nullptr) return;
    PopupDialog::addAlertDialog(layer, shopText("SHOP"), shopText(key));
}

// Gold short: the shop's "not enough money" alert, as no gem page sells gold; gems short: the way to the
// gem page. The server decides the other currencies.
bool SceneShop::checkPrice(const ShopNewPriceModel& price) {
    // Compares with the sale price, not the regular one: at 500 regular and 400 on sale, 450 gems
    // are enough. A balance equal to the price passes too.
    const AccountModel& account = AccountModel::inst();
    if (price.priceType == kPriceGold && account.money < price.sale) {
        // Without a current layer there is no alert, but the purchase is still stopped.
        if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer())
            PopupDialog::addAlertDialog(layer, shopText("SHOP"), shopText("NOT_ENOUGH_MONEY"));
        return false;
    }
    if (price.priceType == kPriceGems && account.cash < price.sale) {
        GoToBuyGemDialog();
        return false;
    }
    // Reached when the balance is enough and for each other price kind.
    return true;
}

void SceneShop::cbMoveToSceneReward(g2d::Ref* /*sender*/) {
    // Both values are set before the reward scene is created, so they are already in place while
    // it is being built.
    isShopReward = true;
    ScenePuzzle::gameMode = kRewardGameMode;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

// --- the members ----------------------------------------------------------------------------------------

void SceneShop::cbBuyWineSpecialDialog(g2d::Ref* sender) {
    // Each member has three handlers: the one ending in Dialog belongs to the page's buy button,
    // the plain cb one to the confirm dialog, and the ncb one to the server's reply.
    openPurchase(Member::SpecialWine, sender);
}
void SceneShop::cbBuyWineSpecial(g2d::Ref* /*sender*/) {
    sendPurchase(Member::SpecialWine);
}
void SceneShop::ncbBuyWineSpecial(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    // A special pack can hold several kinds of content, so the page is reloaded from the OK button
    // instead of updating single labels.
    PopupDialog::addOKDialog(this, shopText("SHOP"), shopText("BUY_SUCCESS"), this,
                             menu_selector(SceneShop::cbReloadScene));
}

void SceneShop::cbBuyWineDialog(g2d::Ref* sender) {
    openPurchase(Member::Wine, sender);
}
void SceneShop::cbBuyWine(g2d::Ref* /*sender*/) {
    sendPurchase(Member::Wine);
}
void SceneShop::ncbBuyWine(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    const AccountModel& account = AccountModel::inst();
    // Looks the row up again through buyWineIndex, which still holds the choice made in
    // openPurchase. If the table no longer has that row, only the analytics entry is lost.
    const ShopNewPriceModel* price = chosenPrice(rowOf(Member::Wine));
    if (price && buyWineIndex < kWineAnalyticsRows)
        ZRFlurry::EventLogParameter("SHOP", "BUY WINE", vu::formatText("WINE %d", {price->amount}));
    showMoney();
    showCount(kLabelWine, vu::formatText(shopText("WINE_NUM"), {account.wine}));
    // Wine is offered when either stamina or the battle gauge has room, the same condition under
    // which cbUseWine goes on to the request.
    refillOffer(account.stamina < account.maxStamina || account.battleGauge < account.maxBattleGauge,
                menu_selector(SceneShop::cbUseWine));
}

void SceneShop::cbBuyBattleWineDialog(g2d::Ref* sender) {
    openPurchase(Member::BattleWine, sender);
}
void SceneShop::cbBuyBattleWine(g2d::Ref* /*sender*/) {
    sendPurchase(Member::BattleWine);
}
void SceneShop::ncbBuyBattleWine(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    const AccountModel& account = AccountModel::inst();
    showMoney();
    showCount(kLabelBattleWine, vu::formatText(shopText("WINE_NUM"), {account.battleWine}));
    // Battle wine depends on the battle gauge alone; low stamina does not bring up the offer.
    refillOffer(account.battleGauge < account.maxBattleGauge, menu_selector(SceneShop::cbUseBattleWine));
}

void SceneShop::cbBuyHellWineDialog(g2d::Ref* sender) {
    openPurchase(Member::HellWine, sender);
}
void SceneShop::cbBuyHellWine(g2d::Ref* /*sender*/) {
    sendPurchase(Member::HellWine);
}
void SceneShop::ncbBuyHellWine(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    const AccountModel& account = AccountModel::inst();
    showMoney();
    showCount(kLabelHellWine, vu::formatText(shopText("WINE_NUM"), {account.hellWine}));
    refillOffer(account.hellGauge < account.maxHellGauge, menu_selector(SceneShop::cbUseHellWine));
}

void SceneShop::cbBuyEtcSpecialDialog(g2d::Ref* sender) {
    openPurchase(Member::SpecialEtc, sender);
}
void SceneShop::cbBuyEtcSpecial(g2d::Ref* /*sender*/) {
    sendPurchase(Member::SpecialEtc);
}
void SceneShop::ncbBuyEtcSpecial(const std::string& error, const Json::Value& data) {
    // Both special packs finish the same way, including the error case, so one handler does the
    // work.
    ncbBuyWineSpecial(error, data);
}

void SceneShop::cbBuyRampDialog(g2d::Ref* sender) {
    openPurchase(Member::Ramp, sender);
}
void SceneShop::cbBuyRamp(g2d::Ref* /*sender*/) {
    sendPurchase(Member::Ramp);
}
void SceneShop::ncbBuyRamp(const std::string& error, const Json::Value& /*data*/) {
    // The shop is both the layer for the error alerts and the target of the hand-off. On success
    // the scene changes to the reward, so no label is refreshed here.
    purchaseReply(error, this, this, menu_selector(SceneShop::cbMoveToSceneReward));
}

void SceneShop::cbBuyBattleCoinDialog(g2d::Ref* sender) {
    openPurchase(Member::BattleCoin, sender);
}
void SceneShop::cbBuyBattleCoin(g2d::Ref* /*sender*/) {
    sendPurchase(Member::BattleCoin);
}
void SceneShop::ncbBuyBattleCoin(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    showMoney();
    // The count on display is newbattleCoin, the same field showEtcMenu uses for the header.
    showCount(kLabelBattleCoin, vu::formatText(shopText("ITEM_HAVE"), {AccountModel::inst().newbattleCoin}));
    successAlert();
}

void SceneShop::cbBuyDevilTicketDialog(g2d::Ref* sender) {
    openPurchase(Member::DevilTicket, sender);
}
void SceneShop::cbBuyDevilTicket(g2d::Ref* /*sender*/) {
    sendPurchase(Member::DevilTicket);
}
void SceneShop::ncbBuyDevilTicket(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    showMoney();
    showCount(kLabelDevilTicket, vu::formatText(shopText("ITEM_HAVE"), {AccountModel::inst().devilTicket}));
    successAlert();
}

void SceneShop::cbBuyCoinDialog(g2d::Ref* sender) {
    openPurchase(Member::Gold, sender);
}
void SceneShop::cbBuyCoin(g2d::Ref* /*sender*/) {
    sendPurchase(Member::Gold);
}
void SceneShop::ncbBuyCoin(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    // Gold has no count label in its section, so refreshing the balances is the whole update.
    showMoney();
    successAlert();
}

// --- drinking ------------------------------------------------------------------------------------------

void SceneShop::cbUseWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // Refused only when both are full. With stamina at 50 of 50 and the battle gauge at 3 of 5,
    // the wine can still be drunk.
    if (account.stamina >= account.maxStamina && account.battleGauge >= account.maxBattleGauge) {
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), vu::text("STAMINA", "STAMINAFULL_DES"),
                                 nullptr, nullptr);
        return;
    }
    // With no wine left nothing is sent and nothing is shown. The test comes before the loading
    // bar, which would otherwise stay up without a reply to hide it.
    if (account.wine <= 0) return;
    vu::showLoadingBar(this);
    HttpRequest::Stamina::wine(LoginInfoModel::inst().key, this,
                               httpcallback_selector(SceneShop::ncbWineUse));
}

void SceneShop::ncbWineUse(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    // The gauges are redrawn from the account model before the success alert. Drinking wine
    // refreshes all three gauges, battle wine only its own.
    drawStamina();
    drawBattleGauge();
    drawHellGauge();
    PopupDialog::addAlertDialog(this, shopText("SHOP"), shopText("WINE_SUCCESS"));
    showCount(kLabelWine, vu::formatText(shopText("WINE_NUM"), {AccountModel::inst().wine}));
}

void SceneShop::cbUseBattleWine(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    // Checks the one gauge battle wine is offered for, so full stamina plays no part here.
    if (account.battleGauge >= account.maxBattleGauge) {
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), vu::text("STAMINA", "STAMINAFULL_DES"),
                                 nullptr, nullptr);
        return;
    }
    if (account.battleWine <= 0) return;
    vu::showLoadingBar(this);
    HttpRequest::Stamina::battleWine(LoginInfoModel::inst().key, this,
                                     httpcallback_selector(SceneShop::ncbUseBattleWine));
}

void SceneShop::ncbUseBattleWine(const std::string& error, const Json::Value& /*data*/) {
    if (replyFailed(error)) return;
    drawBattleGauge();
    PopupDialog::addAlertDialog(this, shopText("SHOP"), shopText("WINE_SUCCESS"));
    showCount(kLabelBattleWine, vu::formatText(shopText("WINE_NUM"), {AccountModel::inst().battleWine}));
}

void SceneShop::cbUseHellWine(g2d::Ref* sender) {
    // Unlike the other two wines, this one is handled by the base class, including its checks and
    // request.
    SceneTabMenuBase::cbUseHellWine(sender);
}

// Brings all three wine counts in line with the account at once. Sections that are not on the
// current page have no label and are skipped by showCount.
void SceneShop::processUseWine() {
    const AccountModel& account = AccountModel::inst();
    showCount(kLabelWine, vu::formatText(shopText("WINE_NUM"), {account.wine}));
    showCount(kLabelBattleWine, vu::formatText(shopText("WINE_NUM"), {account.battleWine}));
    showCount(kLabelHellWine, vu::formatText(shopText("WINE_NUM"), {account.hellWine}));
}

}  // namespace KRV
