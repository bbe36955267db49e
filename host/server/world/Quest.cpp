// The quest calls: the attack on a stage answers with the stage's battle as the seed describes it
// (areas, monsters with their stage patches, treasure and the stage's three gimmicks); the continue
// costs gems. Both attacks spend the stage's stamina; a pool that holds less refuses with "51". The
// boss attack may borrow one friend's leader card, once a day per friend. The clear and the fail are
// answered in QuestClear.cpp.
#include <algorithm>

#include "host/server/Envelope.h"
#include "host/server/world/FriendList.h"
#include "host/server/world/QuestClear.h"
#include "host/server/world/StaminaPools.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr int kEnemiesPerArea = 4;
constexpr int kStageGimmicks = 3;
constexpr int kGoldPerStage = 100;
constexpr int kContinueGems = 5;
constexpr const char* kNotEnoughStamina = "51";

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

// The opened stage the attack names in its world, or null.
const Json::Value* attackedOpenStage(const WorldState& world, const FormBody& form) {
    const int stageId = form.getInt("goanftlfgdj_questId");
    int stageWorld = -1;
    const Json::Value* stage = world.questStage(stageId, &stageWorld);
    return stage && stageWorld == form.getInt("goanftlfgdj_worldId") ? stage : nullptr;
}

// Spends the stage's stamina and remembers the attack; the reply's stage, stamina and gold.
Json::Value startAttack(WorldState& world, const Json::Value& stage, int worldId) {
    const int stageId = intOf(stage, "stageId");
    Json::Value& last = world.part("quest")["lastAttack"];
    last["questId"] = stageId;
    last["worldId"] = worldId;
    Json::Value data(Json::objectValue);
    data["questInfo"] = questInfo(world, stageId);
    putQuestStamina(world, data);
    data["money"] = intOf(world.profile, "money");
    return data;
}

std::string questAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value* stage = attackedOpenStage(world, form);
    if (!stage) return Envelope::error(kWorldRefused);
    if (!spendQuestStamina(world, intOf(*stage, "stamina"))) return Envelope::error(kNotEnoughStamina);
    return Envelope::ok(startAttack(world, *stage, form.getInt("goanftlfgdj_worldId")));
}

// The boss attack names at most one friend ("friendCode1"; empty for none).
std::string questAttackBoss(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value* stage = attackedOpenStage(world, form);
    if (!stage) return Envelope::error(kWorldRefused);
    FriendList friends(world);
    const std::string friendKey = form.get("goanftlfgdj_friendCode1");
    const Json::Value* helper = friends.find(friendKey);
    if (!friendKey.empty() && (!helper || friends.helpedToday(*helper)))
        return Envelope::error(kWorldRefused);
    if (!spendQuestStamina(world, intOf(*stage, "stamina"))) return Envelope::error(kNotEnoughStamina);
    Json::Value data = startAttack(world, *stage, form.getInt("goanftlfgdj_worldId"));
    data["friendCard"] = Json::Value(Json::arrayValue);
    data["friendInfo"] = Json::Value(Json::arrayValue);
    if (helper) {
        data["friendCard"].append(FriendList::leaderCard(*helper));
        data["friendInfo"].append(friends.listed(*helper));
        friends.markHelped(friendKey);
    }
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
                     {WorldModule::path("quest", "quest_attackboss"), questAttackBoss},
                     {WorldModule::path("quest", "quest_clear"), questClear},
                     {WorldModule::path("quest", "quest_fail"), questFail},
                     {WorldModule::path("quest", "quest_continuequest"), questContinue}};
    return module;
}

}  // namespace krvserver
