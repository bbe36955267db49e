/*
 * Runs the shop purchase callbacks on small JSON replies and checks the account balances, the
 * listed cards and items, the price models and the queues that drive the reward reveal. Handlers
 * differ in which members they read, how those are spelled, and whether a missing one means zero
 * or keeps the held value, so many tests seed a value first and see whether it survives. Calls
 * within a test build on one another, and their order matters. Refused purchases, marked by a
 * filled error text, must change neither balances nor queues.
 */
#include <array>
#include <map>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/Collection.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/RewardModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "data/model/ShopPricesModel.h"
#include "platform/analytics/AnalyticsClient.h"
#include "tests/Classes/net/calls_cards_shop/HoldingsFixture.h"

namespace cardshophandlers {
namespace {

using KRV::SceneReward;

class ShopHandlersTest : public HoldingsFixture {
  protected:
    static AccountModel& account() { return AccountModel::inst(); }
    // Something left in the queues by an earlier reveal.
    static void leaveOldReveal() {
        SceneReward::gemValues.push_back(1);
        SceneReward::cardIDs.push_back(1);
    }
};

// Handlers are called through member pointers so that a whole group shares one set of checks. The
// groups differ in whether the money in the reply reaches the account.
TEST_F(ShopHandlersTest, RewardPurchasesRevealOnlyTheirRewardAndReplaceTheBalances) {
    using Handler = DefaultCallBack::Handler;
    // Gems only, or gems and gold, by handler group.
    const Handler gemOnly[] = {&DefaultCallBack::shopDevilTicket, &DefaultCallBack::shopThiefPack,
                               &DefaultCallBack::shopCardPack, &DefaultCallBack::shopCrazyWine,
                               &DefaultCallBack::shopStartPack};
    const Handler gemAndGold[] = {&DefaultCallBack::shopSRPack,       &DefaultCallBack::shopURPack,
                                  &DefaultCallBack::shopGachapon,     &DefaultCallBack::shopSpecialWinePack,
                                  &DefaultCallBack::shopGoldCardPack, &DefaultCallBack::shopPlatinumItemPack};
    for (Handler handler : gemOnly) {
        // The reply offers 5000, so a balance still at 1 shows that this group ignores the money
        // member.
        account().money = 1;
        leaveOldReveal();
        (handlers().*handler)("", parsed(R"({"gem":120,"money":5000})"));
        EXPECT_EQ(account().cash, 120);
        EXPECT_EQ(account().money, 1);
        EXPECT_FALSE(SceneReward::isExist());  // no "reward": nothing to reveal
    }
    // Gem is 121 here and was 120 above, so a balance left over from the first loop cannot pass
    // the first check.
    for (Handler handler : gemAndGold) {
        leaveOldReveal();
        (handlers().*handler)("",
                              parsed(R"({"gem":121,"money":5000,"reward":{"wine":{"count":2,"total":9}}})"));
        EXPECT_EQ(account().cash, 121);
        EXPECT_EQ(account().money, 5000);
        // The two wine numbers go to different places: the total, 9, replaces the balance, and the
        // count, 2, is queued as the gain to show.
        EXPECT_EQ(account().wine, 9);
        EXPECT_EQ(SceneReward::wineValues, SceneReward::Queue{2});
        EXPECT_TRUE(SceneReward::gemValues.empty());
        // Missing or malformed balances leave what is held.
        (handlers().*handler)("", parsed(R"({"gem":"many"})"));
        // A string for gem is malformed and money is absent; neither may reset its balance.
        EXPECT_EQ(account().cash, 121);
        EXPECT_EQ(account().money, 5000);
    }
}

// Member names are case sensitive and differ from handler to handler. The wrong spelling is sent
// as well as the right one, to pin down which member a handler reads.
TEST_F(ShopHandlersTest, TicketMembersAreReadWithTheirOwnSpelling) {
    // Starts above zero so that a reply without the expected member can be seen writing 0 instead
    // of keeping the 4.
    account().itemTicket = 4;
    handlers().shopEquipPack("", parsed(R"({"money":10,"gem":11,"itemTicket":8})"));
    EXPECT_EQ(account().itemTicket, 0);  // the equipment pack reports "itemticket"
    handlers().shopEquipPack("", parsed(R"({"itemticket":6})"));
    EXPECT_EQ(account().itemTicket, 6);
    // The first reply gave money 10 and gem 11 and the second has neither. This handler treats
    // missing balances as zero, unlike the reward purchases tested above.
    EXPECT_EQ(account().money, 0);
    EXPECT_EQ(account().cash, 0);

    handlers().shopGoldItemPack("", parsed(R"({"itemticket":9})"));
    // The lower-case member is not read here, and the held 6 stays: for this pack a missing ticket
    // count means no change.
    EXPECT_EQ(account().itemTicket, 6);
    handlers().shopSilverItemPack("", parsed(R"({"itemTicket":9,"mission":4})"));
    EXPECT_EQ(account().itemTicket, 9);
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 4);

