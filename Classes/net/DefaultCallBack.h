/*
 * Takes server replies as an error text plus JSON data, through member functions that share the
 * shape Handler points to. They are called on the one object that inst() returns and g_callbackobj
 * points to. Static helpers hold the steps several handlers need: checkError turns an error code
 * into a dialog or a screen change, getStreakReward passes a reward to getReward, and the take,
 * add and remove functions update gauges, missions and holdings. These helpers need no object, so
 * a screen can call checkError directly.
 */
#pragma once

#include <json/json.h>

#include <string>

#include "net/HttpCallbackDelegate.h"

// The first receiver of every server reply: one handler per call (or per group of calls whose
// replies look alike) writes the reply's data into the model singletons before the screen's own
// reply method runs. checkError is the error policy every screen shares. No state of its own; one
// instance for the process.
class DefaultCallBack : public HttpCallbackDelegate {
  public:
    // A handler: the envelope's error text (empty on success) and its data (null when missing).
    using Handler = void (DefaultCallBack::*)(const std::string& error, const Json::Value& data);

    // The first call creates the object, and it is never deleted, so the reference stays valid
    // while other statics are destroyed at exit. g_callbackobj is set from this function during
    // start-up. A static initialiser in another source file may run before that and still find the
    // pointer null, whereas inst() works at that point too, because whoever calls first creates
    // the object.
    static DefaultCallBack& inst();
    // Does not run for the object inst() made, since nothing there deletes it. Deleting it through
    // g_callbackobj would leave inst() returning a dangling reference: its local static keeps the
    // old address and is not created a second time.
    ~DefaultCallBack() override = default;

    // 0 for the empty error text; otherwise 1, once the code's dialog is open, the title screen is
    // on its way, or the code is left silently to the screen. data matters only for "86".
    static int checkError(const std::string& error, const Json::Value& data = Json::Value::nullSingleton());
    // The codes after which the session is gone and only a new log-in helps.
    static bool endsSession(const std::string& error);

    // Adds one reward object to the reveal queues without emptying them first.
    static void getStreakReward(const Json::Value& value);

    // --- account ------------------------------------------------------------------------------
    void accountGetAddr(const std::string& error, const Json::Value& data);
    // As for each Handler, an empty error does not promise data, which is null when the reply had
    // none. JsonCpp reads a member of a null value as null again, and that converts to 0 or an
    // empty text. A handler that stores such a result without checking would overwrite a model's
    // number with 0; hasMember tells an absent member from a real zero.
    void accountAdd(const std::string& error, const Json::Value& data);
    // checkError leads back to a log-in in two ways: "2" opens a dialog whose button runs
    // SceneBase::cbSendLogin, while "95", "42" and "1101" use SceneBase::cbReLogin. With no
    // current layer no dialog opens, yet the result is still 1.
    void accountLogin(const std::string& error, const Json::Value& data);
    // For the lost session "86", checkError looks at data. Null data changes to the title scene
    // and then opens the general error dialog there. Data with a "msg" member shows that text over
    // the running scene and changes no screen. Data without "msg" gets the general dialog on the
    // current layer, also with no screen change.
    void accountLogout(const std::string& error, const Json::Value& data);
    void accountGetInfo(const std::string& error, const Json::Value& data);
    void accountGetUserInfos(const std::string& error, const Json::Value& data);
    void accountSetPushToken(const std::string& error, const Json::Value& data);
    void accountSetPushEmblem(const std::string& error, const Json::Value& data);
    void accountSetPushTrade(const std::string& error, const Json::Value& data);
    void accountGetUserKeyByFacebookId(const std::string& error, const Json::Value& data);
    // endsSession is true for "86", "2", "95", "42" and "1101". The last three come from
    // endsTheSession, which checkError consults as well, so a further code with the same log-in
    // dialog belongs there: adding it to only one of the two functions would make them disagree.
    void accountLeaveGame(const std::string& error, const Json::Value& data);
    void accountSetEmail(const std::string& error, const Json::Value& data);
    void accountCheckFacebookEventCleared(const std::string& error, const Json::Value& data);
    void accountFacebookEvent(const std::string& error, const Json::Value& data);
    void accountSetFacebookId(const std::string& error, const Json::Value& data);
    void accountGetUserInfoByCode(const std::string& error, const Json::Value& data);

