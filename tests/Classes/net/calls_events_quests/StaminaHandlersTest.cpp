/*
 * Checks the handlers for refills, the periodic account sync, emblem boxes and chests, and
 * attendance by sending them replies and reading the account, medal, card and counter models
 * afterwards. The main difference between them is how they treat a missing member: a refill reads
 * it as zero, while a sync leaves what it does not carry alone. The sync tests first put the
 * account into the state of a request in flight, which success ends and an error does not. The
 * chest tests also read the reward queues, which must hold the drawn card and nothing else.
 */
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/CardListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "frame/GameData.h"
#include "tests/Classes/net/calls_events_quests/HandlerFixture.h"

namespace eventquesttest {
namespace {

using Queue = KRV::SceneReward::Queue;

class StaminaHandlersTest : public HandlerFixture {
  protected:
    static AccountModel& account() { return AccountModel::inst(); }
    static MedalListModel& medals() { return MedalListModel::inst(); }
    // One flag per slot, so comparing the whole vector also catches a flag set on the wrong
    // emblem.
    static std::vector<bool> boxFlags() {
        std::vector<bool> flags;
        for (int slot = 0; slot < MedalListModel::kSlotCount; ++slot)
            flags.push_back(medals().entry(slot)->box);
        return flags;
    }
    // A sync as the menu frame sends it: in flight, sent two seconds ago.
    static void syncInFlight() {
        account().syncPending = true;
        // Two seconds before the test clock, which is where the expected roundTrip of 2 comes
        // from. The 5 below marks a sync time that was not touched.
        account().requestTime = static_cast<std::int64_t>(kNow) - 2;
        account().lastSyncTime = 5;
    }
};

// Each pool is written twice, as the shown value and as the base the clock counts from, so the two
// agree right after a refill.
TEST_F(StaminaHandlersTest, WineRefillsEveryPoolAndItsClockBaseAndAMissingPoolReadsAsZero) {
    // The reply brings a hellTime but no hellGauge, so both of these 8s must drop to 0 rather than
    // stay.
    account().hellGauge = 8;
    account().hellGaugeBase = 8;
    reply(&DefaultCallBack::staminaWine, "",
          R"({"stamina":60,"battleGauge":12,"staminaTime":"t1","battleTime":"t2","hellTime":"t3",
              "wine":4,"cash":90})");
    EXPECT_EQ(account().stamina, 60);
    EXPECT_EQ(account().staminaBase, 60);
    EXPECT_EQ(account().battleGauge, 12);
    EXPECT_EQ(account().battleGaugeBase, 12);
    EXPECT_EQ(account().hellGauge, 0);
    EXPECT_EQ(account().hellGaugeBase, 0);
    EXPECT_EQ(account().lastStaminaTime, "t1");
    EXPECT_EQ(account().lastBattleGaugeTime, "t2");
    EXPECT_EQ(account().lastHellGaugeTime, "t3");
    EXPECT_EQ(account().wine, 4);
    EXPECT_EQ(account().cash, 90);

