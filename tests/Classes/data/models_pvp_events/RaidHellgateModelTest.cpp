/*
 * Feeds JSON replies to the raid, fought-boss, damage and Hellgate models and checks the fields
 * they end up with. Apart from the local reward row, the models are reached through inst(), so a
 * second parse() in a test acts on what the first one left behind; that is how replaced data is
 * told from kept data. The fought boss also writes into the raid list's boss slots, which ties
 * those two models together.
 */
#include <memory>

#include "data/model/HellgateListModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/LocalizedBossName.h"
#include "data/model/RaidListModel.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class RaidHellgateModelTest : public modeltest::BossLanguageTest {};

// State 1 comes both with and without raidKey, between the states 0 and 2 that make the other
// entry class. The second raid has key "a" and raidKey "b" so that a test can tell which one was
// read.
const char* const kRaidList = R"({
    "list": [
        {"state": 0, "id": 2, "key": "r-0", "nick": "Me", "name_en": "Ogre", "atk": 50, "hp": 900,
         "maxHp": 1000, "grade": 3, "clear": false},
        {"state": 1, "id": 3, "key": "a", "raidKey": "b", "beginTime": "2024-05-01",
         "rewardList": [{"rank": 1, "frCode": "F", "gold": 500, "fp": 7, "hellchest": 2,
                         "hellchestReward": {"type": 2, "value": 9}, "damage": 4000, "nick": "Me"}]},
        {"state": 1, "id": 4, "key": "c"},
        {"state": 2, "id": 5, "key": "r-2"}
    ],
    "bossList": [
        {"id": 1, "name_en": "Slime", "name_kr": "KR-Slime", "name_fr": "Gelee", "grade": 2},
        {"id": 2, "name_en": "Golem", "grade": 4}
    ]
})";

TEST_F(RaidHellgateModelTest, RaidListMakesResultEntriesOnlyForFinishedRaids) {
    RaidListModel& raids = RaidListModel::inst();
    // Before a parse there are six slots, the ones a fought boss can fill; the reply's two bosses
    // later replace them all.
    EXPECT_EQ(raids.bossList.size(), 6u);
    raids.parse(json(kRaidList));
    ASSERT_EQ(raids.raids.size(), 4u);
    EXPECT_NE(dynamic_cast<RaidListGameModel*>(raids.raids[0].get()), nullptr);
    auto* finished = dynamic_cast<RaidListResultModel*>(raids.raids[1].get());
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->key, "b");
    EXPECT_EQ(finished->beginTime, "2024-05-01");
    ASSERT_EQ(finished->rewardList.size(), 1u);
    EXPECT_EQ(finished->rewardList[0].gold, 500);
    EXPECT_EQ(finished->rewardList[0].fp, 7);
    EXPECT_EQ(finished->rewardList[0].hellchestReward.type, 2);
    EXPECT_EQ(finished->rewardList[0].hellchestReward.value, 9);
    EXPECT_EQ(finished->rewardList[0].damage, 4000);
    // A finished raid takes its key from raidKey alone: this one has key "c" but no raidKey and
    // ends with an empty key, while the state 2 raid below keeps its plain key "r-2".
    auto* withoutRaidKey = dynamic_cast<RaidListResultModel*>(raids.raids[2].get());
    ASSERT_NE(withoutRaidKey, nullptr);
    EXPECT_EQ(withoutRaidKey->key, "");
    EXPECT_NE(dynamic_cast<RaidListGameModel*>(raids.raids[3].get()), nullptr);
    EXPECT_EQ(raids.raids[3]->key, "r-2");

    // The boss list is rebuilt from the reply alone.
    ASSERT_EQ(raids.bossList.size(), 2u);
    EXPECT_EQ(raids.getBossName(2), "Golem");
    EXPECT_EQ(raids.getBossGrade(2), 4);
    EXPECT_EQ(raids.getBossName(9), "");
    EXPECT_EQ(raids.getBossGrade(9), 1);
}

TEST_F(RaidHellgateModelTest, BossNamesFollowTheLanguage) {
    RaidListModel& raids = RaidListModel::inst();
    raids.parse(json(kRaidList));
    EXPECT_EQ(raids.getBossName(1), "Slime");  // no language source yet
    // One parse serves all the cases, so the name is picked at lookup, not while parsing. Language
    // 9 gives the English name but language 8 an empty string: there is no general fallback to
    // English.
    const struct {
        int language;
        const char* name;
    } cases[] = {{7, "KR-Slime"}, {2, "Gelee"}, {9, "Slime"}, {8, ""}};
    for (const auto& c : cases) {
        useLanguage(c.language);
        EXPECT_EQ(raids.getBossName(1), c.name) << "language " << c.language;
    }
}

