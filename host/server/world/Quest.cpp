// The quest calls: the attack on a stage answers with the stage's battle as the seed describes it
// (areas, monsters with their stage patches, treasure and the stage's three gimmicks); the continue
// costs gems. The clear and the fail are answered in QuestClear.cpp.
#include <algorithm>

#include "host/server/Envelope.h"
#include "host/server/world/QuestClear.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr int kEnemiesPerArea = 4;
constexpr int kStageGimmicks = 3;
constexpr int kGoldPerStage = 100;
constexpr int kContinueGems = 5;

int intOf(const Json::Value& value, const char* name, int fallback = 0) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : fallback;
}

// The seed's areas, or the stage's monsters in two areas (one for a single monster), so the walk to
// the next area is played too.
Json::Value areasOf(const WorldState& world, int stageId, const Json::Value& battle) {
    const Json::Value& listed = memberOf(battle, "areas");
    if (listed.isArray() && !listed.empty()) return listed;
    Json::Value areas(Json::arrayValue);
    const auto monsters = world.stageMonsters.find(stageId);
    if (monsters == world.stageMonsters.end() || monsters->second.empty()) return areas;
    const std::vector<int>& ids = monsters->second;
    const std::size_t perArea = std::min<std::size_t>((ids.size() + 1) / 2, kEnemiesPerArea);
    for (std::size_t first = 0; first < ids.size(); first += perArea) {
        Json::Value area(Json::objectValue);
        area["itemType"] = 0;
        area["itemId"] = 0;
        area["enemy"] = Json::Value(Json::arrayValue);
        for (std::size_t i = first; i < std::min(first + perArea, ids.size()); ++i)
            area["enemy"].append(ids[i]);
        areas.append(area);
    }
    return areas;
}

Json::Value questInfo(const WorldState& world, int stageId) {
    const auto described = world.stageBattles.find(stageId);
    const Json::Value battle = described != world.stageBattles.end() ? described->second : Json::Value();
    Json::Value info(Json::objectValue);
    info["stageId"] = stageId;
    info["getGold"] = intOf(battle, "gold", kGoldPerStage);
    info["ticketDrop"] = false;
    info["scene"] = areasOf(world, stageId, battle);
    const Json::Value& patches = memberOf(battle, "monsters");
    info["monster"] = patches.isArray() ? patches : Json::Value(Json::arrayValue);
    struct Keys {
        const char* type;
        const char* count;
        const char* cells;
    };
    static constexpr Keys kKeys[kStageGimmicks] = {
        {"o1Type", "o1Num", "o1Pos"}, {"o2Type", "o2Num", "o2Pos"}, {"o3Type", "o3Num", "o3Pos"}};
    const Json::Value& gimmicks = memberOf(battle, "gimmicks");
    for (int i = 0; i < kStageGimmicks; ++i) {
        const Json::Value& gimmick = gimmicks.isArray() ? gimmicks[i] : Json::Value();
        info[kKeys[i].type] = intOf(gimmick, "type");
        info[kKeys[i].count] = intOf(gimmick, "num");
        info[kKeys[i].cells] = intOf(gimmick, "pos");
    }
    return info;
}

std::string questAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int stageId = form.getInt("goanftlfgdj_questId");
    const int worldId = form.getInt("goanftlfgdj_worldId");
    int stageWorld = -1;
    if (!world.questStage(stageId, &stageWorld) || stageWorld != worldId)
        return Envelope::error(kWorldRefused);
    Json::Value& last = world.part("quest")["lastAttack"];
    last["questId"] = stageId;
    last["worldId"] = worldId;
    Json::Value data(Json::objectValue);
    data["questInfo"] = questInfo(world, stageId);
    return Envelope::ok(data);
}

int profileValue(const WorldState& world, const char* name) {
    return intOf(world.profile, name);
}

std::string questContinue(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int gems = profileValue(world, "cash");
    if (!attackedStage(world, form) || gems < kContinueGems) return Envelope::error(kWorldRefused);
    world.profile["cash"] = gems - kContinueGems;
    Json::Value data(Json::objectValue);
    data["gem"] = gems - kContinueGems;
    return Envelope::ok(data);
}

}  // namespace

WorldModule questModule() {
    WorldModule module;
    module.name = "quest";
    module.routes = {{WorldModule::path("quest", "quest_attack"), questAttack},
                     {WorldModule::path("quest", "quest_clear"), questClear},
                     {WorldModule::path("quest", "quest_fail"), questFail},
                     {WorldModule::path("quest", "quest_continuequest"), questContinue}};
    return module;
}

}  // namespace krvserver
