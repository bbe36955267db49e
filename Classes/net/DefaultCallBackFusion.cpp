#include <optional>
#include <string>
#include <vector>

#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BeyondTable.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/Composition.h"
#include "data/model/FuseModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/ReplyAccess.h"
#include "net/DefaultCallBack.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneInvolve.h"

namespace {

// "money", when the reply carries it as a number, is the gold after the action.
void takeGoldWhenPresent(const Json::Value& data) {
    const Json::Value* money = memberOf(data, "money");
    if (money != nullptr && isInteger32(*money)) AccountModel::inst().money = money->asInt();
}

// The card the action made, marked new and listed unless its key is held. It is returned whether or
// not it was listed, since the growth screens animate the reply's card; none without a card object.
std::optional<CardModel> takeNewCard(const Json::Value& data) {
    const Json::Value* card = memberOf(data, "card");
    if (card == nullptr || !card->isObject()) return std::nullopt;
    CardModel received;
    received.parse(*card);
    received.isNew = true;
    CardListModel::inst().cards.try_emplace(received.key, received);
    return received;
}

// The reveal shows exactly the one result card.
void revealOnly(const std::optional<CardModel>& card) {
    KRV::SceneReward::clearLists();
    if (!card) return;
    KRV::SceneReward::cardIDs.push_back(card->cardId);
    KRV::SceneReward::cardModels.push_back(*card);
}

void removeBothSources(const Json::Value& data) {
    KRV::UserInfo::instance()->removeCardsByKey({asString(data, "key1", ""), asString(data, "key2", "")});
}

// Steps shared by evolution and limit break.
void takeEvolution(const Json::Value& data) {
    const std::optional<CardModel> result = takeNewCard(data);
    if (result) Collection::inst().insertCard(result->cardId);
    revealOnly(result);
    KRV::SceneInvolve::involveCardModel = result.value_or(CardModel());
    removeBothSources(data);
}

}  // namespace

void DefaultCallBack::fusionCard(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const Json::Value* mainCard = memberOf(data, "mainCard");
    if (mainCard != nullptr && mainCard->isObject()) {
        CardModel record;
        record.parse(*mainCard);
        CardListModel::inst().cards.insert_or_assign(record.key, record);
    }
    KRV::UserInfo::instance()->removeCardsByKey(asStringList(data, "subCardIdList"));
    takeGoldWhenPresent(data);
    takeCompletedMission(data);
}

void DefaultCallBack::fusionTwin(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeNewCard(data);
    // Through the shared step, so no party keeps a seat for a card that is gone.
    KRV::UserInfo::instance()->removeCardsByKey(asStringList(data, "cardKeyList"));
}

void DefaultCallBack::fusionItem(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    if (const Json::Value* item = memberOf(data, "item")) addReceivedItem(*item);
    for (const std::string& key : asStringList(data, "itemIdList")) ItemListModel::inst().items.erase(key);
}

void DefaultCallBack::fusionEvolve(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeEvolution(data);
    takeGoldWhenPresent(data);
    takeCompletedMission(data);
}

void DefaultCallBack::fusionBeyond(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeEvolution(data);
    takeGoldWhenPresent(data);
    if (const Json::Value* mixStone = memberOf(data, "mixStone")) {
        MixStoneCounts& stones = AccountModel::inst().mixStone;
        stones.red = asInt(*mixStone, "red", 0);
        stones.blue = asInt(*mixStone, "blue", 0);
        stones.green = asInt(*mixStone, "green", 0);
        stones.yellow = asInt(*mixStone, "yellow", 0);
    }
    takeCompletedMission(data);
}

void DefaultCallBack::getBeyondTable(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    BeyondTable::inst().parse(data);
}

void DefaultCallBack::CompositionFuse(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const std::optional<CardModel> result = takeNewCard(data);
    // Collected at once, so the book shows it before the next log-in.
    if (result) Collection::inst().insertCard(result->cardId);
    revealOnly(result);
    KRV::SceneComposition::involveCardModel = result.value_or(CardModel());
    removeBothSources(data);
    takeGoldWhenPresent(data);
    // The colour counts of "mixStone" are not read; the single-colour count stands beside it.
    if (hasMember(data, "mixStone"))
        AccountModel::inst().mixStoneDeprecated = asInt(data, "_mixStoneDeprecated", 0);
}

void DefaultCallBack::CompositionGetTableData(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    Composition::inst().parse(data);
}

void DefaultCallBack::FuseModelResult(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    FuseModel::inst().parse(data);
    if (const Json::Value* card = memberOf(data, "result_card"); card && card->isObject())
        Collection::inst().insertCard(FuseModel::inst().resultCard.cardId);
    KRV::UserInfo::instance()->removeCardsByKey({asString(data, "card1", ""), asString(data, "card2", ""),
                                                 asString(data, "card3", ""), asString(data, "card4", "")});
}
