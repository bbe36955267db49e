// The growth screens' rules: the enhancement checks and surplus rule, the kept choice cleaned on
// entry, the limit-break stone needs and the evolution result.
#include "data/model/BeyondTable.h"
#include "data/model/Composition.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"
#include "tests/support/NodeTexts.h"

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
// Carried by kMain alone, so only that card finds a row in the limit-break test.
constexpr int kBeyondType = 7;

class GrowthRulesTest : public CardListFixture {
  protected:
    // The three tables refer to each other by number: a card names the rows of its growth needs
    // and the row that tells what it gives as material. Changing a row number in one table means
    // changing it in the others.
    void SetUp() override {
        CardListFixture::SetUp();
        Json::Value cards(Json::objectValue);
        // row is the first of three growth rows in sequence, exIngre the row for what the card
        // gives, and a and b the pair it is made of, with 0 for none.
        auto add = [&cards](int id, int maxLevel, int row, int exIngre, int a, int b) {
            Json::Value card(Json::objectValue);
            card["CARD_ID"] = id;
            card["C_TYPE"] = 1;
            // The other cards get type 1, for which the limit-break test stores no row.
            card["D_PROBA"] = id == kMain ? kBeyondType : 1;
            card["MAX_LV"] = maxLevel;
            // With row 1 the card uses rows 1, 2 and 3. kNoRowMain starts at 9, which the need
            // table below does not contain.
            card["EX_LVUP"] = row;
            card["EX_LVUP_01"] = row + 1;
            card["EX_LVUP_02"] = row + 2;
            card["EX_INGRE"] = exIngre;
            card["INV_1A"] = a;
            card["INV_1B"] = b;
            // The 3 leads to the text key UNIT_SKILL_3, which the text test below adds.
            card["SK"] = id == kMain ? 3 : 0;
            cards["CARDS"].append(card);
        };
        add(kMain, 2, 1, 1, 0, 0);
        add(kLongMain, 40, 1, 1, 0, 0);
        add(kNoRowMain, 5, 9, 1, 0, 0);
        add(kMaterial60, 10, 1, 1, 0, 0);
        // The one card that uses give row 2, and so gives 50 where the others give 60.
        add(kMaterial50, 10, 1, 2, 0, 0);
        add(kEvolved, 10, 1, 1, kMaterial60, kMaterial50);
        KRV::MasterTables& tables = KRV::GameData::getInstance()->getMasterTables();
        tables.loadCards(cards, "EN");
        Json::Value need(Json::objectValue);
        // Row 1 asks 100 for each level, row 2 asks 200 and row 3 asks 300. The levels stop at 29,
        // so higher ones add nothing to a sum.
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
        // Each card made with new starts with a reference that belongs to the test; it is given
        // back here, before the base fixture takes down the rest.
        for (KRV::Card* card : made_) card->release();
        CardListFixture::TearDown();
    }
    // The card is remembered for TearDown, so callers use the pointer and do not release it.
    // Defaults give a level 1 card with no experience.
    KRV::Card* make(int id, int level = 1, int exp = 0) {
        made_.push_back(new KRV::Card(id, level, exp));
        return made_.back();
    }
    std::vector<KRV::Card*> made_;
};

// Materials are added up in slot order until their sum is greater than the need, and the slots
// after that are not sent. For a need of 100, 60 + 60 = 120 passes it, so the third 60 stays; 50 +
// 50 = 100 only equals it, so the third 50 goes too.
TEST_F(GrowthRulesTest, TheSurplusRuleSendsMaterialsUntilTheNeedIsPassed) {
    struct Case {
        const char* name;
        int mainId;
        int level;
        std::array<int, SceneEnhance::kMaterialSlots> materials;  // card ids, 0 a free slot
        // Slot numbers and not card ids. In the case with free slots the cards sit in 1, 4 and 6,
        // and the first two already give 120.
        std::vector<int> sent;
    };
    // At the last level the need is 0, so the first material passes it at once and is the only one
    // sent. In the last case eight cards give 480, less than the 600 needed, and all of them go.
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
        // The braces set all the slots to null, which marks a slot as free.
        std::array<const KRV::Card*, SceneEnhance::kMaterialSlots> materials{};
        for (std::size_t slot = 0; slot < materials.size(); ++slot)
            if (c.materials[slot] != 0) materials[slot] = make(c.materials[slot]);
        EXPECT_EQ(SceneEnhance::keptSlots(*main, materials), c.sent);
    }
    // Two levels at 300 make 600, and the 50 experience the card already has is taken off.
    EXPECT_EQ(SceneEnhance::neededToMax(*make(kLongMain, 28, 50)), 550);
    // -1 means that the need is unknown, which differs from the 0 of a card at its last level:
    // unknown sends all materials and 0 sends one.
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
    // Several cases break more than one rule, and the expected answer names the one checked first.
    // The card at its last level also lacks the gold, and the case with 4 owned cards lacks it
    // too. The last two cases set the money bound: 998 is short of a cost of 999, and 999 is
    // enough.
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
    // The table is shared, so it is emptied first and the row below is the only one that can
    // match.
    BeyondTable::inst().records.clear();
    Json::Value table(Json::objectValue);
    Json::Value row(Json::objectValue);
    // Neither card has type 99. The main card's type stands in type02 alone, so the needs found
    // below come through that field.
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
    // Needs appear only once both places are filled; with one card missing all four are 0.
    EXPECT_EQ(SceneInvolve::stoneNeeds(main, nullptr), (std::array<int, 4>{}));
    // No row for the type: no needs, and the screen keeps the start off.
    EXPECT_EQ(SceneInvolve::beyondRowFor(*other), nullptr);
    // The row is looked up for the first card. With the two swapped that card is of type 1, which
    // has no row, and the four needs stay 0.
    EXPECT_EQ(SceneInvolve::stoneNeeds(other, main), (std::array<int, 4>{}));

    const KRV::Card* a = make(kMaterial60);
    const KRV::Card* b = make(kMaterial50);
    ASSERT_NE(SceneInvolve::evolutionResult(a, b), nullptr);
    // kEvolved lists the pair as 4 and 5, and handing them over the other way round finds it as
    // well.
    EXPECT_EQ(SceneInvolve::evolutionResult(b, a)->id, kEvolved);
    // Two copies of one card are not a pair that a card here lists, so the result is null.
    EXPECT_EQ(SceneInvolve::evolutionResult(a, a), nullptr);
    EXPECT_EQ(SceneInvolve::evolutionResult(a, nullptr), nullptr);
}

