#include "net/DefaultCallBack.h"
#include "net/UserInfosRebuild.h"
#include "scenes/battle/SceneReward.h"
#include "ui/ZRLog.h"

// The log-in's whole player state from one reply. The order matters: the lists are emptied before
// anything is read, the attendance reward is queued after the reveal queues were emptied, "userInfo"
// comes after the single counters (it overwrites those it carries), and the server clock needs the
// account's "startTime".
void DefaultCallBack::accountGetUserInfos(const std::string& error, const Json::Value& data) {
    // The data goes along so that a lost session's own message can be shown.
    if (checkError(error, data)) return;
    // Without a data object there is nothing to rebuild from; emptying the lists would leave the
    // player with no cards until the next log-in.
    if (!data.isObject()) {
        ZRLog::log("accountGetUserInfos() - no data object, the player state is kept");
        return;
    }
    KRV::SceneReward::clearLists();

    using namespace UserInfosRebuild;
    emptyReplacedLists();
    readCardsAndItems(data);
    readFriends(data);
    readQuestLists(data);
    readMedals(data);
    readParties(data);
    readHellgates(data);
    readStones(data);
    readResourceVersion(data);
    readCollection(data);
    readBoardCount(data);
    readAttendance(data);
    readCountsAndOpenStates(data);
    readEventFlags(data);
    readContinueGem(data);
    readRails(data);
    readTicketsAndBoxes(data);
    readWorldBoss(data);
    readMixStone(data);

    readAccount(data);
    readServerAddresses(data);
    setServerClock();
    readOnedayEvent(data);
    readSetEffects(data);
}
