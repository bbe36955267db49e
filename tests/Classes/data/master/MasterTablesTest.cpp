/*
 * Feeds JSON documents to the loaders behind GameData and checks the rows, lookups and log lines
 * that come out. Most tests pass an in-memory document straight to a MasterTables loader; the ones
 * about files write them to the test's own folder, or use the sample content, and point the search
 * path there before GameData loads them. Results are read back through tables() or through
 * GameData's getters, and both answer from the same loaded tables. The captured log is the second
 * result to check, since a bad row is reported there while the rest of the table still loads.
 */
#include <fstream>
#include <functional>

#include "MasterTestSupport.h"
#include "data/BaseCard.h"
#include "data/BaseItem.h"
#include "data/BaseMonster.h"
#include "data/MasterTables.h"
#include "data/model/FuseModel.h"

namespace {

using KRV::GameData;
using KRV::MasterTables;
using mastertest::document;

class MasterTablesTest : public mastertest::MasterTest {
  protected:
    // Asks for the instance on each call, because SetUp resets GameData before the test body and a
    // reference kept from earlier could belong to the old one.
    MasterTables& tables() { return GameData::getInstance()->getMasterTables(); }
};

// The environment variable wins over the built-in constant of the same name; a variable that is
// set but empty counts as unset.
std::filesystem::path sampleContent() {
    const char* env = std::getenv("KRV_CONTENT_DIR");
    return std::filesystem::path(env && *env ? env : KRV_CONTENT_DIR) / "cdn";
}

TEST_F(MasterTablesTest, SampleTablesLoadSoundly) {
    // A fatal check, since without the sample files the later failures would say nothing about the
    // loaders.
    ASSERT_TRUE(std::filesystem::exists(sampleContent() / "card.json")) << sampleContent();
    g2d::FileUtils::getInstance()->setSearchPaths({sampleContent().string() + "/"});
    GameData* game = GameData::getInstance();
    game->loadAllMasterData();

    EXPECT_FALSE(logged("Fail to load json file"));
    for (const std::string& line : log_) {
        // Loader complaints start with the file name, as in "card.json: skipped 4 rows", so this
        // one search catches them for whichever table they concern.
        EXPECT_EQ(line.find(".json:"), std::string::npos) << line;
        EXPECT_EQ(line.find("references nothing"), std::string::npos) << line;
    }
    const MasterTables& loaded = tables();
    EXPECT_FALSE(loaded.cards().empty());
    EXPECT_FALSE(loaded.monsters().empty());
    EXPECT_FALSE(loaded.items().empty());
    EXPECT_FALSE(loaded.setInfos().empty());
    EXPECT_FALSE(loaded.battleSkillsNew().empty());

    // The id comes from the loaded table itself, so the check does not depend on which ids the
    // sample content holds.
    const KRV::BaseCard* first = game->getBaseCard(loaded.cards().begin()->first);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->name.empty());
    // atkRow and hpRow are keys into the level tables, not values; a result above 0 shows that the
    // card's row and the level column both exist.
    EXPECT_GT(game->getCardATK(first->atkRow, 1), 0);
    EXPECT_GT(game->getCardHP(first->hpRow, 29), 0);
    EXPECT_FALSE(game->getBaseItem(loaded.items().begin()->first)->name.empty());
    EXPECT_FALSE(game->getBaseMonster(loaded.monsters().begin()->first)->name.empty());
}

TEST_F(MasterTablesTest, LookupsGiveNothingForIdZeroAndUnknownIds) {
    tables().loadCards(document(R"({"CARDS": [{"CARD_ID": 1, "NAME_EN": "One"}]})"), "EN");
    tables().loadItems(document(R"({"ITEMS": [{"ITEM_ID": 1}]})"), "EN");
    tables().loadMonsters(document(R"({"MONSTER": [{"MONSTER_ID": 1}]})"), "EN");
    GameData* game = GameData::getInstance();
    // Id 0, an id that was not loaded and a negative id are all answered the same way: null or an
    // empty list.
    for (int id : {0, 2, -1}) {
        EXPECT_EQ(game->getBaseCard(id), nullptr) << id;
        EXPECT_EQ(game->getBaseItem(id), nullptr) << id;
        EXPECT_EQ(game->getBaseMonster(id), nullptr) << id;
        EXPECT_TRUE(game->getInvolveList(id).empty());
    }
    EXPECT_EQ(tables().cards().size(), 1u);  // lookups add nothing
    EXPECT_EQ(game->getBaseCard(1)->name, "One");
    // No level table was loaded here, so row 5 is missing and reads as 0 rather than failing.
    EXPECT_EQ(game->getCardATK(5, 1), 0);
    EXPECT_EQ(game->getCardEnhanceEXP(5), 0);
}