    // --- common -------------------------------------------------------------------------------
    void getResourceDocu(const std::string& error, const Json::Value& data);
    // A code without a case of its own in checkError, say "77", is logged and looked up in the
    // "ERROR" texts. If the lookup gives an empty text the dialog shows "77" itself, so a new
    // server code is still visible to the player before it has a translation.
    void commonGet(const std::string& error, const Json::Value& data);
#ifndef NDEBUG
    // Exists only while NDEBUG is undefined. The definition and each place that names this handler
    // need the same guard, or a build with NDEBUG defined will not compile.
    void cheatClearAllQuest(const std::string& error, const Json::Value& data);
#endif

    // --- player state rebuild at log-in (DefaultCallBackUserInfos.cpp) -------------------------------

    // --- events, missions, board, gifts, rankings (DefaultCallBackEvents.cpp) -------------------------
    void eventGetBannerList(const std::string& error, const Json::Value& data);
    void eventGetMainBanner(const std::string& error, const Json::Value& data);
    void eventGetAchivementList(const std::string& error, const Json::Value& data);
    void eventGetReviewReward(const std::string& error, const Json::Value& data);
    void eventGetDailyMission(const std::string& error, const Json::Value& data);
    // getStreakReward empties nothing before it adds, so two calls in a row leave both rewards
    // queued. A handler that wants to reveal only its own reward has to clear the queues before
    // the first call, not between calls.
    void eventDailyReward(const std::string& error, const Json::Value& data);
    void eventOpenEventReward(const std::string& error, const Json::Value& data);
    void eventSpinOfWheel(const std::string& error, const Json::Value& data);
    void missionGetList(const std::string& error, const Json::Value& data);
    void missionGetReward(const std::string& error, const Json::Value& data);
    void missionGetAllReward(const std::string& error, const Json::Value& data);
    void boardGetList(const std::string& error, const Json::Value& data);
    void boardNewCount(const std::string& error, const Json::Value& data);
    void boardSetRead(const std::string& error, const Json::Value& data);
    void boardSetReadAll(const std::string& error, const Json::Value& data);
    void boardGetNotices(const std::string& error, const Json::Value& data);
    void giftGetList(const std::string& error, const Json::Value& data);
    void giftGetGift(const std::string& error, const Json::Value& data);
    void giftGetAll(const std::string& error, const Json::Value& data);
    void rankingGetTopRanking(const std::string& error, const Json::Value& data);
    void rankingGetMyRanking(const std::string& error, const Json::Value& data);
    void rankingGetWeekRankingRewardList(const std::string& error, const Json::Value& data);

    // --- quests, devil's castle, daily dungeon (DefaultCallBackQuest.cpp) ----------------------------
    void questAttack(const std::string& error, const Json::Value& data);
    // checkError returns 1 for any text that is not empty, so even "0" counts as a failure. The
    // result says that the call failed, not that a dialog is open: "1113" also gives 1 with
    // nothing on the screen. Code that waits for a dialog to close cannot rely on it.
    void questAttackBoss(const std::string& error, const Json::Value& data);
    void questClear(const std::string& error, const Json::Value& data);
    void questFail(const std::string& error, const Json::Value& data);
    void questContinueQuest(const std::string& error, const Json::Value& data);
    void questGetItem(const std::string& error, const Json::Value& data);
    void questGetRailList(const std::string& error, const Json::Value& data);
    void devilAttack(const std::string& error, const Json::Value& data);
    void devilClear(const std::string& error, const Json::Value& data);
    void devilFail(const std::string& error, const Json::Value& data);
    void devilRevive(const std::string& error, const Json::Value& data);
    void daydungeonList(const std::string& error, const Json::Value& data);
    void daydungeonAttack(const std::string& error, const Json::Value& data);
    void daydungeonClear(const std::string& error, const Json::Value& data);
    void daydungeonFail(const std::string& error, const Json::Value& data);
    void daydungeonReward(const std::string& error, const Json::Value& data);

