/*
 * Spreads one log-in reply over the singleton models: cards, quests, friends, parties, stones,
 * events, counters and the account. Each reading function picks its own members out of the reply
 * object and writes to the models directly, or hands a member to the DefaultCallBack handler that
 * deals with that kind of reply. The functions pass nothing to one another; what they share is the
 * models, above all AccountModel. emptyReplacedLists() has to come before the readers, since it
 * would wipe what they stored. Absent members are treated in two ways, either leaving the old
 * value or resetting it, so check which helper a field uses before moving it.
 */
#include "net/UserInfosRebuild.h"

#include "data/model/BoardListModel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/FriendListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/PartyModels.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/SetEffectList.h"
#include "data/model/StoneModel.h"
#include "frame/GameData.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequestAddress.h"
#include "net/ResourceDocu.h"
#include "net/RewardObject.h"
#include "platform/engine/system/Clock.h"
#include "ui/ZRLog.h"

namespace UserInfosRebuild {

namespace {

// A member counts as present only in the form it is meant to have; anything else leaves the model be.
const Json::Value* objectMember(const Json::Value& value, const std::string& key) {
    const Json::Value* member = memberOf(value, key);
    return member != nullptr && member->isObject() ? member : nullptr;
}

const Json::Value* arrayMember(const Json::Value& value, const std::string& key) {
    const Json::Value* member = memberOf(value, key);
    return member != nullptr && member->isArray() ? member : nullptr;
}

void readIntWhenPresent(const Json::Value& value, const std::string& key, int& target) {
    const Json::Value* member = memberOf(value, key);
    // The test comes before asInt() because JsonCpp raises an error there for text or for a number
    // outside the int range. A rejected value leaves the target as it was.
    if (member != nullptr && isInteger32(*member)) target = member->asInt();
}

void readBoolWhenPresent(const Json::Value& value, const std::string& key, bool& target) {
    const Json::Value* member = memberOf(value, key);
    if (member != nullptr && member->isBool()) target = member->asBool();
}

void parseObjectMember(const Json::Value& value, const std::string& key, ModelBase& model) {
    if (const Json::Value* member = objectMember(value, key)) model.parse(*member);
}

// The array's size follows kWorldCount but the entries are written out by hand: with a count of 3
// the last pointer would be null, and the loops over the worlds would dereference it.
std::array<QuestListModel*, QuestListModel::kWorldCount> questWorlds() {
    return {QuestListModel::CreateInstance(0), QuestListModel::CreateInstance(1)};
}

// A list wrapper {"<name>": [...], "maxCount": n}.
template <typename ListModel>
void readCountedList(const Json::Value& data, const char* name, ListModel& model) {
    // The name occurs twice in the reply, once for the wrapper and once for the array inside it,
    // so the same text serves both lookups.
    const Json::Value* wrapper = objectMember(data, name);
    if (wrapper == nullptr) return;
    asModel(*wrapper, name, &model);
    // A wrapper without a usable maxCount keeps the limit the model already had.
    readIntWhenPresent(*wrapper, "maxCount", model.maxCount);
}

// The party type alone selects the singleton to fill. Both levels must be objects, {"questParty":
// {"party": {...}}}; otherwise the party stays unchanged.
template <typename Party>
void readParty(const Json::Value& data, const char* name) {
    if (const Json::Value* wrapper = objectMember(data, name))
        parseObjectMember(*wrapper, "party", Party::inst());
}

// Pairs a reply key with the account field it fills, so a further plain counter needs just one
// more table row.
struct AccountCounter {
    const char* key;
    int AccountModel::*field;
};

// Read with the lenient accessor: a missing member zeroes the counter.
constexpr AccountCounter kTicketsAndBoxes[] = {
    {"hellgateEnvelope", &AccountModel::hellgateEnvelope},
    {"rankingEnvelope", &AccountModel::rankingEnvelope},
    {"superRandomBox", &AccountModel::superRandomBox},
    {"platinumTicket", &AccountModel::platinumTicket},
    {"goldTicket", &AccountModel::goldTicket},
    {"itemTicket", &AccountModel::itemTicket},
    {"battleWine", &AccountModel::battleWine},
    {"newbattleCoin", &AccountModel::newbattleCoin},
    {"hellWine", &AccountModel::hellWine},
    {"devilTicket", &AccountModel::devilTicket},
    {"devilFreeTicket", &AccountModel::devilFreeTicket},
    {"_mixStoneDeprecated", &AccountModel::mixStoneDeprecated},
    {"itemIncreaseTurn", &AccountModel::itemIncreaseTurn},
    {"itemEmergencyPortion", &AccountModel::itemEmergencyPortion},
    {"itemSkillBlock", &AccountModel::itemSkillBlock},
};

// Position matters: the key at index i fills superRandomKey[i].
constexpr const char* kSuperRandomKeys[] = {"superRandomKey1", "superRandomKey2", "superRandomKey3",
                                            "superRandomKey4", "superRandomKey5", "superRandomKey6"};
// The reading loop runs over the account's array and indexes this table with the same i, so
// unequal lengths would read past the end of the table or skip keys.
static_assert(std::size(kSuperRandomKeys) == std::tuple_size_v<decltype(AccountModel::superRandomKey)>);

}  // namespace

// Clears without looking at the reply, so a list the reply leaves out ends up empty instead of
// showing the previous log-in's entries. Limits and counts such as maxCount and completedCount are
// not touched, nor are the rails, which readRails() clears itself.
void emptyReplacedLists() {
    CardListModel::inst().cards.clear();
    ItemListModel::inst().items.clear();
    for (QuestListModel* world : questWorlds()) {
        world->stages.clear();
        world->locationRewards.clear();
        world->perfectClears.clear();
    }
    FriendListModel::inst().friends.clear();
    MissionListModel::inst().missions.clear();
}

void readCardsAndItems(const Json::Value& data) {
    readCountedList(data, "cardList", CardListModel::inst());
    readCountedList(data, "itemList", ItemListModel::inst());
}

// Goes through the handler for friend list replies, so both ways of receiving friends share one
// parser. Without the member the handler is not called.
void readFriends(const Json::Value& data) {
    if (const Json::Value* friendList = objectMember(data, "friendList")) {
        DefaultCallBack::inst().friendGetList("", *friendList);
    }
}

// The two worlds are read independently; a reply with just one of the members leaves the other
// world as it is.
void readQuestLists(const Json::Value& data) {
    parseObjectMember(data, "questList", *QuestListModel::CreateInstance(0));
    parseObjectMember(data, "questList_1", *QuestListModel::CreateInstance(1));
}

void readMedals(const Json::Value& data) {
    if (const Json::Value* medal = objectMember(data, "medal")) {
        parseObjectMember(*medal, "medalList", MedalListModel::inst());
    }
}

void readParties(const Json::Value& data) {
    readParty<QuestParty>(data, "questParty");
    readParty<HellgateParty>(data, "hellgateParty");
    readParty<BattleParty>(data, "battleParty");
}

void readHellgates(const Json::Value& data) {
    if (const Json::Value* hellgateList = objectMember(data, "hellgateList")) {
        DefaultCallBack::inst().hellgateGetList("", *hellgateList);
    }
}

void readStones(const Json::Value& data) {
    if (const Json::Value* stone = objectMember(data, "stone"))
        parseObjectMember(*stone, "list", StoneModel::inst());
}

void readResourceVersion(const Json::Value& data) {
    const Json::Value* version = memberOf(data, "resourceVersion");
    // Leaves early instead of falling back to 0, so a missing version never replaces the one
    // already set.
    if (version == nullptr || !isInteger32(*version)) return;
    ZRLog::log("accountGetUserInfos() - resourceVersion : %d", version->asInt());
    HttpRequest::ResourceDocu::inst().setServerVer(version->asInt());
}

void readCollection(const Json::Value& data) {
    parseObjectMember(data, "collection", Collection::inst());
}

void readBoardCount(const Json::Value& data) {
    if (const Json::Value* board = objectMember(data, "boardNewCount")) {
        DefaultCallBack::inst().boardNewCount("", *board);
    }
}

void readAttendance(const Json::Value& data) {
    const Json::Value* attendance = objectMember(data, "attendance");
    if (attendance == nullptr) return;
    AttendanceInfo& info = AttendanceInfo::inst();
    // The event's parse appends its reward days; at log-in they replace the last log-in's.
    if (hasMember(*attendance, "attendanceInfo")) info.rewards.clear();
    // Must follow the clear above, which would otherwise remove the days just parsed.
    info.parse(*attendance);
    // The same object may also carry granted rewards. This starts a new reveal, so anything queued
    // earlier is dropped; without an attendance member the queues stay untouched.
    getRewards(*attendance);
}

// Members missing here keep their old values, unlike the ticket counters, which fall back to 0.
void readCountsAndOpenStates(const Json::Value& data) {
    readIntWhenPresent(data, "presentCount", BoardListModel::inst().presentCount);
    readIntWhenPresent(data, "missionCount", MissionListModel::inst().completedCount);
    if (const Json::Value* emblems = arrayMember(data, "emblemRewardList")) {
        MedalPletinumListModel::inst().parse(*emblems);
    }
    readBoolWhenPresent(data, "dailySurprise", AccountModel::inst().dailySurprise);
    readBoolWhenPresent(data, "raidOpenState", RaidListModel::inst().isOpen);
    readIntWhenPresent(data, "giftCount", GiftListModel::inst().giftCount);
}

void readEventFlags(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    if (const Json::Value* events = arrayMember(data, "facebookEvent")) {
        // Bounded by both sizes: surplus elements are ignored, and a shorter array leaves the
        // remaining flags as they were.
        const int taken = std::min<int>(static_cast<int>(events->size()), AccountModel::kFacebookEventCount);
        for (int j = 0; j < taken; ++j)
            account.facebookEvent[static_cast<std::size_t>(j)] = asBool(*events, j, false);
    }
    // Unlike the flags above, these two turn false when the reply does not mention them.
    account.openEvent = asBool(data, "openEvent", false);
    account.reviewEvent = asBool(data, "reviewEvent", false);
}

void readContinueGem(const Json::Value& data) {
    // One price serves both worlds; a reply without it restores the default, not the last value.
    const int gems = asInt(data, "questContinueGem", QuestListModel::kDefaultContinueGem);
    for (QuestListModel* world : questWorlds()) world->continueGem = gems;
}

void readRails(const Json::Value& data) {
    // The rail reply appends; at log-in the reply's lists replace the last log-in's, so a re-login
    // neither leaves stale rails in front (the board reads the first ones) nor grows the lists.
    const bool newTypes = arrayMember(data, "railTypeList") != nullptr;
    // Tested separately, so a reply with only railList keeps the known rail types.
    const bool newRails = arrayMember(data, "railList") != nullptr;
    for (QuestListModel* world : questWorlds()) {
        if (newTypes) world->railTypes.clear();
        if (newRails) world->rails.clear();
    }
    // Called after the clears because it appends, and given the whole reply, since both lists sit
    // at its top level.
    DefaultCallBack::inst().questGetRailList("", data);
}

void readTicketsAndBoxes(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    // The member access binds tighter than .*, so this reads as account.*(counter.field).
    for (const AccountCounter& counter : kTicketsAndBoxes)
        account.*counter.field = asInt(data, counter.key, 0);
    for (std::size_t i = 0; i < account.superRandomKey.size(); ++i) {
        account.superRandomKey[i] = asInt(data, kSuperRandomKeys[i], 0);
    }
}

void readWorldBoss(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    account.worldboss_status = asInt(data, "worldboss_status", 0);
    account.worldboss_restart_time = asString(data, "worldboss_restart_time", "");
}

// Without the object all four counts stay; with it, each missing colour becomes 0. {"red": 3}
// gives 3, 0, 0, 0.
void readMixStone(const Json::Value& data) {
    const Json::Value* stones = objectMember(data, "mixStone");
    if (stones == nullptr) return;
    MixStoneCounts& counts = AccountModel::inst().mixStone;
    counts.red = asInt(*stones, "red", 0);
    counts.blue = asInt(*stones, "blue", 0);
    counts.green = asInt(*stones, "green", 0);
    counts.yellow = asInt(*stones, "yellow", 0);
}

void readAccount(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    parseObjectMember(data, "userInfo", account);
    // The menu frame's stamina clock counts from here.
    account.lastSyncTime = g2d::Clock::nowSeconds();
    // These two stand beside userInfo in the reply, not inside it. They are assigned after the
    // parse, so they overwrite anything it may have put in the same fields.
    account.startTime = asString(data, "startTime", "");
    account.maxLevel = asInt(data, "maxLevel", 0);
    account.print();
}

void readServerAddresses(const Json::Value& data) {
    readIntWhenPresent(data, "reqseq", AccountModel::inst().reqseq);
    HttpRequest::ResourceDocu& resources = HttpRequest::ResourceDocu::inst();
    // Either member is enough; the other one falls back to the value in use, so a reply with only
    // resport keeps the current host.
    if (hasMember(data, "resip") || hasMember(data, "resport")) {
        resources.setResourceHost(asStringIfPresent(data, "resip", resources.getResourceHost()),
                                  asIntIfPresent(data, "resport", resources.getResourcePort()));
    }
    ZRLog::log("[ServerAddr] ip : %s, port : %d, res_ip : %s, res_port : %d",
               HttpRequest::Address::getHost().c_str(), HttpRequest::Address::getPort(),
               resources.getResourceHost().c_str(), resources.getResourcePort());
}

void setServerClock() {
    AccountModel& account = AccountModel::inst();
    const std::int64_t now = g2d::Clock::nowSeconds();
    // Without a stamp from this process's request (or with a clock set back since) there is no round
    // trip to subtract; the device time would otherwise count as one.
    const bool stamped = account.requestTime > 0 && account.requestTime <= now;
    // Whole seconds: a request stamped 100 and answered at 103 gives 3, while a stamp of 0, or of
    // 105 with the clock at 103, gives 0. Stored before initGlovalTime() so the new value is in
    // place when that runs.
    account.roundTrip = stamped ? static_cast<int>(now - account.requestTime) : 0;
    KRV::GameData::getInstance()->initGlovalTime();
}

void readOnedayEvent(const Json::Value& data) {
    OnedayEvent& event = AccountModel::inst().onedayEvent;
    const Json::Value* offer = objectMember(data, "onedayEvent");
    if (offer == nullptr) {
        // No offer in the reply hides the event; version, type and value keep their old contents,
        // so they mean something only while show is true.
        event.show = false;
        return;
    }
    event.show = asBool(*offer, "show", false);
    event.version = asInt(*offer, "version", 0);
    event.type = asInt(*offer, "type", 0);
    event.value = asInt(*offer, "value", 0);
}

void readSetEffects(const Json::Value& data) {
    parseObjectMember(data, "setEffect", SetEffectList::inst());
}

}  // namespace UserInfosRebuild
