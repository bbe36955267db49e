/*
 * Feeds server replies straight into the card, item and stone handlers and checks the models they
 * change. Each test calls handlers with an error text and parsed JSON, or hands a received card or
 * item over directly, and then reads the models and, for a sale, the KRV::UserInfo holdings as
 * well. An empty error text lets a reply take effect; a nonempty one must leave the data alone.
 * Replies with missing, unknown or wrongly typed values show what a handler skips.
 */
#include <array>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/Collection.h"
#include "data/model/ItemListModel.h"
#include "data/model/StoneModel.h"
#include "tests/Classes/net/calls_cards_shop/HoldingsFixture.h"

namespace cardshophandlers {
namespace {

class CardHandlersTest : public HoldingsFixture {
  protected:
    // "a" (force 30) in quest slot 2 and battle slot 0; "b" (force 50) leads the quest party and sits
    // in hell-gate slot 1.
    static void seatTwoCards() {
        own("a", 1, 30);
        own("b", 2, 50);
        // Keys and ids share slot indexes, with an empty key and id 0 for a free slot, and each
        // force is the sum of its seated cards: 30 + 50 = 80 for the quest party. The sale test
        // subtracts from these sums, so they must agree with the cards owned above.
        QuestParty::inst().keys = {"b", "", "a", ""};
        QuestParty::inst().ids = {2, 0, 1, 0};
        QuestParty::inst().force = 80;
        BattleParty::inst().keys[0] = "a";
        BattleParty::inst().force = 30;
        HellgateParty::inst().keys[1] = "b";
        HellgateParty::inst().force = 50;
        // Comes last, once the cards and parties are all in place.
        rebuild();
    }
    static void ownItems() {
        for (const char* key : {"i1", "i2", "i3"}) {
            ItemModel item;
            item.key = key;
            ItemListModel::inst().items.emplace(key, item);
        }
    }
};

TEST_F(CardHandlersTest, SellingASeatedCardEmptiesItsSeatsAndLowersThoseForces) {
    seatTwoCards();
    // Removing "a" takes its 30 from the quest and battle forces, giving 50 and 0; the hell-gate
    // party does not seat it and stays at 50.
    handlers().cardSell("", parsed(R"({"money":900,"cardId":"a"})"));

    EXPECT_EQ(QuestParty::inst().keys[2], "");
    EXPECT_EQ(QuestParty::inst().ids[2], 0);
    EXPECT_EQ(QuestParty::inst().force, 50);
    EXPECT_EQ(BattleParty::inst().keys[0], "");
    EXPECT_EQ(BattleParty::inst().force, 0);
    EXPECT_EQ(HellgateParty::inst().force, 50);
    KRV::UserInfo* holdings = KRV::UserInfo::instance();
    EXPECT_EQ(holdings->getQuestParty(2), nullptr);
    EXPECT_EQ(holdings->getBattleParty(0), nullptr);
    EXPECT_EQ(holdings->getCardByKey("a"), nullptr);
    EXPECT_EQ(holdings->getCardCount(), 1);
    EXPECT_FALSE(listed("a"));
    EXPECT_EQ(AccountModel::inst().money, 900);
}

TEST_F(CardHandlersTest, MultiSaleRemovesTheListedCardsAndTakesStonesOnlyWhenSent) {
    seatTwoCards();
    // "ghost" is not held and 5 is no string, so both are passed over without stopping the sale of
    // "a". mixStone carries no yellow, which then reads 0, and the payment stones go to a static
    // of the card list scene instead of the account.
    handlers().cardSells("", parsed(R"({"money":1200,"cardList":["a","ghost",5],
        "mixStone":{"red":1,"blue":2,"green":3},
        "paymentMixStone":{"red":4,"blue":5,"green":6,"yellow":7}})"));
    EXPECT_FALSE(listed("a"));
    EXPECT_TRUE(listed("b"));
    EXPECT_FALSE(listed("ghost"));
    const MixStoneCounts& stones = AccountModel::inst().mixStone;
    EXPECT_EQ((std::array<int, 4>{stones.red, stones.blue, stones.green, stones.yellow}),
              (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(KRV::SceneMyPageCardList::mixStoneForSale, (std::array<int, 4>{4, 5, 6, 7}));
    EXPECT_EQ(AccountModel::inst().money, 1200);

    // Nothing sold, no stones, gold of the wrong type: the gold reads 0 and the stones stay.
    handlers().cardSells("", parsed(R"({"cardList":[],"money":"lots"})"));
    EXPECT_TRUE(listed("b"));
    EXPECT_EQ(AccountModel::inst().money, 0);
    EXPECT_EQ(AccountModel::inst().mixStone.blue, 2);
    EXPECT_EQ(KRV::SceneMyPageCardList::mixStoneForSale, (std::array<int, 4>{4, 5, 6, 7}));
}

TEST_F(CardHandlersTest, ItemSalesEraseTheSoldKeysAndSetTheGold) {
    ownItems();
    handlers().itemSells("", parsed(R"({"money":5,"itemList":["i1",7,"i3"]})"));
    EXPECT_EQ(ItemListModel::inst().items.size(), 1u);
    EXPECT_EQ(ItemListModel::inst().items.count("i2"), 1u);
    EXPECT_EQ(AccountModel::inst().money, 5);
    // The gold goes from 5 to 6, not 11: a reply carries the new total.
    handlers().itemSell("", parsed(R"({"money":6,"itemId":"i2"})"));
    EXPECT_TRUE(ItemListModel::inst().items.empty());
    EXPECT_EQ(AccountModel::inst().money, 6);
}

TEST_F(CardHandlersTest, EquippingAndUnequippingMoveTheItemBetweenCardAndList) {
    own("a", 1, 30);
    ownItems();
    // For equipping, "item" is a bare key to erase from the list, while the reply to unequipping
    // further down carries a whole item object to put back.
    handlers().cardSetItem(
        "", parsed(R"({"card":{"key":"a","cardId":1,"force":44,"itemSlot1":{"itemId":9}},"item":"i2"})"));
    EXPECT_EQ(CardListModel::inst().cards.at("a").force, 44);
    EXPECT_EQ(CardListModel::inst().cards.at("a").itemSlot1.itemId, 9);
    EXPECT_EQ(ItemListModel::inst().items.count("i2"), 0u);

    // An item the list does not hold, then no item at all: the card is still replaced.
    handlers().cardSetItem("", parsed(R"({"card":{"key":"a","cardId":1,"force":45},"item":"elsewhere"})"));
    handlers().cardSetItem("", parsed(R"({"card":{"key":"n","cardId":2,"force":1}})"));
    EXPECT_EQ(CardListModel::inst().cards.at("a").force, 45);
    EXPECT_TRUE(listed("n"));
    // Three items less i2; the two replies after it removed nothing.
    EXPECT_EQ(ItemListModel::inst().items.size(), 2u);

    handlers().cardRemoveItem("", parsed(R"({"card":{"key":"a","cardId":1,"force":30},
        "item":{"key":"i2","itemId":9}})"));
    EXPECT_EQ(CardListModel::inst().cards.at("a").force, 30);
    EXPECT_EQ(ItemListModel::inst().items.at("i2").itemId, 9);
}

TEST_F(CardHandlersTest, ListRepliesReplaceTheirModelsAndTheStartSetIsAllNew) {
    own("old", 1, 1);
    handlers().cardAddStartSet("",
                               parsed(R"({"cardList":[{"key":"s1","cardId":1},{"key":"s2","cardId":2}]})"));
    ASSERT_EQ(CardListModel::inst().cards.size(), 2u);
    // The reply carries no such flag, so the handler must mark the cards; the plain list reply
    // below leaves isNew false.
    for (const auto& [key, card] : CardListModel::inst().cards) EXPECT_TRUE(card.isNew) << key;
    EXPECT_EQ(AccountModel::inst().cash, 0);

    handlers().cardGetList("", parsed(R"({"cardList":[{"key":"g","cardId":3}]})"));
    EXPECT_EQ(CardListModel::inst().cards.size(), 1u);
    EXPECT_FALSE(CardListModel::inst().cards.at("g").isNew);
    handlers().cardGetList("", parsed(R"({"other":1})"));  // no list: the model stays
    EXPECT_TRUE(listed("g"));

    handlers().itemGetList("", parsed(R"({"itemList":[{"key":"x","itemId":4}]})"));
    EXPECT_EQ(ItemListModel::inst().items.at("x").itemId, 4);
    handlers().stoneGetList("", parsed(R"({"list":{"slot":[1,0,3,4],"stone":[1,3]}})"));
    // The slots come from "slot"; the "stone" array does not affect them.
    EXPECT_EQ(StoneModel::inst().slots, (std::array<int, 4>{1, 0, 3, 4}));
}

TEST_F(CardHandlersTest, StoneSlotsChangeOnlyForPositionsOneToFour) {
    struct Case {
        const char* reply;
        bool set;
        std::array<int, 4> slots;
    };
    // Rows build on each other, since the model is not reset between them. Position 4 maps to
    // index 3, while 0, 5, -3 and the text "1" match no slot, so the previous slots are expected
    // again.
    const Case cases[] = {
        {R"({"pos":4,"stoneId":7})", true, {0, 0, 0, 7}},
        {R"({"pos":0,"stoneId":7})", true, {0, 0, 0, 7}},
        {R"({"pos":5,"stoneId":2})", true, {0, 0, 0, 7}},
        {R"({"pos":"1","stoneId":2})", true, {0, 0, 0, 7}},
        {R"({"pos":1})", true, {0, 0, 0, 7}},
        {R"({"pos":2,"stoneId":3})", true, {0, 3, 0, 7}},
        {R"({"pos":4})", false, {0, 3, 0, 0}},
        {R"({"pos":-3})", false, {0, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        if (c.set) {
            handlers().stoneSet("", parsed(c.reply));
        } else {
            handlers().stoneUnset("", parsed(c.reply));
        }
        EXPECT_EQ(StoneModel::inst().slots, c.slots) << c.reply;
    }
}

TEST_F(CardHandlersTest, AnErrorChangesNothingAndTheMonsterFindShowsNoDialog) {
    seatTwoCards();
    AccountModel::inst().money = 77;
    handlers().cardSell("not enough money", parsed(R"({"money":1,"cardId":"a"})"));
    EXPECT_TRUE(listed("a"));
    EXPECT_EQ(QuestParty::inst().keys[2], "a");
    EXPECT_EQ(AccountModel::inst().money, 77);
    EXPECT_NE(topDialog(), nullptr);

    // The failed sale has left its dialog open, so the check compares counts instead of expecting
    // none.
    const size_t dialogs = openDialogs();
    handlers().cardFindMonster("9", parsed(R"({"monsterId":12})"));
    EXPECT_EQ(openDialogs(), dialogs);
    EXPECT_TRUE(Collection::inst().monsters.empty());
    handlers().cardFindMonster("", parsed(R"({"monsterId":12})"));
    EXPECT_EQ(Collection::inst().monsters.count(12), 1u);
}

TEST_F(CardHandlersTest, AReceivedCardOrItemIsNewUnlessItsKeyIsHeld) {
    own("held", 1, 30);
    // The held card keeps force 30 rather than taking 99, yet card id 2 from the reply still
    // enters the collection. The plain string further down adds nothing to either model.
    DefaultCallBack::addReceivedCard(parsed(R"({"key":"held","cardId":2,"force":99})"));
    DefaultCallBack::addReceivedCard(parsed(R"({"key":"fresh","cardId":3})"));
    DefaultCallBack::addReceivedCard(parsed(R"("not a card")"));
    EXPECT_EQ(CardListModel::inst().cards.at("held").force, 30);
    EXPECT_FALSE(CardListModel::inst().cards.at("held").isNew);
    EXPECT_TRUE(CardListModel::inst().cards.at("fresh").isNew);
    EXPECT_EQ(CardListModel::inst().cards.size(), 2u);
    EXPECT_EQ(Collection::inst().cards, (std::set<int>{2, 3}));

    DefaultCallBack::addReceivedItem(parsed(R"({"key":"it","itemId":8})"));
    EXPECT_TRUE(ItemListModel::inst().items.at("it").isNew);
    EXPECT_EQ(Collection::inst().items.count(8), 1u);
}

}  // namespace
}  // namespace cardshophandlers
