/*
 * Feeds reward JSON to getRewards, getReward and the streak callback and checks the two places a
 * reward lands: the player's models, which hold the totals, and the static queues of SceneReward,
 * which hold what the reward screen reveals. The two can differ, since a reward may set a total
 * without revealing anything. A table covers the single members, and separate tests cover cards,
 * emblems, the collection and the clearing of queues. Models and queues are global, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelRegistry.h"
#include "data/model/ShopPricesModel.h"
#include "net/DefaultCallBack.h"
#include "net/RewardObject.h"
#include "scenes/battle/SceneReward.h"

namespace {

using KRV::SceneReward;
using Queues = std::map<std::string, std::vector<int>>;

// Uses EXPECT because ASSERT works only in functions returning void. After a parse error the test
// therefore goes on with whatever the reader left in the value.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
    return value;
}

// Every non-empty reveal queue by name; cards by their keys' card ids.
Queues nonEmptyQueues() {
    // A queue missing from this table is invisible to the tests, so a new reveal queue has to be
    // added here. cardModels is handled below because its elements are not plain ints.
    const std::vector<std::pair<const char*, const SceneReward::Queue*>> all = {
        {"cardIDs", &SceneReward::cardIDs},
        {"itemIDs", &SceneReward::itemIDs},
        {"medalIDs", &SceneReward::medalIDs},
        {"goldValues", &SceneReward::goldValues},
        {"wineValues", &SceneReward::wineValues},
        {"safeValues", &SceneReward::safeValues},
        {"gemValues", &SceneReward::gemValues},
        {"randomBox", &SceneReward::randomBox},
        {"devilTickets", &SceneReward::devilTickets},
        {"silverTickets", &SceneReward::silverTickets},
        {"goldTickets", &SceneReward::goldTickets},
        {"equipTickets", &SceneReward::equipTickets},
        {"platinumTickets", &SceneReward::platinumTickets},
        {"battleWines", &SceneReward::battleWines},
        {"hellWines", &SceneReward::hellWines},
        {"mixStoneRed", &SceneReward::mixStoneRed},
        {"mixStoneBlue", &SceneReward::mixStoneBlue},
        {"mixStoneGreen", &SceneReward::mixStoneGreen},
        {"mixStoneYellow", &SceneReward::mixStoneYellow},
        {"_mixStoneDeprecated", &SceneReward::_mixStoneDeprecated},
        {"superRandomBoxes", &SceneReward::superRandomBoxes},
        {"superRandomBoxKeys", &SceneReward::superRandomBoxKeys},
        {"AttendanceTickets", &SceneReward::AttendanceTickets},
        {"battleCoin", &SceneReward::battleCoin},
    };
    Queues found;
    // Empty queues are left out, so comparing with an expected map also proves that no other
    // listed queue was filled.
    for (const auto& [name, queue] : all)
        if (!queue->empty()) found[name] = std::vector<int>(queue->begin(), queue->end());
    std::vector<int> cards;
    for (const CardModel& card : SceneReward::cardModels) cards.push_back(card.cardId);
    if (!cards.empty()) found["cardModels"] = cards;
    return found;
}

class RewardTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Runs before and after each test: before, because another suite in the same program may have
    // left values behind, and after, so that this one leaves none.
    static void resetAll() {
        ModelRegistry::resetAll();
        SceneReward::resetStatics();
    }
    static AccountModel& account() { return AccountModel::inst(); }
};

// One row of the table: a reward, the complete set of queues it should fill, and a check of the
// totals.
struct RewardCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only.
    const char* name;
    std::string reward;
    Queues queues;
    // May be null when a case has no totals to check.
    std::function<void()> checkModels;
};

class RewardTableTest : public RewardTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTableTest, QueuesAndModels) {
    // Starting from amounts other than zero tells adding from setting. A battleWine count of 2 has
    // to give 2 + 2 = 4, whereas a hellWine total of 10 replaces the 4.
    AccountModel& held = account();
    held.money = 1000;
    held.devilTicket = 1;
    held.hellWine = 4;
    held.battleWine = 2;
    MedalListModel::inst().boxCount = 3;
    getRewards(parsed(GetParam().reward));
    EXPECT_EQ(nonEmptyQueues(), GetParam().queues);
    if (GetParam().checkModels) GetParam().checkModels();
}

// The checks in the table are lambdas outside the fixture and can not reach its protected
// account().
AccountModel& acc() {
    return AccountModel::inst();
}

// A plain number is a gain: money 100 turns 1000 into 1100. In an object "count" is what gets
// revealed and "total", if present, replaces the held amount: devilTicket goes from 1 to 3 by a
// count of 2, but to 7 with that total. Members differ on a count of 0, which gold, safe and
// "HellWine" reveal while "hellWine" does not. Where two spellings or partners compete, the first
// may rule out the second, as money does with gold, or both may be read, as with the platinum
// tickets.
INSTANTIATE_TEST_SUITE_P(
    Members, RewardTableTest,
    ::testing::Values(
        RewardCase{"EmptyObject", "{}", {}, [] { EXPECT_FALSE(SceneReward::isExist()); }},
        RewardCase{"EmptyArray", "[]", {}, [] { EXPECT_FALSE(SceneReward::isExist()); }},
        RewardCase{"GoldObjectSetsTotalAndRevealsZero",
                   R"({"gold":{"count":0,"total":500}})",
                   {{"goldValues", {0}}},
                   [] { EXPECT_EQ(acc().money, 500); }},
        RewardCase{"GoldZeroChangesNothing", R"({"gold":0})", {}, [] { EXPECT_EQ(acc().money, 1000); }},
        RewardCase{"MoneyWinsOverGold",
                   R"({"money":100,"gold":50})",
                   {{"goldValues", {100}}},
                   [] { EXPECT_EQ(acc().money, 1100); }},
        RewardCase{"GoldAsTextIsSkipped", R"({"money":"100"})", {}, [] { EXPECT_EQ(acc().money, 1000); }},
        RewardCase{"HellWineRevealsPositiveCount",
                   R"({"hellWine":{"count":3,"total":10}})",
                   {{"hellWines", {3}}},
                   [] { EXPECT_EQ(acc().hellWine, 10); }},
        RewardCase{"HellWineZeroCountSetsTotalOnly",
                   R"({"hellWine":{"count":0,"total":10}})",
                   {},
                   [] { EXPECT_EQ(acc().hellWine, 10); }},
        RewardCase{"CapitalHellWineRevealsZero",
                   R"({"HellWine":{"count":0,"total":10}})",
                   {{"hellWines", {0}}},
                   [] { EXPECT_EQ(acc().hellWine, 10); }},
        RewardCase{
            "PlainNumberHellWineReadsAsZero", R"({"hellWine":5})", {}, [] { EXPECT_EQ(acc().hellWine, 0); }},
        RewardCase{"BattleWineWinsOverCapital",
                   R"({"battleWine":{"count":2},"BattleWine":{"count":9,"total":9}})",
                   {{"battleWines", {2}}},
                   [] { EXPECT_EQ(acc().battleWine, 4); }},
        RewardCase{"DevilTicketCountAdds",
                   R"({"devilTicket":{"count":2}})",
                   {{"devilTickets", {2}}},
                   [] { EXPECT_EQ(acc().devilTicket, 3); }},
        RewardCase{"DevilTicketTotalWins",
                   R"({"devilTicket":{"count":2,"total":7}})",
                   {{"devilTickets", {2}}},
                   [] { EXPECT_EQ(acc().devilTicket, 7); }},
        RewardCase{"SuperRandomBoxKeyOutOfRange",
                   R"({"superRandomboxKey":7})",
                   {},
                   [] { EXPECT_EQ(acc().superRandomKey, (std::array<int, 6>{})); }},
        RewardCase{"SuperRandomBoxKeyZero", R"({"superRandomboxKey":0})", {}, nullptr},
        RewardCase{"SuperRandomBoxKeySix",
                   R"({"superRandomboxKey":6})",
                   {{"superRandomBoxKeys", {6}}},
                   [] { EXPECT_EQ(acc().superRandomKey[5], 1); }},
        RewardCase{"PlatinumTicketsBothSpellings",
                   R"({"pletinumTicket":{"count":2},"platinumTicket":{"count":3,"total":20}})",
                   {{"platinumTickets", {2, 3}}},
                   [] { EXPECT_EQ(acc().platinumTicket, 20); }},
        RewardCase{"SafeIntegerThenLockerIgnored",
                   R"({"safe":2,"locker":5})",
                   {{"safeValues", {2}}},
                   [] { EXPECT_EQ(MedalListModel::inst().boxCount, 5); }},
        RewardCase{"SafeObjectRulesOutLocker",
                   R"({"safe":{"count":0,"total":8},"locker":5})",
                   {{"safeValues", {0}}},
                   [] { EXPECT_EQ(MedalListModel::inst().boxCount, 8); }},
        RewardCase{"LockerWithoutSafe",
                   R"({"locker":4})",
                   {{"safeValues", {4}}},
                   [] { EXPECT_EQ(MedalListModel::inst().boxCount, 7); }},
        RewardCase{"FriendPointsAreNeverRevealed", R"({"fp":5})", {}, [] { EXPECT_EQ(acc().heart, 5); }},
        RewardCase{
            "MixStoneRevealsPositiveAdds",
            R"({"mixStone":{"add":{"red":2,"blue":0,"green":0,"yellow":1},"red":5,"blue":1,"yellow":3}})",
            {{"mixStoneRed", {2}}, {"mixStoneYellow", {1}}},
            [] {
                // The outer numbers are the new totals and "add" holds the gains, so red shows 2
                // in the reveal while the account ends at 5. Zero gains fill no queue.
                EXPECT_EQ(acc().mixStone.red, 5);
                EXPECT_EQ(acc().mixStone.green, 0);
                EXPECT_EQ(acc().mixStone.yellow, 3);
            }},
        RewardCase{"OldStonesCountForIsExist",
                   R"({"_mixStoneDeprecated":{"count":1,"total":4}})",
                   {{"_mixStoneDeprecated", {1}}},
                   [] {
                       // This queue is the only one filled, so isExist has to look at it as well.
                       EXPECT_TRUE(SceneReward::isExist());
                       EXPECT_EQ(acc().mixStoneDeprecated, 4);
                   }},
        RewardCase{"EnvelopesSetTotalsOnly",
                   R"({"HellEnvelope":{"count":1,"total":6},"GladiatorEnvelope":{"total":2}})",
                   {},
                   [] {
                       // Neither envelope has a queue: the count of 1 is not shown anywhere, only
                       // the totals are stored.
                       EXPECT_EQ(acc().hellgateEnvelope, 6);
                       EXPECT_EQ(acc().rankingEnvelope, 2);
                   }},
        RewardCase{"AttendanceAndCoins",
                   R"({"attendanceTicket":{"count":1,"total":3},"newbattleCoin":{"count":0,"total":50}})",
                   {{"AttendanceTickets", {1}}},
                   [] {
                       // The count and the total go separate ways: 1 ticket is revealed while 3
                       // are held, and the coins move to 50 without a reveal because their count
                       // is 0.
                       EXPECT_EQ(AttendanceModel::inst().Ticket, 3);
                       EXPECT_EQ(acc().newbattleCoin, 50);
                   }},
        RewardCase{"ArrayOfTwoGoldGrantsInOrder",
                   R"([{"gold":30},{"money":{"count":5,"total":1035}}])",
                   {{"goldValues", {30, 5}}},
                   [] { EXPECT_EQ(acc().money, 1035); }},
        RewardCase{"HugeGainStopsAtTheIntLimit",
                   R"({"money":2147483647})",
                   {{"goldValues", {2147483647}}},
                   [] { EXPECT_EQ(acc().money, 2147483647); }}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

// Cards and items may come as an array or as a single object. A key that is already held is
// revealed again, but the reward must not overwrite its record.
TEST_F(RewardTest, CardsAndItemsAreRevealedInOrderAndAHeldKeyKeepsItsRecord) {
    CardModel held;
    held.key = "c1";
    held.cardId = 11;
    held.level = 30;
    CardListModel::inst().cards["c1"] = held;

    getRewards(parsed(R"({"card":[{"key":"c1","cardId":11,"level":1},{"key":"c2","cardId":22}],
                          "item":{"key":"i1","itemId":501}})"));

    EXPECT_EQ(nonEmptyQueues(), (Queues{{"cardModels", {11, 22}}, {"itemIDs", {501}}}));
    const auto& cards = CardListModel::inst().cards;
    // The reward says level 1 for c1; the player's level 30 has to survive.
    EXPECT_EQ(cards.at("c1").level, 30);
    EXPECT_FALSE(cards.at("c1").isNew);
    EXPECT_TRUE(cards.at("c2").isNew);
    // The reveal works on its own copy: c1 shows as new there although the held record does not.
    EXPECT_TRUE(SceneReward::cardModels.front().isNew);
    EXPECT_TRUE(ItemListModel::inst().items.at("i1").isNew);
}

TEST_F(RewardTest, AnEmblemWithACardRaisesItsSlotAndKeepsTheCardOutOfTheCardReveal) {
    // Sets up twelve slots at zero, so the counts below start from a known state.
    MedalListModel::inst().parse(parsed(R"({"slot":[0,0,0,0,0,0,0,0,0,0,0,0]})"));
    getRewards(parsed(R"({"medal":{"id":3,"card":{"key":"m1","cardId":77}},"emblem":9})"));
    EXPECT_EQ(nonEmptyQueues(), (Queues{{"medalIDs", {3}}}));
    // Emblem ids start at 1 and slots at 0, so id 3 raises slot 2.
    EXPECT_EQ(MedalListModel::inst().entry(2)->count, 1);
    EXPECT_EQ(MedalListModel::inst().entry(8)->count, 0);  // "emblem" only counts without "medal"
    // The card that comes with an emblem does join the card list; it is only missing from
    // cardModels.
    EXPECT_EQ(CardListModel::inst().cards.count("m1"), 1u);

    // getReward, unlike getRewards, does not clear the queues first, so the 3 seen below is still
    // the one from the call above.
    getReward(parsed(R"({"emblem":[{"id":3},{"id":8}],"medal":null})"));
    EXPECT_EQ(nonEmptyQueues(), (Queues{{"medalIDs", {3}}}));  // a null "medal" still rules out "emblem"
    // Without a "medal" key the emblems count again. The smallest int is a hostile id: subtracting
    // 1 to get a slot would overflow. It is revealed like the others but raises no slot.
    getReward(parsed(R"({"emblem":[{"id":3},{"id":-2147483648}]})"));
    EXPECT_EQ(nonEmptyQueues(), (Queues{{"medalIDs", {3, 3, -2147483648}}}));
    // One from the medal and one from the last call. The reward that was ruled out in between
    // added nothing.
    EXPECT_EQ(MedalListModel::inst().entry(2)->count, 2);
}

// Keeps the order, because the lists compared with it are expected in the order of the grants.
std::vector<std::string> keysOf(const std::vector<CardModel>& cards) {
    std::vector<std::string> keys;
    for (const CardModel& card : cards) keys.push_back(card.key);
    return keys;
}

TEST_F(RewardTest, GrantsReachTheCollectionBookAndTheEmblemLists) {
    CardModel held;
    held.key = "c1";
    held.cardId = 11;
    CardListModel::inst().cards["c1"] = held;
    getRewards(parsed(R"({"card":[{"key":"c1","cardId":11},{"key":"c2","cardId":22}],
                          "item":[{"key":"i1","itemId":501},{"key":"i2","itemId":502}],
                          "medal":[{"id":3,"card":{"key":"p","cardId":70}},
                                   {"id":9,"card":{"key":"n","cardId":90},"randomBox":2},
                                   {"id":13,"card":{"key":"x","cardId":99}},
                                   {"id":12,"randomBox":"4"}]})"));
    // Only cards granted directly enter the book; 70, 90 and 99, which came with emblems, do not.
    EXPECT_EQ(Collection::inst().cards, (std::set<int>{11, 22}));  // held or not
    EXPECT_EQ(Collection::inst().items, (std::set<int>{501, 502}));
    MedalListModel& medals = MedalListModel::inst();
    // The emblem's id picks the list for its card: 3 goes here, 9 to the normal list, and 13 to
    // neither.
    EXPECT_EQ(keysOf(medals.pletinumCompleteCards), (std::vector<std::string>{"p"}));
    EXPECT_EQ(keysOf(medals.normalCompleteCards), (std::vector<std::string>{"n"}));
    // Only the number from id 9 is taken. The "4" of id 12 is text and is skipped.
    EXPECT_EQ(medals.pendingRandomBoxes, (std::vector<int>{2}));

    // The lists wait for their screens: a new reveal and a medal reply keep them.
    getRewards(parsed(R"({"emblem":{"id":1,"card":{"key":"q","cardId":71},"randomBox":1}})"));
    medals.parse(parsed(R"({"boxCount":3})"));
    // p from the first call is still in front of q, although getRewards has cleared the reveal
    // queues in between.
    EXPECT_EQ(keysOf(medals.pletinumCompleteCards), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(medals.pendingRandomBoxes, (std::vector<int>{2, 1}));
}

TEST_F(RewardTest, GetRewardsStartsANewRevealWhileTheStreakRewardAddsToIt) {
    ShopPricesModel::inst().matchCardOn = true;
    // Leftovers of an earlier reveal: 99 and 5 must both be gone after getRewards, which also
    // switches matchCardOn off.
    SceneReward::goldValues.push_back(99);
    SceneReward::cardIDs.push_back(5);
    getRewards(parsed(R"({"wine":2})"));
    EXPECT_EQ(nonEmptyQueues(), (Queues{{"wineValues", {2}}}));
    EXPECT_FALSE(ShopPricesModel::inst().matchCardOn);

    // The streak reward is appended to a reveal already under way, so wine shows 2 and then 3. The
    // gem total of 14 goes into cash, while the count of 4 is what gets revealed.
    DefaultCallBack::getStreakReward(parsed(R"({"wine":3,"gem":{"count":4,"total":14}})"));
    EXPECT_EQ(nonEmptyQueues(), (Queues{{"wineValues", {2, 3}}, {"gemValues", {4}}}));
    EXPECT_EQ(acc().cash, 14);
}

TEST_F(RewardTest, NonObjectValuesAndWrongMemberTypesAreHarmless) {
    // The first texts are no reward at all or an array of values that are not objects. The last
    // one gives each member a type it does not accept, and each must be skipped without stopping
    // the rest.
    for (const char* text : {"null", "5", "\"text\"", "[1, null, \"x\"]",
                             R"({"card":5,"item":"x","medal":"3","safe":[1],"mixStone":[],"devilTicket":[3],
                                 "superRandomboxKey":"2","attendanceTicket":7})"}) {
        getRewards(parsed(text));
        // getRewards clears the queues on each call, so anything found here comes from this text
        // alone.
        EXPECT_EQ(nonEmptyQueues(), Queues{}) << text;
    }
    EXPECT_TRUE(CardListModel::inst().cards.empty());
}

// The flag is set before both getRewards and clearLists and has to outlive both, since it is not
// part of a reveal.
TEST_F(RewardTest, ClearListsEmptiesEveryQueueButKeepsTheHellGateFlag) {
    SceneReward::isHellGateOpen = true;
    SceneReward::cardIDs.push_back(1);
    SceneReward::emblemRewardModels.emplace_back();
    EXPECT_FALSE(SceneReward::isExist());  // neither is ever revealed
    // cardIDs and emblemRewardModels did not count for isExist; a card and a battle wine from a
    // real reward do.
    getRewards(parsed(R"({"card":{"key":"k","cardId":1},"battleWine":{"count":1}})"));
    EXPECT_TRUE(SceneReward::isExist());
    SceneReward::clearLists();
    EXPECT_FALSE(SceneReward::isExist());
    EXPECT_TRUE(SceneReward::cardIDs.empty());
    EXPECT_TRUE(SceneReward::emblemRewardModels.empty());
    EXPECT_TRUE(SceneReward::isHellGateOpen);
}

}  // namespace
