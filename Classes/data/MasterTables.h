#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseCard.h"
#include "data/BaseItem.h"
#include "data/BaseMonster.h"
#include "data/MasterRecords.h"

class FuseModel;

namespace KRV {

class MasterTableReader;

// Releases an engine-counted record when its table lets go of it.
struct ReleaseRecord {
    void operator()(g2d::Ref* record) const {
        if (record) record->release();
    }
};

template <typename Record>
using OwnedRecord = std::unique_ptr<Record, ReleaseRecord>;

// The master-data tables in memory, keyed by id, and their lookups. GameData owns one and fills it
// from the downloaded JSON files; the load functions take parsed documents so any source can feed them.
class MasterTables {
  public:
    using CardTable = std::map<int, OwnedRecord<BaseCard>>;
    using MonsterTable = std::map<int, OwnedRecord<BaseMonster>>;
    using ItemTable = std::map<int, OwnedRecord<BaseItem>>;

    static constexpr const char* kCardFile = "card.json";
    static constexpr const char* kMonsterFile = "monster.json";
    static constexpr const char* kDevilMonsterFile = "devil_monster.json";
    static constexpr const char* kItemFile = "item.json";

    // Each replaces its table with the document's rows; suffix picks the language text columns.
    void loadSetInfo(const Json::Value& document);
    void loadCards(const Json::Value& document, const std::string& suffix);
    void loadCardATK(const Json::Value& document);
    void loadCardHP(const Json::Value& document);
    void loadCardNeedExp(const Json::Value& document);
    void loadCardEnhanceExp(const Json::Value& document);
    void loadBattleSkill(const Json::Value& document);
    void loadBattleSkillNew(const Json::Value& document);
    // "monster.json" empties the table first; "devil_monster.json" merges into it, replacing equal ids.
    void loadMonsters(const Json::Value& document, const std::string& suffix);
    void loadDevilMonsters(const Json::Value& document, const std::string& suffix);
    void loadItems(const Json::Value& document, const std::string& suffix);
    // The fusion recipes from the fusion model, each pointing at its result's card record.
    void loadFusionRecipes(const FuseModel& fusion);

    // Logs references to rows or records that the tables lack; the records themselves stay.
    void logDanglingReferences() const;

    // Null for id 0 and for an id the table lacks; never adds an entry.
    BaseCard* getBaseCard(int id) const;
    BaseMonster* getBaseMonster(int id) const;
    BaseItem* getBaseItem(int id) const;
    // 0 for a key the table lacks or a level outside 1 to 29.
    int getCardATK(int key, int level) const;
    int getCardHP(int key, int level) const;
    int getCardNeedEXP(int key, int level) const;
    int getCardEnhanceEXP(int key) const;
    std::vector<int> getInvolveList(int id) const;
    // The first card in id order made from a and b (either order); else the first card; null when empty.
    BaseCard* getInvolveCard(int a, int b) const;
    // Null when absent.
    tag_setInfo* getSetInfo(int key);
    const tag_tableBattleSikill* getBattleSkill(int key) const;
    // Row position, B_SK - 1.
    const tag_tableBattleSikillNew* getBattleSkillNew(int position) const;

    const CardTable& cards() const { return cards_; }
    const MonsterTable& monsters() const { return monsters_; }
    const ItemTable& items() const { return items_; }
    const std::map<int, tag_setInfo>& setInfos() const { return setInfos_; }
    const std::vector<tag_tableBattleSikillNew>& battleSkillsNew() const { return battleSkillsNew_; }
    const std::vector<tag_fusionInfo>& fusionRecipes() const { return fusionRecipes_; }

  private:
    using LevelTable = std::map<int, tag_tableCardLevels>;

    void loadLevelTable(const Json::Value& document, const char* fileName, const char* rootMember,
                        LevelTable& table);
    void readMonsterRows(const Json::Value& document, const char* fileName, const char* rootMember,
                         const std::string& suffix);
    void linkEvolutionPartners();
    void repointFusionRecipes();
    static int levelValue(const LevelTable& table, int key, int level);

    std::map<int, tag_setInfo> setInfos_;
    CardTable cards_;
    LevelTable cardATK_;
    LevelTable cardHP_;
    LevelTable cardNeedExp_;
    std::map<int, tag_tableCardEnhanceExp> cardEnhanceExp_;
    std::map<int, tag_tableBattleSikill> battleSkills_;
    std::vector<tag_tableBattleSikillNew> battleSkillsNew_;
    MonsterTable monsters_;
    ItemTable items_;
    std::vector<tag_fusionInfo> fusionRecipes_;
};

}  // namespace KRV