TEST_F(MasterTablesTest, BrokenTableLoadsTheSoundRowsAndLogsTheRest) {
    // The text opens with a UTF-8 byte order mark, which parseDocument has to accept. Of the seven
    // entries, four have no usable id (missing, text, 0, and a bare number instead of an object)
    // and three load, two of them under id 2.
    const char* text =
        "\xEF\xBB\xBF"
        R"({"CARDS": [
        {"CARD_ID": 1, "C_TYPE": 3, "CLASS": 2.9, "GRADE": true, "ATK": "7", "NAME_EN": 5, "DSC_EN": "d"},
        {"CARD_ID": 2, "MAX_LV": 99999999999, "NAME_EN": "Two"},
        {"C_TYPE": 1, "NAME_EN": "no id"},
        {"CARD_ID": "3", "NAME_EN": "text id"},
        {"CARD_ID": 0, "NAME_EN": "zero"},
        7,
        {"CARD_ID": 2, "NAME_EN": "Two again", "C_TYPE": 4}
    ]})";
    tables().loadCards(document(text), "EN");

    ASSERT_EQ(tables().cards().size(), 2u);
    const KRV::BaseCard* one = tables().getBaseCard(1);
    EXPECT_EQ(one->typeCode, 3);
    EXPECT_EQ(one->cardClass, 2);                           // reals truncate
    EXPECT_EQ(one->grade, 1);                               // true reads as 1
    EXPECT_EQ(one->atkRow, 0);                              // text does not convert
    EXPECT_EQ(one->name, "");                               // a number is no text
    EXPECT_EQ(one->maxLevel, 0);                            // missing
    EXPECT_EQ(tables().getBaseCard(2)->name, "Two again");  // the later row replaces
    // The replacing row has no MAX_LV, and the value in the first one, 99999999999, does not fit
    // an int, so neither gives a level.
    EXPECT_EQ(tables().getBaseCard(2)->maxLevel, 0);

    EXPECT_TRUE(logged("card.json: skipped 4 rows"));
    // A member of the wrong type costs the row that one column, not the whole row: card 1 is
    // counted under ATK and NAME_EN yet still loads.
    EXPECT_TRUE(logged("ATK (1 rows)"));
    EXPECT_TRUE(logged("NAME_EN (1 rows)"));
    // Counted although the row concerned, the first with id 2, is replaced later.
    EXPECT_TRUE(logged("MAX_LV (1 rows)"));
    // The 2 after the colon is the duplicated id, not a count.
    EXPECT_TRUE(logged("1 duplicated keys, the later row kept: 2"));
}

TEST_F(MasterTablesTest, UnreadableDocumentsLeaveTablesEmpty) {
    g2d::FileUtils::getInstance()->setSearchPaths({folder_.string() + "/"});
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file. The JSON breaks off inside the list and cannot be parsed.
    std::ofstream(folder_ / "card.json") << "{\"CARDS\": [";
    // This one parses, but its list is not under ITEMS, which gives a different message from a
    // parse failure.
    std::ofstream(folder_ / "item.json") << R"({"WRONG": []})";
    GameData* game = GameData::getInstance();
    game->loadBaseCardData();
    game->loadBaseItemData();
    game->loadTableCardATK();  // no file at all
    EXPECT_TRUE(tables().cards().empty());
    EXPECT_TRUE(tables().items().empty());
    EXPECT_TRUE(logged("Fail to load json file"));
    EXPECT_TRUE(logged("item.json: no row list"));
}

TEST_F(MasterTablesTest, EvolutionPartnersLinkBothIngredients) {
    // Card 20 links 3 and 5 in both directions, 21 links 7 with itself, 22 links nothing because 0
    // means no ingredient, and 23 links 3 with 99 although no card 99 exists.
    tables().loadCards(document(R"({"CARDS": [
        {"CARD_ID": 3}, {"CARD_ID": 5}, {"CARD_ID": 7},
        {"CARD_ID": 20, "INV_1A": 3, "INV_1B": 5},
        {"CARD_ID": 21, "INV_1A": 7, "INV_1B": 7},
        {"CARD_ID": 22, "INV_1A": 0, "INV_1B": 5},
        {"CARD_ID": 23, "INV_1A": 3, "INV_1B": 99}
    ]})"),
                       "EN");
    GameData* game = GameData::getInstance();
    EXPECT_EQ(game->getInvolveList(3), (std::vector<int>{5, 99}));
    EXPECT_EQ(game->getInvolveList(5), (std::vector<int>{3}));
    // Both ingredients are 7, and the partner is listed once, not twice.
    EXPECT_EQ(game->getInvolveList(7), (std::vector<int>{7}));
    // Card 20 names them as 3 and 5; the order of the arguments makes no difference.
    EXPECT_EQ(game->getInvolveCard(5, 3)->id, 20);
    EXPECT_EQ(game->getInvolveCard(1, 2)->id, 3);  // no match: the first card
}

