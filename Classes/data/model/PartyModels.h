#pragma once

#include <array>
#include <span>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/ReplyAccess.h"
#include "data/model/Singletone.h"

// The server's view of the three parties: one card key per slot, slot 0 the leader, an empty key an
// empty slot. The holdings write keys and force here as soon as a seat changes.

// Shared by the three: "slot" (when present) fills every key, missing elements empty.
void readPartySlots(const Json::Value& value, std::span<std::string> keys);
void dumpParty(const char* title, std::span<const std::string> keys, int force);

// A party of SlotCount seats and its force; each party logs under its own title.
template <int SlotCount>
class PartyModel : public ModelBase {
  public:
    static constexpr int kSlotCount = SlotCount;

    // "slot" only when present; "force" always.
    void parse(const Json::Value& value) override {
        readPartySlots(value, keys);
        force = asInt(value, "force", 0);
    }
    void print() const override { dumpParty(title_, keys, force); }

    std::array<std::string, kSlotCount> keys;
    int force = 0;

  protected:
    explicit PartyModel(const char* title) : title_(title) {}

  private:
    const char* title_;
};

class QuestParty : public PartyModel<4>, public Singletone<QuestParty> {
  public:
    QuestParty() : PartyModel("QuestParty") {}

    // Also "ids", only when present.
    void parse(const Json::Value& value) override;

    std::array<int, kSlotCount> ids{};
};

class HellgateParty : public PartyModel<8>, public Singletone<HellgateParty> {
  public:
    HellgateParty() : PartyModel("HellgateParty") {}
};

class BattleParty : public PartyModel<8>, public Singletone<BattleParty> {
  public:
    BattleParty() : PartyModel("BattleParty") {}
};
