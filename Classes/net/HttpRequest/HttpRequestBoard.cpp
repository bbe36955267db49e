#include "net/HttpRequest/HttpRequestBoard.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

std::string boardPath(const std::string& action) {
    return apiPath("board", action);
}

}  // namespace

HttpConnector* Board::getList(const std::string& loginKey, int page, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return RequestBuilder(boardPath("board_getlist"))
        .loginKey(loginKey)
        .integer("goanftlfgdj_page", page)
        .counter()
        .send("HttpRequest::Board::getList", &DefaultCallBack::boardGetList, target, handler);
}

HttpConnector* Board::getNewCount(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return RequestBuilder(boardPath("board_getnewcount"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Board::getNewCount", &DefaultCallBack::boardNewCount, target, handler);
}

HttpConnector* Board::setRead(const std::string& loginKey, int messageId, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return RequestBuilder(boardPath("board_setread"))
        .loginKey(loginKey)
        .integer("goanftlfgdj_messageId", messageId)
        .counter()
        .send("HttpRequest::Board::setRead", &DefaultCallBack::boardSetRead, target, handler);
}

HttpConnector* Board::setReadAll(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return RequestBuilder(boardPath("board_setreadall"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Board::setReadAll", &DefaultCallBack::boardSetReadAll, target, handler);
}

HttpConnector* Board::getNotices(const std::string& loginKey, int language, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return RequestBuilder(boardPath("board_getnotices"))
        .loginKey(loginKey)
        .integer("goanftlfgdj_language", language)
        .counter()
        .send("HttpRequest::Board::getNotices", &DefaultCallBack::boardGetNotices, target, handler);
}

}  // namespace HttpRequest