TEST_F(MasterTablesTest, LevelRowsAndSmallTables) {
    // The column names are card levels, so this row has values for levels 1, 2 and 29 and none
    // between 2 and 29.
    tables().loadCardATK(document(R"({"CARD_ATK": [{"KEY": 4, "1": 10, "2": 12, "29": 90}]})"));
    tables().loadCardEnhanceExp(document(R"({"CARD_EXP": [{"KEY": 2, "EXP": 150}]})"));
    tables().loadSetInfo(document(R"({"CARD_SET": [{"KEY": 1, "C10": 4, "C11": 5, "C20": 0, "C21": 6,
        "C30": 8, "C40": 9, "NAME": "Set"}]})"));
    // The bare 3 is no row, yet it takes up index 1, which puts the BSK_TURN row at index 2.
    tables().loadBattleSkillNew(document(R"({"BATTLE_SKILL": [{"CON": 1, "NAME": "BA_HEAL"}, 3,
        {"CON": 2, "BSK_TURN": 4}]})"));
    GameData* game = GameData::getInstance();
    EXPECT_EQ(game->getCardATK(4, 1), 10);
    EXPECT_EQ(game->getCardATK(4, 29), 90);
    // A level without a column reads 0, as do 30 and 0, which lie outside the columns given.
    EXPECT_EQ(game->getCardATK(4, 3), 0);
    EXPECT_EQ(game->getCardATK(4, 30), 0);
    EXPECT_EQ(game->getCardATK(4, 0), 0);
    EXPECT_EQ(game->getCardEnhanceEXP(2), 150);
    const KRV::tag_setInfo* set = tables().getSetInfo(1);
    ASSERT_NE(set, nullptr);
    // Members are counted by their C10, C20, C30 and C40 columns: three are non-zero, and C21 = 6
    // does not bring the second one back.
    EXPECT_EQ(set->memberCount, 3);  // C20 is 0
    // Index 1 holds C11, the second column, and not C20, the second member.
    EXPECT_EQ(set->cards[1].cardId, 5);
    EXPECT_EQ(set->cards[1].held, 0);
    // Rows keep their positions, a broken one included.
    ASSERT_EQ(tables().battleSkillsNew().size(), 3u);
    EXPECT_EQ(tables().getBattleSkillNew(2)->BSK_TURN, 4);
    EXPECT_EQ(tables().getBattleSkillNew(3), nullptr);
    EXPECT_EQ(tables().getBattleSkillNew(-1), nullptr);
}

