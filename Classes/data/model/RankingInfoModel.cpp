/*
 * Copies one ranking row out of a reply and can dump it. Each parse overwrites all the fields: a
 * missing or wrongly typed value, such as "rp" sent as the text "120", becomes 0 or an empty
 * string.
 */
#include "data/model/RankingInfoModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void RankingInfoModel::parse(const Json::Value& value) {
    nick = asString(value, "nick", "");
    frCode = asString(value, "frCode", "");
    leader = asInt(value, "leader", 0);
    level = asInt(value, "level", 0);
    ranking = asInt(value, "ranking", 0);
    rp = asInt(value, "rp", 0);
}

void RankingInfoModel::print() const {
    const ModelDump dump("RankingInfoModel");
    dump.field("nick", nick);
    dump.field("frCode", frCode);
    dump.field("level", level);
    dump.field("leader", leader);
    dump.field("ranking", ranking);
    dump.field("rp", rp);
}
