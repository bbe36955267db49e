/*
 * Feeds JSON replies to the models for parties, quests, dungeons, fusion, collections and rewards,
 * and checks what a later reply replaces and what it leaves alone. Some models reach beyond
 * themselves: quest and floor replies patch the monsters of the master tables, and rewards and
 * fusion results add to the player's lists. The fixture therefore loads two monsters and counts
 * the reward queue's clears. Tests often parse several replies into the same shared instance, so
 * the order of the replies matters. The last test sends wrong shapes to a whole row of models.
 */
#include "../master/MasterTestSupport.h"
#include "data/BaseMonster.h"
#include "data/MasterTables.h"
#include "data/RewardQueueHook.h"
#include "data/model/AccountModel.h"
#include "data/model/BeyondTable.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/Composition.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/DayDungeonRewardListModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/FuseModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/PartyModels.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RewardModel.h"
#include "data/model/SetEffectList.h"
#include "data/model/StoneModel.h"

namespace {

using KRV::GameData;
using mastertest::document;

class GrowthStageModelsTest : public mastertest::MasterTest {
  protected:
    void SetUp() override {
        MasterTest::SetUp();
        // The callback captures this, so TearDown has to remove it; a clear after the test would
        // otherwise write into a fixture that is gone.
        KRV::RewardQueueHook::install([this] { ++queueClears_; });
        // These figures are the baseline the patch checks compare with. They must be loaded before
        // a quest or floor reply is parsed, because a patch for an id that is not in the table
        // creates no monster.
        GameData::getInstance()->getMasterTables().loadMonsters(
            document(R"({"MONSTER": [{"MONSTER_ID": 5, "ATK": 40, "HP": 300, "LV": 3, "WEAK": 2, "TURN": 2},
                                     {"MONSTER_ID": 6, "ATK": 50, "HP": 400}]})"),
            "EN");
    }
    void TearDown() override {
        KRV::RewardQueueHook::reset();
        MasterTest::TearDown();
    }
    // Use only with an id loaded in SetUp: the lookup gives null for an unknown one, and this
    // dereferences it unchecked.
    const KRV::BaseMonster& monster(int id) { return *GameData::getInstance()->getBaseMonster(id); }

    int queueClears_ = 0;
};

TEST_F(GrowthStageModelsTest, PartiesReadSlotsOnlyWhenPresent) {
    QuestParty& quest = QuestParty::inst();
    quest.parse(document(R"({"slot": ["a", "b", "c", "d"], "ids": [1, 2, 3, 4], "force": 10})"));
    quest.parse(document(R"({"force": 77})"));
    EXPECT_EQ(quest.keys[3], "d");
    EXPECT_EQ(quest.ids[3], 4);
    EXPECT_EQ(quest.force, 77);
    // A slot that is present rewrites the seats: the number 5 and the third seat, which was not
    // sent, become empty instead of keeping "b" and "c". force is missing here and falls back to
    // 0.
    quest.parse(document(R"({"slot": ["x", 5]})"));
    EXPECT_EQ(quest.keys[0], "x");
    EXPECT_EQ(quest.keys[1], "");
    EXPECT_EQ(quest.keys[2], "");
    EXPECT_EQ(quest.force, 0);
    HellgateParty::inst().parse(document(R"({"slot": ["a","b","c","d","e","f","g","h","i"], "force": 1})"));
    EXPECT_EQ(HellgateParty::inst().keys[7], "h");
}

TEST_F(GrowthStageModelsTest, SetEffectsReplaceOnlyTheListsNamed) {
    SetEffectList& list = SetEffectList::inst();
    list.parse(document(R"({"quest": [{"key": 1}], "hellboss": [{"key": 2}]})"));
    // This reply does not name quest and hellboss, so their lists stay. Of the four entries in
    // cards, id 0 and the bare number 4 are dropped, which leaves 7 and 9.
    list.parse(document(R"({"battle": [{"key": 3, "type": 2, "parameter": 15,
                                        "cards": [{"id": 7}, {"id": 0}, {"id": 9}, 4]}]})"));
    ASSERT_EQ(list.quest.size(), 1u);
    ASSERT_EQ(list.hellboss.size(), 1u);
    ASSERT_EQ(list.battle.size(), 1u);
    EXPECT_EQ(list.battle[0].cards, (std::vector<int>{7, 9}));
    EXPECT_EQ(list.battle[0].parameter, 15);
}