TEST_F(MasterTablesTest, EveryKeyedTableSkipsKeylessRowsAndKeepsTheLaterOfTwo) {
    MasterTables& loaded = tables();
    using Load = std::function<void(const Json::Value&)>;
    using Probe = std::function<int(int key)>;  // the row's value column, 0 when there is no row
    // Each case names the list, its key and value columns, the loader and a getter, so the loop
    // below can run the same four rows through nine loaders. CARD_EXP appears twice because two
    // loaders read that list, with different value columns.
    const struct {
        const char* root;
        const char* keyColumn;
        const char* valueColumn;
        // False for cards, monsters and items, where a row with id 0 is dropped; in the other
        // tables 0 is an ordinary key.
        bool keyZeroAllowed;
        Load load;
        Probe probe;
    } cases[] = {
        {"CARD_SET", "KEY", "TYPE", true, [&](const Json::Value& d) { loaded.loadSetInfo(d); },
         [&](int key) { return loaded.getSetInfo(key) ? loaded.getSetInfo(key)->TYPE : 0; }},
        {"CARDS", "CARD_ID", "C_TYPE", false, [&](const Json::Value& d) { loaded.loadCards(d, "EN"); },
         [&](int key) { return loaded.getBaseCard(key) ? loaded.getBaseCard(key)->typeCode : 0; }},
        {"CARD_ATK", "KEY", "1", true, [&](const Json::Value& d) { loaded.loadCardATK(d); },
         [&](int key) { return loaded.getCardATK(key, 1); }},
        {"CARD_HP", "KEY", "1", true, [&](const Json::Value& d) { loaded.loadCardHP(d); },
         [&](int key) { return loaded.getCardHP(key, 1); }},
        {"CARD_EXP", "KEY", "1", true, [&](const Json::Value& d) { loaded.loadCardNeedExp(d); },
         [&](int key) { return loaded.getCardNeedEXP(key, 1); }},
        {"CARD_EXP", "KEY", "EXP", true, [&](const Json::Value& d) { loaded.loadCardEnhanceExp(d); },
         [&](int key) { return loaded.getCardEnhanceEXP(key); }},
        {"BATTLE_SKILL", "KEY", "TYPE", true, [&](const Json::Value& d) { loaded.loadBattleSkill(d); },
         [&](int key) { return loaded.getBattleSkill(key) ? loaded.getBattleSkill(key)->TYPE : 0; }},
        {"MONSTER", "MONSTER_ID", "ATK", false, [&](const Json::Value& d) { loaded.loadMonsters(d, "EN"); },
         [&](int key) { return loaded.getBaseMonster(key) ? loaded.getBaseMonster(key)->atk : 0; }},
        {"ITEMS", "ITEM_ID", "ATK", false, [&](const Json::Value& d) { loaded.loadItems(d, "EN"); },
         [&](int key) { return loaded.getBaseItem(key) ? loaded.getBaseItem(key)->atk : 0; }},
    };
    for (const auto& c : cases) {
        const auto row = [&](int key, int value) {
            Json::Value entry(Json::objectValue);
            // A negative key stands for a row without the key column.
            if (key >= 0) entry[c.keyColumn] = key;
            entry[c.valueColumn] = value;
            return entry;
        };
        Json::Value doc(Json::objectValue);
        // Value 99 belongs to the keyless row and must turn up nowhere; key 1 comes twice, so 11
        // has to replace 10.
        for (const Json::Value& entry : {row(1, 10), row(-1, 99), row(0, 20), row(1, 11)})
            doc[c.root].append(entry);
        // The expected message is the same text in every case, so a line left over from the
        // previous case would satisfy the check.
        log_.clear();
        c.load(doc);
        EXPECT_EQ(c.probe(1), 11) << c.root << " " << c.valueColumn;
        EXPECT_EQ(c.probe(0), c.keyZeroAllowed ? 20 : 0) << c.root << " " << c.valueColumn;
        EXPECT_TRUE(logged("1 duplicated keys, the later row kept: 1")) << c.root << " " << c.valueColumn;

        // A reload replaces the table.
        Json::Value again(Json::objectValue);
        again[c.root].append(row(5, 30));
        c.load(again);
        // Key 1 came from the first document, so a loader that added to its table instead of
        // replacing it would still return 11.
        EXPECT_EQ(c.probe(1), 0) << c.root << " " << c.valueColumn;
        EXPECT_EQ(c.probe(5), 30) << c.root << " " << c.valueColumn;
    }
}

TEST_F(MasterTablesTest, DevilMonstersReplaceOrdinaryOnes) {
    tables().loadMonsters(document(R"({"MONSTER": [{"MONSTER_ID": 1, "ATK": 5, "NAME_EN": "Imp"},
        {"MONSTER_ID": 2, "ATK": 6}]})"),
                          "EN");
    // Runs after loadMonsters: a devil row takes the place of the ordinary row with the same id,
    // here 60 over 6 for id 2, while id 1 stays.
    tables().loadDevilMonsters(document(R"({"DEVIL_MONSTER": [{"MONSTER_ID": 2, "ATK": 60, "MEN_EN": "Hah",
        "DEF_MEN_EN": "No", "DIS_EN": "A devil"}]})"),
                               "EN");
    EXPECT_EQ(tables().getBaseMonster(1)->atk, 5);
    const KRV::BaseMonster* devil = tables().getBaseMonster(2);
    EXPECT_EQ(devil->atk, 60);
    EXPECT_EQ(devil->bossLine, "Hah");
    EXPECT_EQ(devil->defeatLine, "No");
    EXPECT_EQ(devil->description, "A devil");
    // Replacing across the two lists is normal; the duplicate message is for two rows of one list.
    EXPECT_FALSE(logged("duplicated"));
}