TEST_F(GrowthRulesTest, TheMainCardAndTutorialTextsAreLookedUpWithTheirNumbers) {
    // A copy of the fixture's texts, so that the extra keys can be spliced in for this test alone.
    std::string texts = kCardTexts;
    const std::string cards = R"("CARD": {)";
    // The searched text has to occur exactly like this, spacing included; without a match the sum
    // would wrap round and the insertion would land near the start. The inserted part ends in a
    // comma because it goes in front of the entries already there.
    texts.insert(texts.find(cards) + cards.size(), R"("UNIT_SKILL_3": {"EN": "Flame wall"}, )");
    texts.insert(texts.find('{') + 1, R"("ENHANCE": {"MAX_LEVEL_ENCHANT": {"EN": "Max level"}},
        "TUTO": {"TUTO_ENHANCE_4": {"EN": "Pick the card to grow"}}, )");
    ASSERT_TRUE(vu::Localization::instance()->loadLocalizationText(texts));
    own(1);
    KRV::UserInfo::instance()->sortCardList(0);
    SceneEnhance::mainCardKey = key(0);
    // Without this flag the entry below would empty the choice and no main card would be shown.
    SceneEnhance::saveSelectedCards = true;
    auto* screen = dynamic_cast<SceneEnhance*>(enter(SceneEnhance::scene()));
    ASSERT_NE(screen, nullptr);
    // The text comes from the card's skill number 3, and the line after it from its last level, 2.
    EXPECT_TRUE(krvtest::showsText(screen, "Flame wall"));
    EXPECT_TRUE(krvtest::showsText(screen, "Max level 2"));

    // Both values are static and are set before the screen is built. The count of 4 selects the
    // text TUTO_ENHANCE_4.
    KRV::SceneTuto::saveIndexTutorial = SceneEnhance::kTutorialStage;
    KRV::SceneTuto::cntTutorial = 4;
    screen = dynamic_cast<SceneEnhance*>(enter(SceneEnhance::scene()));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(krvtest::showsText(screen, "Pick the card to grow"));
    // Static values outlast this test, so they are put back to 0 for the tests that run after it.
    KRV::SceneTuto::saveIndexTutorial = 0;
    KRV::SceneTuto::cntTutorial = 0;
}

TEST_F(GrowthRulesTest, EnteringKeepsAChoiceOnlyWhenAskedAndCleansItsStaleKeys) {
    own(6);
    KRV::UserInfo* holdings = KRV::UserInfo::instance();
    holdings->sortCardList(0);
    // The lock and the party leader are set up first, because the stored choice is checked against
    // the player's cards on entry.
    holdings->getCardByKey(key(2))->lock = true;
    holdings->setQuestPartyWithoutNetwork(0, holdings->getCardByKey(key(3)));
    SceneEnhance::mainCardKey = key(0);
    // The main card, a repeat, a card no longer owned, a locked card and a leader all empty.
    SceneEnhance::subCardKey = {key(0), key(1), key(1), "gone", key(2), key(3), key(4), ""};
    SceneEnhance::saveSelectedCards = true;
    auto* screen = dynamic_cast<SceneEnhance*>(enter(SceneEnhance::scene()));
    ASSERT_NE(screen, nullptr);
    // The flag works for one entry: the screen clears it, and a later visit drops the choice
    // unless it is set again.
    EXPECT_FALSE(SceneEnhance::saveSelectedCards);
    EXPECT_EQ(SceneEnhance::mainCardKey, key(0));
    // The survivors stay in slots 1 and 6 and are not moved together. Of the two equal keys the
    // first is kept.
    EXPECT_EQ(SceneEnhance::subCardKey, (std::array<std::string, 8>{"", key(1), "", "", "", "", key(4), ""}));
    EXPECT_TRUE(screen->isEnabled());

    // A filled slot empties on the spot, without the picker.
    screen->cbSelectSubCard(screen->getMaterialSlots()[1]);
    // Slot 1 held key(1) until this call.
    EXPECT_EQ(SceneEnhance::subCardKey[1], "");
    EXPECT_EQ(runningScreen(), screen);

    // From the card menu, nothing is kept.
    screen = dynamic_cast<SceneEnhance*>(enter(SceneEnhance::scene()));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(SceneEnhance::mainCardKey.empty());
    EXPECT_EQ(SceneEnhance::subCardKey, (std::array<std::string, 8>{}));
    // With no main card and no material there is nothing to start.
    EXPECT_FALSE(screen->isEnabled());
}

