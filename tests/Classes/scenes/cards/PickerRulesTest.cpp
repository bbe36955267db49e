// The pickers' filters, the fusion recipe rule and the AUTO SET choice, over a dozen cards.
#include <functional>

#include "data/MasterRecords.h"
#include "data/model/BeyondTable.h"
#include "data/model/FuseModel.h"
#include "data/model/PartyModels.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneFuse.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"

namespace cardlisttest {
namespace {

using KRV::Card;
using KRV::SceneMyParty;
using KRV::UserInfo;

class PickerRulesTest : public CardListFixture {
  protected:
    void SetUp() override {
        CardListFixture::SetUp();
        // Ids 1 to 10 of type = id (5, 6, 8, 9 material-only), D_PROBA id % 2; 10 evolves from 3 and 2.
        Json::Value cards(Json::objectValue);
        for (int id = 1; id <= kCardTypes; ++id) {
            Json::Value card(Json::objectValue);
            card["CARD_ID"] = id;
            card["CLASS"] = 1 + id % 4;
            card["C_TYPE"] = id;
            card["D_PROBA"] = id % 2;
            if (id == 10) card["INV_1A"] = 3, card["INV_1B"] = 2;
            cards["CARDS"].append(card);
        }
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
        own(12);  // k0000 .. k0011, ids 1..10, 1, 2
        // Seat 0 holds the leader and seat 1 an ordinary member; the empty strings are free seats.
        // The refusal test below depends on this split, since key(0) is refused outright while
        // key(1) can still be confirmed.
        QuestParty::inst().keys = {key(0), key(1), "", ""};
        UserInfo::instance()->sortCardList(0);
    }
    // The keys the role lists, by their numbers.
    static std::vector<int> listed(int role) {
        // Cards are looked up by key number, not by owned position, so the expected lists do not
        // depend on the sort order chosen in SetUp.
        std::vector<int> numbers;
        for (int n = 0; n < 12; ++n)
            if (SceneMyPageCardList::cardPassesRole(*UserInfo::instance()->getCardByKey(key(n)), role))
                numbers.push_back(n);
        return numbers;
    }
};

// Each case clears the pickers' statics, sets up one opener's choice and compares the key numbers
// that pass the role's filter. Key n has id n + 1 up to n = 9; keys 10 and 11 are second copies of
// ids 1 and 2.
TEST_F(PickerRulesTest, EachRoleListsTheCardsItsOpenerMayTake) {
    FuseModel& fusion = FuseModel::inst();
    Json::Value recipe(Json::objectValue);
    // The recipe wants id 1 twice and id 3 once; the 0 adds no ingredient. With ids 1, 1 and 3
    // needed, the candidates are keys 0 and 10 (id 1) and key 2 (id 3).
    recipe["c1"] = 1, recipe["c2"] = 1, recipe["c3"] = 3, recipe["c4"] = 0, recipe["key"] = 1;
    recipe["result"] = 3;  // a recipe without a result record is never offered
    Json::Value info(Json::arrayValue);
    info.append(recipe);
    Json::Value reply(Json::objectValue);
    reply["info"] = info;
    fusion.parse(reply);
    // The card records from SetUp must already be loaded here, because the recipe is kept only if
    // its result, id 3, has one.
    KRV::GameData::getInstance()->getMasterTables().loadFusionRecipes(fusion);

    // These are ids 1, 2, 3, 4, 7, 10, 1 and 2. The numbers left out, 4, 5, 7 and 8, are the
    // material-only ids 5, 6, 8 and 9.
    const std::vector<int> nonMaterial = {0, 1, 2, 3, 6, 9, 10, 11};
    struct Case {
        const char* name;
        int role;
        std::function<void()> choose;
        std::vector<int> expected;
    };
    // Two lists are worth tracing. For the limit break the main card is key 2, id 3, whose D_PROBA
    // is 1: odd ids sit at keys 0, 2, 4, 6, 8 and 10, then 4 and 8 drop out as material-only and 2
    // as the main card itself, leaving 0, 6 and 10. For the composition, ids 1 to 3 sit at keys 0,
    // 1, 2, 10 and 11, and key 0 drops out as the main card.
    const Case cases[] = {
        {"quest party: no material, no member", 1, [] { SceneMyParty::mode = 0; }, {2, 3, 6, 9, 10, 11}},
        {"battle party is empty", 1, [] { SceneMyParty::mode = 2; }, nonMaterial},
        {"main card: no material-only", 2, [] { KRV::SceneEnhance::curCardIndex = -1; }, nonMaterial},
        {"material: not the chosen ones",
         2,
         [] {
             // A slot index of 0 or more asks for a material, while -1 asks for the main card.
             // Exclusion goes by key, so key 10 stays listed although it has the same id as the
             // chosen main card.
             KRV::SceneEnhance::curCardIndex = 1;
             KRV::SceneEnhance::mainCardKey = key(0);
             KRV::SceneEnhance::subCardKey[0] = key(4);
         },
         {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {"evolution with nothing chosen", 3, [] {}, nonMaterial},
        {"evolution partners of id 3", 3, [] { KRV::SceneInvolve::mainCardKey = key(2); }, {1, 11}},
        {"limit break: the main card's D_PROBA",
         4,
         [] { KRV::SceneInvolve::mainCardKey = key(2); },
         {0, 6, 10}},
        {"composition: types 1 to 3", 5, [] { KRV::SceneComposition::mainCardKey = key(0); }, {1, 2, 10, 11}},
        {"fusion, nothing chosen: any ingredient", 8, [] {}, {0, 2, 10}},
        {"fusion, id 1 chosen: the second 1 and the 3",
         8,
         [] { KRV::SceneFuse::subCardKey[0] = key(0); },
         {2, 10}},
        {"fusion, id 1 twice: the 3 only",
         8,
         [] {
             KRV::SceneFuse::subCardKey[0] = key(0);
             // Slot 1 stays empty and the second id 1 goes into slot 2, although the recipe names
             // id 3 third: ingredients are matched as a collection, not by position.
             KRV::SceneFuse::subCardKey[2] = key(10);
         },
         {2}},
        {"fusion, no recipe takes id 2", 8, [] { KRV::SceneFuse::subCardKey[1] = key(1); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The choices live in statics, so one case's keys would narrow the next case's list
        // without these resets. SceneMyParty::mode is not among the scenes reset here; the party
        // cases set it themselves.
        KRV::SceneEnhance::resetStatics();
        KRV::SceneInvolve::resetStatics();
        KRV::SceneComposition::resetStatics();
        KRV::SceneFuse::resetStatics();
        c.choose();
        EXPECT_EQ(listed(c.role), c.expected);
    }
}

// The three rows change one condition at a time: level 9 fails with a matching beyondType, level
// 10 passes, and level 10 fails again once beyondType is 0 and finds no row.
TEST_F(PickerRulesTest, LimitBreakNeedsALevelAboveNineAndATableRow) {
    // The table is a shared instance, so it is emptied first to make the row below the sole
    // possible match.
    BeyondTable::inst().records.clear();
    BeyondRecord row;
    row.type01 = 1;
    row.type02 = 3;
    BeyondTable::inst().records.push_back(row);
    Card* card = UserInfo::instance()->getCardByKey(key(0));  // D_PROBA 1
    for (const auto& [level, beyondType, fits] :
         std::vector<std::tuple<int, int, bool>>{{9, 1, false}, {10, 1, true}, {10, 0, false}}) {
        card->level = level;
        card->beyondType = beyondType;
        EXPECT_EQ(SceneMyPageCardList::fitsLimitBreakTable(*card), fits) << level << " " << beyondType;
    }
}

// The limit counts slots already filled on the enhancement screen together with the cards marked
// in this list. Six slots are taken, so two marks reach eight, and the rest of the test keeps
// trading marks within that room.
TEST_F(PickerRulesTest, MaterialsAreMarkedUpToEightWithTheFilledSlotsAndLeadersAreRefused) {
    vu::Localization::instance()->loadLocalizationText(R"({"CARD": {
        "DENY_IN_PARTY_READER": {"EN": "Leader"}, "DENY_IN_PARTY_ENHANCE": {"EN": "Member"}}})");
    KRV::SceneEnhance::curCardIndex = 0;
    KRV::SceneEnhance::mainCardKey = key(11);
    // These keys belong to no owned card, yet they count as filled: the label below reads 8 / 8
    // after just two marks.
    for (int slot = 0; slot < 6; ++slot)
        KRV::SceneEnhance::subCardKey[static_cast<std::size_t>(slot)] = "gone-" + std::to_string(slot);
    SceneMyPageCardList::type = 2;
    auto* list = dynamic_cast<SceneMyPageCardList*>(enter(SceneMyPageCardList::scene()));
    ASSERT_NE(list, nullptr);
    // The selection handler is called directly, so these taps do not depend on where a card's
    // button is drawn.
    const auto tap = [&](int n) { list->selectForOpener(*UserInfo::instance()->getCardByKey(key(n))); };
    const auto marked = [](int n) { return UserInfo::instance()->getCardByKey(key(n))->selected; };
    tap(2);
    tap(3);
    EXPECT_EQ(list->getEnhanceCountLabel()->getString(), "8 / 8");
    tap(6);  // a ninth: nothing
    EXPECT_FALSE(marked(6));
    // A second tap on a marked card takes the mark off, which brings the total from eight to seven
    // and lets key 6 in.
    tap(2);  // unmarked, room for another
    tap(6);
    EXPECT_TRUE(marked(6));
    EXPECT_FALSE(marked(2));

    // The quest leader is refused; a member asks first and is marked on OK.
    tap(0);
    EXPECT_FALSE(marked(0));
    // Keys 3 and 6 are still marked, so the total is eight at this point, and the leader's refusal
    // is shown even with no room left.
    ASSERT_EQ(KRV::GameData::getInstance()->getOpenDialogs().size(), 1u);
    EXPECT_EQ(KRV::GameData::getInstance()->getOpenDialogs().back()->getContent()->getString(), "Leader");
    KRV::GameData::getInstance()->closePopup();
    // Unmarking key 3 leaves six slots and one mark, so the member can become the eighth.
    tap(3);  // make room
    tap(1);
    EXPECT_FALSE(marked(1));
    // Stands for pressing OK in the question dialog. Until this call the card stays unmarked, as
    // the check above shows.
    list->cbConfirmPartyMember(nullptr);
    EXPECT_TRUE(marked(1));

    // OK fills the free slots in owned order.
    list->cbEnhanceSelect(nullptr);
    EXPECT_TRUE(KRV::SceneEnhance::saveSelectedCards);
    std::vector<std::string> expected;
    // Keys 1 and 6 are marked now. Collecting them through the owned list gives the expected order
    // without assuming how the sort arranged them.
    for (int i = 0; i < UserInfo::instance()->getCardCount(); ++i)
        if (UserInfo::instance()->getCard(i)->selected)
            expected.push_back(UserInfo::instance()->getCard(i)->key);
    // Slots 0 to 5 were filled beforehand, so the new keys must land from slot 6 on.
    EXPECT_EQ(std::vector<std::string>(KRV::SceneEnhance::subCardKey.begin() + 6,
                                       KRV::SceneEnhance::subCardKey.end()),
              expected);
}

TEST_F(PickerRulesTest, TheEnhancementTutorialLeavesOnlyTheFirstCardToChooseAsMainCard) {
    KRV::SceneTuto::saveIndexTutorial = 4;
    KRV::SceneTuto::cntTutorial = 4;
    SceneMyPageCardList::type = 2;
    auto* list = dynamic_cast<SceneMyPageCardList*>(enter(SceneMyPageCardList::scene()));
    ASSERT_NE(list, nullptr);
    int hands = 0;
    // The hand is looked for among the direct children of each list row; the comparison adds 1 for
    // each match.
    for (int r = 0; r < list->getList()->childrenCount(); ++r)
        for (g2d::Node* child : list->getList()->childAtIndex(r)->getChildren())
            hands += child->getName() == "tutorialHand";
    EXPECT_EQ(hands, 1);
    // Copied before the taps, so the later comparison does not rely on the list still being there.
    const std::string first = list->getCardKeys()[0];
    // The second card goes first because a tap on the first one moves the tutorial to stage 5.
    tapNode(cardButton(list, 1));  // no action in this stage
    EXPECT_TRUE(KRV::SceneEnhance::mainCardKey.empty());
    tapNode(cardButton(list, 0));
    EXPECT_EQ(KRV::SceneEnhance::mainCardKey, first);
    EXPECT_EQ(KRV::SceneTuto::cntTutorial, 5);
}

// Candidates made by hand: key, class and force; strongest first is the order given.
struct Candidate {
    const char* key;
    int cardClass;
    int force;
};

// Builds real cards for the choice and returns the chosen keys. The candidates are passed on in
// the order given, so callers must list them strongest first.
std::vector<std::string> autoSet(const std::vector<Candidate>& given, int slots, int limit) {
    std::vector<Card*> made;
    std::vector<const Card*> candidates;
    for (const Candidate& c : given) {
        Card* card = new Card(1, 1, 0);
        card->key = c.key;
        card->cardClass = c.cardClass;
        card->force = c.force;
        made.push_back(card);
        candidates.push_back(card);
    }
    std::vector<std::string> chosen = SceneMyParty::autoSetChoice(candidates, slots, limit);
    // Each card came from new and is owned here, so it is released once the choice is made; the
    // returned keys are strings of their own.
    for (Card* card : made) card->release();
    return chosen;
}

// The choice goes through the candidates in order, first taking one card of each class per row of
// four, then filling leftover seats with the strongest cards passed over. A card that would push
// the total force over the limit is skipped, while reaching the limit exactly is allowed: 5 + 1
// fits a limit of 6, but 5 + 5 does not. With eight seats, a, c, d and e fill the first row, b, g
// and i open the second, and f takes the last seat because class 4 has no card left.
TEST(AutoSetChoiceTest, PrefersOneClassPerRowStrongestFirstUnderTheLimit) {
    using Keys = std::vector<std::string>;
    // One class only: the leader by the class pass, the rest by the fallback.
    EXPECT_EQ(autoSet({{"a", 1, 3}, {"b", 1, 3}, {"c", 1, 3}, {"d", 1, 3}, {"e", 1, 3}}, 4, 100),
              (Keys{"a", "b", "c", "d"}));
    // A limit of 0, or every card alone over it: nothing.
    EXPECT_EQ(autoSet({{"a", 1, 3}}, 4, 0), Keys{});
    EXPECT_EQ(autoSet({{"a", 1, 9}, {"b", 2, 8}}, 4, 7), Keys{});
    // Exactly as many cards as seats, room for all.
    EXPECT_EQ(autoSet({{"a", 1, 2}, {"b", 1, 2}, {"c", 2, 2}, {"d", 3, 2}}, 4, 8),
              (Keys{"a", "c", "d", "b"}));
    // Over the limit a stronger card gives way to a weaker one that fits.
    EXPECT_EQ(autoSet({{"a", 1, 5}, {"b", 2, 5}, {"c", 3, 1}}, 4, 6), (Keys{"a", "c"}));
    // Eight seats: the class test starts again with the second row of four.
    EXPECT_EQ(autoSet({{"a", 1, 1},
                       {"b", 1, 1},
                       {"c", 2, 1},
                       {"d", 3, 1},
                       {"e", 4, 1},
                       {"f", 1, 1},
                       {"g", 2, 1},
                       {"h", 2, 1},
                       {"i", 3, 1}},
                      8, 100),
              (Keys{"a", "c", "d", "e", "b", "g", "i", "f"}));
}

}  // namespace
}  // namespace cardlisttest
