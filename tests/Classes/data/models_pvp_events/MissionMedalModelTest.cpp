/*
 * Checks the models for missions, medals, achievements and attendance, with attention to what a
 * repeated parse does, since this differs by model: mission lists and event totals are rebuilt,
 * achievement counters and medal slots are kept when the reply lacks usable data, and attendance
 * rewards are appended. The attendance tests also follow a gift or purchase beyond its own model,
 * into the account, the medal boxes and the card list. They set the starting balances first,
 * because these amounts are added to what is already there.
 */
#include "data/model/AccountModel.h"
#include "data/model/AchievementModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/CardListModel.h"
#include "data/model/DailyMissionModel.h"
#include "data/model/EventMissionModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class MissionMedalModelTest : public modeltest::ModelTest {};

TEST_F(MissionMedalModelTest, CompletedMissionsComeFirstInReplyOrder) {
    MissionListModel& missions = MissionListModel::inst();
    // Finished and unfinished missions alternate here, so a stable split is visible. State 2 moves
    // missions 2 and 4 to the front, and each group keeps its reply order, giving 2, 4, 1, 3.
    missions.parse(json(R"([
        {"missionId": 1, "state": 0, "level": 2, "type": 3, "value": 4, "count": 5, "currentCount": 1},
        {"missionId": 2, "state": 2, "reward": {"card": 1004, "money": 500, "gem": 3, "locker": 1}},
        {"missionId": 3, "state": 1},
        {"missionId": 4, "state": 2, "reward": 9}
    ])"));
    ASSERT_EQ(missions.missions.size(), 4u);
    std::vector<int> order;
    for (const MissionInfoModel& mission : missions.missions) order.push_back(mission.missionId);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(missions.completedCount, 2);
    EXPECT_EQ(missions.missions[0].reward.money, 500);
    EXPECT_EQ(missions.missions[0].reward.locker, 1);
    // Mission 4 has a number where the reward object belongs. It still counts as completed, with
    // an empty reward.
    EXPECT_EQ(missions.missions[1].reward.card, 0);
    EXPECT_EQ(missions.missions[2].currentCount, 1);

    // Changing a state by hand does not refresh the stored count. updateCompletedCount must be
    // called afterwards, and it then finds 3 completed missions instead of 2.
    missions.missions[2].state = MissionInfoModel::kStateCompleted;
    missions.updateCompletedCount();
    EXPECT_EQ(missions.completedCount, 3);
    missions.parse(json("{}"));
    EXPECT_TRUE(missions.missions.empty());
    EXPECT_EQ(missions.completedCount, 0);
}

TEST_F(MissionMedalModelTest, GroupedMissionsSkipNonArrayGroups) {
    MissionNewList& list = MissionNewList::inst();
    list.parse(json(R"({"missions": [[{"number": 1, "lv": 2, "reward_type": 5, "reward_num": 10,
                                       "reward_receive": true, "clear": true, "maxCount": 3, "count": 3},
                                      {"number": "2"}], 7, [], [{"count": 1}]]})"));
    // The 7 is skipped but the empty array is kept as an empty group, so four elements give three
    // groups. Later groups move up: the fourth element is found at index 2.
    ASSERT_EQ(list.groups.size(), 3u);
    ASSERT_EQ(list.groups[0].size(), 2u);
    EXPECT_EQ(list.groups[0][0].reward_num, 10);
    EXPECT_TRUE(list.groups[0][0].reward_receive);
    EXPECT_EQ(list.groups[0][1].number, 0);
    EXPECT_TRUE(list.groups[1].empty());
    EXPECT_EQ(list.groups[2][0].count, 1);
    list.parse(json(R"({"missions": 3})"));
    EXPECT_TRUE(list.groups.empty());
}

