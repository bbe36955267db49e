/*
 * Parses JSON records for cards, items and monsters, alone and in lists, and checks what a second
 * parse does to what was there before. The list models file records under the record's own key and
 * rebuild the map on a new parse. Card parsing reaches beyond the record: it takes the lock flag
 * from the stored settings and can switch on a flag in the shared ShopPricesModel. Tests for
 * defaults compare whole dumps with a fresh object, so they cover the printed fields in one go.
 */
#include "data/model/CardListModel.h"
#include "data/model/CardModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/ItemModel.h"
#include "data/model/MonsterModel.h"
#include "data/model/ShopPricesModel.h"

#include "ModelTestSupport.h"

namespace {

using modeltest::dumpOf;
using modeltest::json;
using modeltest::mistyped;

const char* const kCard = R"({
    "seq": 41, "key": "c-1", "cardId": 1004, "level": 12, "atk": 300, "def": 120, "hp": 900,
    "atkInherited": 15, "hpInherited": 40, "exp": 500, "neededExp": 800, "fusionExp": 250,
    "price": 1200, "exIngre": 60, "inhPrice": 3000, "invPrice": 5000, "force": 1400, "trade": true,
    "itemSlot1": {"itemId": 7, "hp": 30, "atk": 20}, "itemSlot2": {"itemId": 0, "hp": 0, "atk": 0},
    "b_skill": 3, "b_skill_type": 2, "b_skill_para": 50, "b_skill_pos": 1
})";

const char* const kItem = R"({"seq": 8, "key": "i-1", "itemId": 207, "grade": 3, "itemClass": 2, "atk": 40,
    "def": 10, "hp": 90, "price": 600, "cardKey": "c-1"})";

const char* const kMonster = R"({"seq": 2, "key": "m-1", "monsterId": 33, "level": 9, "size": 2, "aType": 1,
    "atk": 150, "hp": 5000, "maxHp": 6000, "turn": 3, "lockEa": 2, "lockTurn": 4, "name": "Ogre",
    "illust": 12, "weak": 1})";

class CardItemModelTest : public modeltest::ModelTest {};

TEST_F(CardItemModelTest, CardReadsARealisticRecord) {
    CardModel card;
    // Set beforehand to show that parse clears it.
    card.isNew = true;
    card.parse(json(kCard));
    EXPECT_EQ(card.seq, 41);
    EXPECT_EQ(card.key, "c-1");
    EXPECT_EQ(card.cardId, 1004);
    EXPECT_EQ(card.level, 12);
    EXPECT_EQ(card.atk, 300);
    EXPECT_EQ(card.def, 120);
    EXPECT_EQ(card.hp, 900);
    EXPECT_EQ(card.atkInherited, 15);
    EXPECT_EQ(card.hpInherited, 40);
    EXPECT_EQ(card.exp, 500);
    EXPECT_EQ(card.neededExp, 800);
    EXPECT_EQ(card.fusionExp, 250);
    EXPECT_EQ(card.price, 1200);
    EXPECT_EQ(card.exIngre, 60);
    EXPECT_EQ(card.inhPrice, 3000);
    EXPECT_EQ(card.invPrice, 5000);
    EXPECT_EQ(card.force, 1400);
    EXPECT_TRUE(card.trade);
    // The reply has no lock member, and this test stores no setting for c-1.
    EXPECT_FALSE(card.lock);
    EXPECT_FALSE(card.isNew);
    EXPECT_EQ(card.itemSlot1.itemId, 7);
    EXPECT_EQ(card.itemSlot1.hp, 30);
    EXPECT_EQ(card.itemSlot1.atk, 20);
    EXPECT_EQ(card.itemSlot2.itemId, 0);
    EXPECT_EQ(card.b_skill, 3);
    EXPECT_EQ(card.b_skill_type, 2);
    EXPECT_EQ(card.b_skill_para, 50);
    EXPECT_EQ(card.b_skill_pos, 1);
    EXPECT_FALSE(ShopPricesModel::inst().matchCardOn);
}

