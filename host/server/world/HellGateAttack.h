#pragma once

#include <optional>
#include <string>

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// What the gate screen's attacks cost and what its refills and the world-boss result answer: the
// hub's listed gates become raids at their first attack by key, a plain attack spends a point of the
// hell gauge ("51" when it is empty), a special world-boss attack charges its
// gems, its wine or a free attack, a heart fills the gauge, and the result shows the settled
// previous boss or the standing one.
namespace HellGateAttack {

// The special attack's prices the boss list offers ("attackplus").
inline constexpr int kSpecialGems = 10;
inline constexpr int kSpecialWine = 1;

// The open gate of that key in the player's hub list, or none: its "id" (the week boss), "level",
// "nick", "beginTime", "hp" and "maxHp".
std::optional<Json::Value> listedGate(WorldState& world, const std::string& nick, const std::string& key);
// One attack's point of the hell gauge; false, with nothing spent, when the gauge is empty. The reply
// gets the gauge.
bool spendAttackPoint(WorldState& world, Json::Value& reply);
// The price of a world-boss attack of that kind (0 plain, 1 gems, 2 free, 3 wine): "" when paid,
// else the refusal's code. The reply gets what changed.
std::string chargeAttack(WorldState& world, int kind, Json::Value& reply);
// The free special attacks left, as the boss list shows them.
int freeAttacksLeft(WorldState& world);

}  // namespace HellGateAttack

// The hub's open gates as its list shows them now (HellGate.cpp), their health as the fights left it.
Json::Value listedOpenGates(WorldState& world, const std::string& nick);

namespace HellGateAttack {}  // namespace HellGateAttack

}  // namespace krvserver