TEST_F(MissionMedalModelTest, DailyMissionsReadTheirRewardWhenGiven) {
    DailyMissionModel& daily = DailyMissionModel::inst();
    daily.parse(json(R"([{"missionCloseTime": "23:59", "rewardCloseTime": "23:59", "missionId": 5,
                          "missionType": 2, "day": 3, "missionCount": 10, "missionRunCount": 4,
                          "reward": {"gold": 1000, "b_wine": 1, "h_wine": 2, "fp": 30}},
                         {"missionId": 6, "reward": "x"}])"));
    ASSERT_EQ(daily.missions.size(), 2u);
    EXPECT_EQ(daily.missions[0].missionRunCount, 4);
    // The reward is a nested object in the reply, but its amounts are stored directly on the
    // mission. When the reward is not an object, as for mission 6, they stay 0.
    EXPECT_EQ(daily.missions[0].h_wine, 2);
    EXPECT_EQ(daily.missions[0].fp, 30);
    EXPECT_EQ(daily.missions[1].gold, 0);
}

TEST_F(MissionMedalModelTest, EventMissionSumsKnownKinds) {
    EventMissionModel& event = EventMissionModel::inst();
    event.parse(
        json(R"({"reward": [{"type": 3, "value": 100}, {"type": 3, "value": 50}, {"type": 9, "value": 2},
                                    {"type": 10, "value": 7}, {"type": 0, "value": 7}, {"type": "3", "value": 1}]})"));
    // Rewards of one type are added up: 100 + 50 = 150. The entry whose type is the text "3" is
    // not counted, or the total would be 151.
    EXPECT_EQ(event.total(3), 150);
    EXPECT_EQ(event.total(9), 2);
    // 10 is beyond the kinds that are tracked, so its value of 7 is dropped and asking for its
    // total gives 0.
    EXPECT_EQ(event.total(10), 0);
    // Totals belong to the latest reply alone. Without a reset before adding, sums would grow with
    // each parse.
    event.parse(json("{}"));
    EXPECT_EQ(event.total(3), 0);
}

// Twelve entries per array: the first six belong to the lower medals and the last six to the upper
// ones, so slot index 6 is upperMedals[0]. The last entries are mistyped on purpose, text in slot
// and a boolean in box.
const char* const kMedals = R"({"slot": [1, 2, 3, 5, 0, 0, 4, 1, 0, 0, 0, "x"],
                                 "box": [0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, true],
                                 "boxCount": 3, "normalEnvelope": 1, "premiumEnvelope": 2, "pletinumCount": 4})";

TEST_F(MissionMedalModelTest, MedalSlotsAndBoxesNeedTwelveEntries) {
    MedalListModel& medals = MedalListModel::inst();
    medals.parse(json(kMedals));
    ASSERT_EQ(medals.lowerMedals.size(), 6u);
    ASSERT_EQ(medals.upperMedals.size(), 6u);
    EXPECT_EQ(medals.lowerMedals[3].count, 5);
    EXPECT_EQ(medals.upperMedals[0].count, 4);
    EXPECT_EQ(medals.upperMedals[5].count, 0);
    EXPECT_TRUE(medals.lowerMedals[1].box);
    // This box value is 2, so a box flag is set by a number other than 0 as well as by 1 or true.
    EXPECT_TRUE(medals.upperMedals[1].box);
    EXPECT_TRUE(medals.upperMedals[5].box);
    EXPECT_FALSE(medals.lowerMedals[0].box);
    EXPECT_EQ(medals.premiumEnvelope, 2);

    // Eleven slots and one box are too few, so both arrays are ignored as a whole and the earlier
    // medals remain. The plain counters follow another rule: boxCount is absent and drops from 3
    // to 0.
    medals.parse(json(R"({"slot": [9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9], "box": [1]})"));
    EXPECT_EQ(medals.lowerMedals[0].count, 1);
    EXPECT_TRUE(medals.lowerMedals[1].box);
    EXPECT_EQ(medals.boxCount, 0);
}

