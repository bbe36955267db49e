// Replies of the quest, devil's-castle and daily-dungeon calls.
#include <algorithm>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/CardModel.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/DayDungeonRewardListModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/ItemModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/QuestModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/RewardModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "data/model/StoneModel.h"
#include "net/DefaultCallBack.h"
#include "net/ReplyLog.h"
#include "net/RewardObject.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/events/SceneDevilCastle.h"
#include "ui/ZRLog.h"

namespace {

// The attack screens answer this one themselves.
constexpr const char* kNotEnoughStamina = "51";
// Refusals the attacking screen explains itself, with its own alert.
constexpr const char* kNotEnoughSpace = "not enough space";
constexpr const char* kNotEnoughMoney = "not enough money";
constexpr int kBossStageEvery = 6;
constexpr int kFirstEmblemId = 1;
constexpr int kLastEmblemId = MedalListModel::kSlotCount;

// An attack's error: "51" is left to the screen without a dialog, the rest get the shared one.
bool attackFailed(const std::string& error) {
    if (error == kNotEnoughStamina || error == kNotEnoughSpace || error == kNotEnoughMoney) return true;
    return DefaultCallBack::checkError(error) != 0;
}

// The battle takes at most six areas of at most four monsters; the server's stage is kept to that so
// that no screen filling the battle's inputs can run past them.
void keepToBattleLimits(std::vector<QuestSceneModel>& areas) {
    constexpr auto kMaxAreas = static_cast<std::size_t>(KRV::ScenePuzzle::MAX_AREAS);
    constexpr auto kMaxEnemies = static_cast<std::size_t>(KRV::ScenePuzzle::ENEMIES_PER_AREA);
    if (areas.size() > kMaxAreas) {
        ZRLog::log("stage with %d areas kept to %d", static_cast<int>(areas.size()),
                   KRV::ScenePuzzle::MAX_AREAS);
        areas.resize(kMaxAreas);
    }
    for (QuestSceneModel& area : areas) {
        if (area.enemies.size() > kMaxEnemies) area.enemies.resize(kMaxEnemies);
    }
}

// The quest stage's cost: the stamina shown drops on the clock's next tick.
void takeQuestCost(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    account.staminaBase = asInt(data, "stamina", 0);
    account.money = asInt(data, "money", 0);
    account.lastStaminaTime = asString(data, "lastStaminaTime", "");
}

// Before a level-up replaces them, so the level-up panel can show old and new.
void keepPreviousMaxima() {
    AccountModel& account = AccountModel::inst();
    account.prevMaxStamina = account.maxStamina;
    account.prevMaxBattleGauge = account.maxBattleGauge;
}

// The cleared stage replaces its entries in the shown world's list; a boss stage cleared for the first
// time asks for a store review, unless the player has been asked already.
void replaceClearedQuest(const Json::Value& data) {
    const Json::Value* found = memberOf(data, "quest");
    if (found == nullptr || !found->isObject()) return;
    QuestModel cleared;
    cleared.parse(*found);
    AccountModel& account = AccountModel::inst();
    for (QuestModel& quest : QuestListModel::CreateInstance(KRV::SceneWorldMap::curWorld)->stages) {
        if (quest.stageId != cleared.stageId) continue;
        quest = cleared;
        const bool firstBossClear = cleared.stageId % kBossStageEvery == 0 && cleared.clearCount == 1;
        if (!account.reviewEvent && firstBossClear) account.reviewRequest = true;
    }
}

// The world map opens on the world of a newly opened quest.
void showWorld(int world) {
    KRV::SceneWorldMap::curWorld = world;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setIntegerForKey("WORLD", world);
    settings->setIntegerForKey("QUESTLASTWORLD", world);
    settings->setIntegerForKey("DUNGEON", 0);
    settings->flush();
}

// "land" numbers the worlds from 1; a land the game has no world for is ignored.
void appendNextQuest(const Json::Value& data) {
    const Json::Value* found = memberOf(data, "nextQuest");
    if (found == nullptr || !found->isObject()) return;
    QuestModel next;
    next.parse(*found);
    const int world = next.land - 1;
    if (world < 0 || world >= QuestListModel::kWorldCount) {
        ZRLog::log("questClear: next quest in unknown land %d ignored", next.land);
        return;
    }
    // A stage the list already holds is replaced, so a repeated answer never lists it twice.
    std::vector<QuestModel>& stages = QuestListModel::CreateInstance(world)->stages;
    const auto listed = std::find_if(stages.begin(), stages.end(), [&next](const QuestModel& quest) {
        return quest.stageId == next.stageId;
    });
    if (listed != stages.end())
        *listed = next;
    else
        stages.push_back(next);
    if (world != KRV::SceneWorldMap::curWorld) showWorld(world);
}

void takeClearFlags(const Json::Value& data) {
    QuestBossInfoModel& boss = QuestBossInfoModel::inst();
    boss.allClear = asBoolIfPresent(data, "allClear", boss.allClear);
    boss.v2AllClear = asBoolIfPresent(data, "v2AllClear", boss.v2AllClear);
}

// A hell gate that the clear revealed, or none.
void takeRaidBoss(const Json::Value& data) {
    RaidListGameModel& raid = RaidListGameModel::inst();
    if (hasMember(data, "raidInfo")) {
        raid.parse(memberOrNull(data, "raidInfo"));
    } else {
        raid.clear();
    }
}

// The reward screen leads on to the roulette only when the clear won a spin.
void takeSlotMachine(const Json::Value& data) {
    SpinOfWheelModel& wheel = SpinOfWheelModel::inst();
    if (hasMember(data, "slotMachine")) {
        wheel.parse(memberOrNull(data, "slotMachine"));
    } else {
        wheel.done = false;
    }
}

// The first of card, item, gold or emblem that the reply holds.
void takePickedUpItem(const Json::Value& data) {
    const Json::Value& card = memberOrNull(data, "card");
    const Json::Value& item = memberOrNull(data, "item");
    const int money = asInt(data, "money", 0);
    const int emblemId = asInt(data, "medal", 0);
    if (card.isObject()) {
        CardModel found;
        found.parse(card);
        found.isNew = true;
        found.print();
    } else if (item.isObject()) {
        ItemModel found;
        found.parse(item);
        found.isNew = true;
        found.print();
    } else if (money >= 1) {
        int& gold = AccountModel::inst().money;
        gold = addClamped(gold, money);
    } else if (emblemId >= kFirstEmblemId && emblemId <= kLastEmblemId) {
        MedalListModel::inst().increase(emblemId - 1);  // a slot holds at most five
    }
}

void appendRails(QuestListModel& world, const Json::Value& types, const Json::Value& rails) {
    if (types.isArray()) {
        for (const Json::Value& type : types) {
            if (isInteger32(type)) world.railTypes.push_back(type.asInt());
        }
    }
    if (!rails.isArray()) return;
    for (const Json::Value& rail : rails) {
        if (!rail.isArray()) continue;
        std::vector<int> cells;
        for (const Json::Value& cell : rail) cells.push_back(integerOrZero(cell));
        world.rails.push_back(std::move(cells));
    }
}

}  // namespace