TEST_F(GrowthRulesTest, CompositionKindsValuesGradesAndTheGraph) {
    using KRV::SceneComposition;
    // The table is filled by hand with values that differ for every kind, so a wrong kind shows up
    // as a wrong number.
    Composition& table = Composition::inst();
    for (int kind = 0; kind < 7; ++kind) {
        // For kind 3 this gives a base of 40, a step of 4 and a cost of 400, so a card valued with
        // 5 counts 40 + 5 * 4 = 60.
        table.pointTable[0][static_cast<std::size_t>(kind)] = 10 * (kind + 1);
        table.pointTable[1][static_cast<std::size_t>(kind)] = kind + 1;
        table.pointTable[2][static_cast<std::size_t>(kind)] = 100 * (kind + 1);
    }
    // Grades 0..6 up to 10, 20, 20 (no span), 40, 50, 60, 70.
    const int maxima[] = {10, 20, 20, 40, 50, 60, 70};
    for (int grade = 0; grade < 7; ++grade) {
        table.pointMax[static_cast<std::size_t>(grade)] = maxima[grade];
        // Each grade begins one above the previous bound: grade 1 runs from 11 to 20. Grade 2
        // would run from 21 to 20, which leaves it no values of its own.
        table.pointMin[static_cast<std::size_t>(grade)] = grade == 0 ? 0 : maxima[grade - 1] + 1;
    }
    table.mixStoneValue = 7;
    struct Kind {
        int type;
        int involve;
        int kind;
    };
    // The cases take the two ends of each range and one step outside. Type 1 maps 1 to 4 onto
    // kinds 0 to 3, type 2 maps 0 to 3 onto 3 to 6, and type 3 maps 0 to 2 onto 4 to 6. The rest
    // is -1.
    const Kind kinds[] = {{1, 1, 0}, {1, 4, 3}, {1, 0, -1}, {2, 0, 3},  {2, 3, 6}, {2, 4, -1},
                          {3, 0, 4}, {3, 2, 6}, {3, 3, -1}, {4, 1, -1}, {0, 1, -1}};
    for (const Kind& k : kinds) {
        EXPECT_EQ(SceneComposition::GetCardKind(k.type, k.involve), k.kind) << k.type << "/" << k.involve;
        // A card outside the kinds adds nothing to the total or the cost.
        EXPECT_EQ(SceneComposition::GetCardValue(k.type, k.involve, 5),
                  k.kind < 0 ? 0 : 10 * (k.kind + 1) + 5 * (k.kind + 1));
        EXPECT_EQ(SceneComposition::GetCompositionCost(k.type, k.involve),
                  k.kind < 0 ? 0 : 100 * (k.kind + 1));
    }
    EXPECT_EQ(SceneComposition::GetStoneValue(3), 21);
    // Missing cards count as 0, so two stones at 7 each are the whole total.
    EXPECT_EQ(SceneComposition::GetTotalValue(nullptr, nullptr, 2), 14);
    struct Grade {
        int total;
        int grade;
        float graph;
    };
    // Each grade takes 45 of the bar, whose full width is 270. A total of 45 lies in grade 4, from
    // 41 to 50: four grades make 180, and 4/9 of 45 adds 20, which gives 200.
    const Grade grades[] = {
        {0, 0, 0},                                  // nothing chosen: no bar
        {10, 0, 45},                                // equal to the bound belongs to the grade
        {11, 1, 45},                                // one more is the next grade's start
        {20, 1, 90},   {45, 4, 200}, {71, 6, 270},  // above every bound: the last grade, a full bar
        {500, 6, 270},
    };
    for (const Grade& g : grades) {
        EXPECT_EQ(SceneComposition::GetCompositionGradeByValue(g.total), g.grade) << g.total;
        EXPECT_NEAR(SceneComposition::graphWidth(g.total, g.grade), g.graph, 0.01f) << g.total;
    }
    // A grade without a span is drawn whole.
    EXPECT_FLOAT_EQ(SceneComposition::graphWidth(21, 2), 135);
    // The band joins the names for the grade's lowest and highest code, here 4 and 9.
    table.cardMin[3] = 4;
    table.cardMax[3] = 9;
    EXPECT_EQ(SceneComposition::gradeBand(3), "HN~UR");
}

}  // namespace
}  // namespace cardlisttest