    reply(&DefaultCallBack::staminaWine, "3", R"({"stamina":1})");
    EXPECT_EQ(account().stamina, 60);
    EXPECT_NE(topDialog(), nullptr);
}

// Unlike the full refill, these two replies leave the pools they do not concern alone, so stamina
// keeps its 30 and its time stays empty.
TEST_F(StaminaHandlersTest, GaugeWinesRefillOnlyTheirOwnGauge) {
    account().stamina = 30;
    reply(&DefaultCallBack::staminaBattleWine, "", R"({"battleGauge":20,"battleTime":"b","battleWine":1})");
    reply(&DefaultCallBack::staminaHellWine, "", R"({"hellGauge":15,"hellTime":"h","hellWine":2})");
    EXPECT_EQ(account().battleGaugeBase, 20);
    EXPECT_EQ(account().lastBattleGaugeTime, "b");
    EXPECT_EQ(account().battleWine, 1);
    EXPECT_EQ(account().hellGauge, 15);
    EXPECT_EQ(account().hellGaugeBase, 15);
    EXPECT_EQ(account().lastHellGaugeTime, "h");
    EXPECT_EQ(account().hellWine, 2);
    EXPECT_EQ(account().stamina, 30);
    EXPECT_EQ(account().lastStaminaTime, "");
}

// Both errors leave the account as it was, with syncPending still set and the last sync time
// unmoved. They differ only in the dialog, which 33 does not open and 95 does.
TEST_F(StaminaHandlersTest, AFailedSyncStaysInFlightAndOnlyALostSessionShowsADialog) {
    syncInFlight();
    account().money = 10;
    reply(&DefaultCallBack::staminaUpdate, "33", R"({"gold":99})");
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(account().money, 10);
    EXPECT_TRUE(account().syncPending);
    EXPECT_EQ(account().lastSyncTime, 5);

    reply(&DefaultCallBack::staminaUpdate, "95", R"({"gold":99})");
    EXPECT_NE(topDialog(), nullptr);
    EXPECT_EQ(account().money, 10);
    EXPECT_TRUE(account().syncPending);
}

TEST_F(StaminaHandlersTest, ASyncWithOnlyTheServerTimeMovesTheClockAndNothingElse) {
    syncInFlight();
    account().money = 10;
    BoardListModel::inst().newCount = 2;
    account().nick = "Fay";
    // Read beforehand because only the change is checked, not a particular offset.
    const std::int32_t offsetBefore = KRV::GameData::getInstance()->getGlovalTimeOffset();
    reply(&DefaultCallBack::staminaUpdate, "", R"({"startTime":"2030-01-01 00:00:00"})");
    EXPECT_NE(KRV::GameData::getInstance()->getGlovalTimeOffset(), offsetBefore);
    EXPECT_EQ(account().startTime, "2030-01-01 00:00:00");
    // The test clock minus requestTime: kNow - (kNow - 2) = 2.
    EXPECT_EQ(account().roundTrip, 2);
    EXPECT_EQ(account().lastSyncTime, static_cast<std::int64_t>(kNow));
    EXPECT_FALSE(account().syncPending);
    // Members the sync does not carry keep their values instead of reading as zero.
    EXPECT_EQ(account().money, 10);
    EXPECT_EQ(BoardListModel::inst().newCount, 2);
    EXPECT_EQ(account().nick, "Fay");
}

TEST_F(StaminaHandlersTest, ASyncTakesTheCountersItCarriesAndTheWholeAccount) {
    syncInFlight();
    reply(&DefaultCallBack::staminaUpdate, "",
          R"({"missionCount":3,"boardNewCount":4,"gold":700,"battleWin":11,"battleLose":2,"giftCount":5,
              "userInfo":{"nick":"Gus","stamina":33,"maxStamina":50}})");
    EXPECT_EQ(MissionListModel::inst().completedCount, 3);
    EXPECT_EQ(BoardListModel::inst().newCount, 4);
    EXPECT_EQ(GiftListModel::inst().giftCount, 5);
    EXPECT_EQ(account().nick, "Gus");
    // The stamina inside userInfo is checked in the clock base, the same field the other replies
    // write.
    EXPECT_EQ(account().staminaBase, 33);
    EXPECT_EQ(account().maxStamina, 50);
    EXPECT_FALSE(account().syncPending);
}

// boxIndex counts from 1, so 7 flags slot 6 and 12 flags slot 11. With 0 and 13 no slot is
// flagged, yet the box count is still taken.
TEST_F(StaminaHandlersTest, OpeningASafeFlagsItsEmblemAndAlwaysTakesTheSafeCount) {
    struct Case {
        int boxIndex;
        int flaggedSlot;  // -1: none
    };
    for (const Case& row : {Case{7, 6}, Case{6, 5}, Case{1, 0}, Case{12, 11}, Case{0, -1}, Case{13, -1}}) {
        // Parsed anew for each row to drop the flag of the row before. No row sends a count of 9,
        // so a count that was not taken would show.
        medals().parse(parsed(R"({"slot":[0,0,0,0,0,0,0,0,0,0,0,0],"boxCount":9})"));
        reply(&DefaultCallBack::medalUseBox, "",
              R"({"boxIndex":)" + std::to_string(row.boxIndex) + R"(,"boxCount":)" +
                  std::to_string(row.boxIndex + 1) + "}");
        std::vector<bool> expected(MedalListModel::kSlotCount, false);
        if (row.flaggedSlot >= 0) expected[static_cast<std::size_t>(row.flaggedSlot)] = true;
        EXPECT_EQ(boxFlags(), expected) << row.boxIndex;
        EXPECT_EQ(medals().boxCount, row.boxIndex + 1) << row.boxIndex;
    }
    // The 14 expected below is what the last row left, 13 + 1. This error changes nothing and
    // opens no dialog.
    reply(&DefaultCallBack::medalUseBox, "4", R"({"boxIndex":2,"boxCount":0})");
    EXPECT_FALSE(medals().entry(1)->box);
    EXPECT_EQ(medals().boxCount, 14);
    EXPECT_EQ(topDialog(), nullptr);
}

