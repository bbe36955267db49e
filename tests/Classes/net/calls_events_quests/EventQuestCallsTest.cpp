/*
 * Checks, from the caller's side, that the request functions for events, missions, board, gifts,
 * rankings, quests, dungeons, stamina, attendance and medals produce the right request. Three
 * functions build tables of cases, each pairing a call with its expected path, exact body and
 * reply handler. One parameterized test runs every row through the pipeline fixture and its host.
 * A separate test follows a single stamina sync further, through the reply to the method the
 * caller passed in.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestAttendance.h"
#include "net/HttpRequest/HttpRequestBoard.h"
#include "net/HttpRequest/HttpRequestDayDungeon.h"
#include "net/HttpRequest/HttpRequestDevil.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "net/HttpRequest/HttpRequestGift.h"
#include "net/HttpRequest/HttpRequestMedal.h"
#include "net/HttpRequest/HttpRequestMission.h"
#include "net/HttpRequest/HttpRequestMissionNew.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "net/HttpRequest/HttpRequestRanking.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "tests/Classes/net/pipeline/CallTable.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace {

using namespace HttpRequest;

// Common start of the expected paths. Rows append to it directly and no separator is added, so the
// first event row expects "/vobrkdnn11/vobrkevent/event_getbannerlist".
const std::string kApi = "/vobrkdnn11/vobrk";

using EventQuestCall = calltable::CallCase;
using calltable::kCounter;
using calltable::kSuffix;

// Rows hold, in order, the case name, the call, the path, the body and the handler. The call is a
// lambda, so building the table sends nothing and the request is only made when the test runs the
// row. Bodies are compared as whole strings, so field order counts: loginKey comes first, then the
// call's own fields, and reqseq closes the body.
std::vector<EventQuestCall> eventCalls() {
    // Paths and field names have to be copied from the request, not derived from the method name.
    // getAchivementList goes to event_getAchievementList, and the daily mission reward sends a
    // plain missionId where Mission::getReward sends goanftlfgdj_missionId. Several calls share a
    // handler: both achievement calls, the old and new mission lists, and the total, daily and
    // weekly rankings. A change to such a handler therefore affects each of those calls.
    return {
        {"EventGetBannerList", [] { return Event::getBannerList("LK"); }, kApi + "event/event_getbannerlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::eventGetBannerList},
        {"EventGetMainBanner", [] { return Event::getMainBanner("LK"); }, kApi + "event/event_getMainBanner",
         "loginKey=LK&reqseq=7", &DefaultCallBack::eventGetMainBanner},
        {"EventGetAchivementList", [] { return Event::getAchivementList("LK"); },
         kApi + "event/event_getAchievementList", "loginKey=LK&reqseq=7",
         &DefaultCallBack::eventGetAchivementList},
        {"EventGetAchivementReward", [] { return Event::getAchivementReward("LK"); },
         kApi + "event/event_getAchievementReward", "loginKey=LK&reqseq=7",
         &DefaultCallBack::eventGetAchivementList},
        {"EventGetReviewReward", [] { return Event::getReviewReward("LK"); },
         kApi + "event/event_getReviewReward", "loginKey=LK&reqseq=7",
         &DefaultCallBack::eventGetReviewReward},
        {"EventGetDailyMission", [] { return Event::getDailyMission("LK"); },
         kApi + "event/event_getdailymission", "loginKey=LK&reqseq=7",
         &DefaultCallBack::eventGetDailyMission},
        {"EventGetDailyMissionReward", [] { return Event::getDailyMissionReward("LK", 31); },
         kApi + "event/event_getdailymissionreward", "loginKey=LK&missionId=31&reqseq=7",
         &DefaultCallBack::eventDailyReward},
        {"EventOpenEventReward", [] { return Event::openEventReward("LK"); },
         kApi + "event/event_openeventreward", "loginKey=LK&reqseq=7",
         &DefaultCallBack::eventOpenEventReward},
        {"EventSpinOfWheel", [] { return Event::spinOfWheel("LK"); }, kApi + "event/event_spinofwheel",
         "loginKey=LK&reqseq=7", &DefaultCallBack::eventSpinOfWheel},
        {"MissionGetList", [] { return Mission::getList("LK"); }, kApi + "mission/mission_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::missionGetList},
        {"MissionGetReward", [] { return Mission::getReward("LK", 12); }, kApi + "mission/mission_getreward",
         "loginKey=LK&goanftlfgdj_missionId=12&reqseq=7", &DefaultCallBack::missionGetReward},
        {"MissionGetAllReward", [] { return Mission::getAllReward("LK"); },
         kApi + "mission/mission_getallreward", "loginKey=LK&reqseq=7",
         &DefaultCallBack::missionGetAllReward},
        {"MissionNewGetList", [] { return MissionNew::getList("LK"); }, kApi + "mission/missionnew_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::missionGetList},
        {"MissionNewGetReward", [] { return MissionNew::getReward("LK", 4, 3); },
         kApi + "mission/missionnew_getreward",
         "loginKey=LK&goanftlfgdj_missionId=4&goanftlfgdj_level=3&reqseq=7",
         &DefaultCallBack::missionGetReward},
        {"BoardGetList", [] { return Board::getList("LK", 512); }, kApi + "board/board_getlist",
         "loginKey=LK&goanftlfgdj_page=512&reqseq=7", &DefaultCallBack::boardGetList},
        {"BoardGetNewCount", [] { return Board::getNewCount("LK"); }, kApi + "board/board_getnewcount",
         "loginKey=LK&reqseq=7", &DefaultCallBack::boardNewCount},
        {"BoardSetRead", [] { return Board::setRead("LK", 88); }, kApi + "board/board_setread",
         "loginKey=LK&goanftlfgdj_messageId=88&reqseq=7", &DefaultCallBack::boardSetRead},
        {"BoardSetReadAll", [] { return Board::setReadAll("LK"); }, kApi + "board/board_setreadall",
         "loginKey=LK&reqseq=7", &DefaultCallBack::boardSetReadAll},
        {"BoardGetNotices", [] { return Board::getNotices("LK", 2); }, kApi + "board/board_getnotices",
         "loginKey=LK&goanftlfgdj_language=2&reqseq=7", &DefaultCallBack::boardGetNotices},
        {"GiftGetList", [] { return Gift::getList("LK"); }, kApi + "gift/gift_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::giftGetList},
        {"GiftGetGift", [] { return Gift::getGift("LK", 905); }, kApi + "gift/gift_get",
         "loginKey=LK&goanftlfgdj_giftId=905&reqseq=7", &DefaultCallBack::giftGetGift},
        {"GiftGetAll", [] { return Gift::getAll("LK"); }, kApi + "gift/gift_getall", "loginKey=LK&reqseq=7",
         &DefaultCallBack::giftGetAll},
        {"RankingGetTopRanking", [] { return Ranking::getTopRanking("LK", 2); },
         kApi + "ranking/ranking_gettopranking", "loginKey=LK&goanftlfgdj_page=2&reqseq=7",
         &DefaultCallBack::rankingGetTopRanking},
        {"RankingGetTopDailyRanking", [] { return Ranking::getTopDailyRanking("LK", 0); },
         kApi + "ranking/ranking_gettopdailyranking", "loginKey=LK&goanftlfgdj_page=0&reqseq=7",
         &DefaultCallBack::rankingGetTopRanking},
        {"RankingGetTopWeekRanking", [] { return Ranking::getTopWeekRanking("LK", 3); },
         kApi + "ranking/ranking_gettopweekranking", "loginKey=LK&goanftlfgdj_page=3&reqseq=7",
         &DefaultCallBack::rankingGetTopRanking},
        {"RankingGetMyRanking", [] { return Ranking::getMyRanking("LK"); },
         kApi + "ranking/ranking_getmyranking", "loginKey=LK&reqseq=7",
         &DefaultCallBack::rankingGetMyRanking},
        {"RankingGetMyDailyRanking", [] { return Ranking::getMyDailyRanking("LK"); },
         kApi + "ranking/ranking_getmydailyranking", "loginKey=LK&reqseq=7",
         &DefaultCallBack::rankingGetMyRanking},
        {"RankingGetMyWeekRanking", [] { return Ranking::getMyWeekRanking("LK"); },
         kApi + "ranking/ranking_getmyweekranking", "loginKey=LK&reqseq=7",
         &DefaultCallBack::rankingGetMyRanking},
        {"RankingGetWeekRankingRewardList", [] { return Ranking::getWeekRankingRewardList("LK"); },
         kApi + "ranking/ranking_getrewardlist", "loginKey=LK&reqseq=7",
         &DefaultCallBack::rankingGetWeekRankingRewardList},
    };
}

// Argument order and body order differ for quests: the world is passed before the quest, but
// questId is sent before worldId. Quest::attack("LK", 1, 40) thus gives questId=40 and worldId=1,
// and the rows use different numbers for the two so that a swap shows. getItem puts sceneIndex
// between them. The day dungeon's clear and fail use one path and differ only in clear=1 or
// clear=0, and in their handlers. The devil's freePlay flag is likewise sent as 0 or 1.
std::vector<EventQuestCall> questCalls() {
    return {
        {"QuestAttack", [] { return Quest::attack("LK", 1, 40); }, kApi + "quest/quest_attack",
         "loginKey=LK&goanftlfgdj_questId=40&goanftlfgdj_worldId=1&reqseq=7", &DefaultCallBack::questAttack},
        {"QuestAttackBoss",
         [] {
             // Friend codes are numbered from 1 in the order given, and values are
             // percent-encoded: the space in "fr 1" becomes %20. The two rows after this one fix
             // the edge cases: one empty code still sends friendCode1 with no value, while an
             // empty list sends no friendCode field at all.
             return Quest::attackBoss("LK", 0, 6, {"fr 1", "FR2"});
         },
         kApi + "quest/quest_attackboss",
         "loginKey=LK&goanftlfgdj_questId=6&goanftlfgdj_worldId=0&goanftlfgdj_friendCode1=fr%201"
         "&goanftlfgdj_friendCode2=FR2&reqseq=7",
         &DefaultCallBack::questAttackBoss},
        {"QuestAttackBossOneEmptyCode", [] { return Quest::attackBoss("LK", 0, 12, {""}); },
         kApi + "quest/quest_attackboss",
         "loginKey=LK&goanftlfgdj_questId=12&goanftlfgdj_worldId=0&goanftlfgdj_friendCode1=&reqseq=7",
         &DefaultCallBack::questAttackBoss},
        {"QuestAttackBossNoCodes", [] { return Quest::attackBoss("LK", 1, 18, {}); },
         kApi + "quest/quest_attackboss", "loginKey=LK&goanftlfgdj_questId=18&goanftlfgdj_worldId=1&reqseq=7",
         &DefaultCallBack::questAttackBoss},
        {"QuestClear", [] { return Quest::clear("LK", 1, 41); }, kApi + "quest/quest_clear",
         "loginKey=LK&goanftlfgdj_questId=41&goanftlfgdj_worldId=1&reqseq=7", &DefaultCallBack::questClear},
        {"QuestFail", [] { return Quest::fail("LK", 0, 5); }, kApi + "quest/quest_fail",
         "loginKey=LK&goanftlfgdj_questId=5&goanftlfgdj_worldId=0&reqseq=7", &DefaultCallBack::questFail},
        {"QuestContinueQuest", [] { return Quest::continueQuest("LK", 0, 5); },
         kApi + "quest/quest_continuequest",
         "loginKey=LK&goanftlfgdj_questId=5&goanftlfgdj_worldId=0&reqseq=7",
         &DefaultCallBack::questContinueQuest},
        {"QuestGetItem", [] { return Quest::getItem("LK", 1, 44, 3); }, kApi + "quest/quest_getitem",
         "loginKey=LK&goanftlfgdj_questId=44&goanftlfgdj_sceneIndex=3&goanftlfgdj_worldId=1&reqseq=7",
         &DefaultCallBack::questGetItem},
        {"DevilFirstAttack", [] { return Devil::firstAttack("LK", 2, false); }, kApi + "devil/devil_attack",
         "loginKey=LK&goanftlfgdj_devilMode=2&goanftlfgdj_freePlay=0&reqseq=7",
         &DefaultCallBack::devilAttack},
        {"DevilFirstAttackFree", [] { return Devil::firstAttack("LK", 0, true); },
         kApi + "devil/devil_attack", "loginKey=LK&goanftlfgdj_devilMode=0&goanftlfgdj_freePlay=1&reqseq=7",
         &DefaultCallBack::devilAttack},
        {"DevilClear", [] { return Devil::clear("LK", 7001, 4); }, kApi + "devil/devil_clear",
         "loginKey=LK&goanftlfgdj_seq=7001&goanftlfgdj_floor=4&reqseq=7", &DefaultCallBack::devilClear},
        {"DevilFail", [] { return Devil::fail("LK", 7001); }, kApi + "devil/devil_fail",
         "loginKey=LK&goanftlfgdj_seq=7001&reqseq=7", &DefaultCallBack::devilFail},
        {"DevilRevive", [] { return Devil::revive("LK", 9); }, kApi + "devil/devil_continue",
         "loginKey=LK&goanftlfgdj_floor=9&reqseq=7", &DefaultCallBack::devilRevive},
        {"DayDungeonGetList", [] { return DayDungeon::getList("LK"); },
         kApi + "dailydungeon/dailydungeon_getInfo", "loginKey=LK&reqseq=7",
         &DefaultCallBack::daydungeonList},
        {"DayDungeonAttack", [] { return DayDungeon::attack("LK", 3); },
         kApi + "dailydungeon/dailydungeon_attack", "loginKey=LK&level=3&reqseq=7",
         &DefaultCallBack::daydungeonAttack},
        {"DayDungeonClear", [] { return DayDungeon::clear("LK"); },
         kApi + "dailydungeon/dailydungeon_attackEnd", "loginKey=LK&clear=1&reqseq=7",
         &DefaultCallBack::daydungeonClear},
        {"DayDungeonFail", [] { return DayDungeon::fail("LK"); },
         kApi + "dailydungeon/dailydungeon_attackEnd", "loginKey=LK&clear=0&reqseq=7",
         &DefaultCallBack::daydungeonFail},
        {"DayDungeonGetRewardList", [] { return DayDungeon::getRewardList("LK"); },
         kApi + "dailydungeon/dailydungeon_getRewardTable", "loginKey=LK&reqseq=7",
         &DefaultCallBack::daydungeonReward},
    };
}

// The wine calls and the sync each have a handler of their own, while the three attendance calls
// share receiveAttendanceData, so that handler has to cope with the replies to loading, selecting
// and using a ticket. In the useBox row boxIndex=7 comes from the argument; reqseq is 7 in all
// rows, whatever the arguments are.
std::vector<EventQuestCall> staminaCalls() {
    return {
        {"StaminaWine", [] { return Stamina::wine("LK"); }, kApi + "stamina/stamina_wine",
         "loginKey=LK&reqseq=7", &DefaultCallBack::staminaWine},
        {"StaminaBattleWine", [] { return Stamina::battleWine("LK"); }, kApi + "stamina/stamina_battleWine",
         "loginKey=LK&reqseq=7", &DefaultCallBack::staminaBattleWine},
        {"StaminaHellWine", [] { return Stamina::hellWine("LK"); }, kApi + "stamina/stamina_hellWine",
         "loginKey=LK&reqseq=7", &DefaultCallBack::staminaHellWine},
        {"StaminaUpdate", [] { return Stamina::update("LK"); }, kApi + "stamina/stamina_update",
         "loginKey=LK&reqseq=7", &DefaultCallBack::staminaUpdate},
        {"AttendanceGetAttendanceData", [] { return Attendance::getAttendanceData("LK"); },
         kApi + "newevent/event_new_attendance", "loginKey=LK&reqseq=7",
         &DefaultCallBack::receiveAttendanceData},
        {"AttendanceSelectItem", [] { return Attendance::selectItem("LK"); },
         kApi + "newevent/event_new_select_attendance", "loginKey=LK&reqseq=7",
         &DefaultCallBack::receiveAttendanceData},
        {"AttendanceUseTicket", [] { return Attendance::useTicket("LK", 2); },
         kApi + "newevent/event_new_buy_attendance", "loginKey=LK&goanftlfgdj_buy_num=2&reqseq=7",
         &DefaultCallBack::receiveAttendanceData},
        {"MedalGet", [] { return Medal::get("LK"); }, kApi + "medal/medal_get", "loginKey=LK&reqseq=7",
         &DefaultCallBack::medalGet},
        {"MedalUseBox", [] { return Medal::useBox("LK", 7); }, kApi + "medal/medal_usebox",
         "loginKey=LK&goanftlfgdj_boxIndex=7&reqseq=7", &DefaultCallBack::medalUseBox},
        {"MedalNormal", [] { return Medal::normal("LK"); }, kApi + "medal/medal_normal",
         "loginKey=LK&reqseq=7", &DefaultCallBack::medalNoraml},
        {"MedalPremium", [] { return Medal::premium("LK"); }, kApi + "medal/medal_premium",
         "loginKey=LK&reqseq=7", &DefaultCallBack::medalPremium},
        {"MedalGetPletinumList", [] { return Medal::getPletinumList("LK"); },
         kApi + "medal/medal_getPletinumList", "loginKey=LK&reqseq=7",
         &DefaultCallBack::medalGetPletinumList},
    };
}

// Joins the pipeline fixture with the row supplied by GetParam(). GoogleTest creates a new fixture
// object for each row, so members such as host_ are not carried over from one call to the next.
class EventQuestCallTableTest : public pipelinetest::PipelineFixture,
                                public ::testing::WithParamInterface<EventQuestCall> {
  protected:
    // The override hides the base version, so the base set-up has to be called explicitly; it runs
    // first, and the screen is shown on the pipeline it has prepared.
    void SetUp() override {
        PipelineFixture::SetUp();
        showScreen();
    }
};

// The comparison itself lives in the shared call table helper. The test lends it the fixture's
// host and a way to run a frame, because frame() belongs to the fixture and the helper cannot
// reach it by itself.
TEST_P(EventQuestCallTableTest, ReachesTheHostWithItsPathExactBodyAndHandler) {
    calltable::expectReachesHost(GetParam(), host_, [this] { frame(); });
}

// Puts the row's name at the end of the test name in place of an index, so a failure or a filter
// names the call, as in ".../QuestClear". GoogleTest accepts only letters, digits and underscores
// here and needs the names to be unique within an instantiation, which is why the attackBoss
// variants carry different names.
std::string caseName(const ::testing::TestParamInfo<EventQuestCall>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EventsMissionsBoardGiftsRankings, EventQuestCallTableTest,
                         ::testing::ValuesIn(eventCalls()), caseName);
// Every table feeds the same test body, so a new quest or dungeon call needs only a row in
// questCalls().
INSTANTIATE_TEST_SUITE_P(QuestsDevilDailyDungeon, EventQuestCallTableTest, ::testing::ValuesIn(questCalls()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(StaminaAttendanceMedals, EventQuestCallTableTest,
                         ::testing::ValuesIn(staminaCalls()), caseName);

// The same set-up without a parameter. TEST_F and TEST_P cannot share one fixture class in a
// suite, so checks that go beyond a table row have this class of their own.
class EventQuestCallsTest : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        showScreen();
    }
};

// Passes the optional receiver and selector that the table row for Stamina::update leaves out, and
// follows the request until the reply has come back to that receiver.
TEST_F(EventQuestCallsTest, TheSyncStampsItsSendTimeAndTheCallersMethodComesSecond) {
    // The receiver is handed over by address, so it has to outlive the delivery and the last
    // frame; as a local at the top of the test it does.
    pipelinetest::Receiver screen("screen", journal_);
    // Set to 0 so that a stamp left from earlier cannot pass for the one this call makes.
    AccountModel::inst().requestTime = 0;
    HttpConnector* connector =
        Stamina::update("LK", &screen, httpcallback_selector(pipelinetest::Receiver::ncbReply));
    // Checked before any frame has run: the time is stamped while the call is being made, not when
    // the request goes out or the reply arrives.
    EXPECT_EQ(AccountModel::inst().requestTime, static_cast<std::int64_t>(kNow));
    // ASSERT, because the next line reads index 1 and would run past the end of a shorter list.
    // The caller's receiver sits behind the first entry, so code that depends on the order must
    // not put it in front.
    ASSERT_EQ(connector->receivers().size(), 2u);
    EXPECT_EQ(connector->receivers()[1].target, &screen);
    // This frame has to come before the next line, which takes the id of the host's last sent
    // request in order to address the reply to it.
    frame();
    // The empty "error" stands for success and is the value the receiver is expected to record
    // below.
    deliver(host_.lastSent().id, R"({"error":"","data":{"giftCount":4}})");
    frame();
    // Exactly one entry shows that the caller's method ran once for the one reply; the size is
    // asserted first because the next line reads entry 0.
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].error, "");
    EXPECT_TRUE(logged("[HttpRequest::Stamina::update]"));
}

}  // namespace
