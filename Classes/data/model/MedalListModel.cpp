/*
 * Turns medal replies into two lists of six slots and keeps the cards that emblem rewards
 * complete. Counts and box flags arrive as separate arrays but share a MedalEntry, so the counts
 * are parsed first and the flags are then written into the entries that exist. The platinum sets
 * are a model of their own, read from a plain array.
 */
#include "data/model/MedalListModel.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

// Takes a flag sent as true/false or as a number; what is neither a bool nor an integer counts as
// false.
bool isNonZero(const Json::Value& element) {
    if (element.isBool()) return element.asBool();
    return integerOrZero(element) != 0;
}

bool hasExactlyAllSlots(const Json::Value& list) {
    return list.isArray() && list.size() == static_cast<Json::ArrayIndex>(MedalListModel::kSlotCount);
}

}  // namespace

void MedalListModel::parse(const Json::Value& value) {
    const Json::Value& slots = memberOrNull(value, "slot");
    if (hasExactlyAllSlots(slots)) parseSlots(slots);
    const Json::Value& boxes = memberOrNull(value, "box");
    if (hasExactlyAllSlots(boxes)) parseBoxes(boxes);
    boxCount = asInt(value, "boxCount", 0);
    normalEnvelope = asInt(value, "normalEnvelope", 0);
    premiumEnvelope = asInt(value, "premiumEnvelope", 0);
    pletinumCount = asInt(value, "pletinumCount", 0);
}

void MedalListModel::parseSlots(const Json::Value& slots) {
    lowerMedals.clear();
    upperMedals.clear();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The box flag starts false, so a reply with new slots but no full box list leaves the
        // boxes unready.
        MedalEntry medal{integerOrZero(slots[static_cast<Json::ArrayIndex>(slot)]), false};
        (slot < kSlotsPerList ? lowerMedals : upperMedals).push_back(medal);
    }
}

void MedalListModel::parseBoxes(const Json::Value& boxes) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (MedalEntry* medal = entry(slot))
            medal->box = isNonZero(boxes[static_cast<Json::ArrayIndex>(slot)]);
    }
}

MedalEntry* MedalListModel::entry(int slot) {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    std::vector<MedalEntry>& list = slot < kSlotsPerList ? lowerMedals : upperMedals;
    // Slot 8 gives 8 % 6 = 2, the third entry of upperMedals; the size test below covers lists
    // that no reply has filled yet.
    const auto index = static_cast<std::size_t>(slot % kSlotsPerList);
    return index < list.size() ? &list[index] : nullptr;
}

void MedalListModel::increase(int slot) {
    MedalEntry* medal = entry(slot);
    if (medal && medal->count < kMaxMedalsPerSlot) ++medal->count;
}

void MedalListModel::keepCompletedCard(int emblemId, const CardModel& card) {
    if (emblemId >= 1 && emblemId <= kSlotsPerList) {
        pletinumCompleteCards.push_back(card);
    } else if (emblemId > kSlotsPerList && emblemId <= kSlotCount) {
        normalCompleteCards.push_back(card);
    }
}

void MedalPletinumListModel::parse(const Json::Value& value) {
    sets.clear();
    if (!value.isArray()) return;
    for (const Json::Value& element : value) {
        // The special entry travels in the same array, so it is taken out before it could become a
        // set.
        if (asInt(element, "key", 0) == kSpecialKey) {
            specialCard = asInt(element, "c1", 0);
            continue;
        }
        sets.push_back({asInt(element, "c1", 0), asInt(element, "c2", 0), asInt(element, "c3", 0),
                        asInt(element, "c4", 0)});
    }
}
