/*
 * Ranks the card sets for a role and category filter and leaves the result as set keys in the
 * static m_mySetSortList. Both list builders first run checkExistCard, which rebuilds m_myCardMap
 * and writes the held flags into the shared master records, then clear the list and refill it. The
 * pair counts read those flags, so they hold only for the role and filter checked last. The caller
 * gets the record of the first key, while the full order stays in the static list.
 */
#include <algorithm>

#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/SetEffectList.h"
#include "frame/GameData.h"
#include "scenes/cards/SceneSetInfo.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

MasterTables& tables() {
    return GameData::getInstance()->getMasterTables();
}

// The set records in key order; a key missing from the table is simply not there.
std::vector<tag_setInfo*> recordsInKeyOrder() {
    std::vector<tag_setInfo*> records;
    for (const auto& [key, set] : tables().setInfos())
        if (tag_setInfo* record = tables().getSetInfo(key)) records.push_back(record);
    return records;
}

// A null card, such as an empty seat, is skipped. Of several cards with one id the last one mapped
// wins.
void mapCard(const Card* card) {
    if (card) SceneSetInfo::m_myCardMap[card->id] = card->key;
}

void mapParty(Card* (UserInfo::*seat)(int) const, int slots) {
    const UserInfo* holdings = UserInfo::instance();
    for (int slot = 0; slot < slots; ++slot) mapCard((holdings->*seat)(slot));
}

// Equal grades fall back to the lower key first, here and in lowerGrade, so reversing the grade
// order does not reverse the ties.
bool higherGrade(const tag_setInfo* a, const tag_setInfo* b) {
    return a->GR != b->GR ? a->GR > b->GR : a->KEY < b->KEY;
}
bool lowerGrade(const tag_setInfo* a, const tag_setInfo* b) {
    return a->GR != b->GR ? a->GR < b->GR : a->KEY < b->KEY;
}
bool lowerKey(const tag_setInfo* a, const tag_setInfo* b) {
    return a->KEY < b->KEY;
}

using Comparator = bool (*)(const tag_setInfo*, const tag_setInfo*);

// Takes its own copy to sort and appends without clearing, so successive calls build the list
// block by block.
void appendSorted(std::vector<tag_setInfo*> sets, Comparator order) {
    std::stable_sort(sets.begin(), sets.end(), order);
    for (const tag_setInfo* set : sets) SceneSetInfo::m_mySetSortList.push_back(set->KEY);
}

const tag_setInfo* firstOfList() {
    if (SceneSetInfo::m_mySetSortList.empty()) return nullptr;
    return tables().getSetInfo(SceneSetInfo::m_mySetSortList.front());
}

}  // namespace

// The last entry is left out of the search because it is also the fallback: 15 and a mixed filter
// such as 3 both give 4.
int SceneSetInfo::getSortCategoryIndex(int filter) {
    for (int i = 0; i < kCategoryCount - 1; ++i)
        if (categoryHashArray[static_cast<std::size_t>(i)] == filter) return i;
    return kCategoryCount - 1;
}

int SceneSetInfo::lastPageIndex(int count) {
    return std::max(0, (count - 1) / kSetsPerPage);
}

bool SceneSetInfo::passesFilter(const tag_setInfo& set, int filter) {
    // Checked before CAG - 1 is used as an index. CAG 3 has bit 4 and passes filter 12; CAG 5 has
    // all four bits and passes each single category.
    if (set.CAG < 1 || set.CAG > kCategoryCount) {
        ZRLog::log("SceneSetInfo: set %d has category %d", set.KEY, set.CAG);
        return false;
    }
    return (categoryHashArray[static_cast<std::size_t>(set.CAG - 1)] & filter) != 0;
}

int SceneSetInfo::fulfilledPairs(const tag_setInfo& set) {
    int pairs = 0;
    // Neighbours form a pair (0 with 1, 2 with 3), and one held card is enough to count it. An odd
    // last entry is ignored.
    for (std::size_t i = 0; i + 1 < set.cards.size(); i += 2)
        pairs += set.cards[i].held != 0 || set.cards[i + 1].held != 0;
    return pairs;
}