    // --- stamina, attendance, medals (DefaultCallBackStamina.cpp) ------------------------------------
    // A heart spent on a gauge: the reply's gauge (under gaugeMember) shows at once, its clock restarts
    // from "updateTime", and the hearts left are kept.
    static void takeHeartSpent(const Json::Value& data, const char* gaugeMember, int& gauge, int& gaugeBase,
                               std::string& lastGaugeTime);
    // takeHeartSpent serves different gauges because the caller passes both the reply's member
    // name and the fields to write. The fields are references and are changed in place, so the
    // name, the value, its base and its time must all belong to the same gauge; the compiler
    // cannot tell two int gauges apart.
    void staminaWine(const std::string& error, const Json::Value& data);
    void staminaBattleWine(const std::string& error, const Json::Value& data);
    void staminaHellWine(const std::string& error, const Json::Value& data);
    void staminaUpdate(const std::string& error, const Json::Value& data);
    void receiveAttendanceData(const std::string& error, const Json::Value& data);
    void medalGet(const std::string& error, const Json::Value& data);
    void medalUseBox(const std::string& error, const Json::Value& data);
    void medalNoraml(const std::string& error, const Json::Value& data);
    void medalPremium(const std::string& error, const Json::Value& data);
    void medalGetPletinumList(const std::string& error, const Json::Value& data);

    // --- hell gates, raids, world bosses (DefaultCallBackRaid.cpp) -----------------------------------
    void raidGetList(const std::string& error, const Json::Value& data);
    // A Handler is a pointer to a non-static member and needs an object when it is called, as in
    // (g_callbackobj->*handler)(error, data). The static helpers in this class have ordinary
    // function types and cannot be stored in a Handler, even checkError, whose parameters are the
    // same.
    void raidGetRewardList(const std::string& error, const Json::Value& data);
    void raidFirstAttack(const std::string& error, const Json::Value& data);
    void raidAttack(const std::string& error, const Json::Value& data);
    void raidTurnOver(const std::string& error, const Json::Value& data);
    void raidFirstAttackEnd(const std::string& error, const Json::Value& data);
    void raidUseHeart(const std::string& error, const Json::Value& data);
    void raidGetResultList(const std::string& error, const Json::Value& data);
    void worldBossGetList(const std::string& error, const Json::Value& data);
    void worldAttack(const std::string& error, const Json::Value& data);
    void worldTurnOver(const std::string& error, const Json::Value& data);
    void worldAttackEnd(const std::string& error, const Json::Value& data);
    void worldSpecialTime(const std::string& error, const Json::Value& data);
    void worldGetResult(const std::string& error, const Json::Value& data);
    void worldBossGetRewardList(const std::string& error, const Json::Value& data);
    void worldGetTopRanking(const std::string& error, const Json::Value& data);
    void worldGetMineRanking(const std::string& error, const Json::Value& data);
    void hellgateDistributeReward(const std::string& error, const Json::Value& data);
    void hellgateGetList(const std::string& error, const Json::Value& data);
    void hellgateGetTimeInfo(const std::string& error, const Json::Value& data);
    void hellgateAttack(const std::string& error, const Json::Value& data);
    void hellgateClear(const std::string& error, const Json::Value& data);
    void hellgateFail(const std::string& error, const Json::Value& data);

