/*
 * Applies the server's replies about raids, world bosses and hell gates to the singleton models
 * that the rest of the game reads. A handler typically stops on an error first, so a refused
 * request leaves the models as they were, and then copies the reply in through the helpers in the
 * anonymous namespace. Attack replies also reset the gained rewards and empty the SceneReward
 * queues, so that nothing from an earlier battle is shown again. The turn-over handlers differ:
 * they pass no code to checkError, and they keep sequence numbers, gauges and damage totals in
 * step with the turn just answered. Order matters in several places, such as parsing a list before
 * deriving a flag or a sequence number from it.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "Engine/ZR_Util.h"
#include "data/model/AccountModel.h"
#include "data/model/HellgateListModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/RaidListModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/RewardModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "net/RewardObject.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneReward.h"
#include "ui/VuLoadingBar.h"

namespace {

// Codes the gate screen answers itself.
bool gateScreenAnswers(const std::string& error, bool worldBoss) {
    // True makes the attack handlers return before checkError and before any model changes. Code
    // 20000 counts only for world bosses; in a raid it goes on to checkError like other codes.
    return error == "51" || error == "1" || (worldBoss && error == "20000");
}

// Called before an attack's reply is taken in, so experience and gold from an earlier battle do
// not carry over into this one.
void clearGainedRewards() {
    RewardModel::inst().gainedExp = 0;
    RewardModel::inst().gainedGold = 0;
}

// A boss's health comes as decimal text; anything else reads as 0.
std::int64_t healthOf(const Json::Value& data, const char* key) {
    // A missing member also ends as 0, so callers test hasMember first when the held health has to
    // survive its absence.
    return ZR_ENGINE::ZR_Util::zrAtol(asString(data, key, ""));
}

// Whole minutes from a server time text to now; 0 for an unreadable text or a time still to come.
int minutesSince(const std::string& serverTime) {
    // The division drops the started minute: 150 seconds ago gives 2, and 59 seconds ago gives 0.
    // The text is read as local time before it is compared with the clock. The min keeps a very
    // old time from overflowing the int result.
    const g2d::CalendarTime time = KRV::GameData::strToTime(serverTime);
    if (time.year == 0) return 0;
    const std::optional<std::int64_t> seconds = g2d::Clock::fromLocal(time);
    if (!seconds) return 0;
    const std::int64_t elapsed = g2d::Clock::nowSeconds() - *seconds;
    if (elapsed <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(elapsed / 60, std::numeric_limits<int>::max()));
}

// Each base value belongs with the time it was measured at, because refreshHellGauge adds the
// minutes since that time to the base. A member the reply leaves out keeps its held value.
void takeGaugeBases(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    account.battleGaugeBase = asIntIfPresent(data, "battleGauge", account.battleGaugeBase);
    account.hellGaugeBase = asIntIfPresent(data, "hellGauge", account.hellGaugeBase);
    account.lastBattleGaugeTime = asStringIfPresent(data, "lastBattleGaugeTime", account.lastBattleGaugeTime);
    account.lastHellGaugeTime = asStringIfPresent(data, "lastHellGaugeTime", account.lastHellGaugeTime);
}

// Without a "period" both texts stay as they are. With one, both are overwritten, and a missing
// "begin" or "end" becomes empty text.
void takePeriod(const Json::Value& data, std::string& begin, std::string& end) {
    const Json::Value* period = memberOf(data, "period");
    if (period == nullptr) return;
    begin = asString(*period, "begin", "");
    end = asString(*period, "end", "");
}

// The null check is repeated here because takePeriod does not report whether it found a period,
// and the version and registered flag are read from the same object. A reply without a period
// therefore leaves all four fields alone.
void takeWorldBossPeriod(const Json::Value& data) {
    WorldBossListModel& bosses = WorldBossListModel::inst();
    const Json::Value* period = memberOf(data, "period");
    if (period == nullptr) return;
    takePeriod(data, bosses.periodBegin, bosses.periodEnd);
    bosses.bossVersion = asInt(*period, "version", 0);
    bosses.periodRegistered = asBool(*period, "registered", false);
}

// Derives isOpen from the parsed raids, so it has to run after RaidListModel::parse. One raid in
// state 0 or 2 is enough; null entries are skipped, and an empty list gives false.
void markOpenRaid() {
    RaidListModel& raids = RaidListModel::inst();
    raids.isOpen = std::any_of(raids.raids.begin(), raids.raids.end(), [](const auto& raid) {
        return raid && (raid->state == 0 || raid->state == 2);
    });
}

// Whole groups of RaidListModel::kRewardRowsPerPage rows; rows after the last whole group are dropped.
void readRewardPages(const Json::Value& data, const char* key,
                     std::vector<std::vector<RaidRewardNodeModel>>& pages) {
    // A missing or non-array member keeps the earlier pages, while an empty array clears them. If
    // a page held 3 rows, 8 rows would make 2 groups: rows 0 to 2 go to page 0, rows 3 to 5 to
    // page 1, and the last two are never read. Since the loop stops at groups * kRows, i / kRows
    // stays inside pages.
    const Json::Value* rows = memberOf(data, key);
    if (rows == nullptr || !rows->isArray()) return;
    constexpr int kRows = RaidListModel::kRewardRowsPerPage;
    const int groups = static_cast<int>(rows->size()) / kRows;
    pages.assign(static_cast<std::size_t>(groups), {});
    for (int i = 0; i < groups * kRows; ++i) {
        RaidRewardNodeModel row;
        row.parse((*rows)[i]);
        pages[static_cast<std::size_t>(i / kRows)].push_back(row);
    }
}

// The shared part of raidFirstAttack and raidAttack; only the latter passes withMission and so
// takes the mission count. A reply without a "raidInfo" object keeps the boss already held.
void takeRaidHit(const Json::Value& data, bool withMission) {
    clearGainedRewards();
    const Json::Value* raid = memberOf(data, "raidInfo");
    if (raid != nullptr && raid->isObject()) RaidListGameModel::inst().parse(*raid);
    takeGaugeBases(data);
    KRV::SceneReward::clearLists();
    if (withMission) DefaultCallBack::takeMissionCount(data);
}

// The newest damage entry moves lastSeq past it; with none the turn still moves it on by one.
void advanceLastSeq() {
    // With a newest entry of seq 41 the result is 42, whatever lastSeq was; with no entries a
    // lastSeq of 7 becomes 8. The damage list has to be parsed first, and its last element is
    // taken as the newest.
    RaidListGameModel& boss = RaidListGameModel::inst();
    const auto& damages = RaidDamageListModel::inst().damageList;
    boss.lastSeq = addClamped(damages.empty() ? boss.lastSeq : damages.back().seq, 1);
}

// One point is added per whole minute since the base was measured, up to the maximum: base 3
// measured 150 seconds ago gives 5. The base and its time are left alone, so calling this again
// does not count the same minutes twice.
void refreshHellGauge() {
    AccountModel& account = AccountModel::inst();
    const int refilled = addClamped(account.hellGaugeBase, minutesSince(account.lastHellGaugeTime));
    account.hellGauge = std::min(account.maxHellGauge, refilled);
}

// Only the first entry of currentBoss is updated. With no current boss the value is dropped, since
// front() on an empty list is undefined.
void setCurrentBossHealth(std::int64_t health) {
    auto& current = WorldBossListModel::inst().currentBoss;
    if (!current.empty()) current.front().hp = health;
}

// A reply without "s_attack" leaves the earlier offer standing. When the object is there, each
// member it lacks is reset to 0, and only a time_attack of exactly 1 switches the offer on.
void takeSpecialAttack(const Json::Value& data) {
    const Json::Value* offer = memberOf(data, "s_attack");
    if (offer == nullptr) return;
    WorldBossListModel& bosses = WorldBossListModel::inst();
    bosses.timeAttackOn = asInt(*offer, "time_attack", 0) == 1;
    bosses.timeAttackCombo = asInt(*offer, "time_attack_combo", 0);
    bosses.timeAttackTime = asInt(*offer, "time_attack_time", 0);
    bosses.timeAttackGem = asInt(*offer, "time_attack_gem", 0);
}

// The reported turn joins the battle's totals only now that the server has answered it.
void foldTurnIntoTotals(KRV::WorldBossBattleCounters& battle) {
    // Zeroing the turn after adding it keeps it from being counted twice: a total of 500 and a
    // turn of 120 give 620 and 0, so folding again adds nothing.
    battle.wbTotalBlockCount = addClamped(battle.wbTotalBlockCount, battle.wbTurnBlockCount);
    battle.wbTotalDamage = addClamped(battle.wbTotalDamage, battle.wbTurnDamage);
    battle.wbTurnBlockCount = 0;
    battle.wbTurnDamage = 0;
}

// Hell-gate stage lists by the reply's difficulty, counted from 1; none for a difficulty not listed.
std::vector<HellgateInfoModel>* stagesOfDifficulty(const Json::Value& data) {
    // A missing difficulty reads as 0 and is refused by the range check, so the subtraction cannot
    // go below index 0. Difficulty 1 maps to groups[0], and kGroupCount to the last group.
    const int difficulty = asInt(data, "difficulty", 0);
    if (difficulty < 1 || difficulty > HellgateListModel::kGroupCount) return nullptr;
    return &HellgateListModel::inst().groups[static_cast<std::size_t>(difficulty - 1)];
}

// Returns the first match as a pointer into the vector, so it must not be used after the vector
// grows.
HellgateInfoModel* stageWithQuest(std::vector<HellgateInfoModel>& stages, int questId) {
    const auto found = std::find_if(stages.begin(), stages.end(), [questId](const HellgateInfoModel& stage) {
        return stage.questId == questId;
    });
    return found == stages.end() ? nullptr : &*found;
}

// Stored together with the cleared flag when a stage is won.
constexpr int kClearedStageState = 3;

void markStageCleared(const Json::Value& data) {
    std::vector<HellgateInfoModel>* stages = stagesOfDifficulty(data);
    if (stages == nullptr) return;
    // The stage pointer ends with this if, before the push_back below can move the elements. An
    // unknown quest marks nothing, but the next stage is still handled.
    if (HellgateInfoModel* stage = stageWithQuest(*stages, asInt(data, "questId", 0))) {
        stage->state = kClearedStageState;
        stage->cleared = true;
    }
    const Json::Value* next = memberOf(data, "nextQuest");
    if (next != nullptr && next->isObject()) {
        HellgateInfoModel stage;
        stage.parse(*next);
        stages->push_back(stage);
        return;
    }
    // No next stage: the whole difficulty is cleared.
    const auto group = static_cast<std::size_t>(asInt(data, "difficulty", 0) - 1);
    HellgateTimeModel& time = HellgateTimeModel::inst();
    time.clear[group] = true;
    time.newlyCleared[group] = true;
}

}  // namespace

// --- raids ------------------------------------------------------------------------------------------

void DefaultCallBack::raidGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    RaidListModel& raids = RaidListModel::inst();
    raids.parse(data);
    // Reads the raids just parsed; before the parse it would judge the previous list.
    markOpenRaid();
    takePeriod(data, raids.periodBegin, raids.periodEnd);
}

void DefaultCallBack::raidGetRewardList(const std::string& error, const Json::Value& data) {
    // Hidden before the error check, so that the bar also goes away when the request was refused.
    vu::hideLoadingBar();
    if (checkError(error)) return;
    RaidListModel& raids = RaidListModel::inst();
    readRewardPages(data, "list", raids.rewardPages);
    readRewardPages(data, "list2", raids.rewardPages2);
    takePeriod(data, raids.periodBegin, raids.periodEnd);
}

void DefaultCallBack::raidFirstAttack(const std::string& error, const Json::Value& data) {
    if (gateScreenAnswers(error, false)) return;
    if (checkError(error)) return;
    takeRaidHit(data, false);
}

void DefaultCallBack::raidAttack(const std::string& error, const Json::Value& data) {
    if (gateScreenAnswers(error, false)) return;
    if (checkError(error)) return;
    takeRaidHit(data, true);
}

void DefaultCallBack::raidTurnOver(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;  // the battle answers every code
    RaidListGameModel& boss = RaidListGameModel::inst();
    // A reply without "remainHP" keeps the known health instead of reading as a dead boss.
    boss.hp = asIntIfPresent(data, "remainHP", boss.hp);
    RaidDamageListModel::inst().parse(data);
    // Depends on the damage list parsed just above; called earlier, it would count on from the
    // previous turn's entries.
    advanceLastSeq();
    refreshHellGauge();
}

void DefaultCallBack::raidFirstAttackEnd(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::raidUseHeart(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    // Passes the gauge, its base and its time together, the same three fields refreshHellGauge
    // works with.
    takeHeartSpent(data, "hellGauge", account.hellGauge, account.hellGaugeBase, account.lastHellGaugeTime);
}

void DefaultCallBack::raidGetResultList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    RaidListModel::inst().parse(data);
}

// --- world bosses -----------------------------------------------------------------------------------

void DefaultCallBack::worldBossGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    WorldBossListModel& bosses = WorldBossListModel::inst();
    // Emptied only after the error check, so a refused request keeps the old bosses, and emptied
    // before the parse so that none of them remain beside the new ones.
    bosses.currentBoss.clear();
    bosses.nextBoss.clear();
    bosses.prevBoss.clear();
    bosses.parse(data);
    WorldBossResult::inst().parse(data);
    takeWorldBossPeriod(data);
}

void DefaultCallBack::worldAttack(const std::string& error, const Json::Value& data) {
    if (gateScreenAnswers(error, true)) return;
    if (checkError(error)) return;
    WorldBossListModel& bosses = WorldBossListModel::inst();
    // Counted down here, after both error checks, so a refused attack costs no free attack. The
    // guard keeps the count from going below zero.
    if (bosses.freeAttack > 0) --bosses.freeAttack;
    clearGainedRewards();
    // The member is tested first because healthOf turns a missing one into 0, which would
    // overwrite the boss's known health.
    if (hasMember(data, "WorldBossCurrentHp")) setCurrentBossHealth(healthOf(data, "WorldBossCurrentHp"));
    takeGaugeBases(data);
    AccountModel& account = AccountModel::inst();
    account.cash = asIntIfPresent(data, "gem", account.cash);
    account.wine = asIntIfPresent(data, "wine", account.wine);
    WorldBossResult::inst().parse(data);
    takeSpecialAttack(data);
    KRV::SceneReward::clearLists();
    DefaultCallBack::takeMissionCount(data);
}

void DefaultCallBack::worldTurnOver(const std::string& error, const Json::Value& data) {
    KRV::WorldBossBattleCounters* battle = HttpRequest::WorldBoss::liveBattle();
    // The battle answers every code itself; a refused turn never reaches the totals.
    if (!error.empty()) {
        // Without this reset, the refused turn's damage and blocks would still be in the counters
        // and could be folded in with the next accepted turn.
        if (battle != nullptr) battle->wbTurnDamage = battle->wbTurnBlockCount = 0;
        return;
    }
    if (hasMember(data, "WorldBossCurrentHp")) setCurrentBossHealth(healthOf(data, "WorldBossCurrentHp"));
    WorldBossListModel::inst().turnOverSeq = asInt(data, "seq", 0);
    WorldBossResult::inst().parse(data);
    // The battle may be gone by the time the reply arrives; the models are updated all the same
    // and only the totals are skipped.
    if (battle != nullptr) foldTurnIntoTotals(*battle);
}

void DefaultCallBack::worldAttackEnd(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::worldSpecialTime(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::worldGetResult(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    WorldBossResult::inst().parse(data);
}

void DefaultCallBack::worldBossGetRewardList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The boss lists are not emptied beforehand, unlike in worldBossGetList.
    WorldBossListModel::inst().parse(data);
    takeWorldBossPeriod(data);
}

void DefaultCallBack::worldGetTopRanking(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    WorldBossListModel::inst().parse(data);
}

void DefaultCallBack::worldGetMineRanking(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    WorldBossListModel::inst().parse(data);
}

// --- hell gates -------------------------------------------------------------------------------------

void DefaultCallBack::hellgateDistributeReward(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::hellgateGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    HellgateListModel& gates = HellgateListModel::inst();
    asModel(data, "list", &gates);
    asModel(data, "timeInfo", &HellgateTimeModel::inst());
    const Json::Value* items = memberOf(data, "itemInfo");
    if (items == nullptr) return;
    for (int i = 0; i < HellgateListModel::kGroupCount; ++i) {
        const Json::Value* item = elementOf(*items, i);
        // A group without an entry keeps its earlier item, while an entry lacking a member gets 0
        // for it. Index 0 belongs to difficulty 1, as in the stage groups.
        if (item == nullptr) continue;
        gates.itemInfo[static_cast<std::size_t>(i)] = {asInt(*item, "itemType", 0),
                                                       asInt(*item, "itemId", 0)};
    }
}

void DefaultCallBack::hellgateGetTimeInfo(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "timeInfo", &HellgateTimeModel::inst());
}

void DefaultCallBack::hellgateAttack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    HellgateTimeModel& time = HellgateTimeModel::inst();
    time.beginTime = asStringIfPresent(data, "beginTime", time.beginTime);
    AccountModel& account = AccountModel::inst();
    account.stamina = asIntIfPresent(data, "stamina", account.stamina);
    account.money = asIntIfPresent(data, "money", account.money);
    DefaultCallBack::takeMissionCount(data);
}

void DefaultCallBack::hellgateClear(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Has to come before getRewards, which fills the reveal; clearing afterwards would lose this
    // stage's rewards.
    KRV::SceneReward::clearLists();
    markStageCleared(data);
    asModel(data, "accountInfo", &AccountModel::inst());
    getRewards(data);
}

void DefaultCallBack::hellgateFail(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const Json::Value* info = memberOf(data, "questInfo");
    std::vector<HellgateInfoModel>* stages = stagesOfDifficulty(data);
    if (info == nullptr || stages == nullptr) return;
    // The difficulty comes from the reply itself but the quest id from "questInfo". The whole
    // stage record is replaced, its state included, and a quest not in the list is dropped rather
    // than added.
    HellgateInfoModel replacement;
    replacement.parse(*info);
    if (HellgateInfoModel* stage = stageWithQuest(*stages, replacement.questId)) *stage = replacement;
}