TEST_F(MissionMedalModelTest, IncreaseStopsAtFiveAndIgnoresUnknownSlots) {
    MedalListModel& medals = MedalListModel::inst();
    // Before the first parse the medal lists are empty, so even a valid slot number has nothing to
    // index. The calls must return without touching the lists.
    for (int slot = 0; slot < MedalListModel::kSlotCount; ++slot) medals.increase(slot);  // no slots yet
    medals.parse(json(kMedals));
    // Slot 3 already holds 5 and stays there. Slot 7 maps to upperMedals[1] and goes from 1 to 2,
    // slot 0 also goes from 1 to 2, while 12 and -1 lie outside the range 0 to 11 and change
    // nothing.
    medals.increase(3);
    medals.increase(7);
    medals.increase(0);
    medals.increase(12);
    medals.increase(-1);
    EXPECT_EQ(medals.lowerMedals[3].count, 5);
    EXPECT_EQ(medals.upperMedals[1].count, 2);
    EXPECT_EQ(medals.lowerMedals[0].count, 2);
    // Slot 11 starts at 0 because its text entry was not a number. Ten increases therefore cross
    // the limit, and the count must stop at 5.
    for (int i = 0; i < 10; ++i) medals.increase(11);
    EXPECT_EQ(medals.upperMedals[5].count, 5);
}

TEST_F(MissionMedalModelTest, PlatinumListKeepsTheSpecialEntryApart) {
    MedalPletinumListModel& platinum = MedalPletinumListModel::inst();
    platinum.parse(json(R"([{"key": 100, "c1": 5000}, {"key": 7, "c1": 1, "c2": 2, "c3": 3, "c4": 4}])"));
    // The entry with key 100 is not a set: its c1 goes to specialCard, so two entries leave one
    // set.
    ASSERT_EQ(platinum.sets.size(), 1u);
    EXPECT_EQ(platinum.sets[0], (PletinumSet{1, 2, 3, 4}));
    EXPECT_EQ(platinum.specialCard, 5000);
}

TEST_F(MissionMedalModelTest, AchievementCountersMissingFromTheReplyKeepTheirValues) {
    AchievementModel& achievements = AchievementModel::inst();
    achievements.parse(json(R"({"AchievementEnterHellBoss100Times": {"current": 40},
                                "AchievementClearDevilCastle10TimesOnExpert": {"current": 7}})"));
    // Only the first counter is given properly here. The castle counter is absent and keeps its 7,
    // and the last one has a bare number instead of an object with "current", so it stays 0.
    achievements.parse(json(R"({"AchievementEnterHellBoss100Times": {"current": 41},
                                "AchievementDefeatBalrogPP": 3})"));
    EXPECT_EQ(achievements.current("AchievementEnterHellBoss100Times"), 41);
    EXPECT_EQ(achievements.current("AchievementClearDevilCastle10TimesOnExpert"), 7);
    EXPECT_EQ(achievements.current("AchievementDefeatBalrogPP"), 0);
    // Counters are stored by index and looked up by name, so the order of the names is fixed:
    // index 14 must match the name below. An index with no name gives an empty string.
    EXPECT_EQ(achievements.counters[14], 7);
    EXPECT_EQ(AchievementModel::counterKey(14), "AchievementClearDevilCastle10TimesOnExpert");
    EXPECT_EQ(AchievementModel::counterKey(15), "");
}

TEST_F(MissionMedalModelTest, AttendanceDrawCreditsTheCounterOfItsKind) {
    AccountModel& account = AccountModel::inst();
    account.money = 100;
    MedalListModel::inst().boxCount = 1;
    const struct {
        int kind;
        int* counter;
        // The pointers refer to members of the singletons, so the loop reads the live value after
        // each parse. The before column must match the balances set above, or the fresh value
        // where none was set.
        int before;
    } cases[] = {{3, &account.money, 100},
                 {7, &MedalListModel::inst().boxCount, 1},
                 {25, &account.hellWine, 0},
                 {24, &account.newbattleCoin, 0},
                 {23, &AttendanceModel::inst().Ticket, 0}};
    for (const auto& c : cases) {
        // Each draw gives 2 of one kind and must add to the balance, not replace it: kind 3 takes
        // money from 100 to 102.
        AttendanceModel::inst().parse(
            json(R"({"Select_Result": {"Gift_jong": )" + std::to_string(c.kind) + R"(, "Gift_num": 2}})"));
        EXPECT_EQ(*c.counter, c.before + 2) << "kind " << c.kind;
    }
    const int moneyBefore = account.money;
    // Kind 4 has no counter among those above. Money must not move, yet the kind is still
    // recorded, so the draw can be shown.
    AttendanceModel::inst().parse(json(R"({"Select_Result": {"Gift_jong": 4, "Gift_num": 2}})"));
    EXPECT_EQ(account.money, moneyBefore);
    EXPECT_EQ(AttendanceModel::inst().Gift_jong, 4);
}

