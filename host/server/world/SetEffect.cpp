// The card-set bonuses of the player's parties, sent with the log-in data: the demo parties hold the
// cards of the sample sets, so each kind of party has a bonus in force.
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "setEffect";

struct SampleEffect {
    const char* party;
    int key;
    int type;
    int parameter;
    int firstCard;
    int secondCard;
};

// The quest party's attack raise, the hell-gate party's attack boost, the world boss's turn-limited
// boost and the opponent's cut between players.
constexpr SampleEffect kEffects[] = {
    {"quest", 2, 3, 20, 9, 10},
    {"hellgate", 1, 4, 10, 1, 5},
    {"hellboss", 3, 4, 15, 13, 14},
    {"battle", 3, 11, 10, 15, 16},
};

Json::Value effect(const SampleEffect& sample) {
    Json::Value record(Json::objectValue);
    record["key"] = sample.key;
    record["category"] = 1;
    record["type"] = sample.type;
    record["grade"] = sample.key;
    record["parameter"] = sample.parameter;
    Json::Value cards(Json::arrayValue);
    for (int id : {sample.firstCard, sample.secondCard}) {
        Json::Value card(Json::objectValue);
        card["id"] = id;
        cards.append(card);
    }
    record["cards"] = cards;
    return record;
}

void addToUserInfos(const WorldState&, const WorldAccount&, Json::Value& data) {
    Json::Value lists(Json::objectValue);
    for (const char* party : {"quest", "battle", "hellgate", "hellboss"})
        lists[party] = Json::Value(Json::arrayValue);
    for (const SampleEffect& sample : kEffects) lists[sample.party].append(effect(sample));
    data["setEffect"] = lists;
}

}  // namespace

WorldModule setEffectModule() {
    WorldModule module;
    module.name = kModule;
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
