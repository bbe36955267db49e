// The board calls of the notice page, and the log-in data's unread and gift counts.
#include <cstdio>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "board";
constexpr int kNoticeCount = 23;
constexpr int kUntitledNotice = 4;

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

void addToUserInfos(const WorldState&, const WorldAccount&, Json::Value& data) {
    data["boardNewCount"]["count"] = 12;
    data["giftCount"] = 3;
}

}  // namespace

WorldModule boardModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path(kModule, "board_getnotices"), getNotices}};
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
