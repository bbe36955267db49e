// Loading the eleven master tables at a realistic size, against jsoncpp parsing the same bytes.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/MasterTables.h"
#include "frame/GameData.h"
#include "platform/engine/system/FileUtils.h"
#include "ui/ZRLog.h"

namespace {

// Ids run from 1, so kCards is also the highest card id, which the load benchmark looks up.
constexpr int kCards = 4000;
constexpr int kMonsters = 3000;
constexpr int kDevilMonsters = 1000;
constexpr int kItems = 1200;
constexpr int kLevelRows = 300;
constexpr int kSets = 400;
constexpr int kSkills = 60;

// Each text column is repeated once per suffix, so a card row, with two prefixes, carries 28
// strings.
const char* const kSuffixes[] = {"EN", "S_CN", "FR",   "DE", "SPN", "RU", "KR",
                                 "JP", "PT",   "T_CN", "ID", "MY",  "TH", "VN"};

// Each piece starts with a comma, so the result can only follow a column already written. For
// prefix NAME_ and id 7 the first piece is the column NAME_EN with the value "NAME_7 text of some
// ordinary length".
std::string texts(const char* prefix, int id) {
    std::string out;
    for (const char* suffix : kSuffixes) {
        out += std::string(",\"") + prefix + suffix + "\":\"" + prefix + std::to_string(id) +
               " text of some ordinary length\"";
    }
    return out;
}

// Calls row with 1 up to rows and wraps the results in one array under root. The comma goes in
// front of each row but the first, since JSON allows none after the last. Zero rows give an empty
// array.
std::string table(const char* root, int rows, const std::function<std::string(int)>& row) {
    std::string out = std::string("{\"") + root + "\":[";
    for (int i = 1; i <= rows; ++i) {
        if (i > 1) out += ',';
        out += row(i);
    }
    return out + "]}";
}

std::string cardRow(int id) {
    std::string row = "{\"CARD_ID\":" + std::to_string(id);
    for (const char* column :
         {"C_TYPE", "D_PROBA", "ATK",     "HP",        "EX_LVUP",   "EX_LVUP_01", "EX_LVUP_02",
          "MAX_LV", "SK",      "SK_TURN", "B_SK",      "C_PROBA",   "INVO",       "GRADE",
          "CLASS",  "A_TYPE",  "PRICE",   "ENH_PRICE", "INV_PRICE", "EX_INGRE",   "INVO_LIMIT"}) {
        // Values cycle through 1 to 9, so card 4000 gets 5 in each of these columns.
        row += std::string(",\"") + column + "\":" + std::to_string(id % 9 + 1);
    }
    // These two hold the ids 10 and 5 below the card's own, or 0 where no such id exists: card 12
    // gets 2 and 7, card 7 gets 0 and 2. A value other than 0 is therefore an id present in the
    // table.
    row += ",\"INV_1A\":" + std::to_string(id > 10 ? id - 10 : 0) +
           ",\"INV_1B\":" + std::to_string(id > 5 ? id - 5 : 0);
    return row + texts("NAME_", id) + texts("DSC_", id) + "}";
}

// Four text prefixes make 56 strings a row, twice as many as a card has. The devil table passes
// ids shifted by 1500, so its rows run from 1501 to 2500 and share those ids with the monster
// table.
std::string monsterRow(int id) {
    std::string row = "{\"MONSTER_ID\":" + std::to_string(id);
    for (const char* column :
         {"LV", "SIZE", "A_TYPE", "ATK", "HP", "TURN", "WEAK", "THUM", "O1_TYPE", "O1_NUM", "O1_POS"}) {
        row += std::string(",\"") + column + "\":" + std::to_string(id % 7 + 1);
    }
    return row + texts("NAME_", id) + texts("DIS_", id) + texts("MEN_", id) + texts("DEF_MEN_", id) + "}";
}

// The columns are named "1" to "29" and hold key times level, so key 300 ends with 8700.
std::string levelRow(int key) {
    std::string row = "{\"KEY\":" + std::to_string(key);
    for (int level = 1; level <= 29; ++level)
        row += ",\"" + std::to_string(level) + "\":" + std::to_string(key * level);
    return row + "}";
}

// Pairs each file name with its JSON text. Two roots occur twice, CARD_EXP and BATTLE_SKILL, so
// the file name and not the root tells those tables apart.
std::vector<std::pair<std::string, std::string>> makeTables() {
    return {
        {"setitem.json",
         table("CARD_SET", kSets,
               [](int k) {
                   return "{\"KEY\":" + std::to_string(k) +
                          ",\"CAG\":1,\"TYPE\":2,\"GR\":3,\"PARA\":10,\"C10\":1,\"C11\":2,\"C20\":3,"
                          "\"C21\":4,\"C30\":0,\"C31\":0,\"C40\":0,\"C41\":0,\"NAME\":\"Set\","
                          "\"SK_DSC\":\"Party attack up\"}";
               })},
        {"card.json", table("CARDS", kCards, cardRow)},
        {"card_atk.json", table("CARD_ATK", kLevelRows, levelRow)},
        {"card_hp.json", table("CARD_HP", kLevelRows, levelRow)},
        {"card_exp.json", table("CARD_EXP", kLevelRows, levelRow)},
        {"card_exp_enh.json", table("CARD_EXP", kLevelRows,
                                    [](int k) {
                                        return "{\"KEY\":" + std::to_string(k) +
                                               ",\"EXP\":" + std::to_string(k * 50) + "}";
                                    })},
        {"battle_skill.json",
         table("BATTLE_SKILL", kSkills,
               [](int k) {
                   return "{\"KEY\":" + std::to_string(k) +
                          ",\"TYPE\":1,\"PARA\":2,\"POS\":3,\"NAME\":\"Skill\",\"SK_DSC\":"
                          "\"Does a thing\",\"SK_DSC_POPUP\":\"Does a thing\"}";
               })},
        {"battle_skill_new.json", table("BATTLE_SKILL", kSkills,
                                        [](int) {
                                            // These rows carry no key and ignore their number, so
                                            // all 60 are the same text.
                                            return std::string(
                                                "{\"CON\":1,\"BSK_TURN\":3,\"POS\":0,\"PARA\":20,"
                                                "\"NAME\":\"BA_HEAL\",\"SK_DSC\":\"Heal\","
                                                "\"SK_DSC_POPUP\":\"Heal\"}");
                                        })},
        {"monster.json", table("MONSTER", kMonsters, monsterRow)},
        {"devil_monster.json",
         table("DEVIL_MONSTER", kDevilMonsters, [](int id) { return monsterRow(id + kMonsters / 2); })},
        {"item.json", table("ITEMS", kItems,
                            [](int id) {
                                return "{\"ITEM_ID\":" + std::to_string(id) +
                                       ",\"CLASS\":1,\"ATK\":10,\"HP\":25,\"ETC\":0" + texts("NAME_", id) +
                                       texts("DSC_", id) + "}";
                            })},
    };
}

// The eleven files written once into a private folder, which the search path then finds.
class TableFixture {
  public:
    TableFixture()
        : folder_(std::filesystem::temp_directory_path() / "krv_master_data_bench"), tables_(makeTables()) {
        // An existing folder is no error here, so a second run reuses it and overwrites the files.
        std::filesystem::create_directories(folder_);
        // Each stream is a temporary that closes at the end of its statement, so a file is
        // complete before the next one starts. Binary mode keeps line ends untouched, and the size
        // on disk equals what bytes() reports.
        for (const auto& [name, text] : tables_) std::ofstream(folder_ / name, std::ios::binary) << text;
        g2d::FileUtils::getInstance()->setSearchPaths({folder_.string() + "/"});
        // An empty sink swallows the log lines, which keeps console output out of the load times.
        ZRLog::setSink([](std::string_view) {});
    }
    const std::vector<std::pair<std::string, std::string>>& tables() const { return tables_; }
    // Adds up the JSON texts without the file names. Both benchmarks use it, so their throughput
    // figures can be compared.
    std::size_t bytes() const {
        std::size_t total = 0;
        for (const auto& entry : tables_) total += entry.second.size();
        return total;
    }