// --- quests -------------------------------------------------------------------------------------------

void DefaultCallBack::questAttack(const std::string& error, const Json::Value& data) {
    if (attackFailed(error)) return;
    QuestInfoModel& stage = QuestInfoModel::inst();
    parseWhole(data, stage);
    keepToBattleLimits(stage.areas);
    takeQuestCost(data);
}

void DefaultCallBack::questAttackBoss(const std::string& error, const Json::Value& data) {
    if (attackFailed(error)) return;
    QuestBossInfoModel& stage = QuestBossInfoModel::inst();
    parseWhole(data, stage);
    keepToBattleLimits(stage.areas);
    takeQuestCost(data);
}

void DefaultCallBack::questClear(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    KRV::SceneReward::clearLists();
    if (asBool(data, "levelUp", false)) keepPreviousMaxima();
    getRewards(data);
    asModel(data, "accountInfo", &AccountModel::inst());
    replaceClearedQuest(data);
    appendNextQuest(data);
    if (hasMember(data, "stone")) asModel(memberOrNull(data, "stone"), "list", &StoneModel::inst());
    RewardModel::inst().gainedExp = asInt(data, "gainedExp", 0);
    RewardModel::inst().gainedGold = asInt(data, "gainedGold", 0);
    takeClearFlags(data);
    takeRaidBoss(data);
    takeSlotMachine(data);
    DefaultCallBack::takeMissionCount(data);
}

