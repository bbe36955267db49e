/*
 * Holds the master tables in memory: each load function turns a parsed document into records, and
 * the getters look them up by key. Most loads go through loadKeyedRows, which empties the table
 * first, so a load replaces a table instead of adding to it. Cards, monsters and items are
 * separately owned records handed out as pointers; the other tables hold plain values. Loading
 * cards also rebuilds the links that depend on them, the evolution partners and the result cards
 * of fusion recipes. Pointers from the getters should therefore be fetched again after a reload.
 */
#include "data/MasterTables.h"

#include <limits>
#include <utility>

#include "data/MasterTableReader.h"
#include "data/model/FuseModel.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The order is the index order of tag_setInfo::cards: even places hold the first card of a member,
// odd places its second. The member count in readSetRow relies on this.
constexpr const char* kSetCardColumns[tag_setInfo::kCardCount] = {"C10", "C11", "C20", "C21",
                                                                  "C30", "C31", "C40", "C41"};
// Indexed by the level itself; the empty entry at 0 spares an offset and is not read.
constexpr const char* kLevelColumns[tag_tableCardLevels::kLastLevel + 1] = {
    "",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};

// Record tables are looked up by id and id 0 means none, so rows need an id of 1 or more.
constexpr int kFirstRecordId = 1;
// As the smallest int it lets each key that converts pass, including 0 and negative ones. The
// tables using it hold plain rows in which 0 is an ordinary key.
constexpr int kAnyKey = std::numeric_limits<int>::min();

template <typename Table, typename Record>
void storeReplacing(Table& table, int key, Record record, MasterTableReader& reader) {
    // try_emplace leaves its argument untouched when the key already exists, so record is still
    // whole and can be moved in the branch below. With emplace it might already have been moved
    // away.
    auto [at, inserted] = table.try_emplace(key, std::move(record));
    if (!inserted) {
        at->second = std::move(record);
        reader.noteDuplicate(key);
    }
}

// Reads every row of a keyed table into an emptied table: a row without a usable key is tallied and passed
// over, and a repeated key replaces the earlier row. readRow(reader, row, key) makes the record.
template <typename Table, typename ReadRow>
void loadKeyedRows(const Json::Value& document, const char* fileName, const char* rootMember,
                   const char* keyColumn, int lowestKey, Table& table, ReadRow readRow) {
    MasterTableReader reader(fileName);
    // Cleared before the row list is looked up, so a document without the root member leaves the
    // table empty and not in its former state.
    table.clear();
    for (const Json::Value& row : reader.rows(document, rootMember)) {
        int key = 0;
        if (!reader.key(row, keyColumn, lowestKey, key)) continue;
        storeReplacing(table, key, readRow(reader, row, key), reader);
    }
    reader.finish();
}

// The record under key, or null; no record has the key 0.
template <typename Table>
auto ownedRecord(const Table& table, int key) -> decltype(table.begin()->second.get()) {
    if (key == 0) return nullptr;
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second.get();
}

// For tables that store their records directly. Unlike ownedRecord it accepts key 0, and the
// pointer leads into the table, so it ends with the next load of that table.
template <typename Table>
auto foundValue(Table& table, int key) -> decltype(&table.begin()->second) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

// The two text columns come in as names because they depend on the language; the other columns are
// the same in each language. A faulty column reads as 0 or empty and does not drop the card.
BaseCardValues readCardRow(MasterTableReader& reader, const Json::Value& row, int id, const std::string& name,
                           const std::string& description) {
    BaseCardValues card;
    card.id = id;
    card.typeCode = reader.integer(row, "C_TYPE");
    card.beyondType = reader.integer(row, "D_PROBA");
    // These are row keys and not stats: the attack of a card is found by looking up atkRow and a
    // level in the attack table, and health works the same way through hpRow.
    card.atkRow = reader.integer(row, "ATK");
    card.hpRow = reader.integer(row, "HP");
    card.expRow1 = reader.integer(row, "EX_LVUP");
    card.expRow2 = reader.integer(row, "EX_LVUP_01");
    card.expRow3 = reader.integer(row, "EX_LVUP_02");
    card.maxLevel = reader.integer(row, "MAX_LV");
    card.skill = reader.integer(row, "SK");
    card.skillTurn = reader.integer(row, "SK_TURN");
    card.battleSkill = reader.integer(row, "B_SK");
    card.cProba = reader.integer(row, "C_PROBA");
    card.evolutionStep = reader.integer(row, "INVO");
    card.grade = reader.integer(row, "GRADE");
    card.cardClass = reader.integer(row, "CLASS");
    card.attackType = reader.integer(row, "A_TYPE");
    card.price = reader.integer(row, "PRICE");
    card.enhancePrice = reader.integer(row, "ENH_PRICE");
    card.evolvePrice = reader.integer(row, "INV_PRICE");
    card.materialExpRow = reader.integer(row, "EX_INGRE");
    card.evolutionA = reader.integer(row, "INV_1A");
    card.evolutionB = reader.integer(row, "INV_1B");
    card.evolutionLimit = reader.integer(row, "INVO_LIMIT");
    card.name = reader.text(row, name);
    card.description = reader.text(row, description);
    return card;
}

