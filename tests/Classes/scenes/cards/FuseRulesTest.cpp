// The rules of recipe fusion and the two books, without their screens: recipe matching, the picker's
// offer, the recipe book's filter and pages, and the collection's pages, neighbours and shadows.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "data/BaseCard.h"
#include "data/MasterRecords.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneFuse.h"
#include "scenes/cards/SceneFuseInfo.h"

namespace fuserules {
namespace {

using KRV::SceneCollection;
using KRV::SceneFuse;
using KRV::SceneFuseInfo;
using KRV::tag_fusionInfo;

// Only class and type are set, since the rules tested here look at nothing else of a card. Type 3
// serves the tests that care about the class alone.
KRV::BaseCard cardOf(int cardClass, int typeCode = 3) {
    KRV::BaseCardValues values;
    values.cardClass = cardClass;
    values.typeCode = typeCode;
    return KRV::BaseCard(values);
}

// The recipe stores the address of its result card and not a copy, so that card has to live as
// long as the recipe. A null result stands for a recipe whose card the table does not have.
tag_fusionInfo recipe(int key, KRV::BaseCard* result, std::array<int, 4> ingredients) {
    tag_fusionInfo made;
    made.key = key;
    made.resultCardId = key * 10;
    made.resultCard = result;
    made.c1 = ingredients[0];
    made.c2 = ingredients[1];
    made.c3 = ingredients[2];
    made.c4 = ingredients[3];
    return made;
}

class FuseRulesTest : public ::testing::Test {
  protected:
    // The two classes, 1 and 2, are what the book's filter tells apart below.
    KRV::BaseCard warrior = cardOf(1);
    KRV::BaseCard wizard = cardOf(2);
    // In the server's order: 2 and 3 have the same ingredients, 4 names card 7 twice, 5 has no
    // result record.
    std::vector<tag_fusionInfo> recipes = {
        recipe(1, &warrior, {1, 2, 3, 4}), recipe(2, &wizard, {5, 6, 7, 8}),
        recipe(3, &warrior, {8, 7, 6, 5}), recipe(4, &wizard, {7, 7, 9, 10}),
        recipe(5, nullptr, {11, 12, 13, 14})};
};

// Order is free but the number of copies counts. Recipe 4 needs 7, 7, 9 and 10, so slots 7, 9, 7,
// 10 match it, while 7, 9, 10, 10 hold a single 7 and fail.
TEST_F(FuseRulesTest, FourCardsMatchTheFirstRecipeOfTheirIdsAsAMultiset) {
    struct Case {
        std::array<int, 4> slots;
        int key;  // 0: no match
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 1},   {{4, 3, 1, 2}, 1},   // any slot order
        {{5, 6, 7, 8}, 2},   {{8, 5, 7, 6}, 2},   // two equal recipes: the first wins
        {{7, 9, 7, 10}, 4},                       // an id named twice takes two cards
        {{7, 9, 10, 10}, 0}, {{7, 9, 10, 0}, 0},  // one card never fills two ingredients
        {{1, 2, 3, 0}, 0},   {{0, 2, 3, 4}, 0},   // three cards never match
        {{1, 2, 3, 5}, 0},   {{0, 0, 0, 0}, 0},  {{11, 12, 13, 14}, 0},  // a result the card table lacks
    };
    for (const Case& c : cases) {
        // No match is a null pointer, reported as 0, which is not the key of a recipe in this
        // list.
        const tag_fusionInfo* match = SceneFuse::matchRecipe(recipes, c.slots);
        EXPECT_EQ(match ? match->key : 0, c.key)
            << c.slots[0] << "," << c.slots[1] << "," << c.slots[2] << "," << c.slots[3];
    }
}

// The second argument holds the ids already chosen and the third is the candidate. The candidate
// is accepted if one recipe with a result has room for all of them together.
TEST_F(FuseRulesTest, ThePickerOffersOnlyCardsThatStillCompleteARecipe) {
    EXPECT_TRUE(SceneFuse::recipeAcceptsCard(recipes, {}, 1));
    // Recipe 4 names card 7 twice, so a second copy still fits beside the first.
    EXPECT_TRUE(SceneFuse::recipeAcceptsCard(recipes, {7}, 7));
    // A third copy fits nowhere: recipe 4 takes two, and recipes 2 and 3 take one each.
    EXPECT_FALSE(SceneFuse::recipeAcceptsCard(recipes, {7, 7}, 7));
    // 1, 2 and 4 all belong to recipe 1, which then lacks only 3.
    EXPECT_TRUE(SceneFuse::recipeAcceptsCard(recipes, {1, 2}, 4));
    EXPECT_FALSE(SceneFuse::recipeAcceptsCard(recipes, {1, 2}, 5));  // 1 and 2 share no recipe with 5
    EXPECT_FALSE(SceneFuse::recipeAcceptsCard(recipes, {}, 11));     // only in the recipe without a result
}

TEST_F(FuseRulesTest, TheBookFiltersByTheResultsClassInTheServersOrderAndPagesByEight) {
    // Reduces the recipes to their keys, so that the comparisons below check the order as well as
    // the choice.
    auto keys = [](const std::vector<const tag_fusionInfo*>& shown) {
        std::vector<int> found;
        for (const tag_fusionInfo* r : shown) found.push_back(r->key);
        return found;
    };
    // Filter 0 takes every class, yet recipe 5 stays out because it has no result card.
    EXPECT_EQ(keys(SceneFuseInfo::filtered(recipes, 0)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(keys(SceneFuseInfo::filtered(recipes, 1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(keys(SceneFuseInfo::filtered(recipes, 2)), (std::vector<int>{2, 4}));
    EXPECT_TRUE(SceneFuseInfo::filtered(recipes, 4).empty());
    // The count is rounded up to full pages of eight and is at least one: 8 recipes fill one page,
    // 9 need two, and an empty book still has one.
    for (const auto& [count, pages] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}})
        EXPECT_EQ(SceneFuseInfo::pageCount(count), pages) << count;
}

TEST(CollectionRulesTest, PagesRunOverTheIdsTheTableHas) {
    // A table with gaps: 1 to 20, then 30, 32 and 35.
    std::vector<int> ids;
    // Together with the three ids added next this makes 23 ids.
    for (int id = 1; id <= 20; ++id) ids.push_back(id);
    for (int id : {30, 32, 35}) ids.push_back(id);
    EXPECT_EQ(SceneCollection::pageCount(static_cast<int>(ids.size())), 2);
    // An empty table still has one page, so a page number of 0 stays valid.
    EXPECT_EQ(SceneCollection::pageCount(0), 1);
    EXPECT_EQ(SceneCollection::pageIds(ids, 0).size(), 16u);
    // Pages count places in the list and not id values: the first 16 ids fill page 0, and the
    // other 7 follow on page 1 with 30 right after 20.
    EXPECT_EQ(SceneCollection::pageIds(ids, 1), (std::vector<int>{17, 18, 19, 20, 30, 32, 35}));
    // A page outside the range gives an empty list and is not moved to the nearest page.
    EXPECT_TRUE(SceneCollection::pageIds(ids, 2).empty());
    EXPECT_TRUE(SceneCollection::pageIds(ids, -1).empty());
    // Id 16 is the sixteenth in the list, the last place on page 0.
    EXPECT_EQ(SceneCollection::pageOf(ids, 16), 0);
    EXPECT_EQ(SceneCollection::pageOf(ids, 32), 1);
    // 31 is not in the table, so the answer falls back to page 0, although 30 and 32 are both on
    // page 1.
    EXPECT_EQ(SceneCollection::pageOf(ids, 31), 0);
}

TEST(CollectionRulesTest, NextAndPreviousSkipIdsNotCollectedAndStopAtTheEnds) {
    const std::set<int> collected = {3, 9, 30, 35};
    EXPECT_EQ(SceneCollection::nextCollected(collected, 3), 9);
    EXPECT_EQ(SceneCollection::nextCollected(collected, 9), 30);
    // The search does not wrap round: 0 means that there is no further card on that side.
    EXPECT_EQ(SceneCollection::nextCollected(collected, 35), 0);
    EXPECT_EQ(SceneCollection::prevCollected(collected, 30), 9);
    EXPECT_EQ(SceneCollection::prevCollected(collected, 3), 0);
    EXPECT_EQ(SceneCollection::nextCollected({}, 3), 0);
}

// The type picks the normal or hero picture and the class, 1 to 4, picks its ending. A card not
// collected, or of class 0 or 5, gets the default picture whatever its type.
TEST(CollectionRulesTest, TheShadowFollowsTypeAndClassAndDefaultsOtherwise) {
    struct Case {
        int cardClass;
        int typeCode;
        bool collected;
        const char* shadow;
    };
    const Case cases[] = {
        {1, 1, true, "shadow_normal_warrior.png"},  {2, 2, true, "shadow_normal_wizard.png"},
        {3, 3, true, "shadow_hero_archer.png"},     {4, 10, true, "shadow_hero_thief.png"},
        {1, 4, false, "shadow_normal_default.png"}, {0, 5, true, "shadow_normal_default.png"},
        {5, 3, true, "shadow_normal_default.png"},
    };
    for (const Case& c : cases) {
        const KRV::BaseCard card = cardOf(c.cardClass, c.typeCode);
        EXPECT_EQ(SceneCollection::shadowName(&card, c.collected), c.shadow)
            << c.cardClass << "/" << c.typeCode;
    }
    // A missing card gets the default picture even when it is marked as collected.
    EXPECT_EQ(SceneCollection::shadowName(nullptr, true), "shadow_normal_default.png");
    EXPECT_EQ(SceneCollection::typeCaptionKey(7), "CARD_UREAR");
    // A type code without a caption gives an empty key.
    EXPECT_EQ(SceneCollection::typeCaptionKey(11), "");
}

}  // namespace
}  // namespace fuserules