void DefaultCallBack::questFail(const std::string& error, const Json::Value& /*data*/) {
    if (checkError(error)) return;
    KRV::SceneReward::clearLists();
    RaidListGameModel::inst().clear();
}

// The battle's reply method answers every code of a refused continue.
void DefaultCallBack::questContinueQuest(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;
    AccountModel::inst().cash = asInt(data, "gem", 0);
}

void DefaultCallBack::questGetItem(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    ReplyLog::log("questGetItem data = ", data);
    takePickedUpItem(data);
}

void DefaultCallBack::questGetRailList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const Json::Value& types = memberOrNull(data, "railTypeList");
    const Json::Value& rails = memberOrNull(data, "railList");
    for (int world = 0; world < QuestListModel::kWorldCount; ++world)
        appendRails(*QuestListModel::CreateInstance(world), types, rails);
}

// --- devil's castle -----------------------------------------------------------------------------------

void DefaultCallBack::devilAttack(const std::string& error, const Json::Value& data) {
    if (attackFailed(error)) return;
    KRV::SceneDevilCastle::totalExp = 0;
    KRV::SceneDevilCastle::totalGold = 0;
    KRV::SceneDevilCastle::isAllClear = 0;
    DevilInfoModel& floor = DevilInfoModel::inst();
    parseWhole(data, floor);
    keepToBattleLimits(floor.areas);
    AccountModel& account = AccountModel::inst();
    account.devilTicket = asInt(data, "devilTicket", 0);
    account.devilFreeTicket = asInt(data, "freeTicket", 0);
}

void DefaultCallBack::devilClear(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    KRV::SceneReward::clearLists();
    DevilInfoModel& floor = DevilInfoModel::inst();
    // The floor just cleared is still held: its gold counts before the next floor replaces it.
    KRV::SceneDevilCastle::totalGold = addClamped(KRV::SceneDevilCastle::totalGold, floor.chest.gold);
    parseWhole(data, floor);
    keepToBattleLimits(floor.areas);
    keepPreviousMaxima();
    getRewards(memberOrNull(data, "gainedReward"));
    KRV::SceneDevilCastle::totalExp =
        addClamped(KRV::SceneDevilCastle::totalExp, asInt(data, "gainedExp", 0));
    asModel(data, "userInfo", &AccountModel::inst());
    DefaultCallBack::takeMissionCount(data);
}

void DefaultCallBack::devilFail(const std::string& error, const Json::Value& /*data*/) {
    if (checkError(error)) return;
    KRV::SceneDevilCastle::inDevil = false;
    KRV::SceneReward::clearLists();
    RaidListGameModel::inst().clear();
}

void DefaultCallBack::devilRevive(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel::inst().cash = asInt(data, "gem", 0);
}

// --- daily dungeon ------------------------------------------------------------------------------------

void DefaultCallBack::daydungeonList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    parseWhole(data, DayDungeonListModel::inst());
}

void DefaultCallBack::daydungeonAttack(const std::string& error, const Json::Value& data) {
    if (attackFailed(error)) return;
    DayDungeonInfoModel& stage = DayDungeonInfoModel::inst();
    parseWhole(data, stage);
    keepToBattleLimits(stage.areas);
}

void DefaultCallBack::daydungeonClear(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    KRV::SceneReward::clearLists();
    getRewards(memberOrNull(data, "reward"));
}

void DefaultCallBack::daydungeonFail(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::daydungeonReward(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    parseWhole(data, DayDungeonRewardListModel::inst());
}
