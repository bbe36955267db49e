// The master-data half of the game object: table loading, lookups, and the owned cards and items
// built from them.
#include <array>

#include "data/Card.h"
#include "data/Item.h"
#include "data/MasterTableReader.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardModel.h"
#include "data/model/FuseModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "frame/GameData.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// Pairs a code from getLanguage() with the ending of the localized column names: code 7 gives KR,
// so the name column of a table becomes NAME_KR.
struct LanguageSuffix {
    int engineCode;
    const char* suffix;
};

// Codes 3, 9 and 11 have no entry and end at the default in suffixForCode. The array size is
// spelled out, so adding a language also means raising the 14; otherwise the extra entry does not
// compile.
constexpr std::array<LanguageSuffix, 14> kLanguageSuffixes = {{{0, "EN"},
                                                               {1, "S_CN"},
                                                               {2, "FR"},
                                                               {4, "DE"},
                                                               {5, "SPN"},
                                                               {6, "RU"},
                                                               {7, "KR"},
                                                               {8, "JP"},
                                                               {10, "PT"},
                                                               {12, "T_CN"},
                                                               {13, "ID"},
                                                               {14, "MY"},
                                                               {15, "TH"},
                                                               {16, "VN"}}};

std::string suffixForCode(int engineCode) {
    for (const LanguageSuffix& entry : kLanguageSuffixes) {
        if (entry.engineCode == engineCode) return entry.suffix;
    }
    // An unlisted code such as 3 reads the EN columns, so the loaders still have a column name to
    // ask for.
    return "EN";
}

// A reload keeps what it had when the file cannot be read; the first load has nothing to keep.
template <typename Load>
void loadFile(const char* fileName, Load load) {
    Json::Value document;
    // Returning here is what keeps the old rows, because the table is cleared inside load. Both
    // conditions must hold: a failed read that still left a non-null document goes on, and load
    // takes whatever rows it finds there.
    if (!MasterTableReader::readDocument(fileName, document) && document.isNull()) {
        ZRLog::log(std::string(fileName) + ": table left as it was");
        return;
    }
    load(document);
}

}  // namespace

// Whichever loader or getter runs first creates the tables, so a getter called before its loader
// finds them empty instead of failing.
MasterTables& GameData::getMasterTables() {
    if (!masterTables_) masterTables_ = std::make_shared<MasterTables>();
    return *masterTables_;
}

std::string GameData::cardTextSuffix() const {
    return suffixForCode(getLanguage());
}

// Items differ from cards while no language index is set: they take the KR columns, whereas
// cardTextSuffix maps getLanguage() in every case.
std::string GameData::itemTextSuffix() const {
    return getLanguageIndex() == kNoLanguage ? "KR" : suffixForCode(getLanguage());
}

void GameData::loadSetInfoData() {
    loadFile("setitem.json", [this](const Json::Value& doc) { getMasterTables().loadSetInfo(doc); });
}

void GameData::loadBaseCardData() {
    loadFile(MasterTables::kCardFile,
             [this](const Json::Value& doc) { getMasterTables().loadCards(doc, cardTextSuffix()); });
}

void GameData::loadTableCardATK() {
    loadFile("card_atk.json", [this](const Json::Value& doc) { getMasterTables().loadCardATK(doc); });
}

void GameData::loadTableCardHP() {
    loadFile("card_hp.json", [this](const Json::Value& doc) { getMasterTables().loadCardHP(doc); });
}

void GameData::loadTableCardNeedEXP() {
    loadFile("card_exp.json", [this](const Json::Value& doc) { getMasterTables().loadCardNeedExp(doc); });
}

void GameData::loadTableCardEnhanceEXP() {
    loadFile("card_exp_enh.json",
             [this](const Json::Value& doc) { getMasterTables().loadCardEnhanceExp(doc); });
}

void GameData::loadTableBattleSkill() {
    loadFile("battle_skill.json", [this](const Json::Value& doc) { getMasterTables().loadBattleSkill(doc); });
}

void GameData::loadTableBattleSkillNew() {
    loadFile("battle_skill_new.json",
             [this](const Json::Value& doc) { getMasterTables().loadBattleSkillNew(doc); });
}

void GameData::loadMonsterData() {
    loadFile(MasterTables::kMonsterFile,
             [this](const Json::Value& doc) { getMasterTables().loadMonsters(doc, cardTextSuffix()); });
    // Must follow the ordinary monsters: loading those clears the shared monster table, so devil
    // monsters read earlier would be lost. When the ordinary file cannot be read, the devil rows
    // are laid over the monsters already there.
    loadDevilMonsterData();
}

void GameData::loadDevilMonsterData() {
    loadFile(MasterTables::kDevilMonsterFile,
             [this](const Json::Value& doc) { getMasterTables().loadDevilMonsters(doc, cardTextSuffix()); });
}