TEST_F(MissionMedalModelTest, AttendanceResultAndPurchase) {
    AccountModel::inst().itemTicket = 1;
    CardListModel::inst().parse(json(R"([{"key": "c-1", "cardId": 1}])"));
    AttendanceModel& attendance = AttendanceModel::inst();
    attendance.parse(json(R"({"Result": {"Attendance": 5, "Ticket": 2, "Gift_jong": 3, "Gift_num": 100},
        "Nexttime": {"Hour": 4, "Minute": 5, "Second": 6},
        "Select_Buy_Result": {"Card": {"key": "c-7", "cardId": 1007}, "Itemticket": 2, "Goldticket": 3}})"));
    EXPECT_EQ(attendance.Attendance, 5);
    EXPECT_EQ(attendance.Ticket, 2);
    EXPECT_EQ(attendance.Gift_num, 100);
    EXPECT_EQ(attendance.Second, 6);
    EXPECT_EQ(attendance.card.cardId, 1007);
    ASSERT_EQ(CardListModel::inst().cards.count("c-7"), 1u);
    EXPECT_TRUE(CardListModel::inst().cards["c-7"].isNew);
    // Item tickets bought are added to the balance set at the start, 1 + 2 = 3. The bought card is
    // also put into the card list and flagged as new.
    EXPECT_EQ(AccountModel::inst().itemTicket, 3);
    EXPECT_EQ(AccountModel::inst().goldTicket, 3);

    // A card already held stays as it was.
    attendance.parse(json(R"({"Select_Buy_Result": {"Card": {"key": "c-1", "cardId": 99}}})"));
    EXPECT_EQ(CardListModel::inst().cards["c-1"].cardId, 1);
    // Neither an empty object nor a null root names a result, so the attendance count read earlier
    // must remain.
    attendance.parse(json("{}"));
    attendance.parse(json("null"));
    EXPECT_EQ(attendance.Attendance, 5);
}

TEST_F(MissionMedalModelTest, AttendanceInfoAppendsRewardsAndMarksLoaded) {
    AttendanceInfo& info = AttendanceInfo::inst();
    const char* const reply = R"({"attendanceInfo": {"beginYear": 2024, "beginMonth": 5, "beginDate": 1,
        "endYear": 2024, "endMonth": 5, "endDate": 28, "totalDays": 28,
        "rewardList": [{"type": 5, "value": 10}, {"type": 3, "value": 1000}]},
        "myAttendanceInfo": {"gottenCount": 3, "attendanceCount": 4, "gottenLastReward": false, "get": true}})";
    info.parse(json(reply));
    // Parsing the same reply twice is deliberate: the two rewards are appended each time, giving
    // 4, while the dates and counts are simply overwritten. A caller that wants a fresh list has
    // to clear it first.
    info.parse(json(reply));
    EXPECT_EQ(info.rewards.size(), 4u);
    EXPECT_EQ(info.endDate, 28);
    EXPECT_EQ(info.attendanceCount, 4);
    EXPECT_TRUE(info.get);
    EXPECT_TRUE(info.loaded);
    // Cleared by hand to prove that the next parse sets it again, even though that reply holds no
    // usable data.
    info.loaded = false;
    info.parse(json(R"({"myAttendanceInfo": 3})"));
    // myAttendanceInfo is present but mistyped, so its values fall to defaults, while
    // attendanceInfo is absent and keeps its 28 days.
    EXPECT_EQ(info.gottenCount, 0);
    EXPECT_EQ(info.totalDays, 28);
    EXPECT_TRUE(info.loaded);
}

}  // namespace
