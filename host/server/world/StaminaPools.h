#pragma once

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// The quest stamina as the stamina module keeps it, for the calls that spend it (the quest attacks).
// Spends the cost from the pool as it stands now (the minutes since its grant counted in); false, with
// nothing spent, when the pool holds less.
bool spendQuestStamina(WorldState& world, int cost);
// The members an attack reply carries: "stamina" (the granted value the game's clock counts from)
// and "lastStaminaTime" (the time of that grant).
void putQuestStamina(const WorldState& world, Json::Value& data);

// The hell gauge the same way, for the gate attacks and the heart refill: spending fails with nothing
// spent when the gauge holds less; adding stops at the maximum. Its reply members are "hellGauge" and
// "lastHellGaugeTime".
bool spendHellGauge(WorldState& world, int cost);
int hellGaugeNow(const WorldState& world);
void addHellGauge(WorldState& world, int points);
void putHellGauge(const WorldState& world, Json::Value& data);

// The battle gauge the same way, for the player-against-player attack and the heart refill: spending
// fails with nothing spent when the gauge holds less; adding stops at the maximum. Its reply members are
// "battleGauge" and "lastBattleGaugeTime".
bool spendBattleGauge(WorldState& world, int cost);
int battleGaugeNow(const WorldState& world);
void addBattleGauge(WorldState& world, int points);
void putBattleGauge(const WorldState& world, Json::Value& data);

}  // namespace krvserver
