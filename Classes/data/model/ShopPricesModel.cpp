/*
 * Reads the match-card offer, the start pack's availability and the two jackpot events from one
 * price reply.
 */
#include "data/model/ShopPricesModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void ShopPricesModel::parse(const Json::Value& value) {
    const Json::Value* matchCard = memberOf(value, "matchCard");
    const Json::Value& offer = matchCard ? *matchCard : Json::Value::nullSingleton();
    matchCardSr = asInt(offer, "sr", 0);
    matchCardUr = asInt(offer, "ur", 0);
    matchCardOn = asBool(offer, "onoff", false);
    // The key's presence alone decides; its content is not read here.
    startPackAvailable = hasMember(value, "startPack");
    const Json::Value* gold = memberOf(value, "goldPackJackpot");
    if (gold) goldPackJackpot.parse(*gold);
    const Json::Value* silver = memberOf(value, "silverPackJackpot");
    if (silver) silverPackJackpot.parse(*silver);
}

void ShopPricesModel::print() const {
    ModelDump dump("ShopPricesModel");
}
