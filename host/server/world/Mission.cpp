// The mission calls: the day's missions and their claims, the achievements level by level with their
// claims, the emblem counts with the platinum line-up, and the four stone slots. Each claim pays once:
// a claimed daily mission leaves the list and a taken level stays taken.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Names both the world part that keeps the claims and stones and the path group of the achievement
// calls, so changing it moves the stored state and those routes together.
const char* const kModule = "mission";
constexpr int kStoneSlots = 4;
// Stone ids run from 1 to this number; 0 in a slot means empty.
constexpr int kStoneKinds = 6;
// Also the length of kTargets, which the seeding indexes with lv - 1.
constexpr int kAchievementLevels = 5;
constexpr std::int64_t kHour = 3600;

// Reward codes the reveal shows as counted holdings: gold, gems, wine.
constexpr int kGoldKind = 3;
constexpr int kGemKind = 5;
constexpr int kWineKind = 6;

// A seed whose missionRunCount has reached missionCount starts out claimable: 101 with 3 of 3 is,
// 102 with 2 of 5 is not. A reward amount of 0 is not paid.
struct DailySeed {
    int missionId;
    int missionType;
    int day;
    int missionCount;
    int missionRunCount;
    int gold;
    int gem;
    int wine;
};

// One ready to claim, one under way, and the log-in mission counted in days.
const DailySeed kDaily[] = {
    {101, 1, 0, 3, 3, 2000, 0, 2},
    {102, 2, 0, 5, 2, 0, 3, 0},
    {103, 9999, 3, 1, 0, 1000, 0, 1},
};

// Per achievement: how far it has got and how many of its levels are already taken.
struct AchievementSeed {
    int number;
    int count;
    // Levels 1 up to this one start as taken; 0 means none.
    int taken;
};

// Targets 1, 3, 5, 10, 20: the first has two levels taken, one clear and untaken, one started and
// one untouched; the second is all clear and taken; the third has not started.
const AchievementSeed kAchievements[] = {{1, 7, 2}, {2, 25, 5}, {3, 0, 0}};
// Must ascend, since the seeding takes the first target above the count as the level under way.
const int kTargets[kAchievementLevels] = {1, 3, 5, 10, 20};

