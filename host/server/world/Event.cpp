// The event calls the start road and the home screen make: the notice page's banners and the
// game service's achievement counters; and the log-in data's open gate, missions and one-day offer.
#include <cstdio>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "event";

struct DemoBanner {
    const char* imageName;
    int pageNumber;
    const char* url;
};

// The key search, the two social-network missions, a web page, the shop's wine page, card summoning, a
// banner only the review build hides, one whose picture the sample lacks and the mission pages' own.
const DemoBanner kBanners[] = {
    // The key search and the social-network missions.
    {"banner_event_search_%s.png", 3, ""},
    {"banner_event_like_%s.png", 1, ""},
    {"banner_event_invite_%s.png", 2, ""},
    {"banner_event_web_%s.png", 0, "https://www.example.com/krv/events"},
    {"banner_event_shop_%s.png", 22, ""},
    {"banner_event_summon_%s.png", 31, ""},
    {"banner_event_review_%s.png", 7, ""},
    {"banner_event_missing_%s.png", 21, ""},
    // The pictures the social-network mission pages show.
    {"banner_page_like_%s.png", 11, ""},
    {"banner_page_invite_%s.png", 12, ""},
};

const char* const kAchievements[] = {
    "AchievementEnterHellBoss100Times",
    "AchievementEnterHellBoss200Times",
    "AchievementEnterHellBoss300Times",
    "AchievementDefeatJackPiratePP",
    "AchievementDefeatElainePP",
    "AchievementDefeatBalrogPP",
    "AchievementDefeatKronosPP",
    "AchievementDefeatRafflesiaPP",
    "AchievementDefeatQueenBeeMielPP",
    "AchievementDefeatMayahuelPP",
    "AchievementDefeatQuetzalcoatlPP",
    "AchievementDefeatAndroidSaraPP",
    "AchievementClearDevilCastle10TimesOnEasy",
    "AchievementClearDevilCastle10TimesOnNormal",
    "AchievementClearDevilCastle10TimesOnExpert",
};

std::string getBannerList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value list(Json::arrayValue);
    int eventType = 1;
    for (const DemoBanner& banner : kBanners) {
        Json::Value record(Json::objectValue);
        record["eventType"] = eventType++;
        record["imageName"] = banner.imageName;
        record["pageNumber"] = banner.pageNumber;
        record["url"] = banner.url;
        list.append(record);
    }
    Json::Value data(Json::objectValue);
    data["list"] = list;
    return Envelope::ok(data);
}

// Counters that grow with the stages the player has cleared, so the values move as the world does.
std::string getAchievementList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    int cleared = 0;
    for (const Json::Value& quests : world.quests) {
        if (!quests.isArray()) continue;
        for (const Json::Value& stage : quests) cleared += memberOf(stage, "clearCount").asInt() > 0 ? 1 : 0;
    }
    Json::Value data(Json::objectValue);
    int index = 0;
    for (const char* key : kAchievements) {
        Json::Value counter(Json::objectValue);
        counter["current"] = (index++ % 5) + cleared;
        data[key] = counter;
    }
    return Envelope::ok(data);
}

void addToUserInfos(const WorldState&, const WorldAccount&, Json::Value& data) {
    data["raidOpenState"] = true;
    data["missionCount"] = 2;
    Json::Value offer(Json::objectValue);
    offer["show"] = true;
    offer["version"] = 1;
    offer["type"] = 16;
    offer["value"] = 5;
    data["onedayEvent"] = offer;
}

}  // namespace

WorldModule eventModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path(kModule, "event_getbannerlist"), getBannerList},
        {WorldModule::path(kModule, "event_getAchievementList"), getAchievementList},
    };
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