TEST_F(GrowthStageModelsTest, CompositionGradeRanges) {
    Json::Value grades(Json::arrayValue);
    for (int i = 0; i < 15; ++i) grades.append(Json::Value(Json::objectValue));
    // Grades take their limits from scattered positions of the table: position 1 feeds grade 0,
    // position 5 grade 1 and position 14 grade 6.
    grades[1]["point_max"] = 100;
    grades[5]["point_max"] = 250;
    grades[5]["card_min"] = 2;
    grades[14]["point_max"] = 900;
    grades[3]["point_max"] = 5000;  // not a grade position
    Json::Value reply(Json::objectValue);
    reply["mixGradeTable"] = grades;
    reply["mixPointTable"] = document(R"([{"n": 1, "rp": 7}, {"hn": 5}])");
    reply["mixStoneValue"] = 3;
    Composition& composition = Composition::inst();
    composition.parse(reply);
    EXPECT_EQ(composition.pointMin[0], 0);
    // A grade starts one point above the end of the grade before it: grade 0 ends at 100, so grade
    // 1 starts at 101.
    EXPECT_EQ(composition.pointMin[1], 101);
    EXPECT_EQ(composition.pointMax[1], 250);
    EXPECT_EQ(composition.cardMin[1], 2);
    EXPECT_EQ(composition.pointMax[6], 900);
    // The entry's place in the array gives the row and the member's name the column: "rp" fills
    // column 6, "hn" column 4. Row 2 was not sent and reads 0.
    EXPECT_EQ(composition.pointTable[0][6], 7);
    EXPECT_EQ(composition.pointTable[1][4], 5);
    EXPECT_EQ(composition.pointTable[2][0], 0);
    EXPECT_EQ(composition.mixStoneValue, 3);

    Json::Value shortTable(Json::objectValue);
    shortTable["mixGradeTable"] = document(R"([{}, {"point_max": 10}])");
    composition.parse(shortTable);
    EXPECT_EQ(composition.pointMax[0], 10);
    EXPECT_EQ(composition.pointMax[6], 900);  // beyond the array: kept
}

TEST_F(GrowthStageModelsTest, CollectionStonesFusionAndSuperEvolution) {
    Collection& collection = Collection::inst();
    collection.parse(document(R"({"troop": [1, 2], "hero": [2, 30], "monster": [5], "item": "x"})"));
    collection.insertItem(4);
    // troop and hero share one set of card ids, in which the repeated 2 counts once, and monster 5
    // is not among them. The text under item adds nothing, so 4 comes from insertItem alone.
    EXPECT_EQ(collection.cards, (std::set<int>{1, 2, 30}));
    EXPECT_EQ(collection.items, (std::set<int>{4}));

    StoneModel& stones = StoneModel::inst();
    stones.parse(document(R"({"slot": [2, "x"], "stone": [1, 4]})"));
    EXPECT_EQ(stones.slots, (std::array<int, 4>{2, 0, 0, 0}));
    EXPECT_EQ(stones.stones, (std::vector<int>{1, 4}));

    CardListModel::inst().cards["k1"].cardId = 11;
    FuseModel& fusion = FuseModel::inst();
    fusion.parse(document(R"({"info": [{"key": 1, "c1": 3, "result": 40, "registered": true}],
                              "result_card": {"key": "k1", "cardId": 40}})"));
    ASSERT_EQ(fusion.recipes.size(), 1u);
    EXPECT_EQ(fusion.recipes[0].registered, 1);
    EXPECT_EQ(fusion.resultCard.cardId, 40);
    EXPECT_EQ(CardListModel::inst().cards["k1"].cardId, 11);  // a present key is not replaced
    // A result card with a new key does enter the card list, and without "info" the recipes read
    // before stay.
    fusion.parse(document(R"({"result_card": {"key": "k2", "cardId": 41}})"));
    EXPECT_EQ(CardListModel::inst().cards["k2"].cardId, 41);
    EXPECT_EQ(fusion.recipes.size(), 1u);

    BeyondTable& beyond = BeyondTable::inst();
    beyond.parse(document(R"({"superEvolve": [{"key": "b", "type01": 6, "type02": 8}]})"));
    // 8 is the entry's type02; with it, 10 as second argument is enough and 9 is not. 7 is in no
    // entry, so even 30 does not help.
    EXPECT_TRUE(beyond.offersSuperEvolution(8, 10));
    EXPECT_FALSE(beyond.offersSuperEvolution(8, 9));
    EXPECT_FALSE(beyond.offersSuperEvolution(7, 30));
}