    account().battleWine = 3;
    handlers().shopBattleWine("", parsed(R"({"BattleWine":9})"));
    // The capitalised member is ignored and the held 3 is kept, not zeroed.
    EXPECT_EQ(account().battleWine, 3);
    handlers().shopBattleWine("", parsed(R"({"battleWine":9,"gem":2})"));
    EXPECT_EQ(account().battleWine, 9);
    EXPECT_EQ(account().cash, 2);

    handlers().shopPlatinumPack1("", parsed(R"({"platinumTicket":5})"));
    EXPECT_EQ(account().platinumTicket, 0);
    // This spelling is the one the handler reads; changing it on one side alone would lose the
    // ticket count.
    handlers().shopPlatinumPack1("", parsed(R"({"pletinumTicket":5})"));
    EXPECT_EQ(account().platinumTicket, 5);

    handlers().shopBattleCoin("", parsed(R"({"battleCoin":12})"));
    handlers().shopHellWine("", parsed(R"({"hellWine":13})"));
    handlers().shopRankingEnvelope("", parsed(R"({"ticket":14})"));
    // Both envelope handlers read a member called ticket but store it in separate fields, hence
    // the different numbers 14 and 15.
    handlers().shopHellgateEnvelope("", parsed(R"({"ticket":15})"));
    // Both spellings are present, and the lower-case 16 has to win over 99.
    handlers().shopRandomBox("", parsed(R"({"randomBox":99,"randombox":16})"));
    // The outer parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro arguments at the commas.
    EXPECT_EQ((std::array<int, 5>{account().newbattleCoin, account().hellWine, account().rankingEnvelope,
                                  account().hellgateEnvelope, account().randomBox}),
              (std::array<int, 5>{12, 13, 14, 15, 16}));
}

TEST_F(ShopHandlersTest, SilverCardPackClosesTheDailyPullAndStartPackTheOffer) {
    account().dailySurprise = true;
    // The reply says the daily pull is still open, yet the purchase must close it, so the flag
    // does not follow the reply.
    handlers().shopSilverCardPack("", parsed(R"({"goldTicket":2,"heart":30,"dailySurprise":true})"));
    EXPECT_FALSE(account().dailySurprise);
    EXPECT_EQ(account().goldTicket, 2);
    EXPECT_EQ(account().heart, 30);

    ShopPricesModel::inst().startPackAvailable = true;
    // An empty object is enough: the offer closes because the purchase succeeded, not because of a
    // member in the reply.
    handlers().shopStartPack("", parsed(R"({})"));
    EXPECT_FALSE(ShopPricesModel::inst().startPackAvailable);
}

// The gem balance may arrive as gem or as dollar. With both, 12 and 10, the gem value is stored;
// dollar counts when gem is missing.
TEST_F(ShopHandlersTest, CurrencyBuysPreferGemOverDollar) {
    handlers().shopGold("", parsed(R"({"dollar":10,"gem":12,"money":300})"));
    EXPECT_EQ(account().cash, 12);
    EXPECT_EQ(account().money, 300);
    handlers().shopGold("", parsed(R"({"dollar":10})"));
    EXPECT_EQ(account().cash, 10);

    // Seeded so that a reply without wine can be seen to write 0 over the 8.
    account().wine = 8;
    handlers().shopWine("", parsed(R"({"gem":3})"));
    EXPECT_EQ(account().wine, 0);  // the wine buy always reports its wine
    EXPECT_EQ(account().cash, 3);
    handlers().shopWine("", parsed(R"({"wine":20})"));
    EXPECT_EQ(account().wine, 20);

    // An array is not the object the handler expects, so the 3 from the wine purchase must stay.
    handlers().shopMatchCard("", parsed(R"([1,2])"));
    EXPECT_EQ(account().cash, 3);
    handlers().shopMatchCard("", parsed(R"({"gem":1})"));
    EXPECT_EQ(account().cash, 1);
}

// Cash goes from 10 to 50, but the difference of 40 must not be queued as a gem reward. The cards
// are queued as models without their ids, so the id queue ends up empty once the old entry is
// cleared.
TEST_F(ShopHandlersTest, NewCardPackRevealsItsCardsButNoGemGain) {
    account().cash = 10;
    leaveOldReveal();
    handlers().shopNewCardPack5("", parsed(R"({"card":[{"key":"p1","cardId":1},{"key":"p2","cardId":2}],
        "gem":50})"));
    EXPECT_EQ(account().cash, 50);
    EXPECT_TRUE(SceneReward::gemValues.empty());
    EXPECT_TRUE(SceneReward::cardIDs.empty());
    EXPECT_EQ(SceneReward::cardModels.size(), 2u);
    EXPECT_TRUE(listed("p2"));
}

TEST_F(ShopHandlersTest, NormalChestQueuesCardsWithIdsAndItems) {
    leaveOldReveal();
    // The bare 7 in the card list is not a card object and is skipped, which leaves two cards and
    // the ids 1 and 2.
    handlers().shopNormalChest1("", parsed(R"({"cardList":[{"key":"c1","cardId":1},{"key":"c2","cardId":2},7],
        "itemList":[{"key":"t1","itemId":40}],"dailySurprise":1,
        "jackpotInfo":{"show":true,"currentCount":3}})"));
    EXPECT_EQ(SceneReward::cardModels.size(), 2u);
    EXPECT_EQ(SceneReward::cardIDs, (SceneReward::Queue{1, 2}));
    EXPECT_EQ(SceneReward::itemIDs, SceneReward::Queue{40});
    EXPECT_TRUE(SceneReward::gemValues.empty());
    EXPECT_TRUE(CardListModel::inst().cards.at("c1").isNew);
    EXPECT_TRUE(ItemListModel::inst().items.at("t1").isNew);
    EXPECT_EQ(Collection::inst().cards, (std::set<int>{1, 2}));
    EXPECT_EQ(account().money, 0);
    EXPECT_EQ(account().heart, 0);
    // The jackpot block belongs to the silver pack for this chest and to the gold pack for the
    // premium ones, so the gold side has to stay untouched.
    EXPECT_TRUE(ShopPricesModel::inst().silverPackJackpot.show);
    EXPECT_EQ(ShopPricesModel::inst().silverPackJackpot.currentCount, 3);
    EXPECT_FALSE(ShopPricesModel::inst().goldPackJackpot.show);
}

TEST_F(ShopHandlersTest, PremiumChestsAddWineAndSetTheDoubleOffer) {
    // Drops events logged earlier, so the last event found below comes from this purchase.
    analytics::AnalyticsClient::reset();
    account().wine = 4;
    handlers().shopPremiumChest10("", parsed(R"({"cardList":[{"key":"p","cardId":3}],"wine":3,"gem":70,
        "randomTwiceEvent":true,"jackpotInfo":{"maxCount":10}})"));
    // Wine in this reply is a gain, not a new total: 4 + 3 = 7, with the 3 queued for the reveal.
    EXPECT_EQ(account().wine, 7);
    EXPECT_EQ(SceneReward::wineValues, SceneReward::Queue{3});
    EXPECT_EQ(account().cash, 70);
    EXPECT_TRUE(KRV::SceneShop::israndomTwiceEvent);
    EXPECT_EQ(ShopPricesModel::inst().goldPackJackpot.maxCount, 10);
    const auto events = analytics::AnalyticsClient::getInstance()->getEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().value, "SHOP");
    EXPECT_EQ(events.back().parameters, (std::map<std::string, std::string>{{"BUY CARD", "BUY 10 CARD"}}));

