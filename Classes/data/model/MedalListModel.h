#pragma once

#include <array>
#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One medal slot: how many medals it holds and whether its box is ready.
struct MedalEntry {
    int count = 0;
    bool box = false;
};

// The twelve medal slots with their boxes and envelopes.
class MedalListModel : public ModelBase, public Singletone<MedalListModel> {
  public:
    static constexpr int kSlotCount = 12;
    static constexpr int kSlotsPerList = 6;
    static constexpr int kMaxMedalsPerSlot = 5;

    void parse(const Json::Value& value) override;
    // One more medal in slot 0..11, up to kMaxMedalsPerSlot; other slots change nothing.
    void increase(int slot);
    // The entry of slot 0..11, or none when the slot does not exist.
    MedalEntry* entry(int slot);
    // The card an emblem reward completed: emblems 1 to 6 are platinum, 7 to 12 normal; other ids
    // keep it in neither list.
    void keepCompletedCard(int emblemId, const CardModel& card);

    std::vector<MedalEntry> upperMedals;  // slots 6 to 11
    std::vector<MedalEntry> lowerMedals;  // slots 0 to 5
    int boxCount = 0;
    int normalEnvelope = 0;
    int premiumEnvelope = 0;
    int pletinumCount = 0;
    // Filled by emblem rewards and emptied by the screens that reveal them; a medal reply leaves
    // them alone.
    std::vector<CardModel> pletinumCompleteCards;
    std::vector<CardModel> normalCompleteCards;
    std::vector<int> pendingRandomBoxes;

  private:
    void parseSlots(const Json::Value& slots);
    void parseBoxes(const Json::Value& boxes);
};

// One set of four platinum medal cards.
using PletinumSet = std::array<int, 4>;

// The platinum medal sets and the special entry.
class MedalPletinumListModel : public ModelBase, public Singletone<MedalPletinumListModel> {
  public:
    static constexpr int kSpecialKey = 100;

    // value is the array of sets; the sets are replaced.
    void parse(const Json::Value& value) override;

    std::vector<PletinumSet> sets;
    int specialCard = 0;  // "c1" of the entry with key 100
};
