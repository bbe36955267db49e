/*
 * Feeds one reply full of made-up credentials to the reply handlers and checks that none of them
 * reaches the log. A table holds pointers to DefaultCallBack members; the first test calls every
 * row with that reply, runs a frame after each call and then searches the captured log lines. The
 * second test calls ReplyLog::masked directly and pins down what it replaces and what it leaves
 * alone. The reply and the list of secrets belong together: a secret added to the reply must also
 * be added to the list, or the search will not look for it.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "net/DefaultCallBack.h"
#include "net/ReplyLog.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace dispatchtest {
namespace {

// One row of the handler table. The pointer refers to a member function and holds no object; the
// test binds it to DefaultCallBack::inst() at the call. The rows are filled in the order of the
// fields, so reordering the fields means changing every row.
struct NamedHandler {
    const char* name;
    // Handler fixes the parameters and the return type. A method with another signature cannot be
    // put into a row and stops the build, so a handler whose signature changes cannot drop out of
    // the test unnoticed.
    DefaultCallBack::Handler handler;
};

// Every reply handler; a handler added later is simply not fed.
const std::vector<NamedHandler>& everyHandler() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. The rows run from top to bottom against the same singletons, and what one handler
    // leaves behind is there for the next, so moving a row can change what the later ones meet.
    // The vector is const: a new handler has to be entered in this initializer.
    static const std::vector<NamedHandler> handlers = {
        {"accountGetAddr", &DefaultCallBack::accountGetAddr},
        {"accountAdd", &DefaultCallBack::accountAdd},
        {"accountLogin", &DefaultCallBack::accountLogin},
        {"accountLogout", &DefaultCallBack::accountLogout},
        {"accountGetInfo", &DefaultCallBack::accountGetInfo},
        {"accountGetUserInfos", &DefaultCallBack::accountGetUserInfos},
        {"accountSetPushToken", &DefaultCallBack::accountSetPushToken},
        {"accountSetPushEmblem", &DefaultCallBack::accountSetPushEmblem},
        {"accountSetPushTrade", &DefaultCallBack::accountSetPushTrade},
        {"accountGetUserKeyByFacebookId", &DefaultCallBack::accountGetUserKeyByFacebookId},
        {"accountLeaveGame", &DefaultCallBack::accountLeaveGame},
        {"accountSetEmail", &DefaultCallBack::accountSetEmail},
        {"accountCheckFacebookEventCleared", &DefaultCallBack::accountCheckFacebookEventCleared},
        {"accountFacebookEvent", &DefaultCallBack::accountFacebookEvent},
        {"accountSetFacebookId", &DefaultCallBack::accountSetFacebookId},
        {"accountGetUserInfoByCode", &DefaultCallBack::accountGetUserInfoByCode},
        {"getResourceDocu", &DefaultCallBack::getResourceDocu},
        {"commonGet", &DefaultCallBack::commonGet},
        {"eventGetBannerList", &DefaultCallBack::eventGetBannerList},
        {"eventGetMainBanner", &DefaultCallBack::eventGetMainBanner},
        {"eventGetAchivementList", &DefaultCallBack::eventGetAchivementList},
        {"eventGetReviewReward", &DefaultCallBack::eventGetReviewReward},
        {"eventGetDailyMission", &DefaultCallBack::eventGetDailyMission},
        {"eventDailyReward", &DefaultCallBack::eventDailyReward},
        {"eventOpenEventReward", &DefaultCallBack::eventOpenEventReward},
        {"eventSpinOfWheel", &DefaultCallBack::eventSpinOfWheel},
        {"missionGetList", &DefaultCallBack::missionGetList},
        {"missionGetReward", &DefaultCallBack::missionGetReward},
        {"missionGetAllReward", &DefaultCallBack::missionGetAllReward},
        {"boardGetList", &DefaultCallBack::boardGetList},
        {"boardNewCount", &DefaultCallBack::boardNewCount},
        {"boardSetRead", &DefaultCallBack::boardSetRead},
        {"boardSetReadAll", &DefaultCallBack::boardSetReadAll},
        {"boardGetNotices", &DefaultCallBack::boardGetNotices},
        {"giftGetList", &DefaultCallBack::giftGetList},
        {"giftGetGift", &DefaultCallBack::giftGetGift},
        {"giftGetAll", &DefaultCallBack::giftGetAll},
        {"rankingGetTopRanking", &DefaultCallBack::rankingGetTopRanking},
        {"rankingGetMyRanking", &DefaultCallBack::rankingGetMyRanking},
        {"rankingGetWeekRankingRewardList", &DefaultCallBack::rankingGetWeekRankingRewardList},
        {"questAttack", &DefaultCallBack::questAttack},
        {"questAttackBoss", &DefaultCallBack::questAttackBoss},
        {"questClear", &DefaultCallBack::questClear},
        {"questFail", &DefaultCallBack::questFail},
        {"questContinueQuest", &DefaultCallBack::questContinueQuest},
        {"questGetItem", &DefaultCallBack::questGetItem},
        {"questGetRailList", &DefaultCallBack::questGetRailList},
        {"devilAttack", &DefaultCallBack::devilAttack},
        {"devilClear", &DefaultCallBack::devilClear},
        {"devilFail", &DefaultCallBack::devilFail},
        {"devilRevive", &DefaultCallBack::devilRevive},
        {"daydungeonList", &DefaultCallBack::daydungeonList},
        {"daydungeonAttack", &DefaultCallBack::daydungeonAttack},
        {"daydungeonClear", &DefaultCallBack::daydungeonClear},
        {"daydungeonFail", &DefaultCallBack::daydungeonFail},
        {"daydungeonReward", &DefaultCallBack::daydungeonReward},
        {"staminaWine", &DefaultCallBack::staminaWine},
        {"staminaBattleWine", &DefaultCallBack::staminaBattleWine},
        {"staminaHellWine", &DefaultCallBack::staminaHellWine},
        {"staminaUpdate", &DefaultCallBack::staminaUpdate},
        {"receiveAttendanceData", &DefaultCallBack::receiveAttendanceData},
        {"medalGet", &DefaultCallBack::medalGet},
        {"medalUseBox", &DefaultCallBack::medalUseBox},
        {"medalNoraml", &DefaultCallBack::medalNoraml},
        {"medalPremium", &DefaultCallBack::medalPremium},
        {"medalGetPletinumList", &DefaultCallBack::medalGetPletinumList},
        {"raidGetList", &DefaultCallBack::raidGetList},
        {"raidGetRewardList", &DefaultCallBack::raidGetRewardList},
        {"raidFirstAttack", &DefaultCallBack::raidFirstAttack},
        {"raidAttack", &DefaultCallBack::raidAttack},
        {"raidTurnOver", &DefaultCallBack::raidTurnOver},
        {"raidFirstAttackEnd", &DefaultCallBack::raidFirstAttackEnd},
        {"raidUseHeart", &DefaultCallBack::raidUseHeart},
        {"raidGetResultList", &DefaultCallBack::raidGetResultList},
        {"worldBossGetList", &DefaultCallBack::worldBossGetList},
        {"worldAttack", &DefaultCallBack::worldAttack},
        {"worldTurnOver", &DefaultCallBack::worldTurnOver},
        {"worldAttackEnd", &DefaultCallBack::worldAttackEnd},
        {"worldSpecialTime", &DefaultCallBack::worldSpecialTime},
        {"worldGetResult", &DefaultCallBack::worldGetResult},
        {"worldBossGetRewardList", &DefaultCallBack::worldBossGetRewardList},
        {"worldGetTopRanking", &DefaultCallBack::worldGetTopRanking},
        {"worldGetMineRanking", &DefaultCallBack::worldGetMineRanking},
        {"hellgateDistributeReward", &DefaultCallBack::hellgateDistributeReward},
        {"hellgateGetList", &DefaultCallBack::hellgateGetList},
        {"hellgateGetTimeInfo", &DefaultCallBack::hellgateGetTimeInfo},
        {"hellgateAttack", &DefaultCallBack::hellgateAttack},
        {"hellgateClear", &DefaultCallBack::hellgateClear},
        {"hellgateFail", &DefaultCallBack::hellgateFail},
        {"friendGetList", &DefaultCallBack::friendGetList},
        {"friendLike", &DefaultCallBack::friendLike},
        {"friendLikeAll", &DefaultCallBack::friendLikeAll},
        {"friendFarewell", &DefaultCallBack::friendFarewell},
        {"friendHeartList", &DefaultCallBack::friendHeartList},
        {"friendGetCodeFriendRewardState", &DefaultCallBack::friendGetCodeFriendRewardState},
        {"friendGetCodeFriendReward", &DefaultCallBack::friendGetCodeFriendReward},
        {"friendQuestHelpList", &DefaultCallBack::friendQuestHelpList},
        {"friendAddQuestHelpList", &DefaultCallBack::friendAddQuestHelpList},
        {"friendHellgateHelpList", &DefaultCallBack::friendHellgateHelpList},
        {"friendAddHellgateHelpList", &DefaultCallBack::friendAddHellgateHelpList},
        {"inviteFriend", &DefaultCallBack::inviteFriend},
        {"inviteGetList", &DefaultCallBack::inviteGetList},
        {"acceptGetList", &DefaultCallBack::acceptGetList},
        {"acceptFriend", &DefaultCallBack::acceptFriend},
        {"acceptDeny", &DefaultCallBack::acceptDeny},
        {"tradeMyList", &DefaultCallBack::tradeMyList},
        {"tradeAcceptList", &DefaultCallBack::tradeAcceptList},
        {"tradeFriendList", &DefaultCallBack::tradeFriendList},
        {"tradeRequestList", &DefaultCallBack::tradeRequestList},
        {"tradeResultList", &DefaultCallBack::tradeResultList},
        {"tradeAdd", &DefaultCallBack::tradeAdd},
        {"tradeRemove", &DefaultCallBack::tradeRemove},
        {"tradeRequestByCard", &DefaultCallBack::tradeRequestByCard},
        {"tradeRequestByGem", &DefaultCallBack::tradeRequestByGem},
        {"tradeRequestByMoney", &DefaultCallBack::tradeRequestByMoney},
        {"tradeRemoveRequest", &DefaultCallBack::tradeRemoveRequest},
        {"tradeAccept", &DefaultCallBack::tradeAccept},
        {"tradeResultSuccessConfirm", &DefaultCallBack::tradeResultSuccessConfirm},
        {"tradeResultFailConfirm", &DefaultCallBack::tradeResultFailConfirm},
        {"battleModelResult", &DefaultCallBack::battleModelResult},
        {"battleUseHeart", &DefaultCallBack::battleUseHeart},
        {"battleGetRailList", &DefaultCallBack::battleGetRailList},
        {"battleGetList", &DefaultCallBack::battleGetList},
        {"battleGetNormalList", &DefaultCallBack::battleGetNormalList},
        {"battleGetInfo", &DefaultCallBack::battleGetInfo},
        {"battleGetInfoNormal", &DefaultCallBack::battleGetInfoNormal},
        {"battleBattle", &DefaultCallBack::battleBattle},
        {"battleNormalBattle", &DefaultCallBack::battleNormalBattle},
        {"partyGetQuest", &DefaultCallBack::partyGetQuest},
        {"partySetQuest", &DefaultCallBack::partySetQuest},
        {"partyRemoveQuest", &DefaultCallBack::partyRemoveQuest},
        {"partySwapQuest", &DefaultCallBack::partySwapQuest},
        {"partySetQuestAll", &DefaultCallBack::partySetQuestAll},
        {"partyGetHellgate", &DefaultCallBack::partyGetHellgate},
        {"partySetHellgate", &DefaultCallBack::partySetHellgate},
        {"partyRemoveHellgate", &DefaultCallBack::partyRemoveHellgate},
        {"partySwapHellgate", &DefaultCallBack::partySwapHellgate},
        {"partySetHellgateAll", &DefaultCallBack::partySetHellgateAll},
        {"partyGetBattle", &DefaultCallBack::partyGetBattle},
        {"partySetBattle", &DefaultCallBack::partySetBattle},
        {"partyRemoveBattle", &DefaultCallBack::partyRemoveBattle},
        {"partySwapBattle", &DefaultCallBack::partySwapBattle},
        {"partySetBattleAll", &DefaultCallBack::partySetBattleAll},
        {"cardGetList", &DefaultCallBack::cardGetList},
        {"cardSells", &DefaultCallBack::cardSells},
        {"cardSell", &DefaultCallBack::cardSell},
        {"cardSetItem", &DefaultCallBack::cardSetItem},
        {"cardRemoveItem", &DefaultCallBack::cardRemoveItem},
        {"cardCollection", &DefaultCallBack::cardCollection},
        {"cardFindMonster", &DefaultCallBack::cardFindMonster},
        {"cardAddStartSet", &DefaultCallBack::cardAddStartSet},
        {"itemGetList", &DefaultCallBack::itemGetList},
        {"itemSells", &DefaultCallBack::itemSells},
        {"itemSell", &DefaultCallBack::itemSell},
        {"stoneGetList", &DefaultCallBack::stoneGetList},
        {"stoneSet", &DefaultCallBack::stoneSet},
        {"stoneUnset", &DefaultCallBack::stoneUnset},
        {"fusionCard", &DefaultCallBack::fusionCard},
        {"fusionTwin", &DefaultCallBack::fusionTwin},
        {"fusionItem", &DefaultCallBack::fusionItem},
        {"fusionEvolve", &DefaultCallBack::fusionEvolve},
        {"fusionBeyond", &DefaultCallBack::fusionBeyond},
        {"getBeyondTable", &DefaultCallBack::getBeyondTable},
        {"CompositionFuse", &DefaultCallBack::CompositionFuse},
        {"CompositionGetTableData", &DefaultCallBack::CompositionGetTableData},
        {"FuseModelResult", &DefaultCallBack::FuseModelResult},
        {"shopGetPrices", &DefaultCallBack::shopGetPrices},
        {"shopSRPack", &DefaultCallBack::shopSRPack},
        {"shopMatchCard", &DefaultCallBack::shopMatchCard},
        {"shopGachapon", &DefaultCallBack::shopGachapon},
        {"shopGold", &DefaultCallBack::shopGold},
        {"shopWine", &DefaultCallBack::shopWine},
        {"shopDevilTicket", &DefaultCallBack::shopDevilTicket},
        {"shopMixStone", &DefaultCallBack::shopMixStone},
        {"shopHellWine", &DefaultCallBack::shopHellWine},
        {"shopBattleCoin", &DefaultCallBack::shopBattleCoin},
        {"shopBattleWine", &DefaultCallBack::shopBattleWine},
        {"shopGoodDealPack", &DefaultCallBack::shopGoodDealPack},
        {"shopRankingEnvelope", &DefaultCallBack::shopRankingEnvelope},
        {"shopHellgateEnvelope", &DefaultCallBack::shopHellgateEnvelope},
        {"shopSuperRandomBox", &DefaultCallBack::shopSuperRandomBox},
        {"shopThiefPack", &DefaultCallBack::shopThiefPack},
        {"shopArcherPack", &DefaultCallBack::shopArcherPack},
        {"shopMagePack", &DefaultCallBack::shopMagePack},
        {"shopWarriorPack", &DefaultCallBack::shopWarriorPack},
        {"shopEmeraldPack1", &DefaultCallBack::shopEmeraldPack1},
        {"shopPlatinumPack4", &DefaultCallBack::shopPlatinumPack4},
        {"shopPlatinumPack1", &DefaultCallBack::shopPlatinumPack1},
        {"shopSpecialPack", &DefaultCallBack::shopSpecialPack},
        {"shopCardPack", &DefaultCallBack::shopCardPack},
        {"shopStartPack", &DefaultCallBack::shopStartPack},
        {"shopRandomBox", &DefaultCallBack::shopRandomBox},
        {"shopNormalChest1", &DefaultCallBack::shopNormalChest1},
        {"shopEquipPack", &DefaultCallBack::shopEquipPack},
        {"shopNewCardPack5", &DefaultCallBack::shopNewCardPack5},
        {"shopNewCardPack1", &DefaultCallBack::shopNewCardPack1},
        {"shopPremiumChest1", &DefaultCallBack::shopPremiumChest1},
        {"shopPremiumChest10", &DefaultCallBack::shopPremiumChest10},
        {"shopPremiumChest41", &DefaultCallBack::shopPremiumChest41},
        {"shopFriendCardChest", &DefaultCallBack::shopFriendCardChest},
        {"shopMedalBox", &DefaultCallBack::shopMedalBox},
        {"shopItemChest", &DefaultCallBack::shopItemChest},
        {"shopCardChest5", &DefaultCallBack::shopCardChest5},
        {"shopCardChestByMoney", &DefaultCallBack::shopCardChestByMoney},
        {"shopCardChest", &DefaultCallBack::shopCardChest},
        {"shopSpecialWinePack", &DefaultCallBack::shopSpecialWinePack},
        {"shopSpecialEtcPack", &DefaultCallBack::shopSpecialEtcPack},
        {"shopSilverCardPack", &DefaultCallBack::shopSilverCardPack},
        {"shopGoldCardPack", &DefaultCallBack::shopGoldCardPack},
        {"shopPlatinumCardPack", &DefaultCallBack::shopPlatinumCardPack},
        {"shopSilverItemPack", &DefaultCallBack::shopSilverItemPack},
        {"shopGoldItemPack", &DefaultCallBack::shopGoldItemPack},
        {"shopPlatinumItemPack", &DefaultCallBack::shopPlatinumItemPack},
        {"shopURPack", &DefaultCallBack::shopURPack},
        {"shopFavoriteCardPack", &DefaultCallBack::shopFavoriteCardPack},
        {"shopFavoriteItemPack", &DefaultCallBack::shopFavoriteItemPack},
        {"shopCrazyGold", &DefaultCallBack::shopCrazyGold},
        {"shopCrazyWine", &DefaultCallBack::shopCrazyWine},
    };
    return handlers;
}

// A server that echoes credentials: secret-named members at the top, nested in objects and in
// arrays, as texts and as numbers. Each secret is a text the log must never hold.
constexpr const char* kSecrets[] = {"S3CRET-login",  "S3CRET-push",   "S3CRET-account",
                                    "S3CRET-nested", "S3CRET-listed", "987650321"};
// Four secrets sit at the top, one inside info and one in an object inside list. Their names
// contain key or token in small, capital or mixed letters, at the start, at the end or as the
// whole name. The texts are 12, 11, 14, 13 and 13 characters long, which matters because the mask
// shows the length. tokenSeed is a bare number, so kSecrets lists its digits as text, the form
// they would have in a log line. nick, itemId and msg must stay readable.
constexpr const char* kReply = R"({
    "loginKey": "S3CRET-login",
    "pushToken": "S3CRET-push",
    "fhrmdlsgkwk_accountKey": "S3CRET-account",
    "info": {"GCM_TOKEN": "S3CRET-nested", "nick": "visible-nick"},
    "list": [{"key": "S3CRET-listed", "itemId": 7}],
    "tokenSeed": 987650321,
    "msg": "visible-message"
})";

class ReplyLogTest : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        // Dialogs need a current layer, so a screen is put up before any handler runs. Without it,
        // code that opens dialogs and writes to the log could be passed over.
        showScreen();
    }
    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        // Reports the faulty text but does not stop the test. ASSERT_TRUE would not compile here,
        // since it returns without a value and this function has to return one.
        EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
        return value;
    }
};

TEST_F(ReplyLogTest, NoHandlerLogsAKeyOrAToken) {
    const Json::Value reply = parsed(kReply);
    // The empty error stands for success, so the handlers go on to the data. The reply is the same
    // for each row and is not shaped for any one handler, so they must also get through members
    // that are missing or of another kind without crashing.
    for (const NamedHandler& row : everyHandler()) {
        (DefaultCallBack::inst().*row.handler)("", reply);
        // Lets work that a handler put off until the next frame run before the next row, so that
        // whatever it logs is there when the search starts.
        frame();
    }
    // Searching after the loop covers the lines of all the handlers and of the frames between
    // them. A failure prints the line that holds the secret.
    for (const std::string& line : logLines()) {
        // find matches anywhere in the line, so a secret inside a longer text or a printed JSON
        // tree counts too.
        for (const char* secret : kSecrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The handlers that log their reply still show what is not secret, and how long each secret was.
    EXPECT_TRUE(logged("DefaultCallBack::accountSetPushToken data = "));
    // The search above would also pass on an empty log. Finding the msg text proves that reply
    // contents were really written, so the missing secrets are the work of the masking.
    EXPECT_TRUE(logged("visible-message"));
    // S3CRET-push has 6 + 1 + 4 = 11 characters, hence the 11. The check includes the blanks
    // around the colon, so a change in how the JSON is printed fails it even if the masking still
    // works.
    EXPECT_TRUE(logged("\"pushToken\" : \"<masked:11>\""));
}

// Tests the masking without a handler or the log in between. If masking itself breaks, this test
// fails; if a handler logs its reply without masking it, only the test above does.
TEST_F(ReplyLogTest, MaskingKeepsTheShapeAndHidesOnlySecretMembers) {
    const Json::Value masked = ReplyLog::masked(parsed(kReply));
    // A text is replaced by its length, here 6 + 1 + 5 = 12, so a log still shows whether a
    // credential was cut short.
    EXPECT_EQ(masked["loginKey"], "<masked:12>");
    // The masking goes down into nested objects and matches the name in capitals. nick in the same
    // object is left alone, so one secret member does not blank out its neighbours.
    EXPECT_EQ(masked["info"]["GCM_TOKEN"], "<masked:13>");
    EXPECT_EQ(masked["info"]["nick"], "visible-nick");
    // Lists are walked too: the object at index 0 has its key masked, while its itemId stays the
    // number 7.
    EXPECT_EQ(masked["list"][0]["key"], "<masked:13>");
    EXPECT_EQ(masked["list"][0]["itemId"], 7);
    // A number under a secret name gets the mask without a length. The member turns from a number
    // into a text, so a masked copy is fit for logging but not for reading values back.
    EXPECT_EQ(masked["tokenSeed"], "<masked>");
    // An empty text and a null stay as they are even under secret names, so a log can still tell a
    // missing key from a masked one. The plain elements 1 and two sit in a list whose name is not
    // secret, so they stay as well.
    const Json::Value kept = parsed(R"({"key": "", "token": null, "list": [1, "two"]})");
    // Compares the whole tree at once, so a member that is added, lost or given another type fails
    // the check just as a changed value does.
    EXPECT_EQ(ReplyLog::masked(kept), kept);
}

}  // namespace
}  // namespace dispatchtest
