/*
 * Pins down the requests of the raid, world boss, hellgate, friends, invite, accept, trade, battle
 * and party calls. Each table row holds a test name, a lambda that issues the call, and the path,
 * the exact body and the handler expected for it. allCases() joins the group tables, and the
 * parameterized suite runs every row through expectReachesHost together with the fixture's host.
 * The bodies are compared as whole strings, so the order of the parameters and their escaping are
 * part of what is checked. A last test covers the extra receiver a caller may pass, which the rows
 * leave out.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/Classes/net/pipeline/CallTable.h"

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestAccept.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "net/HttpRequest/HttpRequestHellgate.h"
#include "net/HttpRequest/HttpRequestInvite.h"
#include "net/HttpRequest/HttpRequestParty.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequest/HttpRequestTrade.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "tests/Classes/net/calls_raid_social_pvp/RaidSocialPvpFixture.h"

namespace raidsocialpvptest {
namespace {

using namespace HttpRequest;

using calltable::CallCase;
using calltable::kCounter;

// Ends without a slash because the group name continues its last segment: kApi + "raid/" gives
// "/vobrkdnn11/vobrkraid/". Adding a slash here would break the path of every group that uses it.
const std::string kApi = "/vobrkdnn11/vobrk";

// Raid bodies end in reqseq=7, while world boss bodies carry no reqseq at all. The 7 is a literal,
// so the rows count on that sequence value whichever of them runs first. Text arguments are
// percent-encoded, the hyphen included, so "r-1" goes out as r%2D1, whereas the number -2 keeps
// its plain minus sign.
std::vector<CallCase> raidAndWorldBossCases() {
    // Used by all the raid rows but RaidUseHeart, whose path lies under battle/ even though its
    // handler is a raid one.
    const std::string raid = kApi + "raid/";
    // The world boss path is built like the raid one, but its parameters carry a different prefix,
    // so rows cannot be copied between the two groups without changing the names.
    const std::string boss = kApi + "worldboss/";
    // In WorldBossTurnOver the damage of 120 and the block count of 9 are each sent twice, once
    // plain and once as a score, while the version, both ranks and the seq are expected as 0.
    // WorldBossAttackEnd expects 0 for both totals whatever the arguments, and the ranking rows
    // expect version 0, unlike the attack and result rows, where the version is an argument.
    return {
        {"RaidGetList", [] { return Raid::getList("LK"); }, raid + "raid_getlist", "loginKey=LK&reqseq=7",
         &DefaultCallBack::raidGetList},
        {"RaidGetRewardList", [] { return Raid::getRewardList("LK"); }, raid + "raid_getrewardlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::raidGetRewardList},
        {"RaidFirstAttack", [] { return Raid::firstAttack("LK", 12, 3); }, raid + "raid_firstattack",
         "loginKey=LK&goanftlfgdj_bossId=12&goanftlfgdj_level=3&reqseq=7", &DefaultCallBack::raidFirstAttack},
        {"RaidAttack", [] { return Raid::attack("LK", "r-1"); }, raid + "raid_attack",
         "loginKey=LK&goanftlfgdj_raidKey=r%2D1&reqseq=7", &DefaultCallBack::raidAttack},
        {"RaidTurnOver", [] { return Raid::turnOver("LK", "r1", 4500, -2); }, raid + "raid_turnover",
         "loginKey=LK&goanftlfgdj_raidKey=r1&goanftlfgdj_damage=4500&goanftlfgdj_lastSeq=-2&reqseq=7",
         &DefaultCallBack::raidTurnOver},
        {"RaidFirstAttackEnd", [] { return Raid::firstAttackEnd("LK", "r1"); }, raid + "raid_firstattackend",
         "loginKey=LK&goanftlfgdj_raidKey=r1&reqseq=7", &DefaultCallBack::raidFirstAttackEnd},
        {"RaidUseHeart", [] { return Raid::useHeart("LK"); }, kApi + "battle/raid_chargehellgaugebyheart",
         "loginKey=LK&reqseq=7", &DefaultCallBack::raidUseHeart},
        {"RaidGetResultList", [] { return Raid::getResultList("LK"); }, raid + "raid_getresultlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::raidGetResultList},
        {"WorldBossGetList", [] { return WorldBoss::getList("LK"); }, boss + "worldboss_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::worldBossGetList},
        {"WorldBossAttack", [] { return WorldBoss::attack("LK", 5, 2); }, boss + "worldboss_attack",
         "loginKey=LK&xnelakstp_bossversion=5&xnelakstp_attack_jong=2", &DefaultCallBack::worldAttack},
        {"WorldBossTurnOver", [] { return WorldBoss::turnOver("LK", 120, 9); }, boss + "worldboss_turnover",
         "loginKey=LK&xnelakstp_bossversion=0&xnelakstp_damage=120&xnelakstp_block=9&xnelakstp_damage_score="
         "120"
         "&xnelakstp_damage_rank=0&xnelakstp_block_score=9&xnelakstp_block_rank=0&xnelakstp_seq=0",
         &DefaultCallBack::worldTurnOver},
        {"WorldBossAttackEnd", [] { return WorldBoss::attackEnd("LK", 99, 98); },
         boss + "worldboss_attack_end",
         "loginKey=LK&xnelakstp_bossversion=0&xnelakstp_total_damage=0&xnelakstp_total_blockcount=0",
         &DefaultCallBack::worldAttackEnd},
        {"WorldBossSpecialTime", [] { return WorldBoss::specialTime("LK"); },
         boss + "worldboss_buy_timeattack", "loginKey=LK", &DefaultCallBack::worldSpecialTime},
        {"WorldBossGetResult", [] { return WorldBoss::getResult("LK", 4, 11); }, boss + "worldboss_getresult",
         "loginKey=LK&xnelakstp_bossversion=4&xnelakstp_boss_tableid=11", &DefaultCallBack::worldGetResult},
        {"WorldBossGetRewardList", [] { return WorldBoss::getRewardList("LK", 11); },
         boss + "worldboss_getrewardlist", "loginKey=LK&xnelakstp_boss_tableid=11",
         &DefaultCallBack::worldBossGetRewardList},
        {"WorldBossGetTopRanking", [] { return WorldBoss::getTopRanking("LK", 1, 1, 50); },
         boss + "worldboss_gettoprank",
         "loginKey=LK&xnelakstp_bossversion=0&xnelakstp_rankjong=1&xnelakstp_rank_min=1&xnelakstp_rank_max="
         "50",
         &DefaultCallBack::worldGetTopRanking},
        {"WorldBossGetMineRanking", [] { return WorldBoss::getMineRanking("LK", 0, 10); },
         boss + "worldboss_getmyrank",
         "loginKey=LK&xnelakstp_bossversion=0&xnelakstp_rankjong=0&xnelakstp_listcount=10",
         &DefaultCallBack::worldGetMineRanking},
    };
}

// These paths stand alone, without kApi or a group folder, and the parameters have no prefix.
// Attack, clear and fail all send the difficulty before the quest id, and fail adds the boss's
// remaining hp.
std::vector<CallCase> hellgateCases() {
    // The difficulty and the quest id differ widely in each row, as in 1 and 301, so swapping the
    // two arguments would change the body and fail the comparison.
    return {
        {"HellgateDistribute", [] { return Hellgate::distributeReward("LK", 2); }, "/hellgate_distribute",
         "loginKey=LK&difficulty=2&reqseq=7", &DefaultCallBack::hellgateDistributeReward},
        {"HellgateGetList", [] { return Hellgate::getList("LK"); }, "/hellgate_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::hellgateGetList},
        {"HellgateGetTimeInfo", [] { return Hellgate::getTimeInfo("LK"); }, "/hellgate_gettimeinfo",
         "loginKey=LK&reqseq=7", &DefaultCallBack::hellgateGetTimeInfo},
        {"HellgateAttack", [] { return Hellgate::attack("LK", 1, 301); }, "/hellgate_attack",
         "loginKey=LK&difficulty=1&questId=301&reqseq=7", &DefaultCallBack::hellgateAttack},
        {"HellgateClear", [] { return Hellgate::clear("LK", 3, 302); }, "/hellgate_clear",
         "loginKey=LK&difficulty=3&questId=302&reqseq=7", &DefaultCallBack::hellgateClear},
        {"HellgateFail", [] { return Hellgate::fail("LK", 2, 303, 1500); }, "/hellgate_fail",
         "loginKey=LK&difficulty=2&questId=303&bossHp=1500&reqseq=7", &DefaultCallBack::hellgateFail},
    };
}

// Covers three request classes that share the prefixed parameter names and end in reqseq=7:
// friends, invitations and their acceptance. The calls that only name the player send just the
// login key and the sequence, so for them the path and the handler are all that tells the rows
// apart.
std::vector<CallCase> socialCases() {
    // Only the friends rows use this folder; the invite and accept rows build their own from kApi.
    const std::string friends = kApi + "friends/";
    // The friend's code is sent as friendCode by some calls and as frCode by the two that add a
    // helper, so the name has to be checked call by call. A space in it becomes %20, not a plus
    // sign: "FC 1" goes out as FC%201. The invite call has two rows because its flag is written as
    // 1 or 0; path and handler are the same in both, and only the body differs.
    return {
        {"FriendsGetList", [] { return Friends::getList("LK"); }, friends + "friends_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::friendGetList},
        {"FriendsLike", [] { return Friends::like("LK", "FC 1"); }, friends + "friends_like",
         "loginKey=LK&goanftlfgdj_friendCode=FC%201&reqseq=7", &DefaultCallBack::friendLike},
        {"FriendsLikeAll", [] { return Friends::likeAll("LK"); }, friends + "friends_likeall",
         "loginKey=LK&reqseq=7", &DefaultCallBack::friendLikeAll},
        {"FriendsFarewell", [] { return Friends::farewell("LK", "FC1"); }, friends + "friends_farewell",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&reqseq=7", &DefaultCallBack::friendFarewell},
        {"FriendsHeartList", [] { return Friends::heartList("LK"); }, friends + "friends_heartlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::friendHeartList},
        {"FriendsRewardState", [] { return Friends::getCodeFriendRewardState("LK"); },
         friends + "friends_getCodeFriendRewardState", "loginKey=LK&reqseq=7",
         &DefaultCallBack::friendGetCodeFriendRewardState},
        {"FriendsReward", [] { return Friends::getCodeFriendReward("LK", 2); },
         friends + "friends_getCodeFriendReward", "loginKey=LK&goanftlfgdj_rewardId=2&reqseq=7",
         &DefaultCallBack::friendGetCodeFriendReward},
        {"FriendsQuestHelpList", [] { return Friends::questHelpList("LK"); },
         friends + "friends_questHelpList", "loginKey=LK&reqseq=7", &DefaultCallBack::friendQuestHelpList},
        {"FriendsAddQuestHelp", [] { return Friends::addQuestHelpList("LK", "FC1"); },
         friends + "friends_addQuestHelpList", "loginKey=LK&goanftlfgdj_frCode=FC1&reqseq=7",
         &DefaultCallBack::friendAddQuestHelpList},
        {"FriendsHellgateHelpList", [] { return Friends::hellgateHelpList("LK"); },
         friends + "friends_hellgateHelpList", "loginKey=LK&reqseq=7",
         &DefaultCallBack::friendHellgateHelpList},
        {"FriendsAddHellgateHelp", [] { return Friends::addHellgateHelpList("LK", "FC1"); },
         friends + "friends_addHellgateHelpList", "loginKey=LK&goanftlfgdj_frCode=FC1&reqseq=7",
         &DefaultCallBack::friendAddHellgateHelpList},
        {"InviteFriendByCode", [] { return Invite::friend_("LK", "FC1", true); },
         kApi + "invite/invite_friend",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&goanftlfgdj_codeFriend=1&reqseq=7",
         &DefaultCallBack::inviteFriend},
        {"InviteFriendFromList", [] { return Invite::friend_("LK", "FC1", false); },
         kApi + "invite/invite_friend",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&goanftlfgdj_codeFriend=0&reqseq=7",
         &DefaultCallBack::inviteFriend},
        {"InviteGetList", [] { return Invite::getList("LK"); }, kApi + "invite/invite_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::inviteGetList},
        {"AcceptGetList", [] { return Accept::getList("LK"); }, kApi + "accept/accept_getlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::acceptGetList},
        {"AcceptFriend", [] { return Accept::friend_("LK", "FC1"); }, kApi + "accept/accept_friend",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&reqseq=7", &DefaultCallBack::acceptFriend},
        {"AcceptDeny", [] { return Accept::deny("LK", "FC1"); }, kApi + "accept/accept_deny",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&reqseq=7", &DefaultCallBack::acceptDeny},
    };
}

// Like hellgate, trade uses bare paths without kApi. The five list calls send the same body, so
// only their paths and handlers differ. Calls that refer to a position, a card or a friend use
// prefixed names, while those that refer to an existing request send a plain seqNum.
std::vector<CallCase> tradeCases() {
    // The message of TradeAdd shows the escaping of free text: "for a dragon!" becomes
    // for%20a%20dragon%21. The three request calls share the friend code and list position and
    // differ in the last parameter, a card key, gems or gold. The four seqNum rows use 41 to 44,
    // so a mixed-up row shows in the body as well as in the path.
    return {
        {"TradeMyList", [] { return Trade::myList("LK"); }, "/trade_mylist", "loginKey=LK&reqseq=7",
         &DefaultCallBack::tradeMyList},
        {"TradeAcceptList", [] { return Trade::acceptList("LK"); }, "/trade_acceptlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::tradeAcceptList},
        {"TradeFriendList", [] { return Trade::friendList("LK"); }, "/trade_friendlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::tradeFriendList},
        {"TradeRequestList", [] { return Trade::requestList("LK"); }, "/trade_requestlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::tradeRequestList},
        {"TradeResultList", [] { return Trade::resultList("LK"); }, "/trade_resultlist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::tradeResultList},
        {"TradeAdd", [] { return Trade::add("LK", 2, "ck9", "for a dragon!"); }, "/trade_add",
         "loginKey=LK&goanftlfgdj_pos=2&goanftlfgdj_cardKey=ck9&goanftlfgdj_msg=for%20a%20dragon%21&reqseq=7",
         &DefaultCallBack::tradeAdd},
        {"TradeRemove", [] { return Trade::remove("LK", 3); }, "/trade_remove",
         "loginKey=LK&goanftlfgdj_pos=3&reqseq=7", &DefaultCallBack::tradeRemove},
        {"TradeRequestByCard", [] { return Trade::requestByCard("LK", "FC1", 1, "ck2"); },
         "/trade_requestbycard",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&goanftlfgdj_friendListPos=1&goanftlfgdj_cardKey=ck2&reqseq="
         "7",
         &DefaultCallBack::tradeRequestByCard},
        {"TradeRequestByGem", [] { return Trade::requestByGem("LK", "FC1", 2, 30); }, "/trade_requestbygem",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&goanftlfgdj_friendListPos=2&goanftlfgdj_gem=30&reqseq=7",
         &DefaultCallBack::tradeRequestByGem},
        {"TradeRequestByMoney", [] { return Trade::requestByMoney("LK", "FC1", 3, 500); },
         "/trade_requestbymoney",
         "loginKey=LK&goanftlfgdj_friendCode=FC1&goanftlfgdj_friendListPos=3&goanftlfgdj_money=500&reqseq=7",
         &DefaultCallBack::tradeRequestByMoney},
        {"TradeRemoveRequest", [] { return Trade::removeRequest("LK", 41); }, "/trade_removerequest",
         "loginKey=LK&seqNum=41&reqseq=7", &DefaultCallBack::tradeRemoveRequest},
        {"TradeAccept", [] { return Trade::accept("LK", 42); }, "/trade_accept",
         "loginKey=LK&seqNum=42&reqseq=7", &DefaultCallBack::tradeAccept},
        {"TradeSuccessConfirm", [] { return Trade::resultSuccessConfirm("LK", 43); },
         "/trade_resultsuccessconfirm", "loginKey=LK&seqNum=43&reqseq=7",
         &DefaultCallBack::tradeResultSuccessConfirm},
        {"TradeFailConfirm", [] { return Trade::resultFailConfirm("LK", 44); }, "/trade_resultfailconfirm",
         "loginKey=LK&seqNum=44&reqseq=7", &DefaultCallBack::tradeResultFailConfirm},
    };
}

// Two kinds of call stand side by side. The rows up to BattleReward send no reqseq and use plain
// names for most parameters; from BattleUseHeart on, each body ends in reqseq=7 and its other
// parameters are prefixed.
std::vector<CallCase> battleCases() {
    // The file names after it are not uniform in case: the rail call has battlenew_ where its
    // neighbours have battleNew_. The path is expected exactly as written, so the difference has
    // to stay.
    const std::string battle = kApi + "battle/";
    // Nine of the rows expect this one handler, which tells the replies apart by the members they
    // carry and not by the request. The rail and main calls have handlers of their own.
    const auto lobby = &DefaultCallBack::battleModelResult;
    return {
        {"BattleRail", [] { return Battle::getBattleRail("LK"); }, battle + "battlenew_getBattleRail",
         "loginKey=LK", &DefaultCallBack::battleGetRailList},
        {"BattleMain", [] { return Battle::getBattleMain("LK"); }, battle + "battleNew_getBattleInfo",
         "loginKey=LK", &DefaultCallBack::battleMainResult},
        {"BattleReceiveReward", [] { return Battle::getBattleReceiveReward("LK", 2); },
         battle + "battleNew_getMyReward", "loginKey=LK&rankType=2", lobby},
        {"BattleReady", [] { return Battle::getBattleReady("LK"); }, battle + "battleNew_readyBattle",
         "loginKey=LK", lobby},
        {"BattleBuyItem", [] { return Battle::getBattleBuyItem("LK", 6); },
         battle + "battleNew_buyBattleItem", "loginKey=LK&key=6", lobby},
        {"BattleVersus",
         [] {
             // The four values become bi1 to bi4 in the order given. The 0 in second place is sent
             // as bi2=0 rather than left out, so the later ones keep their numbers.
             return Battle::getBattleVersus("LK", {3, 0, 8, 1});
         },
         battle + "battleNew_attack", "loginKey=LK&bi1=3&bi2=0&bi3=8&bi4=1", lobby},
        {"BattleResult", [] { return Battle::getBattleResult("LK", 2); }, battle + "battleNew_attackEnd",
         "loginKey=LK&win=2", lobby},
        {"BattleTopRanking", [] { return Battle::getBattleTopRanking("LK", 3, 51); },
         battle + "battleNew_getTopRank", "loginKey=LK&rankType=3&minRank=51", lobby},
        {"BattleMyRanking", [] { return Battle::getBattleMyRanking("LK", 1, 0); },
         battle + "battleNew_getMyRank", "loginKey=LK&rankType=1&minRank=0", lobby},
        {"BattleResultRanking", [] { return Battle::getBattleResultRanking("LK", 4); },
         battle + "battleNew_getLastBattleResult", "loginKey=LK&rankType=4", lobby},
        {"BattleReward", [] { return Battle::getBattleReward("LK", 1, 1); }, battle + "battleNew_getReward",
         "loginKey=LK&xnelakstp_battleNewTableid_Daily=1&xnelakstp_battleNewTableid_Weekly=1", lobby},
        {"BattleUseHeart", [] { return Battle::useHeart("LK"); }, battle + "battle_chargebattlegaugebyheart",
         "loginKey=LK&reqseq=7", &DefaultCallBack::battleUseHeart},
        {"BattleGetList", [] { return Battle::getList("LK", 4); }, battle + "battle_getlist",
         "loginKey=LK&goanftlfgdj_targetMedal=4&reqseq=7", &DefaultCallBack::battleGetList},
        {"BattleGetNormalList", [] { return Battle::getNormalList("LK"); }, battle + "battle_getnormallist",
         "loginKey=LK&reqseq=7", &DefaultCallBack::battleGetNormalList},
        {"BattleGetInfo", [] { return Battle::getInfo("LK", "FC1", 4); }, battle + "battle_getinfo",
         "loginKey=LK&goanftlfgdj_frCode=FC1&goanftlfgdj_targetMedal=4&reqseq=7",
         &DefaultCallBack::battleGetInfo},
        {"BattleGetInfoNormal", [] { return Battle::getInfoNormal("LK", "FC1"); },
         battle + "battle_getinfonormal", "loginKey=LK&goanftlfgdj_frCode=FC1&reqseq=7",
         &DefaultCallBack::battleGetInfoNormal},
        {"BattleBattle", [] { return Battle::battle("LK", "FC1", 4); }, battle + "battle_v2battle",
         "loginKey=LK&goanftlfgdj_frCode=FC1&goanftlfgdj_targetMedal=4&reqseq=7",
         &DefaultCallBack::battleBattle},
        {"BattleNormalBattle", [] { return Battle::normalBattle("LK", "FC1"); },
         battle + "battle_v2normalbattle", "loginKey=LK&goanftlfgdj_frCode=FC1&reqseq=7",
         &DefaultCallBack::battleNormalBattle},
    };
}

// Three parties, quest, hellgate and battle, each have the same five calls: get, set, remove, swap
// and set all. Parameter names are the same for all three, so a call wired to the wrong party is
// seen from its path and handler, not from the names in its body.
std::vector<CallCase> partyCases() {
    const std::string party = kApi + "party/";
    // The empty key in the middle stands for a slot without a card, and the hyphen in the last one
    // has to be escaped.
    const std::vector<std::string> keys = {"c1", "", "c-3"};
    // One expected body serves the three set-all rows, since only their path and handler differ.
    // The empty key is kept as cardKey2= with nothing after it; dropping it would move c-3 from
    // the third slot to the second.
    const std::string all =
        "loginKey=LK&goanftlfgdj_cardKey1=c1&goanftlfgdj_cardKey2=&goanftlfgdj_cardKey3=c%2D3"
        "&reqseq=7";
    // The set-all lambdas capture keys by value because they are called after this function has
    // returned, when a reference to the local vector would dangle. The other lambdas use literals
    // only and capture nothing. Slots are numbers passed straight through, with pos1 and pos2 in
    // argument order for a swap.
    return {
        {"PartyGetQuest", [] { return Party::getQuest("LK"); }, party + "party_getquest",
         "loginKey=LK&reqseq=7", &DefaultCallBack::partyGetQuest},
        {"PartySetQuest", [] { return Party::setQuest("LK", 4, "c1"); }, party + "party_setquest",
         "loginKey=LK&goanftlfgdj_pos=4&goanftlfgdj_cardKey=c1&reqseq=7", &DefaultCallBack::partySetQuest},
        {"PartyRemoveQuest", [] { return Party::removeQuest("LK", 2); }, party + "party_removequest",
         "loginKey=LK&goanftlfgdj_pos=2&reqseq=7", &DefaultCallBack::partyRemoveQuest},
        {"PartySwapQuest", [] { return Party::swapQuest("LK", 1, 3); }, party + "party_swapquest",
         "loginKey=LK&goanftlfgdj_pos1=1&goanftlfgdj_pos2=3&reqseq=7", &DefaultCallBack::partySwapQuest},
        {"PartySetQuestAll", [keys] { return Party::setQuestAll("LK", keys); }, party + "party_setquestall",
         all, &DefaultCallBack::partySetQuestAll},
        {"PartyGetHellgate", [] { return Party::getHellgate("LK"); }, party + "party_gethellgate",
         "loginKey=LK&reqseq=7", &DefaultCallBack::partyGetHellgate},
        {"PartySetHellgate", [] { return Party::setHellgate("LK", 8, "c1"); }, party + "party_sethellgate",
         "loginKey=LK&goanftlfgdj_pos=8&goanftlfgdj_cardKey=c1&reqseq=7", &DefaultCallBack::partySetHellgate},
        {"PartyRemoveHellgate", [] { return Party::removeHellgate("LK", 5); }, party + "party_removehellgate",
         "loginKey=LK&goanftlfgdj_pos=5&reqseq=7", &DefaultCallBack::partyRemoveHellgate},
        {"PartySwapHellgate", [] { return Party::swapHellgate("LK", 2, 7); }, party + "party_swaphellgate",
         "loginKey=LK&goanftlfgdj_pos1=2&goanftlfgdj_pos2=7&reqseq=7", &DefaultCallBack::partySwapHellgate},
        {"PartySetHellgateAll", [keys] { return Party::setHellgateAll("LK", keys); },
         party + "party_sethellgateall", all, &DefaultCallBack::partySetHellgateAll},
        {"PartyGetBattle", [] { return Party::getBattle("LK"); }, party + "party_getbattle",
         "loginKey=LK&reqseq=7", &DefaultCallBack::partyGetBattle},
        {"PartySetBattle", [] { return Party::setBattle("LK", 1, "c1"); }, party + "party_setbattle",
         "loginKey=LK&goanftlfgdj_pos=1&goanftlfgdj_cardKey=c1&reqseq=7", &DefaultCallBack::partySetBattle},
        {"PartyRemoveBattle", [] { return Party::removeBattle("LK", 6); }, party + "party_removebattle",
         "loginKey=LK&goanftlfgdj_pos=6&reqseq=7", &DefaultCallBack::partyRemoveBattle},
        {"PartySwapBattle", [] { return Party::swapBattle("LK", 1, 3); }, party + "party_swapbattle",
         "loginKey=LK&goanftlfgdj_pos1=1&goanftlfgdj_pos2=3&reqseq=7", &DefaultCallBack::partySwapBattle},
        {"PartySetBattleAll", [keys] { return Party::setBattleAll("LK", keys); },
         party + "party_setbattleall", all, &DefaultCallBack::partySetBattleAll},
    };
}

// Joins the group tables in the order listed. A new group has to be added to this list, otherwise
// its rows compile but never run.
std::vector<CallCase> allCases() {
    std::vector<CallCase> cases;
    for (auto&& group : {raidAndWorldBossCases(), hellgateCases(), socialCases(), tradeCases(), battleCases(),
                         partyCases()}) {
        // Elements of a braced list are const, so the rows are copied here rather than moved. That
        // costs little for a table of this size.
        cases.insert(cases.end(), group.begin(), group.end());
    }
    return cases;
}

// Combines the fixture, which supplies the host and the frame step, with the parameter interface,
// so that GetParam() yields one row per test.
class RaidSocialPvpCallTable : public RaidSocialPvpFixture, public ::testing::WithParamInterface<CallCase> {};

// One body serves every row; what differs comes entirely from the CallCase. A failure therefore
// points to the row named at the end of the test name.
TEST_P(RaidSocialPvpCallTable, ReachesTheHostWithItsPathExactBodyAndHandler) {
    // The helper lives outside the fixture, so it gets the frame step as a callback bound to this
    // instance and can advance the request itself between issuing the call and looking at the
    // host.
    calltable::expectReachesHost(GetParam(), host_, [this] { frame(); });
}

// The name of each row becomes the last part of the test name, as in
// RaidSocialPvp/RaidSocialPvpCallTable.ReachesTheHostWithItsPathExactBodyAndHandler/TradeAdd.
// GoogleTest requires these names to be unique and made of letters, digits or underscores, so a
// new row needs a name no other group uses. ValuesIn copies the rows, so the temporary vector from
// allCases() need not outlive the call.
INSTANTIATE_TEST_SUITE_P(RaidSocialPvp, RaidSocialPvpCallTable, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

// The table rows call without a receiver, so this covers the optional last two arguments, using
// Trade::accept as the example.
TEST_F(RaidSocialPvpFixture, TheCallersReceiverFollowsTheHandler) {
    pipelinetest::Receiver screen("screen", journal_);
    HttpConnector* connector =
        Trade::accept("LK", 1, &screen, httpcallback_selector(pipelinetest::Receiver::ncbReply));
    // An ASSERT, because the next line indexes the second entry. The size of 2 also shows that the
    // caller's receiver is added to the default handler and does not replace it.
    ASSERT_EQ(connector->receivers().size(), 2u);
    // Index 1 puts the screen second, after the handler in registration order. A screen that reads
    // the models in its callback depends on that order.
    EXPECT_EQ(connector->receivers()[1].target, &screen);
}

}  // namespace
}  // namespace raidsocialpvptest