// Both chest handlers must behave alike: the card goes into the collection under its key and into
// the reveal queues, and the medal list in the same reply is taken as well.
TEST_F(StaminaHandlersTest, AChestCardReplacesTheOneHeldUnderItsKeyAndIsTheOnlyThingRevealed) {
    for (DefaultCallBack::Handler chest : {&DefaultCallBack::medalNoraml, &DefaultCallBack::medalPremium}) {
        CardListModel::inst().cards.clear();
        // Held under the key the reply uses, so the collection must still have one card
        // afterwards, now with id 77 instead of 5.
        CardListModel::inst().cards["K1"].cardId = 5;
        KRV::SceneReward::goldValues.push_back(4);
        KRV::SceneReward::cardIDs.push_back(8);
        reply(chest, "",
              R"({"card":{"key":"K1","cardId":77},"medalList":{"slot":[1,1,1,1,1,1,2,2,2,2,2,2]}})");
        ASSERT_EQ(CardListModel::inst().cards.size(), 1u);
        EXPECT_EQ(CardListModel::inst().cards["K1"].cardId, 77);
        EXPECT_TRUE(CardListModel::inst().cards["K1"].isNew);
        EXPECT_EQ(KRV::SceneReward::cardIDs, Queue{77});
        ASSERT_EQ(KRV::SceneReward::cardModels.size(), 1u);
        EXPECT_EQ(KRV::SceneReward::cardModels[0].key, "K1");
        // With the two card queues emptied by hand, isExist() answers for the remaining ones, so
        // the gold planted above must be gone. This also gives the second handler a clean start.
        KRV::SceneReward::cardIDs.clear();
        KRV::SceneReward::cardModels.clear();
        EXPECT_FALSE(KRV::SceneReward::isExist());
        EXPECT_EQ(medals().entry(11)->count, 2);
    }
}

// The replies carry no card, a card without a key, and an array in place of the card. The first
// one still delivers its box count, and the 3 lasts because the other two bring no medal list.
TEST_F(StaminaHandlersTest, AChestReplyWithoutAUsableCardAddsNoPhantomCard) {
    for (const char* data :
         {R"({"medalList":{"boxCount":3}})", R"({"card":{"cardId":9}})", R"({"card":[1]})"}) {
        reply(&DefaultCallBack::medalPremium, "", data);
        EXPECT_TRUE(CardListModel::inst().cards.empty()) << data;
        EXPECT_FALSE(KRV::SceneReward::isExist()) << data;
    }
    EXPECT_EQ(medals().boxCount, 3);
}

TEST_F(StaminaHandlersTest, WholeDataRepliesFillTheirModelsOnlyOnSuccess) {
    reply(&DefaultCallBack::medalGet, "", R"({"medalList":{"boxCount":6,"premiumEnvelope":2}})");
    EXPECT_EQ(medals().boxCount, 6);
    EXPECT_EQ(medals().premiumEnvelope, 2);
    // A medalList that is not an object is ignored, so the count stays at 6.
    reply(&DefaultCallBack::medalGet, "", R"({"medalList":7})");
    EXPECT_EQ(medals().boxCount, 6);

    // The entry with key 100 is not stored as a set; its c1 becomes the special card. Two entries
    // therefore give one set.
    reply(&DefaultCallBack::medalGetPletinumList, "", R"([{"key":1,"c1":11,"c2":12},{"key":100,"c1":99}])");
    EXPECT_EQ(MedalPletinumListModel::inst().sets.size(), 1u);
    EXPECT_EQ(MedalPletinumListModel::inst().specialCard, 99);

    reply(&DefaultCallBack::receiveAttendanceData, "",
          R"({"Result":{"Attendance":4},"Nexttime":{"Hour":3}})");
    EXPECT_EQ(AttendanceModel::inst().Attendance, 4);
    EXPECT_EQ(AttendanceModel::inst().Hour, 3);
    reply(&DefaultCallBack::receiveAttendanceData, "2", R"({"Result":{"Attendance":9}})");
    EXPECT_EQ(AttendanceModel::inst().Attendance, 4);
    EXPECT_NE(topDialog(), nullptr);
}

}  // namespace
}  // namespace eventquesttest
