/*
 * Lookups shared by the world's modules: saved parts by module name, accounts by login key, quest
 * records by stage id, and the current time as text. The account and quest lookups answer a miss
 * with null, while a missing part is created on the spot.
 */
#include "host/server/world/WorldState.h"

#include <ctime>

namespace krvserver {

Json::Value& WorldState::part(const std::string& module) {
    Json::Value& found = parts[module];
    // A saved part of another type is replaced by an empty object, so callers can set members at
    // once.
    if (!found.isObject()) found = Json::Value(Json::objectValue);
    return found;
}

WorldAccount* WorldState::accountOfSession(const FormBody& form) {
    const auto session = sessions.find(form.get("loginKey", form.get("key")));
    if (session == sessions.end()) return nullptr;
    const auto account = accounts.find(session->second);
    return account == accounts.end() ? nullptr : &account->second;
}

std::string WorldState::serverTimeText() const {
    const std::time_t now = clock ? static_cast<std::time_t>(clock()) : std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

const Json::Value* WorldState::questStage(int stageId, int* world) const {
    for (int index = 0; index < 2; ++index) {
        if (!quests[index].isArray()) continue;
        for (const Json::Value& stage : quests[index]) {
            // The type is tested first because asInt throws on a value it cannot convert. On a
            // miss, *world is left untouched.
            if (!stage.isObject() || !stage["stageId"].isInt() || stage["stageId"].asInt() != stageId)
                continue;
            if (world) *world = index;
            return &stage;
        }
    }
    return nullptr;
}

}  // namespace krvserver
