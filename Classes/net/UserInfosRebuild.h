#pragma once

#include <json/json.h>

// The steps of the log-in's player-state rebuild (DefaultCallBack::accountGetUserInfos), one per model
// family, in the order the handler runs them. Each takes the reply's data object and reads only its own
// members. Members marked "when present" in the comments keep the model as it was when the reply leaves
// them out or sends them in another form; the others fall back to 0, false or the empty text.
namespace UserInfosRebuild {

// The lists the reply replaces: cards, items, both worlds' quest records, friends and missions.
// Parties, emblems, stones and the account are overwritten instead.
void emptyReplacedLists();

// "cardList" and "itemList" with their maximum counts (when present).
void readCardsAndItems(const Json::Value& data);
// "friendList" (when present), handed to the friend-list reply handler.
void readFriends(const Json::Value& data);
// "questList" and "questList_1" (when present).
void readQuestLists(const Json::Value& data);
// "medal" (when present).
void readMedals(const Json::Value& data);
// "questParty", "hellgateParty", "battleParty" (each when present).
void readParties(const Json::Value& data);
// "hellgateList" (when present), handed to the hell-gate list reply handler.
void readHellgates(const Json::Value& data);
// "stone" (when present).
void readStones(const Json::Value& data);
// "resourceVersion" (when present) becomes the updater's server version.
void readResourceVersion(const Json::Value& data);
// "collection" (when present).
void readCollection(const Json::Value& data);
// "boardNewCount" (when present), handed to the unread-count reply handler.
void readBoardCount(const Json::Value& data);
// "attendance" (when present): the attendance event, and its reward queued for the reveal.
void readAttendance(const Json::Value& data);
// The badges and open states, each when present: "presentCount", "missionCount", "emblemRewardList",
// "dailySurprise", "raidOpenState", "giftCount".
void readCountsAndOpenStates(const Json::Value& data);
// "facebookEvent" (when present, at most eight), "openEvent" and "reviewEvent".
void readEventFlags(const Json::Value& data);
// "questContinueGem" for both worlds, 5 without it.
void readContinueGem(const Json::Value& data);
// "railTypeList" and "railList" for both worlds, through the rail reply handler.
void readRails(const Json::Value& data);
// Envelopes, box keys, tickets, wines, coins and battle items, all read as 0 when missing.
void readTicketsAndBoxes(const Json::Value& data);
// "worldboss_status" and "worldboss_restart_time".
void readWorldBoss(const Json::Value& data);
// "mixStone" (when present): the four colour stones.
void readMixStone(const Json::Value& data);
// "userInfo" (when present), the stamina sync time, "startTime" and "maxLevel".
void readAccount(const Json::Value& data);
// "reqseq", "resip" and "resport" (each when present), then the four addresses logged.
void readServerAddresses(const Json::Value& data);
// The round trip since the request and, from it and "startTime", the server clock.
void setServerClock();
// "onedayEvent": read when present; without it only its shown flag is cleared.
void readOnedayEvent(const Json::Value& data);
// "setEffect" (when present).
void readSetEffects(const Json::Value& data);

}  // namespace UserInfosRebuild
