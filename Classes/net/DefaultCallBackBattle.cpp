/*
 * Applies battle replies to the battle, opponent, result and account models and prepares what the
 * reward scenes show. In the current generation, battleMainResult filters one error code and
 * passes on to battleModelResult, which takes the battle, the gauge, the rewards and the mission
 * count in turn. The older generation fills the opponent list and sends both of its battle replies
 * through takeFriendBattleResult. The reveal lists of SceneReward are shared, so the place of
 * clearLists relative to getRewards decides whether rewards are left to reveal.
 */
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/BattleInfoListModel.h"
#include "data/model/BattleModel.h"
#include "data/model/BattleResultModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ReplyAccess.h"
#include "net/DefaultCallBack.h"
#include "net/RewardObject.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"

namespace {

// Updates the base value and its time, each falling back to what is held, so a reply with only one
// of them keeps the other. The separate battleGauge field is not touched.
void takeBattleGauge(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    account.battleGaugeBase = asIntIfPresent(data, "battleGauge", account.battleGaugeBase);
    account.lastBattleGaugeTime = asStringIfPresent(data, "lastBattleGaugeTime", account.lastBattleGaugeTime);
}

// Every lobby reply leaves KRV::SceneResult::isBattleReward describing itself.
void takeBattleRewards(const Json::Value& data) {
    const Json::Value* reward = memberOf(data, "reward");
    const Json::Value* streak = memberOf(data, "maxWinReward");
    // Assigned on both outcomes, so a true left by an earlier battle cannot survive a reply
    // without rewards. Either member is enough to raise it.
    KRV::SceneResult::isBattleReward = reward != nullptr || streak != nullptr;
    if (!KRV::SceneResult::isBattleReward) return;
    // Must come before getRewards, or rewards of an earlier battle would be revealed again. With
    // only "maxWinReward" present the lists stay empty.
    KRV::SceneReward::clearLists();
    if (reward != nullptr) getRewards(*reward);
    if (streak != nullptr && streak->isObject()) KRV::SceneBattleReady::streakReward = *streak;
}

std::vector<int> integersOf(const Json::Value& list) {
    std::vector<int> values;
    if (!list.isArray()) return values;
    // A bad element becomes 0 instead of being skipped, so the later ones keep their positions:
    // [3, "x", 5] gives 3, 0, 5.
    for (const Json::Value& element : list) values.push_back(isInteger32(element) ? element.asInt() : 0);
    return values;
}

// Each rail reply replaces the rails of the one before.
void takeRails(const Json::Value& data) {
    BattleModel& battle = BattleModel::inst();
    // Both lists are emptied before the reply is looked at, so a missing or malformed member
    // leaves an empty list, not the old rails.
    battle.railTypeList.clear();
    battle.railList.clear();
    if (const Json::Value* kinds = memberOf(data, "railTypeList")) {
        const std::vector<int> values = integersOf(*kinds);
        battle.railTypeList.insert(battle.railTypeList.end(), values.begin(), values.end());
    }
    const Json::Value* rails = memberOf(data, "railList");
    if (rails == nullptr || !rails->isArray()) return;
    for (const Json::Value& rail : *rails) {
        // Unlike a bad number inside a rail, a rail that is not an array is dropped and later ones
        // move up: [[1,2], null, [3]] gives two rails.
        if (rail.isArray()) battle.railList.push_back(integersOf(rail));
    }
}

// One opponent in place of the list.
void takeSingleOpponent(const Json::Value& data) {
    const Json::Value* info = memberOf(data, "userInfo");
    // Without "userInfo" the held list stays as it is; it is cleared only once there is an
    // opponent to put in.
    if (info == nullptr) return;
    BattleInfoModel opponent;
    opponent.parse(*info);
    auto& list = BattleInfoListModel::inst().list;
    list.clear();
    list.push_back(opponent);
}

// The models keep the rewards; the reveal queues end empty.
void takeFriendBattleResult(const Json::Value& data) {
    BattleResultModel::inst().parse(data);
    getRewards(data);
    // Must stay after getRewards: cleared earlier, the queues would still hold this battle's
    // rewards.
    KRV::SceneReward::clearLists();
}

}  // namespace

// --- current generation -----------------------------------------------------------------------------

void DefaultCallBack::battleModelResult(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;  // "1113" stays silent here; the pre-battle screen offers a refill
    BattleModel::inst().parse(data);
    takeBattleGauge(data);
    takeBattleRewards(data);
    DefaultCallBack::takeMissionCount(data);
}

void DefaultCallBack::battleMainResult(const std::string& error, const Json::Value& data) {
    // Returns before checkError sees this code, so nothing is reported and the battle state stays
    // put. Other errors are checked inside battleModelResult.
    if (error == "1114") return;
    battleModelResult(error, data);
}

void DefaultCallBack::battleUseHeart(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    // Hands over all three gauge fields, whereas takeBattleGauge leaves battleGauge alone.
    takeHeartSpent(data, "battleGauge", account.battleGauge, account.battleGaugeBase,
                   account.lastBattleGaugeTime);
}

void DefaultCallBack::battleGetRailList(const std::string& error, const Json::Value& data) {
    // The check has to come first because takeRails clears the held rails whatever the data
    // contains.
    if (checkError(error)) return;
    takeRails(data);
}

// --- older generation -------------------------------------------------------------------------------

void DefaultCallBack::battleGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "list", &BattleInfoListModel::inst());
    // The medals sit one level deeper, at medal.medalList; a reply without "medal" leaves the held
    // medals alone.
    if (const Json::Value* medal = memberOf(data, "medal"))
        asModel(*medal, "medalList", &MedalListModel::inst());
}

void DefaultCallBack::battleGetNormalList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "list", &BattleInfoListModel::inst());
}

void DefaultCallBack::battleGetInfo(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;
    takeSingleOpponent(data);
    BattleInfoListModel& opponents = BattleInfoListModel::inst();
    // Here "medal" is a plain number kept beside the opponents, while battleGetList expects an
    // object under the same name.
    opponents.medal = asIntIfPresent(data, "medal", opponents.medal);
}

void DefaultCallBack::battleGetInfoNormal(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;
    takeSingleOpponent(data);
}

void DefaultCallBack::battleBattle(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeFriendBattleResult(data);
}

void DefaultCallBack::battleNormalBattle(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeFriendBattleResult(data);
}
