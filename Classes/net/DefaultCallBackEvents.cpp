// Replies of the event, mission, board, gift and ranking calls.
#include "data/model/AccountModel.h"
#include "data/model/AchievementModel.h"
#include "data/model/BannerListModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/DailyMissionModel.h"
#include "data/model/EventMissionModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/RankingListModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/SpinOfWheelModel.h"
#include "net/DefaultCallBack.h"
#include "net/RewardObject.h"
#include "scenes/battle/SceneReward.h"

namespace {

// A new reveal holding the reply's "reward", or nothing when there is none.
void revealReward(const Json::Value& data) {
    // Clearing first means a reply without "reward" leaves nothing to reveal, instead of the
    // previous claim's rewards.
    KRV::SceneReward::clearLists();
    if (hasMember(data, "reward")) getRewards(memberOrNull(data, "reward"));
}

// A gift comes as the whole data, with the account after the grant.
void revealGift(const Json::Value& data) {
    KRV::SceneReward::clearLists();
    // Takes the whole data, where revealReward passes only its "reward" member.
    getRewards(data);
    // Read last, so the server's account is what stands, whatever getRewards did before it.
    asModel(data, "accountInfo", &AccountModel::inst());
}

// Every held message with this id is marked read; each one that was unread lowers the unread count.
void markMessagesRead(BoardListModel& board, int messageId) {
    for (BoardMessageModel& message : board.messages) {
        // The loop does not stop at the first match: two unread messages with id 7 lower the count
        // by 2.
        if (message.msgId != messageId) continue;
        // Has to test the flag before the next line sets it; the other way round the count would
        // not fall. Opening a read message again changes nothing.
        if (!message.read) board.decreaseNewCount();
        message.read = true;
    }
}

}  // namespace

// --- events -------------------------------------------------------------------------------------------

void DefaultCallBack::eventGetBannerList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "list", &BannerListModel::inst());
    EventMissionModel& event = EventMissionModel::inst();
    // The member's presence is what counts, not its value. The flag is only raised here, so a
    // reply without it does not reset a finished event.
    if (hasMember(data, "openEventDone")) event.done = true;
    asModel(data, "openEventReward", &event);
}

void DefaultCallBack::eventGetMainBanner(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Uses the same "list" member name as eventGetBannerList but fills a separate model, so the
    // two banner sets do not replace each other.
    asModel(data, "list", &MainBannerModel::inst());
}

void DefaultCallBack::eventGetAchivementList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The reply itself is the model's data, with no member wrapped around it.
    parseWhole(data, AchievementModel::inst());
}

void DefaultCallBack::eventGetReviewReward(const std::string& error, const Json::Value& /*data*/) {
    // Only the error matters here; a successful reply changes no model.
    checkError(error);
}

void DefaultCallBack::eventGetDailyMission(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "info", &DailyMissionModel::inst());
}

// A daily mission's reward is not the key-search reward: only that claim marks the event done.
void DefaultCallBack::eventDailyReward(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
}

void DefaultCallBack::eventOpenEventReward(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    // Set on the account only after the error check, so a refused claim leaves the event open to
    // another try.
    AccountModel::inst().openEvent = true;
}

void DefaultCallBack::eventSpinOfWheel(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    parseWhole(data, SpinOfWheelModel::inst());
}

// --- missions -----------------------------------------------------------------------------------------

void DefaultCallBack::missionGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Fills the same singleton in which takeMissionCount keeps newMissionCount.
    parseWhole(data, MissionNewList::inst());
}

void DefaultCallBack::missionGetReward(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Leaves the completed count alone, unlike missionGetAllReward, since other finished missions
    // may still wait to be claimed.
    revealReward(data);
}

void DefaultCallBack::missionGetAllReward(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    // Everything has been claimed at once, so the count goes straight to zero. It belongs to
    // MissionListModel, not to MissionNewList.
    MissionListModel::inst().completedCount = 0;
}

// --- board --------------------------------------------------------------------------------------------

void DefaultCallBack::boardGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    BoardListModel& board = BoardListModel::inst();
    // A "seq" of 0, or none at all, means the first page and empties the list; with a later value
    // such as 20 the messages already held stay.
    const bool firstPage = asInt(data, "seq", 0) == 0;
    if (firstPage) board.messages.clear();
    board.totalCount = asInt(data, "totalCount", 0);
    asModel(data, "messageList", &board);
    // Stored after the messages are read, so the server's number is what remains.
    board.newCount = asInt(data, "newCount", 0);
    board.print();
}

void DefaultCallBack::boardNewCount(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Changes the number alone; the messages and their read flags stay as they are. A missing
    // "count" reads as 0.
    BoardListModel::inst().newCount = asInt(data, "count", 0);
}

void DefaultCallBack::boardSetRead(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;  // the board screen shows nothing for a message it could not open
    // Empties the reveal lists before getRewards runs at the end, so a message without a present
    // leaves nothing to reveal.
    KRV::SceneReward::clearLists();
    BoardListModel& board = BoardListModel::inst();
    // Lowers the unread count through the board itself; setting the flags alone would leave the
    // count too high.
    markMessagesRead(board, asInt(data, "messageId", 0));
    board.print();
    asModel(data, "accountInfo", &AccountModel::inst());
    getRewards(data);  // a message may carry a present
}

void DefaultCallBack::boardSetReadAll(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    BoardListModel& board = BoardListModel::inst();
    // Set to zero directly rather than lowered per message, because unread messages on pages not
    // yet loaded are counted as well.
    board.newCount = 0;
    for (BoardMessageModel& message : board.messages) message.read = true;
    asModel(data, "accountInfo", &AccountModel::inst());
}

void DefaultCallBack::boardGetNotices(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    BoardListModel& board = BoardListModel::inst();
    // Notices share the list with ordinary messages, so these are dropped first, even if the reply
    // then brings no "list". The total and unread counts are not touched.
    board.messages.clear();
    asModel(data, "list", &board);
}

// --- gifts --------------------------------------------------------------------------------------------

void DefaultCallBack::giftGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const Json::Value* list = memberOf(data, "list");
    // Passes the array itself to parse; anything else leaves the held gifts unchanged.
    if (list != nullptr && list->isArray()) GiftListModel::inst().parse(*list);
}

void DefaultCallBack::giftGetGift(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // One gift and all gifts share this path, so a change in revealGift affects both replies.
    revealGift(data);
}

void DefaultCallBack::giftGetAll(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealGift(data);
}

// --- rankings -----------------------------------------------------------------------------------------

void DefaultCallBack::rankingGetTopRanking(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    parseWhole(data, RankingListModel::inst());  // appended: the pages add up
}

void DefaultCallBack::rankingGetMyRanking(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    RankingListModel& ranking = RankingListModel::inst();
    // Emptied first because parsing appends: without this, the player's own ranking would land
    // below the rows of an earlier reply.
    ranking.rows.clear();
    parseWhole(data, ranking);
}

void DefaultCallBack::rankingGetWeekRankingRewardList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The table's parse appends its bands; a reloaded table must not list them twice.
    if (!data.isObject()) return;
    // A reference, so the reset and the parse below work on the shared table and not on a copy.
    RankingRewardModel& table = RankingListModel::inst().rewardTable;
    // Assigning a fresh object resets every field, not only the bands. It follows the object
    // check, so a malformed reply keeps the old table.
    table = RankingRewardModel();
    table.parse(data);
}
