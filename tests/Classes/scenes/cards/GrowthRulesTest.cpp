// The growth screens' rules: the enhancement checks and surplus rule, the kept choice cleaned on
// entry, the limit-break stone needs and the evolution result.
#include "data/model/BeyondTable.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneInvolve.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"

namespace cardlisttest {
namespace {

using KRV::SceneEnhance;
using KRV::SceneInvolve;
using Refusal = SceneEnhance::Refusal;

constexpr int kMain = 1;        // need 100 a level, last level 2
constexpr int kLongMain = 2;    // last level 40, growth rows 1 to 3
constexpr int kNoRowMain = 3;   // a growth row the table lacks
constexpr int kMaterial60 = 4;  // gives 60
constexpr int kMaterial50 = 5;  // gives 50
constexpr int kEvolved = 6;     // made of 4 and 5
constexpr int kBeyondType = 7;

class GrowthRulesTest : public CardListFixture {
  protected:
    void SetUp() override {
        CardListFixture::SetUp();
        Json::Value cards(Json::objectValue);
        auto add = [&cards](int id, int maxLevel, int row, int exIngre, int a, int b) {
            Json::Value card(Json::objectValue);
            card["CARD_ID"] = id;
            card["C_TYPE"] = 1;
            card["D_PROBA"] = id == kMain ? kBeyondType : 1;
            card["MAX_LV"] = maxLevel;
            card["EX_LVUP"] = row;
            card["EX_LVUP_01"] = row + 1;
            card["EX_LVUP_02"] = row + 2;
            card["EX_INGRE"] = exIngre;
            card["INV_1A"] = a;
            card["INV_1B"] = b;
            cards["CARDS"].append(card);
        };
        add(kMain, 2, 1, 1, 0, 0);
        add(kLongMain, 40, 1, 1, 0, 0);
        add(kNoRowMain, 5, 9, 1, 0, 0);
        add(kMaterial60, 10, 1, 1, 0, 0);
        add(kMaterial50, 10, 1, 2, 0, 0);
        add(kEvolved, 10, 1, 1, kMaterial60, kMaterial50);
        KRV::MasterTables& tables = KRV::GameData::getInstance()->getMasterTables();
        tables.loadCards(cards, "EN");
        Json::Value need(Json::objectValue);
        for (int row = 1; row <= 3; ++row) {
            Json::Value levels(Json::objectValue);
            levels["KEY"] = row;
            for (int level = 1; level <= 29; ++level) levels[std::to_string(level)] = 100 * row;
            need["CARD_EXP"].append(levels);
        }
        tables.loadCardNeedExp(need);
        Json::Value give(Json::objectValue);
        for (const auto& [row, exp] : {std::pair{1, 60}, std::pair{2, 50}}) {
            Json::Value entry(Json::objectValue);
            entry["KEY"] = row;
            entry["EXP"] = exp;
            give["CARD_EXP"].append(entry);
        }
        tables.loadCardEnhanceExp(give);
    }
    void TearDown() override {
        for (KRV::Card* card : made_) card->release();
        CardListFixture::TearDown();
    }
    KRV::Card* make(int id, int level = 1, int exp = 0) {
        made_.push_back(new KRV::Card(id, level, exp));
        return made_.back();
    }
    std::vector<KRV::Card*> made_;
};

TEST_F(GrowthRulesTest, TheSurplusRuleSendsMaterialsUntilTheNeedIsPassed) {
    struct Case {
        const char* name;
        int mainId;
        int level;
        std::array<int, SceneEnhance::kMaterialSlots> materials;  // card ids, 0 a free slot
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"60 60 60 for 100", kMain, 1, {kMaterial60, kMaterial60, kMaterial60}, {0, 1}},
        {"50 50 50 for 100: equal keeps the third",
         kMain,
         1,
         {kMaterial50, kMaterial50, kMaterial50},
         {0, 1, 2}},
        {"free slots between", kMain, 1, {0, kMaterial60, 0, 0, kMaterial60, 0, kMaterial60}, {1, 4}},
        {"at the last level nothing is needed", kMain, 2, {kMaterial60, kMaterial60}, {0}},
        {"a missing growth row sends all", kNoRowMain, 1, {kMaterial60, kMaterial60, kMaterial60}, {0, 1, 2}},
        // Levels 28 and 29 only (300 each): 600 needs ten 60s and one more.
        {"counted up to level 29",
         kLongMain,
         28,
         {kMaterial60, kMaterial60, kMaterial60, kMaterial60, kMaterial60, kMaterial60, kMaterial60,
          kMaterial60},
         {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KRV::Card* main = make(c.mainId, c.level);
        std::array<const KRV::Card*, SceneEnhance::kMaterialSlots> materials{};
        for (std::size_t slot = 0; slot < materials.size(); ++slot)
            if (c.materials[slot] != 0) materials[slot] = make(c.materials[slot]);
        EXPECT_EQ(SceneEnhance::keptSlots(*main, materials), c.sent);
    }
    EXPECT_EQ(SceneEnhance::neededToMax(*make(kLongMain, 28, 50)), 550);
    EXPECT_EQ(SceneEnhance::neededToMax(*make(kNoRowMain, 1)), -1);
}

TEST_F(GrowthRulesTest, TheStartChecksRunInOrder) {
    const KRV::Card* growing = make(kMain, 1);
    const KRV::Card* atMax = make(kMain, 2);
    struct Case {
        const KRV::Card* main;
        int filled;
        int owned;
        int cost;
        int money;
        Refusal expected;
    };
    const Case cases[] = {
        {nullptr, 1, 10, 0, 0, Refusal::kNothingChosen},
        {growing, 0, 10, 0, 0, Refusal::kNothingChosen},
        // Max level comes before the count and the gold.
        {atMax, 8, 8, 999, 0, Refusal::kMaxLevel},
        {growing, 1, 4, 999, 0, Refusal::kTooFewCards},
        {growing, 1, 5, 999, 998, Refusal::kNotEnoughMoney},
        {growing, 1, 5, 999, 999, Refusal::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneEnhance::checkStart(c.main, c.filled, c.owned, c.cost, c.money), c.expected)
            << c.filled << " " << c.owned << " " << c.cost;
}

TEST_F(GrowthRulesTest, StoneNeedsFollowThePickersFitRuleAndAPairNoCardListsHasNoResult) {
    BeyondTable::inst().records.clear();
    Json::Value table(Json::objectValue);
    Json::Value row(Json::objectValue);
    row["type01"] = 99;
    row["type02"] = kBeyondType;
    row["s1"] = 1;
    row["s2"] = 2;
    row["s3"] = 3;
    row["s4"] = 4;
    table["superEvolve"].append(row);
    BeyondTable::inst().parse(table);
    const KRV::Card* main = make(kMain, 12);
    const KRV::Card* other = make(kMaterial60, 12);
    EXPECT_EQ(SceneInvolve::stoneNeeds(main, other), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(SceneInvolve::stoneNeeds(main, nullptr), (std::array<int, 4>{}));
    // No row for the type: no needs, and the screen keeps the start off.
    EXPECT_EQ(SceneInvolve::beyondRowFor(*other), nullptr);
    EXPECT_EQ(SceneInvolve::stoneNeeds(other, main), (std::array<int, 4>{}));

    const KRV::Card* a = make(kMaterial60);
    const KRV::Card* b = make(kMaterial50);
    ASSERT_NE(SceneInvolve::evolutionResult(a, b), nullptr);
    EXPECT_EQ(SceneInvolve::evolutionResult(b, a)->id, kEvolved);
    EXPECT_EQ(SceneInvolve::evolutionResult(a, a), nullptr);
    EXPECT_EQ(SceneInvolve::evolutionResult(a, nullptr), nullptr);
}

}  // namespace
}  // namespace cardlisttest
