#pragma once

#include <array>
#include <span>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The server's view of the three parties: one card key per slot, slot 0 the leader, an empty key an
// empty slot. The holdings write keys and force here as soon as a seat changes.

class QuestParty : public ModelBase, public Singletone<QuestParty> {
  public:
    static constexpr int kSlotCount = 4;

    // "slot" and "ids" only when present; "force" always.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::array<std::string, kSlotCount> keys;
    std::array<int, kSlotCount> ids{};
    int force = 0;
};

class HellgateParty : public ModelBase, public Singletone<HellgateParty> {
  public:
    static constexpr int kSlotCount = 8;

    void parse(const Json::Value& value) override;
    void print() const override;

    std::array<std::string, kSlotCount> keys;
    int force = 0;
};

class BattleParty : public ModelBase, public Singletone<BattleParty> {
  public:
    static constexpr int kSlotCount = 8;

    void parse(const Json::Value& value) override;
    void print() const override;

    std::array<std::string, kSlotCount> keys;
    int force = 0;
};

// Shared by the three: "slot" (when present) fills every key, missing elements empty.
void readPartySlots(const Json::Value& value, std::span<std::string> keys);