    // --- friends, invitations, trades (DefaultCallBackFriend.cpp) ------------------------------------
    void friendGetList(const std::string& error, const Json::Value& data);
    void friendLike(const std::string& error, const Json::Value& data);
    void friendLikeAll(const std::string& error, const Json::Value& data);
    void friendFarewell(const std::string& error, const Json::Value& data);
    void friendHeartList(const std::string& error, const Json::Value& data);
    void friendGetCodeFriendRewardState(const std::string& error, const Json::Value& data);
    void friendGetCodeFriendReward(const std::string& error, const Json::Value& data);
    void friendQuestHelpList(const std::string& error, const Json::Value& data);
    void friendAddQuestHelpList(const std::string& error, const Json::Value& data);
    void friendHellgateHelpList(const std::string& error, const Json::Value& data);
    void friendAddHellgateHelpList(const std::string& error, const Json::Value& data);
    void inviteFriend(const std::string& error, const Json::Value& data);
    void inviteGetList(const std::string& error, const Json::Value& data);
    void acceptGetList(const std::string& error, const Json::Value& data);
    void acceptFriend(const std::string& error, const Json::Value& data);
    void acceptDeny(const std::string& error, const Json::Value& data);
    void tradeMyList(const std::string& error, const Json::Value& data);
    void tradeAcceptList(const std::string& error, const Json::Value& data);
    void tradeFriendList(const std::string& error, const Json::Value& data);
    void tradeRequestList(const std::string& error, const Json::Value& data);
    void tradeResultList(const std::string& error, const Json::Value& data);
    void tradeAdd(const std::string& error, const Json::Value& data);
    void tradeRemove(const std::string& error, const Json::Value& data);
    void tradeRequestByCard(const std::string& error, const Json::Value& data);
    void tradeRequestByGem(const std::string& error, const Json::Value& data);
    void tradeRequestByMoney(const std::string& error, const Json::Value& data);
    void tradeRemoveRequest(const std::string& error, const Json::Value& data);
    void tradeAccept(const std::string& error, const Json::Value& data);
    void tradeResultSuccessConfirm(const std::string& error, const Json::Value& data);
    void tradeResultFailConfirm(const std::string& error, const Json::Value& data);

    // --- player against player (DefaultCallBackBattle.cpp) -------------------------------------------
    // Every current-generation call but the rails.
    void battleModelResult(const std::string& error, const Json::Value& data);
    // The lobby's main call: as battleModelResult, but maintenance ("1114") is the lobby's own dialog.
    void battleMainResult(const std::string& error, const Json::Value& data);
    // checkError stays silent on "1113" but has no case for "1114", which would reach the general
    // dialog. battleMainResult therefore has to deal with "1114" before it calls checkError, or
    // the player would get a second dialog beside the lobby's own.
    void battleUseHeart(const std::string& error, const Json::Value& data);
    void battleGetRailList(const std::string& error, const Json::Value& data);
    void battleGetList(const std::string& error, const Json::Value& data);
    void battleGetNormalList(const std::string& error, const Json::Value& data);
    void battleGetInfo(const std::string& error, const Json::Value& data);
    void battleGetInfoNormal(const std::string& error, const Json::Value& data);
    void battleBattle(const std::string& error, const Json::Value& data);
    void battleNormalBattle(const std::string& error, const Json::Value& data);

    // --- parties (DefaultCallBackParty.cpp) ----------------------------------------------------------
    void partyGetQuest(const std::string& error, const Json::Value& data);
    // The quest, hell gate and battle parties have the same five operations here: get, set,
    // remove, swap and set all. These handlers are not the only writers of party state, because
    // removeConsumedCard also takes a card out of the parties when it is sold or used up.
    void partySetQuest(const std::string& error, const Json::Value& data);
    void partyRemoveQuest(const std::string& error, const Json::Value& data);
    void partySwapQuest(const std::string& error, const Json::Value& data);
    void partySetQuestAll(const std::string& error, const Json::Value& data);
    void partyGetHellgate(const std::string& error, const Json::Value& data);
    void partySetHellgate(const std::string& error, const Json::Value& data);
    void partyRemoveHellgate(const std::string& error, const Json::Value& data);
    void partySwapHellgate(const std::string& error, const Json::Value& data);
    void partySetHellgateAll(const std::string& error, const Json::Value& data);
    void partyGetBattle(const std::string& error, const Json::Value& data);
    void partySetBattle(const std::string& error, const Json::Value& data);
    void partyRemoveBattle(const std::string& error, const Json::Value& data);
    void partySwapBattle(const std::string& error, const Json::Value& data);
    void partySetBattleAll(const std::string& error, const Json::Value& data);

