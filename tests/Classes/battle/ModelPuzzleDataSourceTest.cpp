/*
 * Checks that the battle's data source answers from the right server model and copes with missing
 * records. The tests fill the shared model singletons directly or through parse, then ask the
 * source, which reads them at the time of the call.
 */
#include "battle/ModelPuzzleDataSource.h"

#include <gtest/gtest.h>

#include <sstream>

#include <json/json.h>

#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/ModelRegistry.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"

namespace KRV {
namespace {

class ModelPuzzleDataSourceTest : public ::testing::Test {
  protected:
    // The models and GameData outlive a test, so records left here would show up as data in the
    // next one.
    void TearDown() override {
        ModelRegistry::resetAll();
        GameData::resetInstance();
    }
    ModelPuzzleDataSource source;
};

// The four lists have different lengths, so a returned count tells which model was read. For mode
// 0 the second argument switches from the quest list to the boss list.
TEST_F(ModelPuzzleDataSourceTest, AreasComeFromTheStageModelOfTheMode) {
    QuestInfoModel::inst().areas.resize(3);
    QuestBossInfoModel::inst().areas.resize(5);
    DevilInfoModel::inst().areas.resize(2);
    DayDungeonInfoModel::inst().areas.resize(4);
    EXPECT_EQ(source.areaRecordCount(0, false), 3);
    EXPECT_EQ(source.areaRecordCount(0, true), 5);
    EXPECT_EQ(source.areaRecordCount(2, false), 2);
    EXPECT_EQ(source.areaRecordCount(5, false), 4);
}

TEST_F(ModelPuzzleDataSourceTest, TheCastleFloorsBossFlagComesFromItsMonsterList) {
    const auto floorReply = [](const char* text) {
        Json::Value value;
        std::istringstream in(text);
        in >> value;
        return value;
    };
    DevilInfoModel::inst().parse(
        floorReply(R"({"devilInfo": {"floor": 2, "monster": [{"monsterId": 10003}]}})"));
    EXPECT_TRUE(source.devilBoss());
    EXPECT_EQ(source.devilFloor(), 2);
    // The second reply must replace the first floor's monsters. If 10003 stayed in the list, the
    // boss flag would still be true.
    DevilInfoModel::inst().parse(floorReply(R"({"devilInfo": {"floor": 3, "monster": [{"monsterId": 5}]}})"));
    EXPECT_FALSE(source.devilBoss());
}

TEST_F(ModelPuzzleDataSourceTest, StageIndexOutsideTheWorldShowsTheFirstField) {
    QuestListModel* world = QuestListModel::CreateInstance(0);
    world->stages.resize(2);
    // A background other than the fallback of 1, so a valid index can be told from a rejected one.
    world->stages[1].bg = 7;
    EXPECT_EQ(source.stageBackground(1), 7);
    // Outside the list: the first field's backdrop, never a world map (frames 0 and 1 of the sheet).
    EXPECT_EQ(source.stageBackground(2), 1);
    EXPECT_EQ(source.stageBackground(-1), 1);
}

TEST_F(ModelPuzzleDataSourceTest, MissingRecordsAndBossesGiveNothing) {
    EXPECT_FALSE(source.monster(501));
    EXPECT_FALSE(source.baseCardAtLevelOne(0));
    EXPECT_FALSE(source.worldBoss());
    EXPECT_FALSE(source.bossStageFriendCard());
    EXPECT_FALSE(source.questPartyCard(0));
    EXPECT_FALSE(source.hellgatePartyCard(7));
    WorldBossListNodeModel boss;
    boss.id = 950;
    // Both healths exceed 32 bits and differ from each other, which exposes a narrowing conversion
    // as well as a swap of current and full health.
    boss.hp = 12000000000LL;
    boss.currentHp = 9000000000LL;
    WorldBossListModel::inst().currentBoss.push_back(boss);
    ASSERT_TRUE(source.worldBoss());
    EXPECT_EQ(source.worldBoss()->hp, 9000000000LL);
    EXPECT_EQ(source.worldBoss()->maxHp, 12000000000LL);
}

}  // namespace
}  // namespace KRV
