/*
 * Fills a stage's monster from one JSON object and dumps it to the debug log. Parsing assigns each
 * field, with 0 or empty text for a missing member, so a reused object carries nothing over from
 * the monster before. The dump lists the same fields in the same order, so a new field needs a
 * line in both methods.
 */
#include "data/model/MonsterModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void MonsterModel::parse(const Json::Value& value) {
    seq = asInt(value, "seq", 0);
    key = asString(value, "key", "");
    monsterId = asInt(value, "monsterId", 0);
    level = asInt(value, "level", 0);
    size = asInt(value, "size", 0);
    aType = asInt(value, "aType", 0);
    atk = asInt(value, "atk", 0);
    hp = asInt(value, "hp", 0);
    // Read independently of hp; parsing does not limit hp to this value.
    maxHp = asInt(value, "maxHp", 0);
    turn = asInt(value, "turn", 0);
    lockEa = asInt(value, "lockEa", 0);
    lockTurn = asInt(value, "lockTurn", 0);
    name = asString(value, "name", "");
    illust = asInt(value, "illust", 0);
    weak = asInt(value, "weak", 0);
}

void MonsterModel::print() const {
    const ModelDump dump("MonsterModel");
    dump.field("seq", seq);
    dump.field("key", key);
    dump.field("monsterId", monsterId);
    dump.field("level", level);
    dump.field("size", size);
    dump.field("aType", aType);
    dump.field("atk", atk);
    dump.field("hp", hp);
    dump.field("maxHp", maxHp);
    dump.field("turn", turn);
    dump.field("lockEa", lockEa);
    dump.field("lockTurn", lockTurn);
    dump.field("name", name);
    dump.field("illust", illust);
    dump.field("weak", weak);
}