TEST_F(GrowthStageModelsTest, QuestReplyPatchesMasterMonsters) {
    // The reply below names no friend, so parsing it has to clear this one; otherwise the friend
    // of an earlier quest would stay.
    QuestInfoModel::inst().assistingFriend.nick = "old";
    QuestInfoModel::inst().parse(document(R"({"questInfo": {"stageId": 12, "getGold": 300, "ticketDrop": true,
        "scene": [{"itemId": 4, "itemType": 2, "enemy": [5, 6, "x"]}],
        "monster": [{"monsterId": 5, "atk": 0, "hp": 900, "weak": 0, "lockEa": 2, "o1Type": 11},
                    {"monsterId": 0, "atk": 1}, {"monsterId": 77, "atk": 1}],
        "o2Type": 9, "o2Num": 3, "o2Pos": 1234}})"));
    const QuestInfoModel& quest = QuestInfoModel::inst();
    EXPECT_EQ(quest.stageId, 12);
    EXPECT_EQ(quest.gold, 300);
    ASSERT_EQ(quest.areas.size(), 1u);
    ASSERT_EQ(quest.areas[0].enemies.size(), 3u);
    EXPECT_EQ(quest.areas[0].enemies[1].monsterId, 6);
    // The text "x" keeps its place as an enemy with id 0, so the list still has three entries.
    EXPECT_EQ(quest.areas[0].enemies[2].monsterId, 0);
    EXPECT_EQ(quest.gimmicks[1].position, 1234);
    EXPECT_EQ(quest.assistingFriend.nick, "");

    EXPECT_EQ(monster(5).atk, 40);  // 0 keeps the table's value
    EXPECT_EQ(monster(5).hp, 900);
    EXPECT_EQ(monster(5).level, 3);
    EXPECT_EQ(monster(5).weak, 0);  // always replaced
    EXPECT_EQ(monster(5).lockCount, 2);
    EXPECT_EQ(monster(5).obstacleType, 11);
    EXPECT_EQ(monster(6).atk, 50);
    EXPECT_EQ(GameData::getInstance()->getBaseMonster(77), nullptr);

    // A boss reply writes outside its own model: friendRequest goes to the assisting friend of
    // QuestInfoModel, and monster 6 is patched in the master table as a plain quest reply would
    // do.
    QuestBossInfoModel::inst().parse(document(R"({"questInfo": {"stageId": 3, "allClear": true,
        "friendRequest": {"nick": "Ann", "level": 9}, "monster": [{"monsterId": 6, "atk": 70}]},
        "friendCard": [{"key": "f", "cardId": 2}], "friendInfo": [{"nick": "Bo"}, {"nick": "Cy"}]})"));
    EXPECT_TRUE(QuestBossInfoModel::inst().allClear);
    EXPECT_EQ(QuestBossInfoModel::inst().friendCards.size(), 1u);
    EXPECT_EQ(QuestBossInfoModel::inst().friendInfos.size(), 2u);
    EXPECT_EQ(QuestInfoModel::inst().assistingFriend.nick, "Ann");
    EXPECT_EQ(monster(6).atk, 70);
}

