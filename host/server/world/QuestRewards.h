#pragma once

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// What a stage pays the first time it is cleared, beyond its gold and experience: a gold bonus, the
// stage's item or card, now and then a counted reward (wine, gems or a gold ticket), and, on a land's
// last stage, a spin of the bonus roulette. Everything is granted in the world and written into the
// clear reply's data in the members the game's reward parser reads ("money", "item", "card", "wine",
// "gem", "goldTicket", "slotMachine").
class QuestRewards {
  public:
    static constexpr int kStagesPerLand = 36;
    static constexpr int kGoldPerStageIndex = 50;
    static constexpr int kRouletteOutcomes = 14;
    static constexpr int kRoulettePrizes = 7;

    // The stage is its quest record as the world keeps it (before or after its clear is counted);
    // landsLast: it is the last (36th) stage of its land, whose first clear wins a spin.
    static void addFirstClear(WorldState& world, const Json::Value& stage, bool landsLast, Json::Value& data);

    // The reward code the stage pays: its own first "I" or "C" code, else one made from its id.
    static std::string stageCode(const Json::Value& stage);
    // The roulette outcome (1 to 14) of a stage and the prize it pays, from the stage id alone, so a
    // replayed world pays the same.
    static int rouletteNumber(int stageId);
    static int roulettePrize(int number);

  private:
    static void grantGold(WorldState& world, int amount, Json::Value& data);
    static void grantStageThing(WorldState& world, const Json::Value& stage, Json::Value& data);
    static void grantCounted(WorldState& world, int stageId, Json::Value& data);
    static void grantRoulette(WorldState& world, int stageId, Json::Value& data);
};

}  // namespace krvserver