tag_setInfo readSetRow(MasterTableReader& reader, const Json::Value& row, int key) {
    tag_setInfo set;
    set.KEY = key;
    set.CAG = reader.integer(row, "CAG");
    set.TYPE = reader.integer(row, "TYPE");
    set.GR = reader.integer(row, "GR");
    set.PARA = reader.integer(row, "PARA");
    // With C10, C11 and C20 set and the rest 0, the loop further down looks at places 0, 2, 4 and
    // 6, finds two of them set and gives a memberCount of 2. A second card without a first one
    // does not count.
    for (int i = 0; i < tag_setInfo::kCardCount; ++i)
        set.cards[i].cardId = reader.integer(row, kSetCardColumns[i]);
    // A member exists when its first card (Cx0) is set.
    for (int i = 0; i < tag_setInfo::kCardCount; i += 2) set.memberCount += set.cards[i].cardId != 0 ? 1 : 0;
    set.NAME = reader.text(row, "NAME");
    set.SK_DSC = reader.text(row, "SK_DSC");
    return set;
}

tag_tableCardLevels readLevelRow(MasterTableReader& reader, const Json::Value& row, int key) {
    tag_tableCardLevels levels;
    levels.KEY = key;
    // Levels 1 to 29 are filled; places 0 and 30 of the array keep their 0.
    for (int level = tag_tableCardLevels::kFirstLevel; level <= tag_tableCardLevels::kLastLevel; ++level) {
        levels.value[level] = reader.integer(row, kLevelColumns[level]);
    }
    return levels;
}

tag_tableCardEnhanceExp readEnhanceExpRow(MasterTableReader& reader, const Json::Value& row, int key) {
    tag_tableCardEnhanceExp enhance;
    enhance.KEY = key;
    enhance.EXP = reader.integer(row, "EXP");
    return enhance;
}

tag_tableBattleSikill readBattleSkillRow(MasterTableReader& reader, const Json::Value& row, int key) {
    tag_tableBattleSikill skill;
    skill.KEY = key;
    skill.TYPE = reader.integer(row, "TYPE");
    skill.PARA = reader.integer(row, "PARA");
    skill.POS = reader.integer(row, "POS");
    skill.NAME = reader.text(row, "NAME");
    skill.SK_DSC = reader.text(row, "SK_DSC");
    skill.SK_DSC_POPUP = reader.text(row, "SK_DSC_POPUP");
    return skill;
}

// The localized column names of one monster load, put together once so that the suffix is not
// joined again for each row.
struct MonsterColumns {
    std::string name;
    std::string description;
    std::string bossLine;
    std::string defeatLine;
};

// Fills a monster the caller has already created; the id is not read here and must be set by the
// caller.
void readMonsterRow(MasterTableReader& reader, const Json::Value& row, const MonsterColumns& columns,
                    BaseMonster& monster) {
    monster.level = reader.integer(row, "LV");
    monster.size = reader.integer(row, "SIZE");
    monster.attackType = reader.integer(row, "A_TYPE");
    monster.atk = reader.integer(row, "ATK");
    monster.hp = reader.integer(row, "HP");
    monster.turn = reader.integer(row, "TURN");
    monster.weak = reader.integer(row, "WEAK");
    monster.picture = reader.integer(row, "THUM");
    monster.obstacleType = reader.integer(row, "O1_TYPE");
    monster.obstacleCount = reader.integer(row, "O1_NUM");
    monster.obstaclePosition = reader.integer(row, "O1_POS");
    monster.name = reader.text(row, columns.name);
    monster.description = reader.text(row, columns.description);
    monster.bossLine = reader.text(row, columns.bossLine);
    monster.defeatLine = reader.text(row, columns.defeatLine);
}

}  // namespace

