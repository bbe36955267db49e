// The board calls: the notices of the notice page, the social page's messages (one of every kind the
// page shows, from friends and from the operator) with their read marks and the operator's present,
// paid once; and the log-in data's unread and gift counts.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Names the module, forms part of its route paths, and keys its part of the world. The read marks
// live in that part: setRead writes them and message looks them up, so both must use the same key.
const char* const kModule = "board";
// Each notice is dated on day 28 - index, so 23 notices fill the 28th back to the 6th. A count
// above 28 would run the day down to zero.
constexpr int kNoticeCount = 23;
// Index counted from the newest notice, so the one with msgId 1019 goes out with an empty title.
constexpr int kUntitledNotice = 4;

// Titles repeat when there are more notices than titles: with seven entries, index 7 takes the
// first title again.
const char* const kTitles[] = {
    "Server maintenance finished",
    "New hell gate opens this weekend",
    "Double gold in the devil's castle",
    "Battle season rewards",
    "Summon festival",
    "Friend invitation event",
    "Daily dungeon schedule",
};

// Newest first, one a day back from a fixed day, so the dates read the same on every run.
Json::Value notice(int index) {
    Json::Value record(Json::objectValue);
    // Ids fall as the index rises, from 1023 for index 0 to 1001 for index 22, so a higher id is a
    // newer notice.
    record["msgId"] = 1000 + kNoticeCount - index;
    record["type"] = 0;
    char date[32];
    std::snprintf(date, sizeof date, "2026-12-%02d 09:00:00", 28 - index);
    record["date"] = date;
    char text[160];
    std::snprintf(
        text, sizeof text,
        "Notice %d: thank you for playing. Check the shop and the events page for this week's offers.",
        kNoticeCount - index);
    record["msg"] = text;
    record["title"] = index == kUntitledNotice ? "" : kTitles[index % std::size(kTitles)];
    record["read"] = false;
    return record;
}

std::string getNotices(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < kNoticeCount; ++i) list.append(notice(i));
    Json::Value data(Json::objectValue);
    data["list"] = list;
    return Envelope::ok(data);
}

// One row of the seeded list. The id, date and read mark are not kept here; message derives them
// from the row's position and the stored marks.
struct SeedMessage {
    int type;
    const char* frCode;
    const char* nick;
    const char* msg;
    std::vector<std::pair<int, int>> items;  // item kind, item id
};

// Id of the first row and the base for the others: row index i has id 2015 - i, so fifteen rows
// give 2015 down to 2001. The present has to stay the first row, because setRead pays on this id;
// a row added in front would also shift the marks already stored for older messages.
constexpr int kPresentMessage = 2015;
// Used both for the item shown in the message and for the sum setRead pays, which keeps the two
// equal.
constexpr int kPresentGems = 5;

// Newest first. Friend codes of the seeded friends, a stranger's and the operator's.
const std::vector<SeedMessage>& seedMessages() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::vector<SeedMessage> messages = {
        {15, "", "Operator", "A present from the team: five gems for the holidays.", {{2, kPresentGems}}},
        {4, "friend-0001", "Aria", "", {}},
        {4, "STRANGER1", "Ivo", "", {}},
        {9, "friend-0004", "Dara", "", {{4, 3}, {3, 500}}},
        {10, "friend-0002", "Bram", "", {{4, 8}, {3, 300}}},
        {16, "friend-0005", "Egon", "", {{7, 1}}},
        {17, "friend-0006", "Fenn", "", {}},
        {6, "friend-0003", "Cleo", "", {}},
        {7, "friend-0007", "Gail", "", {}},
        {11, "friend-0008", "Hugo", "", {{3, 1000}}},
        {14, "friend-0001", "Aria", "", {}},
        {8, "", "", "", {}},
        {5, "", "", "", {}},
        {2, "", "Operator", "Maintenance on Tuesday from 02:00 to 04:00.", {}},
        {0, "", "Operator", "Welcome to the social page. Send your friends a heart every day!", {}},
    };
    return messages;
}

// The index must lie within the seeded list, as the lookup is not range checked; getList loops
// over the list's size.
Json::Value message(WorldState& world, int index) {
    const SeedMessage& seed = seedMessages()[static_cast<std::size_t>(index)];
    Json::Value record(Json::objectValue);
    const int id = kPresentMessage - index;
    record["msgId"] = id;
    record["type"] = seed.type;
    record["msg"] = seed.msg;
    record["frCode"] = seed.frCode;
    record["nick"] = seed.nick;
    // The mark is stored under the id as text, such as "2015", which is the form setRead writes.
    record["read"] = memberOf(world.part(kModule)["read"], std::to_string(id).c_str()).asBool();
    char date[32];
    std::snprintf(date, sizeof date, "2026-12-%02d 12:00:00", 28 - index);
    record["date"] = date;
    record["title"] = "";
    record["itemList"] = Json::Value(Json::arrayValue);
    for (const auto& [kind, itemId] : seed.items) {
        Json::Value item(Json::objectValue);
        item["itemType"] = kind;
        item["itemId"] = itemId;
        record["itemList"].append(item);
    }
    return record;
}

std::string getList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value list(Json::arrayValue);
    int unread = 0;
    for (int i = 0; i < static_cast<int>(seedMessages().size()); ++i) {
        list.append(message(world, i));
        // Counted from the record just appended, so newCount agrees with the read flags sent in
        // the same reply.
        if (!list[list.size() - 1]["read"].asBool()) ++unread;
    }
    Json::Value data(Json::objectValue);
    data["seq"] = 0;
    data["messageList"] = list;
    data["newCount"] = unread;
    data["totalCount"] = static_cast<int>(list.size());
    return Envelope::ok(data);
}

// Reading the present message pays it, once.
std::string setRead(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int id = form.getInt("goanftlfgdj_messageId", 0);
    // Reverses the id rule of message: 2015 gives row 0 and 2001 gives row 14. An absent id falls
    // back to 0, which gives 2015, past the end, and is refused.
    const int index = kPresentMessage - id;
    if (index < 0 || index >= static_cast<int>(seedMessages().size())) return Envelope::error(kWorldRefused);
    Json::Value& read = world.part(kModule)["read"];
    const std::string name = std::to_string(id);
    // Taken before the mark is set below; afterwards the message would look read already and the
    // present would not be paid.
    const bool firstRead = !memberOf(read, name.c_str()).asBool();
    read[name] = true;
    Json::Value data(Json::objectValue);
    data["messageId"] = id;
    if (id == kPresentMessage && firstRead) {
        // A balance that is missing or not an integer counts as 0. With 10 gems the first read
        // gives 15 and reports count 5 and total 15; a second read leaves 15 and its reply has no
        // "gem" member.
        const Json::Value& cash = memberOf(world.profile, "cash");
        const int total = (cash.isInt() ? cash.asInt() : 0) + kPresentGems;
        world.profile["cash"] = total;
        data["gem"]["count"] = kPresentGems;
        data["gem"]["total"] = total;
    }
    return Envelope::ok(data);
}

void addToUserInfos(const WorldState&, const WorldAccount&, Json::Value& data) {
    data["boardNewCount"]["count"] = 12;
    data["giftCount"] = 3;
}

}  // namespace

WorldModule boardModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path(kModule, "board_getnotices"), getNotices},
                     {WorldModule::path(kModule, "board_getlist"), getList},
                     {WorldModule::path(kModule, "board_setread"), setRead}};
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
