/*
 * Feeds hand-written JSON replies to the fusion callbacks of DefaultCallBack and checks what they
 * leave in the shared models and scene statics: held cards, party seats, balances, the collection
 * and the reveal queues. A test seeds those singletons, calls a handler with an error text and a
 * parsed reply, then reads the singletons back. An empty error text is the success path; a filled
 * one must leave the holdings alone. Because the state is shared, later calls inside one test
 * start from what the earlier calls left.
 */
#include <set>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/BeyondTable.h"
#include "data/model/Collection.h"
#include "data/model/Composition.h"
#include "data/model/FuseModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/MissionListModel.h"
#include "tests/Classes/net/calls_cards_shop/HoldingsFixture.h"

namespace cardshophandlers {
namespace {

using KRV::SceneReward;

class FusionHandlersTest : public HoldingsFixture {
  protected:
    // "main" leads the quest party; material "m1" (force 20) sits in hell-gate slot 3.
    static void ownMainAndMaterials() {
        own("main", 1, 100);
        own("m1", 2, 20);
        own("m2", 2, 10);
        QuestParty::inst().keys[0] = "main";
        // The party totals are set by hand rather than worked out, so the tests can follow them as
        // cards leave: 100 is main's own force, and 120 in the hell gate leaves 100 once m1's 20
        // is taken off.
        QuestParty::inst().force = 100;
        HellgateParty::inst().keys[3] = "m1";
        HellgateParty::inst().force = 120;
        // Must come last, since the holdings take their seats from the party keys set above.
        rebuild();
    }
};

// The reply carries the strengthened main card whole and names the spent cards by key. The main
// card is rewritten under its old key, so it keeps its quest seat, while the materials leave the
// list and their seats.
TEST_F(FusionHandlersTest, EnhancementReplacesTheMainCardAndUnseatsTheMaterials) {
    ownMainAndMaterials();
    handlers().fusionCard("", parsed(R"({"mainCard":{"key":"main","cardId":1,"force":130,"level":5},
        "subCardIdList":["m1","m2"],"money":400,"mission":3})"));
    const CardModel& main = CardListModel::inst().cards.at("main");
    EXPECT_EQ(main.level, 5);
    // The card was already held, so strengthening it must not flag it as new; an evolution result
    // is flagged.
    EXPECT_FALSE(main.isNew);
    EXPECT_FALSE(listed("m1"));
    EXPECT_FALSE(listed("m2"));
    EXPECT_EQ(HellgateParty::inst().keys[3], "");
    // 120 less m1's 20. The other material, m2, had no seat, so its force of 10 must not be
    // subtracted.
    EXPECT_EQ(HellgateParty::inst().force, 100);
    // The seat exists twice, as a key in the party model and as a pointer in the holdings. Both
    // have to be emptied, or the holdings would still point at an erased card.
    EXPECT_EQ(KRV::UserInfo::instance()->getHellGateParty(3), nullptr);
    EXPECT_EQ(QuestParty::inst().keys[0], "main");
    EXPECT_EQ(AccountModel::inst().money, 400);
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 3);
}

TEST_F(FusionHandlersTest, EvolutionQueuesExactlyTheResultAndRemovesBothSources) {
    ownMainAndMaterials();
    // Leftovers from an earlier reveal. One queued id equal to 3 and an empty gem queue then show
    // that the handler clears the queues before it adds its result.
    SceneReward::cardIDs.push_back(9);
    SceneReward::gemValues.push_back(5);
    handlers().fusionEvolve("", parsed(R"({"card":{"key":"evo","cardId":3,"force":200},
        "key1":"main","key2":"m1","money":50})"));
    ASSERT_EQ(SceneReward::cardIDs.size(), 1u);
    EXPECT_EQ(SceneReward::cardIDs.front(), 3);
    ASSERT_EQ(SceneReward::cardModels.size(), 1u);
    EXPECT_EQ(SceneReward::cardModels.front().key, "evo");
    EXPECT_TRUE(SceneReward::gemValues.empty());
    EXPECT_EQ(KRV::SceneInvolve::involveCardModel.key, "evo");
    EXPECT_TRUE(CardListModel::inst().cards.at("evo").isNew);
    EXPECT_EQ(Collection::inst().cards.count(3), 1u);
    EXPECT_FALSE(listed("main"));
    EXPECT_FALSE(listed("m1"));
    EXPECT_EQ(QuestParty::inst().keys[0], "");
    // main was the one card seated here, so the total falls from 100 by its force of 100 to 0.
    EXPECT_EQ(QuestParty::inst().force, 0);
    EXPECT_EQ(AccountModel::inst().money, 50);
}

// The key is already in the list with force 7, and the reply says 200. The stored record wins in
// the list, while the reveal and the fusion scene show the card as the reply describes it.
TEST_F(FusionHandlersTest, AHeldResultKeepsItsRecordButIsStillShown) {
    own("evo", 3, 7);
    handlers().fusionEvolve("", parsed(R"({"card":{"key":"evo","cardId":3,"force":200}})"));
    EXPECT_EQ(CardListModel::inst().cards.at("evo").force, 7);
    ASSERT_EQ(SceneReward::cardModels.size(), 1u);
    EXPECT_EQ(SceneReward::cardModels.front().force, 200);
    EXPECT_EQ(KRV::SceneInvolve::involveCardModel.force, 200);
}

TEST_F(FusionHandlersTest, LimitBreakTakesStonesAndOnlyAnIntegralMission) {
    struct Case {
        const char* mission;
        int pending;
    };
    // The text is pasted into the reply as raw JSON, so the quoted 12 is a string and the bare one
    // a number. A whole number is taken as it is and true counts as 1; a string or a fraction
    // leaves the count at 0.
    const Case cases[] = {{"12", 12}, {R"("12")", 0}, {"true", 1}, {"2.5", 0}};
    for (const Case& c : cases) {
        // Without this reset the string case would still see the 12 of the case before it.
        MissionNewList::inst().newMissionCount = 0;
        handlers().fusionBeyond("", parsed(std::string(R"({"card":{"key":"b","cardId":2},
            "mixStone":{"red":4,"yellow":1},"mission":)") +
                                           c.mission + "}"));
        EXPECT_EQ(MissionNewList::inst().newMissionCount, c.pending) << c.mission;
    }
    const MixStoneCounts& stones = AccountModel::inst().mixStone;
    EXPECT_EQ(stones.red, 4);
    EXPECT_EQ(stones.blue, 0);
    EXPECT_EQ(stones.yellow, 1);
    EXPECT_EQ(KRV::SceneInvolve::involveCardModel.cardId, 2);
}

TEST_F(FusionHandlersTest, CompositionRevealsItsCardAndReadsTheSingleColourStones) {
    ownMainAndMaterials();
    AccountModel::inst().mixStoneDeprecated = 9;
    AccountModel::inst().money = 10;
    handlers().CompositionFuse("", parsed(R"({"card":{"key":"mix","cardId":3},"key1":"m1","key2":"m2",
        "mixStone":{"red":1}})"));
    // The mixStone object is present but holds no single count, so the old 9 becomes 0 instead of
    // staying.
    EXPECT_EQ(AccountModel::inst().mixStoneDeprecated, 0);
    EXPECT_EQ(AccountModel::inst().money, 10);  // no gold in the reply
    EXPECT_EQ(KRV::SceneComposition::involveCardModel.key, "mix");
    EXPECT_EQ(SceneReward::cardIDs.size(), 1u);
    EXPECT_EQ(Collection::inst().cards, std::set<int>{3});  // collected at once
    EXPECT_FALSE(listed("m1"));
    EXPECT_FALSE(listed("m2"));

    // Seeded again because the first reply brought the count down to 0.
    AccountModel::inst().mixStoneDeprecated = 9;
    handlers().CompositionFuse("", parsed(R"({"card":{"key":"mix2","cardId":3},"_mixStoneDeprecated":4})"));
    EXPECT_EQ(AccountModel::inst().mixStoneDeprecated, 9);  // without "mixStone" the count stays
}

// The two replies exercise separate halves of the handler: the first has recipes and no card, the
// second a result card and no recipes. Neither may disturb what the other half owns.
TEST_F(FusionHandlersTest, RecipeFusionRefreshesTheTableAndRemovesOnlyNamedCards) {
    ownMainAndMaterials();
    handlers().FuseModelResult("", parsed(R"({"info":[{"key":5,"c1":1}]})"));
    EXPECT_EQ(FuseModel::inst().recipes.size(), 1u);
    EXPECT_EQ(CardListModel::inst().cards.size(), 3u);

    // An empty string and the number 7 name no card, so of the four source members just m1 and m2
    // are removed.
    handlers().FuseModelResult("", parsed(R"({"result_card":{"key":"r","cardId":3},
        "card1":"m1","card2":"m2","card3":"","card4":7})"));
    EXPECT_TRUE(listed("r"));
    EXPECT_EQ(Collection::inst().cards, std::set<int>{3});  // collected at once
    EXPECT_FALSE(listed("m1"));
    EXPECT_FALSE(listed("m2"));
    EXPECT_TRUE(listed("main"));
    EXPECT_EQ(FuseModel::inst().recipes.size(), 1u);  // no "info": the recipes stay
}

TEST_F(FusionHandlersTest, TwinAndItemFusionSwapTheirSources) {
    ownMainAndMaterials();
    handlers().fusionTwin("", parsed(R"({"card":{"key":"twin","cardId":2},"cardKeyList":["m1","m2"]})"));
    EXPECT_TRUE(CardListModel::inst().cards.at("twin").isNew);
    EXPECT_FALSE(listed("m1"));
    // Erased through the shared step, so no seat is left pointing at the gone card.
    EXPECT_EQ(HellgateParty::inst().keys[3], "");
    // A twin result is listed as new but, unlike an evolution or recipe result, is not entered in
    // the collection here.
    EXPECT_TRUE(Collection::inst().cards.empty());

    for (const char* key : {"i1", "i2"}) ItemListModel::inst().items[key].key = key;
    handlers().fusionItem("", parsed(R"({"item":{"key":"new","itemId":6},"itemIdList":["i1","i2"]})"));
    // Two sources go and one result comes in: 2 - 2 + 1 = 1.
    EXPECT_EQ(ItemListModel::inst().items.size(), 1u);
    EXPECT_TRUE(ItemListModel::inst().items.at("new").isNew);
    EXPECT_EQ(Collection::inst().items.count(6), 1u);
}

TEST_F(FusionHandlersTest, TablesAndErrors) {
    handlers().getBeyondTable("", parsed(R"({"superEvolve":[{"key":"b1","type01":3}]})"));
    ASSERT_EQ(BeyondTable::inst().records.size(), 1u);
    handlers().CompositionGetTableData("", parsed(R"({"mixStoneValue":6})"));
    EXPECT_EQ(Composition::inst().mixStoneValue, 6);

    ownMainAndMaterials();
    // The reply is complete and would succeed without the error text, so the untouched cards show
    // that the error alone stops the handler.
    handlers().fusionEvolve("15", parsed(R"({"card":{"key":"evo","cardId":3},"key1":"main","key2":"m1"})"));
    EXPECT_TRUE(listed("main"));
    EXPECT_FALSE(listed("evo"));
    EXPECT_TRUE(SceneReward::cardModels.empty());
    EXPECT_NE(topDialog(), nullptr);

    // No card object: nothing is listed or shown, the sources still go.
    handlers().fusionEvolve("", parsed(R"({"card":"evo","key2":"m1"})"));
    EXPECT_TRUE(SceneReward::cardModels.empty());
    EXPECT_EQ(KRV::SceneInvolve::involveCardModel.key, "");
    EXPECT_FALSE(listed("m1"));
    // Three cards were owned and the reply names just m1, so main and m2 remain.
    EXPECT_EQ(CardListModel::inst().cards.size(), 2u);
}

}  // namespace
}  // namespace cardshophandlers