void SceneSetInfo::checkExistCard(int role, int filter) {
    m_myCardMap.clear();
    const UserInfo* holdings = UserInfo::instance();
    if (role == 2) {
        mapCard(holdings->getCardByKey(m_modeMyCard));
    } else if (role == 0) {
        for (int i = 0; i < holdings->getCardCount(); ++i) mapCard(holdings->getCard(i));
    } else if (role == 1) {
        // The world boss and hell gate bits share one party, so filter 3 maps it once.
        if (filter & (kWorldBoss | kHellGate))
            mapParty(&UserInfo::getHellGateParty, UserInfo::kHellGateSlots);
        if (filter & kQuest) mapParty(&UserInfo::getQuestParty, UserInfo::kQuestSlots);
        if (filter & kBattle) mapParty(&UserInfo::getBattleParty, UserInfo::kBattleSlots);
    }
    // Every member is rewritten, to 0 as well, so no flag survives from an earlier role or filter.
    for (tag_setInfo* set : recordsInKeyOrder())
        for (tag_setCard& member : set->cards)
            member.held = member.cardId != 0 && m_myCardMap.count(member.cardId) ? 1 : 0;
}

const tag_setInfo* SceneSetInfo::getSortList(int role, int filter, int sortOrder) {
    checkExistCard(role, filter);
    m_mySetSortList.clear();
    if (role == 2 && m_myCardMap.empty()) return nullptr;
    const Comparator order = sortOrder == 1 || sortOrder == 3 ? lowerGrade : higherGrade;
    std::vector<tag_setInfo*> candidates = recordsInKeyOrder();
    if (sortOrder == 0 || sortOrder == 1) {
        for (int pass = 0; pass < 4; ++pass) {
            // Order 0 takes the sets with 4, 3, 2, then 1 pairs; order 1 takes 1 up to 4. Grade
            // only decides within one pair count.
            const int target = sortOrder == 0 ? 4 - pass : 1 + pass;
            std::vector<tag_setInfo*> chosen;
            // A set with the target count leaves the candidates even if the filter rejects it, so
            // later passes and the closing loop do not see it again.
            std::erase_if(candidates, [&](tag_setInfo* set) {
                if (fulfilledPairs(*set) != target) return false;
                if (passesFilter(*set, filter)) chosen.push_back(set);
                return true;
            });
            appendSorted(chosen, order);
        }
        std::stable_sort(candidates.begin(), candidates.end(), lowerKey);
    } else {
        std::stable_sort(candidates.begin(), candidates.end(), order);
    }
    // Only the own list shows the sets the player has no member of (last).
    if (role == 0)
        for (const tag_setInfo* set : candidates)
            if (passesFilter(*set, filter)) m_mySetSortList.push_back(set->KEY);
    return firstOfList();
}

const tag_setInfo* SceneSetInfo::getSortListMyParty(int filter) {
    checkExistCard(1, filter);
    m_mySetSortList.clear();
    const SetEffectList& effects = SetEffectList::inst();
    const struct {
        int bit;
        const std::vector<SetEffect>& list;
    } lists[] = {{kWorldBoss, effects.hellboss},
                 {kHellGate, effects.hellgate},
                 {kQuest, effects.quest},
                 {kBattle, effects.battle}};
    // The keys keep the order of the effect lists and are not sorted. A set in force in two
    // requested lists appears twice.
    for (const auto& entry : lists) {
        if (!(filter & entry.bit)) continue;
        for (const SetEffect& effect : entry.list) {
            // An effect the table lacks is left out, not ended at.
            if (tables().getSetInfo(effect.key))
                m_mySetSortList.push_back(effect.key);
            else
                ZRLog::log("SceneSetInfo: no set %d for an effect in force", effect.key);
        }
    }
    return firstOfList();
}

}  // namespace KRV
