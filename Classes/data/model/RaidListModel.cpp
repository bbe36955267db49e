/*
 * Rebuilds the raid list and boss catalogue from one reply and answers boss lookups by id. Raid
 * elements become game or result entries according to their state, then parse themselves. Game
 * entries also reach back into bossList while parsing, so the order of emptying and refilling
 * matters.
 */
#include "data/model/RaidListModel.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

constexpr int kFinishedRaidState = 1;

}  // namespace

// The starting slots are unnamed, which lets RaidListGameModel::parse store a boss with id 1 to 6
// before a catalogue has been read.
RaidListModel::RaidListModel() : bossList(kInitialBossSlots) {}

void RaidListModel::clearList() {
    raids.clear();
    bossList.clear();
}

std::unique_ptr<RaidListNodeModel> RaidListModel::makeRaidEntry(const Json::Value& element) {
    std::unique_ptr<RaidListNodeModel> entry;
    // The type is chosen before parsing because the two types read different keys. A missing state
    // reads as 0 and gives a game entry.
    if (asInt(element, "state", 0) == kFinishedRaidState) {
        entry = std::make_unique<RaidListResultModel>();
    } else {
        entry = std::make_unique<RaidListGameModel>();
    }
    entry->parse(element);
    return entry;
}

void RaidListModel::parse(const Json::Value& value) {
    // With both lists emptied first, the raid entries parsed below find no slot to fill, so none
    // of them gets into the catalogue.
    clearList();
    const Json::Value& list = memberOrNull(value, "list");
    if (list.isArray()) {
        for (const Json::Value& element : list) raids.push_back(makeRaidEntry(element));
    }
    const Json::Value& bosses = memberOrNull(value, "bossList");
    if (bosses.isArray()) {
        for (const Json::Value& element : bosses) {
            RaidListGameModel boss;
            boss.parse(element);
            bossList.push_back(boss);
        }
    }
}

const RaidListGameModel* RaidListModel::findBoss(int bossId) const {
    for (const RaidListGameModel& boss : bossList) {
        if (boss.id == bossId) return &boss;
    }
    return nullptr;
}

std::string RaidListModel::getBossName(int bossId) const {
    const RaidListGameModel* boss = findBoss(bossId);
    return boss ? boss->name() : std::string();
}

// An id outside the catalogue gives 1, but a listed boss whose reply had no grade gives 0.
int RaidListModel::getBossGrade(int bossId) const {
    const RaidListGameModel* boss = findBoss(bossId);
    return boss ? boss->grade : kUnknownBossGrade;
}

void RaidDamageInfoModel::parse(const Json::Value& value) {
    damage = asInt(value, "damage", 0);
    seq = asInt(value, "seq", 0);
    nick = asString(value, "nick", "");
}

void RaidDamageListModel::parse(const Json::Value& value) {
    clearList();
    appendParsed(memberOrNull(value, "damageList"), damageList);
}

void RaidDamageListModel::clearList() {
    damageList.clear();
}