    // --- cards, items, stones (DefaultCallBackCard.cpp) ----------------------------------------------
    // Steps that the card, fusion, shop and trade handlers share. A received card or item joins its
    // list marked new, unless its key is held (the held record stays), and enters the collection.
    static void addReceivedCard(const Json::Value& card);
    // Since a held key keeps its record, a reply that lists one item twice adds it once: the first
    // copy joins the list and the second finds its key held. For the same reason this cannot be
    // used to refresh an item the player already owns.
    static void addReceivedItem(const Json::Value& item);
    // A consumed or sold card leaves the three parties, the holdings and the card list.
    static void removeConsumedCard(const std::string& key);
    // A reply's "mission", when integral, is the achievement just completed; it becomes pending.
    static void takeMissionCount(const Json::Value& data);
    // The same, where the card and fusion replies may also send it as a flag.
    static void takeCompletedMission(const Json::Value& data);
    void cardGetList(const std::string& error, const Json::Value& data);
    // removeConsumedCard is the shared step for a sold card, and it takes the key by reference.
    // Pass a key that lives outside the card's own record, such as a copy or the reply's text: a
    // reference into the record would dangle as soon as that record is destroyed, possibly before
    // the remaining lists are searched.
    void cardSells(const std::string& error, const Json::Value& data);
    void cardSell(const std::string& error, const Json::Value& data);
    void cardSetItem(const std::string& error, const Json::Value& data);
    void cardRemoveItem(const std::string& error, const Json::Value& data);
    void cardCollection(const std::string& error, const Json::Value& data);
    void cardFindMonster(const std::string& error, const Json::Value& data);
    void cardAddStartSet(const std::string& error, const Json::Value& data);
    void itemGetList(const std::string& error, const Json::Value& data);
    void itemSells(const std::string& error, const Json::Value& data);
    void itemSell(const std::string& error, const Json::Value& data);
    void stoneGetList(const std::string& error, const Json::Value& data);
    void stoneSet(const std::string& error, const Json::Value& data);
    void stoneUnset(const std::string& error, const Json::Value& data);

    // --- fusion, evolution, composition (DefaultCallBackFusion.cpp) ----------------------------------
    void fusionCard(const std::string& error, const Json::Value& data);
    // Fusion replies may send "mission" as a flag, so takeCompletedMission is the step that fits
    // them. takeMissionCount accepts integral values only, and JsonCpp does not count true or
    // false as integral, so a flag passed there would be ignored.
    void fusionTwin(const std::string& error, const Json::Value& data);
    void fusionItem(const std::string& error, const Json::Value& data);
    // If a reply names the same key as both consumed and received, the removal has to come first.
    // Added first, the new record would be dropped because the key is still held, and the removal
    // would then take the old one, leaving the player with neither.
    void fusionEvolve(const std::string& error, const Json::Value& data);
    void fusionBeyond(const std::string& error, const Json::Value& data);
    void getBeyondTable(const std::string& error, const Json::Value& data);
    void CompositionFuse(const std::string& error, const Json::Value& data);
    void CompositionGetTableData(const std::string& error, const Json::Value& data);
    void FuseModelResult(const std::string& error, const Json::Value& data);

