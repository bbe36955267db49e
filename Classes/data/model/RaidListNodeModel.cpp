/*
 * Parses raid entries in layers: parseEntry reads what the entry types share, then the game type
 * adds fight data and the result type adds its own key and reward rows. A parsed game entry also
 * copies itself into the shared RaidListModel's boss list if its slot there is still free. Reward
 * rows reset what a reply omits, chest rewards excepted.
 */
#include "data/model/RaidListNodeModel.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/RaidListModel.h"
#include "data/model/ReplyAccess.h"

void RaidListNodeModel::parse(const Json::Value& value) {
    parseEntry(value);
}

void RaidListNodeModel::parseEntry(const Json::Value& value) {
    beginTime = asString(value, "beginTime", "");
    parseNames(value);
    id = asInt(value, "id", 0);
    level = asInt(value, "level", 0);
    state = asInt(value, "state", 0);
    nick = asString(value, "nick", "");
    key = asString(value, "key", "");
}

void RaidListGameModel::parse(const Json::Value& value) {
    parseEntry(value);
    parseFight(value);
    // Runs last because it copies the whole object, so names and fight data must already be in
    // place.
    fillBossListSlot();
}

void RaidListGameModel::parseFight(const Json::Value& value) {
    size = asInt(value, "size", 0);
    a_type = asInt(value, "a_type", 0);
    atk = asInt(value, "atk", 0);
    hp = asInt(value, "hp", 0);
    maxHp = asInt(value, "maxHp", 0);
    lastSeq = asInt(value, "lastSeq", 0);
    turn = asInt(value, "turn", 0);
    o1Num = asInt(value, "o1Num", 0);
    o1Pos = asInt(value, "o1Pos", 0);
    o1Type = asInt(value, "o1Type", 0);
    weak = asInt(value, "weak", 0);
    stamina = asInt(value, "stamina", 0);
    grade = asInt(value, "grade", 0);
    cleared = asBool(value, "clear", false);
}

void RaidListGameModel::fillBossListSlot() const {
    std::vector<RaidListGameModel>& bosses = RaidListModel::inst().bossList;
    // Ids count from 1, so id 6 maps to index 5. Id 0, which a missing "id" gives, and ids past
    // the end are ignored; the list is not grown.
    if (id < 1 || static_cast<std::size_t>(id) > bosses.size()) return;
    RaidListGameModel& slot = bosses[static_cast<std::size_t>(id) - 1];
    // An unnamed slot counts as free, so the first named boss to arrive stays and later parses do
    // not update it. The address test skips an entry that is itself the slot.
    if (&slot != this && slot.name_en.empty()) slot = *this;
}

void RaidListGameModel::clear() {
    *this = RaidListGameModel();
}

void RaidRewardNodeModel::parse(const Json::Value& value) {
    rank = asInt(value, "rank", 0);
    frCode = asString(value, "frCode", "");
    parseAmounts(value);
    parseChests(value);
    lastreward = asInt(value, "lastreward", 0);
    damage = asInt(value, "damage", 0);
    nick = asString(value, "nick", "");
}

void RaidRewardNodeModel::parseAmounts(const Json::Value& value) {
    level = asInt(value, "level", 0);
    leaderCard = asInt(value, "leaderCard", 0);
    card = asInt(value, "card", 0);
    gold = asInt(value, "gold", 0);
    item = asInt(value, "item", 0);
    emblem = asInt(value, "emblem", 0);
    gem = asInt(value, "gem", 0);
    wine = asInt(value, "wine", 0);
    locker = asInt(value, "locker", 0);
    ticket = asInt(value, "ticket", 0);
    fp = asInt(value, "fp", 0);
    hellwine = asInt(value, "hellwine", 0);
    battlewine = asInt(value, "battlewine", 0);
    battlecoin = asInt(value, "battlecoin", 0);
    hellenvelope = asInt(value, "hellenvelope", 0);
}

namespace {

void parseChestRewardWhenMember(const Json::Value& value, const char* key, RewardEntry& reward) {
    // The presence test keeps the old reward when the key is missing; a key holding null still
    // reaches RewardEntry::parse and resets the reward to 0.
    if (hasMember(value, key)) reward.parse(memberOrNull(value, key));
}

}  // namespace

void RaidRewardNodeModel::parseChests(const Json::Value& value) {
    hellchest = asInt(value, "hellchest", 0);
    parseChestRewardWhenMember(value, "hellchestReward", hellchestReward);
    dragonchest = asInt(value, "dragonchest", 0);
    parseChestRewardWhenMember(value, "dragonchestReward", dragonchestReward);
    goblinchest = asInt(value, "goblinchest", 0);
    parseChestRewardWhenMember(value, "goblinchestReward", goblinchestReward);
    batchest = asInt(value, "batchest", 0);
    parseChestRewardWhenMember(value, "batchestReward", batchestReward);
}

void RaidListResultModel::parse(const Json::Value& value) {
    parseEntry(value);
    // Replaces the "key" value parseEntry has just read, so it must follow that call; without
    // "raidKey" the key ends up empty.
    key = asString(value, "raidKey", "");
    // Parsing the same object twice would add up the rows; makeRaidEntry parses each new entry
    // once.
    appendParsed(memberOrNull(value, "rewardList"), rewardList);
}