void MasterTables::loadSetInfo(const Json::Value& document) {
    loadKeyedRows(document, "setitem.json", "CARD_SET", "KEY", kAnyKey, setInfos_, readSetRow);
}

void MasterTables::loadCards(const Json::Value& document, const std::string& suffix) {
    // With the suffix KR the columns are NAME_KR and DSC_KR. If the file lacks them, the cards
    // still load with empty texts, and the reader logs the missing columns.
    const std::string name = "NAME_" + suffix;
    const std::string description = "DSC_" + suffix;
    loadKeyedRows(
        document, kCardFile, "CARDS", "CARD_ID", kFirstRecordId, cards_,
        [&](MasterTableReader& reader, const Json::Value& row, int id) {
            return OwnedRecord<BaseCard>(new BaseCard(readCardRow(reader, row, id, name, description)));
        });
    // Both steps need the complete table: an ingredient may stand in a later row than the card
    // made from it, and a recipe may point at any card.
    linkEvolutionPartners();
    repointFusionRecipes();
}

// Each card made from A and B makes A and B partners of each other.
void MasterTables::linkEvolutionPartners() {
    // With card 30 made from 10 and 20, card 10 gets partner 20 and card 20 gets partner 10. The
    // lists are only appended to, so this may run once per set of fresh records; a second run
    // would enter each partner twice.
    for (const auto& [id, card] : cards_) {
        const int a = card->evolutionA;
        const int b = card->evolutionB;
        if (a <= 0) continue;
        if (BaseCard* first = getBaseCard(a)) first->partners.push_back(b);
        // A card made from two copies of the same card gives that card a single entry, itself.
        if (b == a) continue;
        if (BaseCard* second = getBaseCard(b)) second->partners.push_back(a);
    }
}

void MasterTables::loadLevelTable(const Json::Value& document, const char* fileName, const char* rootMember,
                                  LevelTable& table) {
    loadKeyedRows(document, fileName, rootMember, "KEY", kAnyKey, table, readLevelRow);
}

void MasterTables::loadCardATK(const Json::Value& document) {
    loadLevelTable(document, "card_atk.json", "CARD_ATK", cardATK_);
}

void MasterTables::loadCardHP(const Json::Value& document) {
    loadLevelTable(document, "card_hp.json", "CARD_HP", cardHP_);
}

void MasterTables::loadCardNeedExp(const Json::Value& document) {
    loadLevelTable(document, "card_exp.json", "CARD_EXP", cardNeedExp_);
}

// The root member has the same name as in card_exp.json, but the rows differ: here one EXP value
// per key and no level columns.
void MasterTables::loadCardEnhanceExp(const Json::Value& document) {
    loadKeyedRows(document, "card_exp_enh.json", "CARD_EXP", "KEY", kAnyKey, cardEnhanceExp_,
                  readEnhanceExpRow);
}

void MasterTables::loadBattleSkill(const Json::Value& document) {
    loadKeyedRows(document, "battle_skill.json", "BATTLE_SKILL", "KEY", kAnyKey, battleSkills_,
                  readBattleSkillRow);
}

// Keyed by row position, so every row keeps its place, even one with faults.
void MasterTables::loadBattleSkillNew(const Json::Value& document) {
    MasterTableReader reader("battle_skill_new.json");
    battleSkillsNew_.clear();
    for (const Json::Value& row : reader.rows(document, "BATTLE_SKILL")) {
        tag_tableBattleSikillNew skill;
        // Column reads need an object, so a broken row keeps its default values. It is still
        // appended: if the third row is broken, it fills position 2 and the fourth row stays at
        // position 3.
        if (row.isObject()) {
            skill.CON = reader.integer(row, "CON");
            skill.BSK_TURN = reader.integer(row, "BSK_TURN");
            skill.POS = reader.integer(row, "POS");
            skill.PARA = reader.integer(row, "PARA");
            skill.NAME = reader.text(row, "NAME");
            skill.SK_DSC = reader.text(row, "SK_DSC");
            skill.SK_DSC_POPUP = reader.text(row, "SK_DSC_POPUP");
        } else {
            int ignored = 0;
            reader.key(row, "CON", kAnyKey, ignored);  // tallies the broken row
        }
        battleSkillsNew_.push_back(std::move(skill));
    }
    reader.finish();
}