    // --- shop and new shop (DefaultCallBackShop.cpp) -------------------------------------------------
    void shopGetPrices(const std::string& error, const Json::Value& data);
    // The shop handlers differ by name alone and each converts to Handler. Another one needs a
    // declaration here and a definition with the same two parameters; a changed parameter type or
    // a const at the end would no longer match the pointer type.
    void shopBuyGem(const std::string& error, const Json::Value& data);
    void shopSRPack(const std::string& error, const Json::Value& data);
    void shopMatchCard(const std::string& error, const Json::Value& data);
    void shopGachapon(const std::string& error, const Json::Value& data);
    void shopGold(const std::string& error, const Json::Value& data);
    void shopWine(const std::string& error, const Json::Value& data);
    void shopDevilTicket(const std::string& error, const Json::Value& data);
    void shopMixStone(const std::string& error, const Json::Value& data);
    void shopHellWine(const std::string& error, const Json::Value& data);
    void shopBattleCoin(const std::string& error, const Json::Value& data);
    void shopBattleWine(const std::string& error, const Json::Value& data);
    void shopGoodDealPack(const std::string& error, const Json::Value& data);
    void shopRankingEnvelope(const std::string& error, const Json::Value& data);
    void shopHellgateEnvelope(const std::string& error, const Json::Value& data);
    void shopSuperRandomBox(const std::string& error, const Json::Value& data);
    void shopThiefPack(const std::string& error, const Json::Value& data);
    void shopArcherPack(const std::string& error, const Json::Value& data);
    void shopMagePack(const std::string& error, const Json::Value& data);
    void shopWarriorPack(const std::string& error, const Json::Value& data);
    void shopEmeraldPack1(const std::string& error, const Json::Value& data);
    void shopPlatinumPack4(const std::string& error, const Json::Value& data);
    void shopPlatinumPack1(const std::string& error, const Json::Value& data);
    void shopSpecialPack(const std::string& error, const Json::Value& data);
    // addReceivedCard takes a single card value, so a reply with an array of cards has to be
    // walked by its handler, one call for each element. A null value has size 0 in JsonCpp, so a
    // missing array simply adds nothing.
    void shopCardPack(const std::string& error, const Json::Value& data);
    void shopStartPack(const std::string& error, const Json::Value& data);
    void shopRandomBox(const std::string& error, const Json::Value& data);
    void shopNormalChest1(const std::string& error, const Json::Value& data);
    void shopEquipPack(const std::string& error, const Json::Value& data);
    void shopNewCardPack5(const std::string& error, const Json::Value& data);
    void shopNewCardPack1(const std::string& error, const Json::Value& data);
    void shopPremiumChest1(const std::string& error, const Json::Value& data);
    void shopPremiumChest10(const std::string& error, const Json::Value& data);
    void shopPremiumChest41(const std::string& error, const Json::Value& data);
    void shopFriendCardChest(const std::string& error, const Json::Value& data);
    void shopMedalBox(const std::string& error, const Json::Value& data);
    void shopItemChest(const std::string& error, const Json::Value& data);
    void shopCardChest5(const std::string& error, const Json::Value& data);
    void shopCardChestByMoney(const std::string& error, const Json::Value& data);
    void shopCardChest(const std::string& error, const Json::Value& data);
    void shopSpecialWinePack(const std::string& error, const Json::Value& data);
    void shopSpecialEtcPack(const std::string& error, const Json::Value& data);
    void shopSilverCardPack(const std::string& error, const Json::Value& data);
    void shopGoldCardPack(const std::string& error, const Json::Value& data);
    void shopPlatinumCardPack(const std::string& error, const Json::Value& data);
    void shopSilverItemPack(const std::string& error, const Json::Value& data);
    void shopGoldItemPack(const std::string& error, const Json::Value& data);
    void shopPlatinumItemPack(const std::string& error, const Json::Value& data);
    void shopURPack(const std::string& error, const Json::Value& data);
    void shopFavoriteCardPack(const std::string& error, const Json::Value& data);
    void shopFavoriteItemPack(const std::string& error, const Json::Value& data);
    void shopCrazyGold(const std::string& error, const Json::Value& data);
    void shopCrazyWine(const std::string& error, const Json::Value& data);

  private:
    // Private, so code outside the class cannot construct a receiver with it and inst() stays the
    // place where the object is made. That keeps g_callbackobj and inst() on the same object.
    DefaultCallBack() = default;
};

// The target every request builder registers as its first receiver.
extern DefaultCallBack* g_callbackobj;