TEST_F(MasterTablesTest, TextColumnsFollowTheLanguage) {
    g2d::FileUtils::getInstance()->setSearchPaths({folder_.string() + "/"});
    std::ofstream(folder_ / "card.json") << R"({"CARDS": [{"CARD_ID": 1, "NAME_EN": "en", "NAME_KR": "kr",
        "NAME_FR": "fr"}]})";
    std::ofstream(folder_ / "item.json") << R"({"ITEMS": [{"ITEM_ID": 1, "NAME_EN": "en", "NAME_KR": "kr",
        "NAME_FR": "fr"}]})";
    GameData* game = GameData::getInstance();
    game->loadBaseCardData();
    game->loadBaseItemData();
    EXPECT_EQ(game->getBaseCard(1)->name, "en");  // no language chosen yet
    // Items fall back to the Korean column, while cards fall back to the English one.
    EXPECT_EQ(game->getBaseItem(1)->name, "kr");

    int french = -1;
    // The setting holds an index into languageSet, while engineCode is a separate number, so the
    // index for code 2 has to be searched for.
    for (int i = 0; i < GameData::kLanguageCount; ++i) {
        if (GameData::languageSet[static_cast<std::size_t>(i)].engineCode == 2) french = i;
    }
    ASSERT_GE(french, 0);
    g2d::UserDefault::getInstance()->setIntegerForKey("language", french);
    // setLanguage picks up the stored setting and the reload then reads both files again, so the
    // setting has to be written first and the files must still be in place.
    game->setLanguage();
    game->reloadLanguageTables();
    EXPECT_EQ(game->getBaseCard(1)->name, "fr");
    EXPECT_EQ(game->getBaseItem(1)->name, "fr");
}

TEST_F(MasterTablesTest, FusionRecipesFollowReloadedCards) {
    tables().loadCards(document(R"({"CARDS": [{"CARD_ID": 9}]})"), "EN");
    // Recipes come from FuseModel rather than a document, so they have to be filled in before
    // loadTableFuseInfo runs.
    FuseModel::inst().recipes.resize(2);
    FuseModel::inst().recipes[0].result = 9;
    FuseModel::inst().recipes[1].result = 77;
    GameData::getInstance()->loadTableFuseInfo();
    // Replacing the cards outdates the card pointers held by the recipes; they must be resolved
    // again from the result ids without another loadTableFuseInfo.
    tables().loadCards(document(R"({"CARDS": [{"CARD_ID": 9, "NAME_EN": "new"}]})"), "EN");
    ASSERT_EQ(tables().fusionRecipes().size(), 2u);
    EXPECT_EQ(tables().fusionRecipes()[0].resultCard, tables().getBaseCard(9));
    EXPECT_EQ(tables().fusionRecipes()[0].resultCard->name, "new");
    // An id with no card leaves the pointer null and keeps the recipe in its place.
    EXPECT_EQ(tables().fusionRecipes()[1].resultCard, nullptr);
}

// Every loader takes a document of any shape: what is not a row list gives an empty table.
TEST_F(MasterTablesTest, EveryLoaderSurvivesWrongShapes) {
    // The shapes go from documents that are no object at all, through lists of the wrong type, to
    // rows with unusable members. 1e300 is a valid JSON number far beyond the int range.
    const char* const kShapes[] = {
        "null",
        "[]",
        "5",
        R"({"CARDS": {}, "MONSTER": 3, "ITEMS": [[]], "CARD_SET": [null, "x"]})",
        R"({"CARD_ATK": [{"KEY": 1, "1": {}, "29": [1]}], "BATTLE_SKILL": [{"CON": "x"}, []],
            "CARD_EXP": [{"KEY": 1e300}], "DEVIL_MONSTER": [{"MONSTER_ID": -4}]})",
    };
    MasterTables& loaded = tables();
    // Nothing is reset between shapes; each load replaces its table, so the checks after the loop
    // see the result of the last shape.
    for (const char* shape : kShapes) {
        const Json::Value value = document(shape);
        loaded.loadSetInfo(value);
        loaded.loadCards(value, "EN");
        loaded.loadCardATK(value);
        loaded.loadCardHP(value);
        loaded.loadCardNeedExp(value);
        loaded.loadCardEnhanceExp(value);
        loaded.loadBattleSkill(value);
        loaded.loadBattleSkillNew(value);
        loaded.loadMonsters(value, "EN");
        loaded.loadDevilMonsters(value, "EN");
        loaded.loadItems(value, "EN");
        loaded.logDanglingReferences();
    }
    EXPECT_TRUE(loaded.cards().empty());
    EXPECT_TRUE(loaded.monsters().empty());
    // Key 1 has a row in the last shape, but its level 1 column holds an object, which reads as 0.
    EXPECT_EQ(loaded.getCardATK(1, 1), 0);
    // Both entries of the last shape's BATTLE_SKILL list count, the empty array too, because
    // positions are kept.
    EXPECT_EQ(loaded.battleSkillsNew().size(), 2u);
}

}  // namespace
