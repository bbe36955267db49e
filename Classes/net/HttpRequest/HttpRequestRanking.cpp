/*
 * Builds and sends the ranking requests. Two file-local senders cover the two shapes of ranking
 * call: a top list, which carries a page number, and the rows around the player, which need only
 * the login key and counter. The public methods supply the action and the call name for all-time,
 * daily or weekly, while each sender fixes one reply handler for its three periods. The reward
 * table has its own handler and so builds its request directly.
 */
#include "net/HttpRequest/HttpRequestRanking.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// The period is present only in action and callName. All three top lists are answered through
// rankingGetTopRanking, so a change to that handler affects every period.
HttpConnector* sendTopPage(const char* action, const char* callName, const std::string& loginKey, int page,
                           HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("ranking", action, loginKey)
        .integer("goanftlfgdj_page", page)
        .counter()
        .send(callName, &DefaultCallBack::rankingGetTopRanking, target, handler);
}

// Counterpart of sendTopPage without a page, paired with rankingGetMyRanking for all three
// periods. Mixing up the two senders would send the reply to the wrong handler.
HttpConnector* sendAroundPlayer(const char* action, const char* callName, const std::string& loginKey,
                                HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("ranking", action, loginKey)
        .counter()
        .send(callName, &DefaultCallBack::rankingGetMyRanking, target, handler);
}

}  // namespace

// The page goes into the body exactly as given; no lower or upper bound is applied on the way.
HttpConnector* Ranking::getTopRanking(const std::string& loginKey, int page, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return sendTopPage("ranking_gettopranking", "HttpRequest::Ranking::getTopRanking", loginKey, page, target,
                       handler);
}

HttpConnector* Ranking::getTopDailyRanking(const std::string& loginKey, int page,
                                           HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return sendTopPage("ranking_gettopdailyranking", "HttpRequest::Ranking::getTopDailyRanking", loginKey,
                       page, target, handler);
}

// Action and call name are adjacent arguments of the same type, so swapping them compiles but
// would send the call name as the action.
HttpConnector* Ranking::getTopWeekRanking(const std::string& loginKey, int page, HttpCallbackDelegate* target,
                                          SEL_HttpCallback handler) {
    return sendTopPage("ranking_gettopweekranking", "HttpRequest::Ranking::getTopWeekRanking", loginKey, page,
                       target, handler);
}

HttpConnector* Ranking::getMyRanking(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return sendAroundPlayer("ranking_getmyranking", "HttpRequest::Ranking::getMyRanking", loginKey, target,
                            handler);
}

HttpConnector* Ranking::getMyDailyRanking(const std::string& loginKey, HttpCallbackDelegate* target,
                                          SEL_HttpCallback handler) {
    return sendAroundPlayer("ranking_getmydailyranking", "HttpRequest::Ranking::getMyDailyRanking", loginKey,
                            target, handler);
}

HttpConnector* Ranking::getMyWeekRanking(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    return sendAroundPlayer("ranking_getmyweekranking", "HttpRequest::Ranking::getMyWeekRanking", loginKey,
                            target, handler);
}

// The action is plain ranking_getrewardlist, with no period in it, unlike the method name and the
// handler.
HttpConnector* Ranking::getWeekRankingRewardList(const std::string& loginKey, HttpCallbackDelegate* target,
                                                 SEL_HttpCallback handler) {
    return keyedCall("ranking", "ranking_getrewardlist", loginKey)
        .counter()
        .send("HttpRequest::Ranking::getWeekRankingRewardList",
              &DefaultCallBack::rankingGetWeekRankingRewardList, target, handler);
}

}  // namespace HttpRequest