TEST_F(RaidHellgateModelTest, FoughtBossFillsOnlyAnUnnamedBossSlot) {
    RaidListGameModel& boss = RaidListGameModel::inst();
    // Ids count from 1 and slots from 0, so id 3 fills slot 2 and id 6 the last slot, 5. Ids 0, 7
    // and -1 lie just outside the range and must leave all six slots unnamed.
    const struct {
        int id;
        int filledSlot;  // -1: boss list unchanged
    } cases[] = {{3, 2}, {0, -1}, {6, 5}, {7, -1}, {-1, -1}};
    for (const auto& c : cases) {
        // Each case needs six unnamed slots; without the reset, "Hydra" from an earlier case would
        // still sit in its slot and fail the comparison.
        RaidListModel::reset();
        boss.parse(
            json(R"({"id": )" + std::to_string(c.id) +
                 R"(, "name_en": "Hydra", "size": 2, "a_type": 1, "atk": 300, "hp": 5000, "maxHp": 6000,
                          "lastSeq": 4, "turn": 2, "o1Type": 9, "o1Num": 3, "o1Pos": 1213, "weak": 1,
                          "stamina": 5, "grade": 3, "clear": true})"));
        const auto& bosses = RaidListModel::inst().bossList;
        for (int slot = 0; slot < static_cast<int>(bosses.size()); ++slot) {
            EXPECT_EQ(bosses[slot].name_en, slot == c.filledSlot ? "Hydra" : "") << "id " << c.id;
        }
    }
    EXPECT_EQ(boss.o1Pos, 1213);
    EXPECT_EQ(boss.maxHp, 6000);
    EXPECT_TRUE(boss.cleared);

    // A named slot is not overwritten.
    RaidListModel::reset();
    RaidListModel::inst().bossList[0].name_en = "Known";
    boss.parse(json(R"({"id": 1, "name_en": "Other", "grade": 5})"));
    EXPECT_EQ(RaidListModel::inst().bossList[0].name_en, "Known");
    // The grade stays with the name: grade 5 of the other boss may not land beside "Known".
    EXPECT_EQ(RaidListModel::inst().bossList[0].grade, 0);

    boss.clear();
    EXPECT_EQ(boss.name_en, "");
    EXPECT_EQ(boss.grade, 0);
    EXPECT_FALSE(boss.cleared);
}

TEST_F(RaidHellgateModelTest, ChestRewardsKeepTheirValueWhenLeftOut) {
    RaidRewardNodeModel row;
    row.parse(json(R"({"dragonchestReward": {"type": 3, "value": 8}, "batchestReward": {"type": 1}})"));
    // The outcome depends on this second parse of the same row: the reward left out keeps 3 and 8,
    // while the one sent as a number loses its earlier type 1. A rank sent as text is not
    // converted and reads as 0.
    row.parse(json(R"({"rank": "1", "batchestReward": 4, "nick": 3})"));
    EXPECT_EQ(row.dragonchestReward.type, 3);
    EXPECT_EQ(row.dragonchestReward.value, 8);
    EXPECT_EQ(row.batchestReward.type, 0);  // present with the wrong type: default
    EXPECT_EQ(row.rank, 0);
    EXPECT_EQ(row.nick, "");
}

TEST_F(RaidHellgateModelTest, DamageListIsReplaced) {
    RaidDamageListModel& damage = RaidDamageListModel::inst();
    damage.parse(json(R"({"damageList": [{"damage": 400, "seq": 2, "nick": "A"}, {"damage": "9"}]})"));
    ASSERT_EQ(damage.damageList.size(), 2u);
    EXPECT_EQ(damage.damageList[0].nick, "A");
    EXPECT_EQ(damage.damageList[1].damage, 0);
    damage.parse(json(R"({"damageList": 3})"));
    EXPECT_TRUE(damage.damageList.empty());
}

TEST_F(RaidHellgateModelTest, HellgateGroupsAreRefilledAndAMissingGroupIsEmpty) {
    HellgateListModel& hellgate = HellgateListModel::inst();
    // Fills the third group so that the next reply, which has two groups, can show that the group
    // it lacks is emptied and not kept.
    hellgate.parse(json(R"([[{"questId": 1}], [], [{"questId": 9}]])"));
    hellgate.parse(json(R"([
        [{"questId": 101, "state": 1, "boss": {"monsterId": 33, "hp": 5000, "name": "Ogre"}, "stamina": 5,
          "card": 1004, "item": 7, "money": 300, "gem": 2, "medal": 1, "wine": 1, "fare": 10, "lvLimit": 20,
          "cleared": true}, {"questId": 102, "boss": 4}],
        [{"questId": 201}]
    ])"));
    ASSERT_EQ(hellgate.groups[0].size(), 2u);
    const HellgateInfoModel& stage = hellgate.groups[0][0];
    EXPECT_EQ(stage.boss.monsterId, 33);
    EXPECT_EQ(stage.boss.name, "Ogre");
    EXPECT_EQ(stage.lvLimit, 20);
    EXPECT_EQ(stage.fare, 10);
    EXPECT_TRUE(stage.cleared);
    EXPECT_EQ(hellgate.groups[0][1].boss.monsterId, 0);
    ASSERT_EQ(hellgate.groups[1].size(), 1u);
    EXPECT_TRUE(hellgate.groups[2].empty());
    hellgate.parse(json(R"({"a": 1})"));
    EXPECT_TRUE(hellgate.groups[0].empty());
}

TEST_F(RaidHellgateModelTest, HellgateClearFlagsTakeOnlyBooleans) {
    HellgateTimeModel& time = HellgateTimeModel::inst();
    // Set to true beforehand so that the reset shows: parse() turns these flags off although the
    // reply does not mention them.
    time.newlyCleared = {true, true, true};
    time.parse(json(R"({"beginTime": "2024-05-01 00:00:00", "clear": [true]})"));
    EXPECT_EQ(time.beginTime, "2024-05-01 00:00:00");
    EXPECT_EQ(time.clear, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(time.newlyCleared, (std::array<bool, 3>{false, false, false}));
    // Four entries meet three flags. The number 1 and the text "true" read as false, the real
    // boolean at index 1 counts, and the fourth entry has no flag to go to.
    time.parse(json(R"({"beginTime": 5, "clear": [1, true, "true", true]})"));
    EXPECT_EQ(time.beginTime, "");
    EXPECT_EQ(time.clear, (std::array<bool, 3>{false, true, false}));
}

}  // namespace
