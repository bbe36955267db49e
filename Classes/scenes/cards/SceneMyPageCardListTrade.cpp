/*
 * Lets the card list serve as a picker for trades, in two roles. For an offer, the chosen card is
 * written to SceneTrade's static fields and the player returns to the previous page. Otherwise an
 * edit box asks for a message, the card is sent to the server, and the reply opens the player's
 * own trades.
 */
#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestTrade.h"
#include "net/JNIController.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/social/SceneTrade.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

bool SceneMyPageCardList::isTradeRole(int role) {
    return role == SceneTrade::kCardListPutUp || role == SceneTrade::kCardListOffer;
}

void SceneMyPageCardList::chooseForTrade(Card& card) {
    // Checked before the roles part, so both refuse the same cards.
    if (inParty(card) || card.lock || card.trade) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"),
                                    vu::text("TRADE", "CARD_NOT_TRADABLE"));
        return;
    }
    if (type == SceneTrade::kCardListOffer) {
        SceneTrade::mySuggestType = SceneTrade::kOfferCard;
        SceneTrade::mySuggestValue = card.id;
        SceneTrade::mySuggestCardKey = card.key;
        type = 0;
        GameData::getInstance()->goPrevPage();
        return;
    }
    // The key is copied because the callback may run after this method has returned, when the card
    // reference may no longer hold.
    const std::string key = card.key;
    JNIController::sharedJNIcontroller()->showEditbox(
        "", [this, key](const std::string& message) { sendTradeAdd(key, message); }, this);
}

void SceneMyPageCardList::sendTradeAdd(const std::string& cardKey, const std::string& message) {
    vu::showLoadingBar(this);
    // The request counts places from one: a curCardIndex of 0 is sent as 1.
    HttpRequest::Trade::add(LoginInfoModel::inst().key, SceneTrade::curCardIndex + 1, cardKey,
                            SceneTrade::boundedMessage(message), this,
                            httpcallback_selector(SceneMyPageCardList::ncbTradeAdd));
}

void SceneMyPageCardList::ncbTradeAdd(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // On an error the role and the screen stay as they are, so the player can choose again.
    if (!error.empty()) return;
    type = 0;
    SceneTrade::mode = SceneTrade::kMyTrade;
    ZR_ENGINE::ZR_Engine::changeScene(SceneTrade::scene());
}

}  // namespace KRV