TEST_F(GrowthStageModelsTest, DevilFloorAndDailyDungeon) {
    DevilInfoModel& devil = DevilInfoModel::inst();
    devil.parse(document(R"({"devilInfo": {"floor": 4, "continueGem": 20,
        "monster": [{"monsterId": 10000, "atk": 5}, {"monsterId": 5, "atk": 45}],
        "reward": {"chestType": 2, "gold": 900, "chest": {"type": 3, "num": 4}},
        "stage": {"b1": 1, "b2": 1, "railSpace": 2, "stage_id": 88, "o1_type": 21, "o1_num": 6}}})"));
    EXPECT_TRUE(devil.boss);
    EXPECT_EQ(devil.floor, 4);
    // kind comes from chestType, 2, and not from the type 3 inside "chest", while count is that
    // inner object's num.
    EXPECT_EQ(devil.chest.kind, 2);
    EXPECT_EQ(devil.chest.count, 4);
    EXPECT_EQ(devil.stage.stageId, 88);
    EXPECT_EQ(devil.gimmicks[0].count, 6);
    EXPECT_EQ(monster(5).atk, 45);
    EXPECT_EQ(queueClears_, 1);
    // Neither the boss flag nor anything it rests on may carry over from the floor before.
    devil.parse(document(R"({"devilInfo": {"monster": [{"monsterId": 5}]}})"));
    EXPECT_FALSE(devil.boss);

    DayDungeonInfoModel::inst().parse(document(R"({"seq": 7, "monster": [{"monsterId": 10000, "atk": 1}],
        "reward": {"gold": 50}, "stage": {"stage_id": 5}})"));
    EXPECT_EQ(DayDungeonInfoModel::inst().chest.gold, 50);
    EXPECT_EQ(queueClears_, 3);  // two floors and a dungeon

    DayDungeonListModel& menu = DayDungeonListModel::inst();
    menu.closeDate = "stale";
    menu.parse(document(R"({"day": 2, "easy": {"minLevel": 5, "reward": {"reward": 3, "reward_num": 100}},
        "chaos": {"minLevel": 40, "closeDate": "2026-12-31 00:00:00"}})"));
    EXPECT_EQ(menu.easy.minLevel, 5);
    EXPECT_EQ(menu.easy.rewardNum, 100);
    EXPECT_EQ(menu.closeDate, "2026-12-31 00:00:00");
    // closeDate was sent inside "chaos" but is held by the menu itself. A reply without it empties
    // the field, whereas easy keeps its last values when it is left out.
    menu.parse(document(R"({"day": 3})"));
    EXPECT_EQ(menu.closeDate, "");
    EXPECT_EQ(menu.easy.minLevel, 5);

    Json::Value rewards(Json::objectValue);
    for (int i = 0; i < 8; ++i) rewards["easy"].append(document(R"({"reward": 1})"))["reward_num"] = i + 1;
    DayDungeonRewardListModel::inst().parse(rewards);
    EXPECT_EQ(DayDungeonRewardListModel::inst().easy[6].rewardNum, 7);
    DayDungeonRewardListModel::inst().parse(document(R"({"easy": [{"reward_num": 70}]})"));
    EXPECT_EQ(DayDungeonRewardListModel::inst().easy[0].rewardNum, 70);
    // A shorter list overwrites only the entries it sends, so entry 1 still has the 2 from the
    // longer reply.
    EXPECT_EQ(DayDungeonRewardListModel::inst().easy[1].rewardNum, 2);
}

TEST_F(GrowthStageModelsTest, QuestListsOnePerWorld) {
    QuestListModel* world0 = QuestListModel::CreateInstance(0);
    // World 7 shares the instance of world 0 while world 1 has its own, so a world number alone
    // does not promise a separate list.
    EXPECT_EQ(QuestListModel::CreateInstance(7), world0);
    EXPECT_NE(QuestListModel::CreateInstance(1), world0);
    EXPECT_EQ(world0->continueGem, 5);
    world0->parse(
        document(R"({"questList": [{"stageId": 4, "item": ["a", "b", "c", "d", "e"]}, {"stageId": 4}],
        "localReward": [{"clearType": 3, "clearValue": 100, "perfectType": 5, "perfectValue": 2}],
        "perfectClears": [true, 1, false]})"));
    ASSERT_NE(world0->getQuest(4), nullptr);
    // Two stages carry id 4, and the lookup gives the first of them.
    EXPECT_EQ(world0->getQuest(4), &world0->stages[0]);
    EXPECT_EQ(world0->stages[0].items[3], "d");
    EXPECT_EQ(world0->getQuest(5), nullptr);
    EXPECT_EQ(world0->locationRewards[0].perfect.value, 2);
    // Only a real JSON bool counts: the number 1 reads as false, but keeps its place in the list.
    EXPECT_EQ(world0->perfectClears, (std::vector<bool>{true, false, false}));
    ModelRegistry::resetAll();
    EXPECT_TRUE(QuestListModel::CreateInstance(0)->stages.empty());
}

