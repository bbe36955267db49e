/*
 * Stores the fusion recipes and the outcome of a fusion, which arrive as independent parts of a
 * reply: either may be absent, and its old data then stays. A new result card is also entered into
 * the shared card list, so parsing here changes CardListModel too.
 */
#include "data/model/FuseModel.h"

#include "data/model/CardListModel.h"
#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void FuseTableData::parse(const Json::Value& value) {
    key = asInt(value, "key", 0);
    c1 = asInt(value, "c1", 0);
    c2 = asInt(value, "c2", 0);
    c3 = asInt(value, "c3", 0);
    c4 = asInt(value, "c4", 0);
    result = asInt(value, "result", 0);
    seq = asInt(value, "seq", 0);
    registered = asBool(value, "registered", false) ? 1 : 0;
}

void FuseModel::parse(const Json::Value& value) {
    if (const Json::Value* info = memberOf(value, "info")) {
        // Happens as soon as "info" exists, so an "info" that is not an array empties the recipes.
        recipes.clear();
        if (info->isArray()) {
            recipes.reserve(info->size());
            for (const Json::Value& element : *info) {
                FuseTableData recipe;
                recipe.parse(element);
                recipes.push_back(recipe);
            }
        }
    }
    const Json::Value* card = memberOf(value, "result_card");
    if (card && card->isObject()) {
        // Starting from a fresh card keeps members the new object lacks from showing the previous
        // fusion's values.
        resultCard = CardModel();
        resultCard.parse(*card);
        // Must follow the parse, which supplies the key. An existing entry wins, so the list may
        // then hold different data from resultCard.
        CardListModel::inst().cards.try_emplace(resultCard.key, resultCard);
    }
}

void FuseModel::print() const {
    const ModelDump dump("FuseModel");
    dump.field("recipes", static_cast<int>(recipes.size()));
    dump.field("resultCard.cardId", resultCard.cardId);
    dump.field("resultCard.key", resultCard.key);
}
