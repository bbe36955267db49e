/*
 * Keeps achievement progress in an array whose positions are given meaning by the key table below:
 * parse, counterKey and current all go through that table, so index and key always agree.
 */
#include "data/model/AchievementModel.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

// Entry i names counters[i], so reordering changes what each index means. Keep kCounterCount equal
// to the number of names: a larger count would leave null entries that current would compare with
// a string.
constexpr const char* kCounterKeys[AchievementModel::kCounterCount] = {
    "AchievementEnterHellBoss100Times",
    "AchievementEnterHellBoss200Times",
    "AchievementEnterHellBoss300Times",
    "AchievementDefeatJackPiratePP",
    "AchievementDefeatElainePP",
    "AchievementDefeatBalrogPP",
    "AchievementDefeatKronosPP",
    "AchievementDefeatRafflesiaPP",
    "AchievementDefeatQueenBeeMielPP",
    "AchievementDefeatMayahuelPP",
    "AchievementDefeatQuetzalcoatlPP",
    "AchievementDefeatAndroidSaraPP",
    "AchievementClearDevilCastle10TimesOnEasy",
    "AchievementClearDevilCastle10TimesOnNormal",
    "AchievementClearDevilCastle10TimesOnExpert",
};

}  // namespace

std::string AchievementModel::counterKey(int index) {
    if (index < 0 || index >= kCounterCount) return std::string();
    return kCounterKeys[index];
}

void AchievementModel::parse(const Json::Value& value) {
    for (int i = 0; i < kCounterCount; ++i) {
        if (!hasMember(value, kCounterKeys[i])) continue;
        // An achievement that is present but lacks "current" falls back to 0, unlike one left out
        // entirely.
        counters[static_cast<std::size_t>(i)] = asInt(value[kCounterKeys[i]], "current", 0);
    }
}

int AchievementModel::current(const std::string& key) const {
    for (int i = 0; i < kCounterCount; ++i) {
        if (key == kCounterKeys[i]) return counters[static_cast<std::size_t>(i)];
    }
    return 0;
}