TEST_F(CardItemModelTest, CardWithMistypedMembersGetsDefaultsButKeepsMissingSlots) {
    CardModel card;
    card.parse(json(kCard));
    Json::Value bad = mistyped(json(kCard));
    // Removed, not mistyped, because the two cases differ: a missing slot keeps its old content,
    // while a slot of the wrong type is cleared.
    bad.removeMember("itemSlot1");
    bad["itemSlot2"] = Json::Value(Json::arrayValue);  // parsed as a slot with nothing in it
    card.parse(bad);
    CardModel fresh;
    // A default card with the kept slot copied in is the expected result, so one comparison covers
    // the other printed fields too.
    fresh.itemSlot1 = card.itemSlot1;
    EXPECT_EQ(dumpOf(card), dumpOf(fresh));
    EXPECT_EQ(card.itemSlot1.itemId, 7);  // missing slot keeps its content
    EXPECT_EQ(card.itemSlot2.itemId, 0);
}

TEST_F(CardItemModelTest, StoredLockFlagWinsOverEveryReply) {
    // Stored before the first parse, since the flag is looked up by card key when the record is
    // read.
    g2d::UserDefault::getInstance()->setBoolForKey(CardModel::lockSettingKey("c-1"), true);
    EXPECT_EQ(CardModel::lockSettingKey("c-1"), "card_lock_c-1");
    CardListModel& list = CardListModel::inst();
    // The second round shows that the lock survives the rebuilding of the list. In both, c-2 has a
    // lock of true in the reply but no stored setting, so it stays unlocked.
    for (int reply = 0; reply < 2; ++reply) {
        list.parse(json(std::string("[") + kCard + R"(, {"key": "c-2", "lock": true}])"));
        ASSERT_EQ(list.cards.size(), 2u);
        EXPECT_TRUE(list.cards.at("c-1").lock);
        EXPECT_FALSE(list.cards.at("c-2").lock);
    }
}

TEST_F(CardItemModelTest, MatchCardMemberSwitchesTheOfferOn) {
    CardModel card;
    // The presence of the member counts, not its value, so null is enough.
    card.parse(json(R"({"key": "c-9", "matchCard": null})"));
    EXPECT_TRUE(ShopPricesModel::inst().matchCardOn);
}

TEST_F(CardItemModelTest, CardListReplacesItsMapAndKeepsTheFirstOfADuplicatedKey) {
    CardListModel& list = CardListModel::inst();
    list.parse(json(R"([{"key": "old", "level": 1}])"));
    // Of the eight entries, four are no objects and are skipped, and the second b is dropped with
    // its level 9, which leaves b, a and the record with the empty key.
    list.parse(json(R"([{"key": "b", "level": 2}, {"key": "a", "level": 3}, {"key": "b", "level": 9},
                        5, "x", null, [], {"level": 4}])"));
    ASSERT_EQ(list.cards.size(), 3u);
    EXPECT_EQ(list.cards.count("old"), 0u);
    EXPECT_EQ(list.cards.at("b").level, 2);
    EXPECT_EQ(list.cards.at("a").level, 3);
    EXPECT_EQ(list.cards.at("").level, 4);     // an object without a key still is a record
    EXPECT_EQ(list.cards.begin()->first, "");  // ordered by key text

    // An object is not taken for a list, even when it looks like a single record, and the parse
    // empties the map instead of keeping the earlier records.
    for (const char* notAList : {"{}", R"({"key": "a"})"}) {
        list.parse(json(notAList));
        EXPECT_TRUE(list.cards.empty()) << notAList;
    }
}