// Shared by ordinary and devil monsters. It clears monsters_ through loadKeyedRows, so a caller
// that wants to keep the present monsters has to move them out first.
void MasterTables::readMonsterRows(const Json::Value& document, const char* fileName, const char* rootMember,
                                   const std::string& suffix) {
    const MonsterColumns columns{"NAME_" + suffix, "DIS_" + suffix, "MEN_" + suffix, "DEF_MEN_" + suffix};
    loadKeyedRows(document, fileName, rootMember, "MONSTER_ID", kFirstRecordId, monsters_,
                  [&](MasterTableReader& reader, const Json::Value& row, int id) {
                      OwnedRecord<BaseMonster> monster(new BaseMonster());
                      monster->id = id;
                      readMonsterRow(reader, row, columns, *monster);
                      return monster;
                  });
}

void MasterTables::loadMonsters(const Json::Value& document, const std::string& suffix) {
    readMonsterRows(document, kMonsterFile, "MONSTER", suffix);
}

void MasterTables::loadDevilMonsters(const Json::Value& document, const std::string& suffix) {
    // Devil monsters deliberately replace ordinary ones of the same id: no duplicate to report.
    MonsterTable ordinary;
    // Swapping sets the present monsters aside and leaves an empty table for the devil rows. Key
    // clashes between the two groups are thus not noted, while a repeated id inside the devil file
    // still is.
    ordinary.swap(monsters_);
    readMonsterRows(document, kDevilMonsterFile, "DEVIL_MONSTER", suffix);
    // Puts back just the ids that the devil rows did not take. With ordinary monsters 1, 2, 3 and
    // devil monsters 3, 4 the table ends with ordinary 1 and 2 and devil 3 and 4.
    for (auto& [id, monster] : ordinary) monsters_.try_emplace(id, std::move(monster));
}

void MasterTables::loadItems(const Json::Value& document, const std::string& suffix) {
    const std::string name = "NAME_" + suffix;
    const std::string description = "DSC_" + suffix;
    loadKeyedRows(document, kItemFile, "ITEMS", "ITEM_ID", kFirstRecordId, items_,
                  [&](MasterTableReader& reader, const Json::Value& row, int id) {
                      // Collected as plain values first and copied into the record in one step at
                      // the end.
                      BaseItemValues item;
                      item.id = id;
                      item.itemClass = reader.integer(row, "CLASS");
                      item.atk = reader.integer(row, "ATK");
                      item.hp = reader.integer(row, "HP");
                      item.extra = reader.integer(row, "ETC");
                      item.name = reader.text(row, name);
                      item.description = reader.text(row, description);
                      return OwnedRecord<BaseItem>(new BaseItem(item));
                  });
}

void MasterTables::loadFusionRecipes(const FuseModel& fusion) {
    fusionRecipes_.clear();
    fusionRecipes_.reserve(fusion.recipes.size());
    for (const FuseTableData& data : fusion.recipes) {
        tag_fusionInfo recipe;
        recipe.key = data.key;
        recipe.resultCardId = data.result;
        // Null when the result card is unknown. The recipe is kept all the same, so users of the
        // list must check the pointer; resultCardId stays so that repointFusionRecipes can try
        // again after a card load.
        recipe.resultCard = getBaseCard(data.result);
        recipe.c1 = data.c1;
        recipe.c2 = data.c2;
        recipe.c3 = data.c3;
        recipe.c4 = data.c4;
        if (!recipe.resultCard)
            ZRLog::log("fusion recipe " + std::to_string(data.key) + ": unknown result card");
        fusionRecipes_.push_back(recipe);
    }
}

// The card records are fresh after a reload; recipes must not keep the released ones.
void MasterTables::repointFusionRecipes() {
    // Looks up each recipe by its stored id, since the old pointer must not be followed any more.
    // A result can turn from null to found here, or back to null when the new table lacks the
    // card.
    for (tag_fusionInfo& recipe : fusionRecipes_) recipe.resultCard = getBaseCard(recipe.resultCardId);
}

