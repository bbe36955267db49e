// The card-set list computations: owned marks, filters, the completion and grade orders, the sets in
// force and the pages.
#include "data/MasterRecords.h"
#include "data/model/SetEffectList.h"
#include "scenes/cards/SceneSetInfo.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"
#include "tests/support/DrawnBox.h"

namespace cardlisttest {
namespace {

using KRV::SceneSetInfo;

class SetInfoListsTest : public CardListFixture {
  protected:
    void SetUp() override {
        CardListFixture::SetUp();
        // Keys 1 to 6 (and 9: a gap): CAG, GR, member pairs.
        Json::Value sets(Json::objectValue);
        const struct {
            int key, category, grade;
            std::array<int, 8> cards;
        } rows[] = {
            {1, 3, 2, {1, 0, 2, 0, 3, 0, 0, 0}},   // quest, three pairs
            {2, 5, 1, {4, 0, 99, 0, 0, 0, 0, 0}},  // every party, one of two
            {3, 4, 3, {98, 2, 0, 0, 0, 0, 0, 0}},  // battle, its pair owned by the second card only
            {4, 3, 5, {97, 0, 0, 0, 0, 0, 0, 0}},  // quest, nothing owned
            {5, 2, 4, {1, 0, 4, 0, 0, 0, 0, 0}},   // hell gate, two pairs
            {6, 7, 1, {1, 0, 0, 0, 0, 0, 0, 0}},   // a category that does not exist
            {9, 1, 2, {96, 0, 0, 0, 0, 0, 0, 0}},  // world boss, after a gap in the keys
        };
        const char* columns[] = {"C10", "C11", "C20", "C21", "C30", "C31", "C40", "C41"};
        for (const auto& row : rows) {
            Json::Value set(Json::objectValue);
            set["KEY"] = row.key, set["CAG"] = row.category, set["GR"] = row.grade;
            set["NAME"] = "SET_" + std::to_string(row.key);
            for (int i = 0; i < 8; ++i) set[columns[i]] = row.cards[static_cast<std::size_t>(i)];
            sets["CARD_SET"].append(set);
        }
        KRV::GameData::getInstance()->getMasterTables().loadSetInfo(sets);
        own(4);  // ids 1, 2, 3, 4
        KRV::UserInfo::instance()->sortCardList(0);
    }
};

TEST_F(SetInfoListsTest, OrdersAndFiltersTheSetsByCompletionAndGrade) {
    struct Case {
        const char* name;
        int role, filter, order;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Fulfilled pairs: 1 has 3, 5 has 2, 2 and 3 have 1, 4 and 9 none; 6 passes no filter.
        {"most complete first, unowned last by key", 0, 15, 0, {1, 5, 3, 2, 4, 9}},
        {"least complete first", 0, 15, 1, {2, 3, 5, 1, 4, 9}},
        {"grade high to low", 0, 15, 2, {4, 5, 3, 1, 9, 2}},
        {"grade low to high", 0, 15, 3, {2, 1, 9, 3, 5, 4}},
        {"quest filter: quest and every-party sets", 0, 4, 0, {1, 2, 4}},
        {"hell gate and world boss", 0, 3, 2, {5, 9, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSetInfo::getSortList(c.role, c.filter, c.order);
        EXPECT_EQ(SceneSetInfo::m_mySetSortList, c.expected);
    }
    // The computations leave the screen's role and filter alone.
    EXPECT_EQ(SceneSetInfo::m_mode, 0);
    EXPECT_EQ(SceneSetInfo::m_sortCategoryHash, 15);
}

TEST_F(SetInfoListsTest, MarksMembersByEitherCardAndListsACardsOwnSets) {
    SceneSetInfo::checkExistCard(0, 15);
    const KRV::tag_setInfo* battle = KRV::GameData::getInstance()->getMasterTables().getSetInfo(3);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->cards[0].held, 0);  // the shown member is not owned...
    EXPECT_EQ(battle->cards[1].held, 1);  // ...its partner card is
    EXPECT_EQ(SceneSetInfo::fulfilledPairs(*battle), 1);

    // Role 2: only the sets holding the card (id 4), by grade.
    SceneSetInfo::m_modeMyCard = key(3);
    EXPECT_EQ(SceneSetInfo::getSortList(2, 15, 0)->KEY, 5);
    EXPECT_EQ(SceneSetInfo::m_mySetSortList, (std::vector<int>{5, 2}));
    SceneSetInfo::m_modeMyCard.clear();
    EXPECT_EQ(SceneSetInfo::getSortList(2, 15, 0), nullptr);
}

TEST_F(SetInfoListsTest, NamesTheSetsInForceAndSkipsAnEffectWithoutARecord) {
    Json::Value effects(Json::objectValue);
    for (int key : {7, 2, 1}) {
        Json::Value effect(Json::objectValue);
        effect["key"] = key;
        effects["quest"].append(effect);
    }
    Json::Value boss(Json::objectValue);
    boss["key"] = 9;
    effects["hellboss"].append(boss);
    SetEffectList::inst().parse(effects);
    EXPECT_EQ(SceneSetInfo::getSortListMyParty(4)->KEY, 2);
    EXPECT_EQ(SceneSetInfo::m_mySetSortList, (std::vector<int>{2, 1}));
    EXPECT_EQ(SceneSetInfo::getSortListMyParty(3)->KEY, 9);
    EXPECT_EQ(SceneSetInfo::getSortListMyParty(8), nullptr);
}

TEST(SetInfoPagesTest, CategoryPositionsAndTheLastPage) {
    const std::pair<int, int> positions[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {15, 4}, {3, 4}, {0, 4}};
    for (const auto& [filter, position] : positions)
        EXPECT_EQ(SceneSetInfo::getSortCategoryIndex(filter), position) << filter;
    const std::pair<int, int> pages[] = {{0, 0}, {1, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}};
    for (const auto& [count, last] : pages) EXPECT_EQ(SceneSetInfo::lastPageIndex(count), last) << count;
}

// The selectors are anchored at their left edge: their labels still sit on them, and the title keeps
// clear of both.
TEST_F(SetInfoListsTest, TheHeaderSelectorsCarryTheirLabelsBesideTheTitle) {
    addFrame("list_selectbox.png", 62, 22);
    SceneSetInfo::m_mode = 0;
    SceneSetInfo::m_sortCategoryHash = 15;
    auto* screen = dynamic_cast<SceneSetInfo*>(enter(SceneSetInfo::scene()));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getCategoryLabel(), nullptr);
    g2d::Node* bar = screen->getCategoryLabel()->getParent()->getParent();
    g2d::LabelTTF* title = nullptr;
    for (g2d::Node* child : bar->getChildren())
        if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) title = label;
    ASSERT_NE(title, nullptr);
    for (g2d::LabelTTF* label : {screen->getCategoryLabel(), screen->getSortLabel()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(krvtest::within(krvtest::drawnBox(label), krvtest::drawnBox(label->getParent())))
            << label->getString();
        EXPECT_FALSE(krvtest::overlap(krvtest::drawnBox(title), krvtest::drawnBox(label->getParent())))
            << label->getString();
    }
}

}  // namespace
}  // namespace cardlisttest