TEST_F(GrowthStageModelsTest, RewardsAreGrantedOnce) {
    Reward reward;
    // With both members sent, num's 2 is the value kept, not the 5 under value.
    reward.parse(document(R"({"type": 1, "value": 5, "num": 2})"));
    EXPECT_EQ(reward.value, 2);

    CardListModel::inst().cards["old"].cardId = 1;
    // Gives the lower list its slots, so that the reward's medal 3 has an entry to be counted in;
    // entry(3) is dereferenced below without a check.
    MedalListModel::inst().lowerMedals.resize(MedalListModel::kSlotsPerList);
    AccountModel::inst().money = 100;
    RewardModel::inst().parse(document(R"({"card": {"key": "c1", "cardId": 3}, "money": 50, "gem": 0,
        "item": [{"key": "i1", "itemId": 2}, {"key": "i1", "itemId": 9}], "medal": 3})"));
    EXPECT_EQ(CardListModel::inst().cards.size(), 2u);
    EXPECT_EQ(ItemListModel::inst().items["i1"].itemId, 2);
    EXPECT_EQ(RewardModel::inst().medals, (std::vector<int>{3}));
    EXPECT_EQ(MedalListModel::inst().entry(3)->count, 1);
    EXPECT_EQ(AccountModel::inst().money, 150);

    RewardModel::inst().parse(
        document(R"({"card": [{"key": "c2", "cardId": 4}, {"key": "c2", "cardId": 5}]})"));
    EXPECT_EQ(CardListModel::inst().cards["c2"].cardId, 4);
    // The reward's own record holds both cards with key "c2", though the card list kept only the
    // first, and "c1" from the previous reply is no longer in the record.
    EXPECT_EQ(RewardModel::inst().cards.size(), 2u);

    RewardModel held;  // inside another model: records only
    held.parse(document(R"({"money": 999, "card": {"key": "c3"}})"));
    EXPECT_EQ(AccountModel::inst().money, 150);
    EXPECT_EQ(CardListModel::inst().cards.count("c3"), 0u);
}

// Replies of the wrong shape at every level must leave the models in a default state, never crash.
TEST_F(GrowthStageModelsTest, EveryModelSurvivesWrongShapes) {
    // The first six shapes are wrong or empty at the root. The last two use member names the
    // models know with wrong types beneath them, so the readers of nested parts run as well.
    const char* const kShapes[] = {
        "null",
        "7",
        "\"text\"",
        "[]",
        "[1, \"a\", null, {}]",
        "{}",
        R"({"slot": 5, "ids": {}, "quest": 3, "battle": [1, "x"], "mixGradeTable": {"1": {}},
            "mixPointTable": [3], "troop": {}, "stone": [[1]], "info": [5], "result_card": [],
            "superEvolve": "x", "questList": [1], "localReward": {}, "perfectClears": 1})",
        R"({"questInfo": [], "devilInfo": {"monster": [5, {"monsterId": "5"}], "reward": 3, "stage": []},
            "scene": [{"enemy": {}}, 4], "monster": {"monsterId": 5}, "card": 4, "item": "x", "medal": [1.5],
            "easy": [], "chaos": 2, "friendCard": {}, "friendInfo": [3]})",
    };
    QuestListModel& quests = *QuestListModel::CreateInstance(1);
    RewardModel held;
    for (const char* shape : kShapes) {
        const Json::Value value = document(shape);
        ModelBase* const models[] = {&QuestParty::inst(),          &HellgateParty::inst(),
                                     &BattleParty::inst(),         &SetEffectList::inst(),
                                     &Composition::inst(),         &Collection::inst(),
                                     &StoneModel::inst(),          &FuseModel::inst(),
                                     &BeyondTable::inst(),         &quests,
                                     &QuestInfoModel::inst(),      &QuestBossInfoModel::inst(),
                                     &DevilInfoModel::inst(),      &DayDungeonInfoModel::inst(),
                                     &DayDungeonListModel::inst(), &DayDungeonRewardListModel::inst(),
                                     &RewardModel::inst(),         &held};
        for (ModelBase* model : models) {
            model->parse(value);
            // print has to cope with whatever the parse left behind, so it runs after each shape
            // too.
            model->print();
        }
    }
    // No shape holds a list entry with a numeric monsterId, so the master table must come through
    // unpatched.
    EXPECT_EQ(monster(5).atk, 40);
    // One entry is allowed, since the bare 1 in questList may be skipped or read as a default
    // stage.
    EXPECT_TRUE(quests.stages.size() <= 1u);
}

}  // namespace