    // Stale rewards. The next purchase must rebuild the reward model from its own cards and items,
    // dropping this money and medal.
    RewardModel::inst().money = 9;
    RewardModel::inst().medals = {1};
    handlers().shopPremiumChest1("", parsed(R"({"cardList":[{"key":"q","cardId":2}],
        "itemList":[{"key":"t","itemId":41}],"goldTicket":1})"));
    EXPECT_EQ(RewardModel::inst().cards.size(), 1u);
    EXPECT_EQ(RewardModel::inst().items.size(), 1u);
    EXPECT_TRUE(RewardModel::inst().medals.empty());
    EXPECT_EQ(RewardModel::inst().money, 0);
    EXPECT_EQ(SceneReward::cardIDs, SceneReward::Queue{2});
    EXPECT_TRUE(SceneReward::wineValues.empty());
    // The previous purchase left 70, and this reply has no gem member, so a premium chest stores 0
    // for it.
    EXPECT_EQ(account().cash, 0);
    EXPECT_EQ(account().goldTicket, 1);
    // The double offer was switched on by the first reply; leaving the member out switches it off
    // again.
    EXPECT_FALSE(KRV::SceneShop::israndomTwiceEvent);
}

// There are six key slots. Three entries overwrite the first three, with the unreadable "x" stored
// as 0, and the remaining slots keep their 5.
TEST_F(ShopHandlersTest, SuperRandomBoxSetsOnlyTheKeysItLists) {
    account().superRandomKey = {5, 5, 5, 5, 5, 5};
    handlers().shopSuperRandomBox("", parsed(R"({"sbox":2,"skeys":[1,0,"x"],"gem":8})"));
    EXPECT_EQ(account().superRandomKey, (std::array<int, 6>{1, 0, 0, 5, 5, 5}));
    EXPECT_EQ(account().superRandomBox, 2);
    EXPECT_EQ(account().cash, 8);
    // Eight entries for six slots: the last two are dropped, which keeps the write inside the
    // array.
    handlers().shopSuperRandomBox("", parsed(R"({"skeys":[1,2,3,4,5,6,7,8]})"));
    EXPECT_EQ(account().superRandomKey, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ShopHandlersTest, ChestsOfOneCardAndThePlainPurchases) {
    handlers().shopCardChestByMoney("", parsed(R"({"card":{"key":"m","cardId":1},"money":33})"));
    EXPECT_EQ(SceneReward::cardModels.size(), 1u);
    EXPECT_EQ(account().money, 33);
    handlers().shopCardChest5("", parsed(R"({"cardList":[{"key":"f1","cardId":1}],"dollar":6})"));
    // Still one model, because the card f1 replaced m from the previous purchase instead of
    // joining it.
    EXPECT_EQ(SceneReward::cardModels.size(), 1u);
    EXPECT_TRUE(SceneReward::cardIDs.empty());
    EXPECT_EQ(account().cash, 6);

    // These four run in sequence with dollar values 5, 4 and 3 along the way, so the final balance
    // is the last one reported.
    handlers().shopCardChest("", parsed(R"({"card":{"key":"cc","cardId":2},"dollar":5})"));
    handlers().shopFriendCardChest("", parsed(R"({"card":{"key":"fc","cardId":3},"friendPoint":40})"));
    handlers().shopItemChest("", parsed(R"({"itemList":[{"key":"ic","itemId":50}],"dollar":4})"));
    handlers().shopMedalBox("", parsed(R"({"boxCount":2,"dollar":3})"));
    EXPECT_TRUE(listed("cc"));
    EXPECT_TRUE(listed("fc"));
    EXPECT_EQ(ItemListModel::inst().items.count("ic"), 1u);
    EXPECT_EQ(account().friendPoint, 40);
    EXPECT_EQ(MedalListModel::inst().boxCount, 2);
    EXPECT_EQ(account().cash, 3);
    EXPECT_EQ(SceneReward::cardModels.size(), 1u);  // these leave the reveal alone

    account().mixStoneDeprecated = 5;
    // An empty object still counts as a stone report, so the single count falls from 5 to 0. The
    // reveal of f1 is cleared as well.
    handlers().shopMixStone("", parsed(R"({"mixStone":{}})"));
    EXPECT_EQ(account().mixStoneDeprecated, 0);
    EXPECT_FALSE(SceneReward::isExist());
}

// Both replies carry values that would alter the balances on success. The old queue entry must
// survive too, so the error has to be checked before the queues are cleared.
TEST_F(ShopHandlersTest, ARefusedPurchaseLeavesBalancesAndQueues) {
    account().cash = 9;
    account().money = 90;
    leaveOldReveal();
    handlers().shopPremiumChest10("not enough money", parsed(R"({"gem":1,"wine":3})"));
    handlers().shopGoldCardPack("not enough space", parsed(R"({"gem":1,"money":2})"));
    EXPECT_EQ(account().cash, 9);
    EXPECT_EQ(account().money, 90);
    EXPECT_EQ(SceneReward::gemValues, SceneReward::Queue{1});
    EXPECT_NE(topDialog(), nullptr);
}

TEST_F(ShopHandlersTest, PriceListFillsTheNewPriceModel) {
    handlers().shopGetPrices(
        "", parsed(R"({"wine":{"open":true,"table":[{"price":1},{"price":2},{"price":3}]}})"));
    EXPECT_TRUE(ShopNewPricesModel::inst().wine.open);
    EXPECT_EQ(ShopNewPricesModel::inst().wine.table.size(), 3u);
    // With an error text the empty table must not replace the three prices loaded just before.
    handlers().shopGetPrices("7", parsed(R"({"wine":{"table":[]}})"));
    EXPECT_EQ(ShopNewPricesModel::inst().wine.table.size(), 3u);
}

}  // namespace
}  // namespace cardshophandlers