void GameData::loadBaseItemData() {
    loadFile(MasterTables::kItemFile,
             [this](const Json::Value& doc) { getMasterTables().loadItems(doc, itemTextSuffix()); });
}

// Takes its rows from FuseModel, not from a file, and is not part of loadAllMasterData. Recipes
// loaded before the cards get a null result card and a log line each; the next loadBaseCardData
// fills the pointers in.
void GameData::loadTableFuseInfo() {
    getMasterTables().loadFusionRecipes(FuseModel::inst());
}

void GameData::loadAllMasterData() {
    loadSetInfoData();
    loadBaseCardData();
    loadTableCardATK();
    loadTableCardHP();
    loadTableCardNeedEXP();
    loadTableCardEnhanceEXP();
    loadTableBattleSkill();
    loadTableBattleSkillNew();
    loadMonsterData();
    loadBaseItemData();
    // Has to stay last: it compares cards and sets with the other tables, so a table loaded after
    // it would be reported as full of missing rows.
    getMasterTables().logDanglingReferences();
}

// Reloads just the tables whose columns carry a language suffix; sets and battle skills read plain
// NAME columns and stay. Card, monster and item records are built anew, so a pointer taken from
// the lookups before this call no longer leads to the record in the table.
void GameData::reloadLanguageTables() {
    loadBaseCardData();
    loadMonsterData();
    loadBaseItemData();
    UserInfo::instance()->sortCardList(0);
}

// Null for id 0 and for an id the table lacks; the monster and item lookups below behave the same.
BaseCard* GameData::getBaseCard(int id) {
    return getMasterTables().getBaseCard(id);
}
BaseMonster* GameData::getBaseMonster(int id) {
    return getMasterTables().getBaseMonster(id);
}
BaseItem* GameData::getBaseItem(int id) {
    return getMasterTables().getBaseItem(id);
}
int GameData::getCardATK(int key, int level) {
    return getMasterTables().getCardATK(key, level);
}
int GameData::getCardHP(int key, int level) {
    return getMasterTables().getCardHP(key, level);
}
int GameData::getCardNeedEXP(int key, int level) {
    return getMasterTables().getCardNeedEXP(key, level);
}
int GameData::getCardEnhanceEXP(int key) {
    return getMasterTables().getCardEnhanceEXP(key);
}
std::vector<int> GameData::getInvolveList(int id) {
    return getMasterTables().getInvolveList(id);
}
BaseCard* GameData::getInvolveCard(int a, int b) {
    return getMasterTables().getInvolveCard(a, b);
}

template <typename CardRecord>
Card* GameData::createCard(const CardRecord& record) {
    return Card::createFromRecord(record);
}
// The template body lives in this source file, so other files can link only against the versions
// instantiated here. A further record type needs its own line like this one.
template Card* GameData::createCard<CardModel>(const CardModel& record);

Card* GameData::getCard(const std::string& key) {
    return UserInfo::instance()->getCardByKey(key);
}

namespace {

// Walks the slots of one party and adds up the number that value picks from each card, so attack
// and health share one walk. Kind 0 is the quest party, 1 the hell gate party and 2 the battle
// party; another kind sums to 0, and empty slots are passed over.
template <typename Value>
int partySum(int kind, Value value) {
    const UserInfo* holdings = UserInfo::instance();
    int sum = 0;
    const auto add = [&sum, &value](const Card* card) {
        if (card) sum = addClamped(sum, value(card));
    };
    switch (kind) {
        case 0:
            for (int i = 0; i < UserInfo::kQuestSlots; ++i) add(holdings->getQuestParty(i));
            break;
        case 1:
            for (int i = 0; i < UserInfo::kHellGateSlots; ++i) add(holdings->getHellGateParty(i));
            break;
        case 2:
            for (int i = 0; i < UserInfo::kBattleSlots; ++i) add(holdings->getBattleParty(i));
            break;
        default:
            break;
    }
    return sum;
}

}  // namespace

int GameData::getPartyATK(int kind) {
    return partySum(kind, [](const Card* card) { return card->totalATK; });
}

int GameData::getPartyHP(int kind) {
    return partySum(kind, [](const Card* card) { return card->totalHP; });
}

// Rebuilds the item list from ItemListModel before sorting it, so a change in the model shows up
// after this call. Records tied to a card and records without an item id are left out.
void GameData::sortItemList(int kind) {
    UserInfo* holdings = UserInfo::instance();
    holdings->clearItems();
    for (const auto& [key, record] : ItemListModel::inst().items) {
        if (!record.cardKey.empty() || record.itemId == 0) continue;
        // The constructor copies the master values, so the record's own numbers must be assigned
        // afterwards or they would be overwritten. An item without a master record is still
        // listed, with these numbers.
        Item* item = new Item(record.itemId);
        item->key = record.key;
        item->atk = record.atk;
        item->hp = record.hp;
        item->price = record.price;
        item->seq = record.seq;
        holdings->addItem(item);
    }
    holdings->sortItems(kind);
}

}  // namespace KRV