  private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::string>> tables_;
};

// Built on the first call and then shared. Both benchmarks call it ahead of their loops, so
// generating and writing the tables is never timed.
TableFixture& fixture() {
    static TableFixture instance;
    return instance;
}

void parseAll(const TableFixture& tables) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (const auto& [name, text] : tables.tables()) {
        // A fresh root per table means that building and freeing the tree both count as parsing.
        Json::Value root;
        std::string error;
        reader->parse(text.data(), text.data() + text.size(), &root, &error);
        benchmark::DoNotOptimize(root);
    }
}

// Returns the mean seconds per round, so rounds must be above zero.
double secondsOf(const std::function<void()>& work, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_JsonParseOnly(benchmark::State& state) {
    const TableFixture& tables = fixture();
    for (auto _ : state) parseAll(tables);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tables.bytes()));
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadAllMasterTables(benchmark::State& state) {
    const TableFixture& tables = fixture();
    KRV::GameData* game = KRV::GameData::getInstance();
    for (auto _ : state) {
        game->loadAllMasterData();
        // Looking up the last card id gives the load a result that the compiler must keep.
        benchmark::DoNotOptimize(game->getBaseCard(kCards));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tables.bytes()));
    // Both measured here the same way, so the counter reads as "times the bare parse".
    constexpr int kRounds = 3;
    // This side works on text already in memory, so no file access enters it.
    const double parse = secondsOf([&tables] { parseAll(tables); }, kRounds);
    const double load = secondsOf([game] { game->loadAllMasterData(); }, kRounds);
    // A load of 300 ms against a parse of 200 ms would read 1.5.
    state.counters["load_over_parse"] = load / parse;
    // The ids are distinct, so this can be held against kCards to see that the whole table was
    // loaded.
    state.counters["cards"] = static_cast<double>(game->getMasterTables().cards().size());
}
BENCHMARK(BM_LoadAllMasterTables)->Unit(benchmark::kMillisecond);

}  // namespace
