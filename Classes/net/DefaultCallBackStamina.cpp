// Replies of the stamina, attendance and medal calls.
#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/CardListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "frame/GameData.h"
#include "net/DefaultCallBack.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneReward.h"

namespace {

// Only this code of a failed sync is worth a dialog: the session is gone.
constexpr const char* kSessionEnded = "95";
constexpr int kFirstEmblemId = 1;
constexpr int kLastEmblemId = MedalListModel::kSlotCount;

// A pool the reply sets outright: its value (under member) shows at once, before the clock's next tick,
// and its clock counts from the reply's time (under timeMember). Value and clock base move together.
void setPool(const Json::Value& data, const char* member, const char* timeMember, int& current, int& base,
             std::string& lastTime) {
    current = asInt(data, member, 0);
    base = current;
    lastTime = asString(data, timeMember, "");
}

void refreshBattleGauge(AccountModel& account, const Json::Value& data) {
    setPool(data, "battleGauge", "battleTime", account.battleGauge, account.battleGaugeBase,
            account.lastBattleGaugeTime);
}

void refreshHellGauge(AccountModel& account, const Json::Value& data) {
    setPool(data, "hellGauge", "hellTime", account.hellGauge, account.hellGaugeBase,
            account.lastHellGaugeTime);
}

void takeSyncCounters(AccountModel& account, const Json::Value& data) {
    MissionListModel& missions = MissionListModel::inst();
    missions.completedCount = asIntIfPresent(data, "missionCount", missions.completedCount);
    BoardListModel& board = BoardListModel::inst();
    board.newCount = asIntIfPresent(data, "boardNewCount", board.newCount);
    account.money = asIntIfPresent(data, "gold", account.money);
    account.battleWin = asIntIfPresent(data, "battleWin", account.battleWin);
    account.battleLose = asIntIfPresent(data, "battleLose", account.battleLose);
    GiftListModel& gifts = GiftListModel::inst();
    gifts.giftCount = asIntIfPresent(data, "giftCount", gifts.giftCount);
}

// The server's clock, less the time the request took to come back.
void takeServerTime(AccountModel& account, const Json::Value& data) {
    if (!hasMember(data, "startTime")) return;
    account.startTime = asString(data, "startTime", "");
    account.roundTrip = static_cast<int>(g2d::Clock::nowSeconds() - account.requestTime);
    KRV::GameData::getInstance()->initGlovalTime();
}

// The emblem chests: the card won joins the holdings and is the reveal's only entry.
void takeChestCard(const Json::Value& data) {
    KRV::SceneReward::clearLists();
    const Json::Value* found = memberOf(data, "card");
    if (found == nullptr || !found->isObject()) return;
    CardModel card;
    card.parse(*found);
    card.isNew = true;
    card.print();
    // A record without a key could only sit in the holdings as a phantom card.
    if (card.key.empty()) return;
    CardListModel::inst().cards[card.key] = card;
    KRV::SceneReward::cardIDs.push_back(card.cardId);
    KRV::SceneReward::cardModels.push_back(card);
}

void takeMedalList(const Json::Value& data) {
    MedalListModel& medals = MedalListModel::inst();
    asModel(data, "medalList", &medals);
    medals.print();
}

}  // namespace

void DefaultCallBack::takeHeartSpent(const Json::Value& data, const char* gaugeMember, int& gauge,
                                     int& gaugeBase, std::string& lastGaugeTime) {
    setPool(data, gaugeMember, "updateTime", gauge, gaugeBase, lastGaugeTime);
    AccountModel::inst().heart = asInt(data, "heart", 0);
}

// --- stamina ------------------------------------------------------------------------------------------

void DefaultCallBack::staminaWine(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    setPool(data, "stamina", "staminaTime", account.stamina, account.staminaBase, account.lastStaminaTime);
    refreshBattleGauge(account, data);
    refreshHellGauge(account, data);
    account.wine = asInt(data, "wine", 0);
    account.cash = asInt(data, "cash", 0);
    account.print();
}

void DefaultCallBack::staminaBattleWine(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    refreshBattleGauge(account, data);
    account.battleWine = asInt(data, "battleWine", 0);
    account.print();
}

void DefaultCallBack::staminaHellWine(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    refreshHellGauge(account, data);
    account.hellWine = asInt(data, "hellWine", 0);
    account.print();
}

// The periodic sync. A failed sync leaves the in-flight flag set, so the menu frame tries again once
// a minute has passed since it was sent.
void DefaultCallBack::staminaUpdate(const std::string& error, const Json::Value& data) {
    if (!error.empty()) {
        if (error == kSessionEnded) checkError(error);
        return;
    }
    AccountModel& account = AccountModel::inst();
    account.lastSyncTime = g2d::Clock::nowSeconds();
    takeSyncCounters(account, data);
    asModel(data, "userInfo", &account);
    takeServerTime(account, data);
    account.syncPending = false;
}

// --- attendance ---------------------------------------------------------------------------------------

void DefaultCallBack::receiveAttendanceData(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    parseWhole(data, AttendanceModel::inst());
}

// --- medals -------------------------------------------------------------------------------------------

void DefaultCallBack::medalGet(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeMedalList(data);
}

void DefaultCallBack::medalUseBox(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;  // the emblem screen leaves the safe closed
    MedalListModel& medals = MedalListModel::inst();
    const int emblemId = asInt(data, "boxIndex", 0);
    if (emblemId >= kFirstEmblemId && emblemId <= kLastEmblemId) {
        if (MedalEntry* emblem = medals.entry(emblemId - 1)) emblem->box = true;
    }
    medals.boxCount = asInt(data, "boxCount", 0);
}

void DefaultCallBack::medalNoraml(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeChestCard(data);
    takeMedalList(data);
}

void DefaultCallBack::medalPremium(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeChestCard(data);
    takeMedalList(data);
}

void DefaultCallBack::medalGetPletinumList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    parseWhole(data, MedalPletinumListModel::inst());
}
