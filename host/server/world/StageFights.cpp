/*
 * Picks a stage's monster list by fight number and splits it into areas for the reply, reading the
 * world without changing it.
 */
#include "host/server/world/StageFights.h"

#include <algorithm>

namespace krvserver {

namespace {

constexpr std::size_t kEnemiesPerArea = 4;

}  // namespace

std::vector<int> StageFights::monsters(const WorldState& world, int fight) {
    std::vector<const std::vector<int>*> listed;
    // Stages without monsters are skipped, so fight numbers count only the others.
    for (const auto& [stageId, ids] : world.stageMonsters)
        if (!ids.empty()) listed.push_back(&ids);
    if (listed.empty()) return {};
    const auto count = static_cast<int>(listed.size());
    // The second modulo brings negative numbers into range: with 5 stages, fight -1 gives index 4.
    const int index = ((fight % count) + count) % count;
    return *listed[static_cast<std::size_t>(index)];
}

Json::Value StageFights::areas(const WorldState& world, int fight) {
    Json::Value areas(Json::arrayValue);
    const std::vector<int> ids = monsters(world, fight);
    if (ids.empty()) return areas;
    // Half the monsters rounded up, at most four: 5 split into 3 and 2, while 10 give 4 and 4 and
    // the last two are dropped.
    const std::size_t perArea = std::min<std::size_t>((ids.size() + 1) / 2, kEnemiesPerArea);
    for (std::size_t first = 0; first < ids.size() && areas.size() < 2; first += perArea) {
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

int StageFights::intOf(const Json::Value& value, const char* name, int fallback) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : fallback;
}

}  // namespace krvserver