TEST_F(CardItemModelTest, ResetNewClearsEveryNewFlag) {
    CardListModel& cards = CardListModel::inst();
    cards.parse(json(R"([{"key": "a"}, {"key": "b"}])"));
    // By reference, since changing a copied entry would leave the flags in the map untouched.
    for (auto& entry : cards.cards) entry.second.isNew = true;
    cards.resetNew();
    for (const auto& entry : cards.cards) EXPECT_FALSE(entry.second.isNew);

    ItemListModel& items = ItemListModel::inst();
    items.parse(json(R"([{"key": "a"}])"));
    items.items.at("a").isNew = true;
    items.resetNew();
    EXPECT_FALSE(items.items.at("a").isNew);
}

TEST_F(CardItemModelTest, ItemReadsARealisticRecordAndDefaultsOnMistypes) {
    ItemModel item;
    item.isNew = true;
    item.parse(json(kItem));
    EXPECT_EQ(item.seq, 8);
    EXPECT_EQ(item.key, "i-1");
    EXPECT_EQ(item.itemId, 207);
    EXPECT_EQ(item.grade, 3);
    EXPECT_EQ(item.itemClass, 2);
    EXPECT_EQ(item.atk, 40);
    EXPECT_EQ(item.def, 10);
    EXPECT_EQ(item.hp, 90);
    EXPECT_EQ(item.price, 600);
    EXPECT_EQ(item.cardKey, "c-1");
    EXPECT_FALSE(item.isNew);

    item.parse(mistyped(json(kItem)));
    EXPECT_EQ(dumpOf(item), dumpOf(ItemModel()));
    item.parse(json(kItem));
    // An empty object also brings back the defaults; an item has no printed part that survives a
    // missing member, unlike the slots of a card.
    item.parse(json("{}"));
    EXPECT_EQ(dumpOf(item), dumpOf(ItemModel()));
}

TEST_F(CardItemModelTest, ItemListKeepsTheFirstOfADuplicatedKey) {
    ItemListModel& list = ItemListModel::inst();
    // The second i-1 has grade 5 and is ignored, so the grade of 3 from the first one stays.
    list.parse(json(std::string("[") + kItem + R"(, {"key": "i-1", "grade": 5}, {"key": "i-2"}])"));
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items.at("i-1").grade, 3);
}

TEST_F(CardItemModelTest, MonsterReadsARealisticRecordAndDefaultsOnMistypes) {
    MonsterModel monster;
    monster.parse(json(kMonster));
    EXPECT_EQ(monster.seq, 2);
    EXPECT_EQ(monster.key, "m-1");
    EXPECT_EQ(monster.monsterId, 33);
    EXPECT_EQ(monster.level, 9);
    EXPECT_EQ(monster.size, 2);
    EXPECT_EQ(monster.aType, 1);
    EXPECT_EQ(monster.atk, 150);
    EXPECT_EQ(monster.hp, 5000);
    EXPECT_EQ(monster.maxHp, 6000);
    EXPECT_EQ(monster.turn, 3);
    EXPECT_EQ(monster.lockEa, 2);
    EXPECT_EQ(monster.lockTurn, 4);
    EXPECT_EQ(monster.name, "Ogre");
    EXPECT_EQ(monster.illust, 12);
    EXPECT_EQ(monster.weak, 1);

    // Parsed over the filled monster, so a printed field that parse skipped would show its old
    // value in the dump.
    monster.parse(mistyped(json(kMonster)));
    EXPECT_EQ(dumpOf(monster), dumpOf(MonsterModel()));
}

TEST_F(CardItemModelTest, RecordsCopyByValue) {
    CardModel card;
    card.parse(json(kCard));
    CardModel copy = card;
    // Both a plain member and a nested slot are changed, so a slot shared between the copies would
    // show up as 1 instead of 7.
    card.key = "changed";
    card.itemSlot1.itemId = 1;
    EXPECT_EQ(copy.key, "c-1");
    EXPECT_EQ(copy.itemSlot1.itemId, 7);
}

}  // namespace