// Only counts and logs, changing nothing, and stays silent when each total is 0. The numbers count
// references and not distinct keys: ten cards naming the same absent row add ten.
void MasterTables::logDanglingReferences() const {
    int missingRows = 0;
    int missingIngredients = 0;
    int missingSkills = 0;
    for (const auto& [id, card] : cards_) {
        // Each negated count is 1 for a missing row and 0 otherwise, so a card lacking both its
        // attack and its health row adds 2.
        missingRows += !cardATK_.count(card->atkRow) + !cardHP_.count(card->hpRow);
        missingRows += !cardEnhanceExp_.count(card->materialExpRow);
        // An ingredient of 0 or less means none and is not looked up.
        missingIngredients += (card->evolutionA > 0 && !cards_.count(card->evolutionA)) +
                              (card->evolutionB > 0 && !cards_.count(card->evolutionB));
        const int skill = card->battleSkill;
        // With 50 skills loaded, values from 0 to 50 pass; -1 and 51 are counted as missing.
        missingSkills += skill < 0 || skill > static_cast<int>(battleSkillsNew_.size());
    }
    int missingSetCards = 0;
    for (const auto& [key, set] : setInfos_) {
        for (const tag_setCard& member : set.cards)
            missingSetCards += member.cardId != 0 && !cards_.count(member.cardId);
    }
    if (missingRows + missingIngredients + missingSkills + missingSetCards == 0) return;
    ZRLog::log("master data references nothing: " + std::to_string(missingRows) +
               " level or material rows, " + std::to_string(missingIngredients) + " evolution ingredients, " +
               std::to_string(missingSkills) + " battle skills, " + std::to_string(missingSetCards) +
               " set cards");
}

BaseCard* MasterTables::getBaseCard(int id) const {
    return ownedRecord(cards_, id);
}

BaseMonster* MasterTables::getBaseMonster(int id) const {
    return ownedRecord(monsters_, id);
}

BaseItem* MasterTables::getBaseItem(int id) const {
    return ownedRecord(items_, id);
}

// The level is checked before it is used as an index, so any int may be passed in. A level outside
// 1 to 29 and an unknown key both give 0, which looks the same as a stored 0.
int MasterTables::levelValue(const LevelTable& table, int key, int level) {
    if (level < tag_tableCardLevels::kFirstLevel || level > tag_tableCardLevels::kLastLevel) return 0;
    const auto found = table.find(key);
    return found == table.end() ? 0 : found->second.value[level];
}

int MasterTables::getCardATK(int key, int level) const {
    return levelValue(cardATK_, key, level);
}

int MasterTables::getCardHP(int key, int level) const {
    return levelValue(cardHP_, key, level);
}

int MasterTables::getCardNeedEXP(int key, int level) const {
    return levelValue(cardNeedExp_, key, level);
}

int MasterTables::getCardEnhanceEXP(int key) const {
    // An unknown key gives 0, just like a row whose EXP is 0.
    const tag_tableCardEnhanceExp* enhance = foundValue(cardEnhanceExp_, key);
    return enhance ? enhance->EXP : 0;
}

// Returns a copy, empty for an unknown card, so the caller may keep it across a reload.
std::vector<int> MasterTables::getInvolveList(int id) const {
    const BaseCard* card = getBaseCard(id);
    return card ? card->partners : std::vector<int>{};
}

BaseCard* MasterTables::getInvolveCard(int a, int b) const {
    // Goes through the whole table, so the cost grows with the number of cards. The order of the
    // two ids does not matter: a card made from 10 and 20 is found for 10, 20 and for 20, 10. If
    // several cards match, the first one met is returned.
    for (const auto& [id, card] : cards_) {
        if ((card->evolutionA == a && card->evolutionB == b) ||
            (card->evolutionA == b && card->evolutionB == a)) {
            return card.get();
        }
    }
    // A pair without a match gives the first card of the table; null comes back only when no cards
    // are loaded. A caller therefore cannot use null to tell that a pair makes nothing.
    return cards_.empty() ? nullptr : cards_.begin()->second.get();
}

// Not const, so the caller can write the held marks into the set. A new load of the sets starts
// them at 0 again.
tag_setInfo* MasterTables::getSetInfo(int key) {
    return foundValue(setInfos_, key);
}

const tag_tableBattleSikill* MasterTables::getBattleSkill(int key) const {
    return foundValue(battleSkills_, key);
}

// Positions count from 0 in file order. The pointer leads into a vector that loadBattleSkillNew
// clears and refills, so it must not be kept across that call.
const tag_tableBattleSikillNew* MasterTables::getBattleSkillNew(int position) const {
    if (position < 0 || position >= static_cast<int>(battleSkillsNew_.size())) return nullptr;
    return &battleSkillsNew_[static_cast<std::size_t>(position)];
}

}  // namespace KRV