// The world's own clock wins when one is set; otherwise the system time is used.
std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// Formats a moment that many seconds ahead in the host's local time zone. The text starts empty,
// so a failed conversion answers an empty string.
std::string timeAfter(const WorldState& world, std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(now(world) + seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A member that is not an int reads as 0, so a wrongly typed saved value never reaches asInt.
int intOf(const Json::Value& value, const char* name) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : 0;
}

// Replaces a missing or wrongly typed member by an empty array inside the part itself. The
// reference points into the stored part, so what callers append or change there stays.
Json::Value& arrayIn(Json::Value& part, const char* name) {
    Json::Value& list = part[name];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    return list;
}

// Each handler reaches the mission state through here, so the lists exist before they are read.
// The "seeded" flag lives in the part with them: later calls return early and keep the claims and
// stones made since.
Json::Value& missionPart(WorldState& world) {
    Json::Value& part = world.part(kModule);
    if (part["seeded"].asBool()) return part;
    part["seeded"] = true;
    Json::Value& daily = arrayIn(part, "daily");
    for (const DailySeed& seed : kDaily) {
        Json::Value mission(Json::objectValue);
        mission["missionId"] = seed.missionId;
        mission["missionType"] = seed.missionType;
        mission["day"] = seed.day;
        mission["missionCount"] = seed.missionCount;
        mission["missionRunCount"] = seed.missionRunCount;
        mission["reward"]["gold"] = seed.gold;
        mission["reward"]["gem"] = seed.gem;
        mission["reward"]["wine"] = seed.wine;
        daily.append(mission);
    }
    Json::Value& achievements = arrayIn(part, "achievements");
    for (const AchievementSeed& seed : kAchievements) {
        Json::Value levels(Json::arrayValue);
        // Progress counts on the current level only; the levels after it have not started.
        bool reached = true;
        for (int lv = 1; lv <= kAchievementLevels; ++lv) {
            Json::Value level(Json::objectValue);
            level["number"] = seed.number;
            level["lv"] = lv;
            // Odd levels pay gold and even ones gems: level 3 pays 3000 gold, level 4 pays 4 gems.
            level["reward_type"] = lv % 2 == 1 ? kGoldKind : kGemKind;
            level["reward_num"] = lv % 2 == 1 ? 1000 * lv : lv;
            level["maxCount"] = kTargets[lv - 1];
            // With a count of 7, levels 1 to 3 show their full targets 1, 3 and 5, level 4 shows 7
            // of 10 and level 5 shows 0.
            level["count"] = !reached ? 0 : seed.count < kTargets[lv - 1] ? seed.count : kTargets[lv - 1];
            // Updated after the count is written, because a level's own count depends on whether
            // the level before it was reached.
            reached = reached && seed.count >= kTargets[lv - 1];
            level["clear"] = seed.count >= kTargets[lv - 1];
            // Separate from "clear": with a count of 7 and 2 taken, level 3 is clear but still
            // open to claim.
            level["reward_receive"] = lv <= seed.taken;
            levels.append(level);
        }
        achievements.append(levels);
    }
    Json::Value& slots = arrayIn(part, "stoneSlots");
    // The first slot starts with stone 2 and the others empty, so stone 2 can't go elsewhere until
    // it is unset.
    slots.append(2);
    for (int i = 1; i < kStoneSlots; ++i) slots.append(0);
    return part;
}

// The sum is made in a wider type, so it can't overflow before it is capped at INT_MAX. Only the
// upper end is capped; pay passes positive amounts only.
int added(int holding, int amount) {
    const long long sum = static_cast<long long>(holding) + amount;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// Adds to a profile holding and answers it in the reply's "reward" as the reveal reads it.
void pay(WorldState& world, const char* holding, const char* member, int amount, Json::Value& reward) {
    // An amount of 0 leaves no entry in the reply: claiming mission 101 answers "money" and "wine"
    // but no "gem".
    if (amount <= 0) return;
    const int total = added(intOf(world.profile, holding), amount);
    world.profile[holding] = total;
    reward[member]["count"] = amount;
    reward[member]["total"] = total;
}

// Maps a reward code to the profile holding and the reply's member, which differ for gems: they
// are kept as "cash" and answered as "gem". An unknown code pays nothing and leaves the reward as
// it was.
void payKind(WorldState& world, int kind, int amount, Json::Value& reward) {
    if (kind == kGoldKind) pay(world, "money", "money", amount, reward);
    if (kind == kGemKind) pay(world, "cash", "gem", amount, reward);
    if (kind == kWineKind) pay(world, "wine", "wine", amount, reward);
}

// Shared by the list and the claim, so a mission shown with a reward time is also one the claim
// accepts.
bool fulfilled(const Json::Value& mission) {
    return intOf(mission, "missionRunCount") >= intOf(mission, "missionCount");
}

std::string getDailyMission(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    Json::Value& info = data["info"] = Json::Value(Json::arrayValue);
    for (const Json::Value& mission : arrayIn(missionPart(world), "daily")) {
        if (!mission.isObject() || memberOf(mission, "claimed").asBool()) continue;
        // Works on a copy, so the closing times go into the reply and not into the stored mission.
        Json::Value entry = mission;
        entry.removeMember("claimed");
        // Both times are counted from this request, so they move forward with each call; an
        // unfulfilled mission gets an empty reward time.
        entry["missionCloseTime"] = timeAfter(world, 5 * kHour);
        entry["rewardCloseTime"] = fulfilled(mission) ? timeAfter(world, 3 * kHour) : "";
        info.append(entry);
    }
    return Envelope::ok(data);
}

std::string getDailyMissionReward(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    // Text that is not a number becomes 0, which matches no seeded mission.
    const int id = std::atoi(form.get("missionId").c_str());
    for (Json::Value& mission : arrayIn(missionPart(world), "daily")) {
        if (intOf(mission, "missionId") != id) continue;
        // Leaves the loop for the refusal at the end, the same answer an unknown id gets.
        if (memberOf(mission, "claimed").asBool() || !fulfilled(mission)) break;
        // The reference is to the stored mission, so the mark lasts: the list then skips it and a
        // second claim is refused.
        mission["claimed"] = true;
        Json::Value data(Json::objectValue);
        Json::Value& reward = data["reward"] = Json::Value(Json::objectValue);
        const Json::Value& pays = memberOf(mission, "reward");
        payKind(world, kGoldKind, intOf(pays, "gold"), reward);
        payKind(world, kGemKind, intOf(pays, "gem"), reward);
        payKind(world, kWineKind, intOf(pays, "wine"), reward);
        return Envelope::ok(data);
    }
    return Envelope::error(kWorldRefused);
}

std::string getAchievementList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    // Sends every level of each achievement, taken ones included, as an array of level arrays;
    // "clear" and "reward_receive" tell their state.
    data["missions"] = arrayIn(missionPart(world), "achievements");
    return Envelope::ok(data);
}

// Finds the level by achievement number and level together. Lower levels need not be taken first;
// "clear" and "reward_receive" of the level itself decide. From the seed, level 3 of achievement 1
// pays 3000 gold, while level 4 is refused because 7 is below 10.
std::string getAchievementReward(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int number = std::atoi(form.get("goanftlfgdj_missionId").c_str());
    const int lv = std::atoi(form.get("goanftlfgdj_level").c_str());
    for (Json::Value& levels : arrayIn(missionPart(world), "achievements")) {
        if (!levels.isArray()) continue;
        for (Json::Value& level : levels) {
            if (intOf(level, "number") != number || intOf(level, "lv") != lv) continue;
            if (!memberOf(level, "clear").asBool() || memberOf(level, "reward_receive").asBool())
                return Envelope::error(kWorldRefused);
            level["reward_receive"] = true;
            Json::Value data(Json::objectValue);
            data["reward"] = Json::Value(Json::objectValue);
            payKind(world, intOf(level, "reward_type"), intOf(level, "reward_num"), data["reward"]);
            return Envelope::ok(data);
        }
    }
    return Envelope::error(kWorldRefused);
}

// The counts are fixed and not read from the world, so the medal call and the user infos answer
// the same list.
Json::Value medalList() {
    Json::Value list(Json::objectValue);
    const int counts[12] = {5, 3, 0, 1, 4, 2, 1, 0, 0, 2, 0, 1};
    for (int i = 0; i < 12; ++i) {
        // "slot" and "box" grow in step, 12 entries each, with only the fifth box true.
        list["slot"].append(counts[i]);
        list["box"].append(i == 4);
    }
    list["boxCount"] = 1;
    list["normalEnvelope"] = 0;
    list["premiumEnvelope"] = 0;
    list["pletinumCount"] = 6;
    return list;
}

// Two line-up entries (levels 1 to 8) and the all-gain card.
Json::Value emblemRewardList() {
    Json::Value list(Json::arrayValue);
    const int cards[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    for (int entry = 0; entry < 2; ++entry) {
        Json::Value row(Json::objectValue);
        row["key"] = entry + 1;
        const char* const members[4] = {"c1", "c2", "c3", "c4"};
        for (int c = 0; c < 4; ++c) row[members[c]] = cards[entry][c];
        list.append(row);
    }
    // Has only "c1", unlike the line-up entries with their four cards.
    Json::Value allGain(Json::objectValue);
    allGain["key"] = 100;
    allGain["c1"] = 9;
    list.append(allGain);
    return list;
}

std::string getMedal(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["medalList"] = medalList();
    return Envelope::ok(data);
}

// "slot" gives the stone in each position, 0 for none; "stone" lists all six ids whether or not
// they are placed.
Json::Value stoneList(WorldState& world) {
    Json::Value list(Json::objectValue);
    list["slot"] = arrayIn(missionPart(world), "stoneSlots");
    for (int kind = 1; kind <= kStoneKinds; ++kind) list["stone"].append(kind);
    return list;
}

// Positions count from 1, and 0 stands for anything out of range or unreadable. Callers must rule
// out 0 before they index with pos - 1.
int stonePos(const FormBody& form) {
    const int pos = std::atoi(form.get("goanftlfgdj_pos").c_str());
    return pos >= 1 && pos <= kStoneSlots ? pos : 0;
}

std::string setStone(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int pos = stonePos(form);
    const int kind = std::atoi(form.get("goanftlfgdj_stoneId").c_str());
    Json::Value& slots = arrayIn(missionPart(world), "stoneSlots");
    // The position is tested first so that slots[pos - 1] is read only for a valid one. A filled
    // slot is refused, not overwritten; it has to be unset first.
    if (pos == 0 || kind < 1 || kind > kStoneKinds || slots[pos - 1].asInt() != 0)
        return Envelope::error(kWorldRefused);
    // A stone may sit in one slot only, so its id is looked for in all of them before it is
    // placed.
    for (const Json::Value& slot : slots)
        if (slot.asInt() == kind) return Envelope::error(kWorldRefused);
    slots[pos - 1] = kind;
    Json::Value data(Json::objectValue);
    data["pos"] = pos;
    data["stoneId"] = kind;
    return Envelope::ok(data);
}

std::string unsetStone(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int pos = stonePos(form);
    Json::Value& slots = arrayIn(missionPart(world), "stoneSlots");
    // Emptying an empty slot is refused, again with the position tested before the index is used.
    if (pos == 0 || slots[pos - 1].asInt() == 0) return Envelope::error(kWorldRefused);
    slots[pos - 1] = 0;
    Json::Value data(Json::objectValue);
    data["pos"] = pos;
    return Envelope::ok(data);
}

void addToUserInfos(WorldState& world, const WorldAccount&, Json::Value& data) {
    data["medal"]["medalList"] = medalList();
    data["emblemRewardList"] = emblemRewardList();
    // Seeds the mission part if no mission or stone call has done so yet.
    data["stone"]["list"] = stoneList(world);
}

}  // namespace

WorldModule missionModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path("event", "event_getdailymission"), getDailyMission},
        {WorldModule::path("event", "event_getdailymissionreward"), getDailyMissionReward},
        {WorldModule::path(kModule, "missionnew_getlist"), getAchievementList},
        {WorldModule::path(kModule, "missionnew_getreward"), getAchievementReward},
        {WorldModule::path("medal", "medal_get"), getMedal},
        {WorldModule::path("stone", "stone_set"), setStone},
        {WorldModule::path("stone", "stone_unset"), unsetStone},
    };
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
