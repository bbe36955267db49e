/*
 * Builds each message board request as one chain: keyedCall sets the module, the action and the
 * login key, the call's own value follows, then the counter, and send ends the chain. send has to
 * come last because it yields the connector that is returned. It is also given a name for the
 * call, a default callback for that action and the caller's own target and handler. No state is
 * kept between calls.
 */
#include "net/HttpRequest/HttpRequestBoard.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

// page is passed on unchanged and is not a running page number: if the last message held has msgId
// 57, the next call takes 57, not 1.
HttpConnector* Board::getList(const std::string& loginKey, int page, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("board", "board_getlist", loginKey)
        .integer("goanftlfgdj_page", page)
        .counter()
        .send("HttpRequest::Board::getList", &DefaultCallBack::boardGetList, target, handler);
}

HttpConnector* Board::getNewCount(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("board", "board_getnewcount", loginKey)
        .counter()
        .send("HttpRequest::Board::getNewCount", &DefaultCallBack::boardNewCount, target, handler);
}

// Reading also takes the message's present, so this call changes the player's data and is no mere
// look-up.
HttpConnector* Board::setRead(const std::string& loginKey, int messageId, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("board", "board_setread", loginKey)
        .integer("goanftlfgdj_messageId", messageId)
        .counter()
        .send("HttpRequest::Board::setRead", &DefaultCallBack::boardSetRead, target, handler);
}

// Sends no message id, so the caller cannot limit it to the messages of the page on show.
HttpConnector* Board::setReadAll(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("board", "board_setreadall", loginKey)
        .counter()
        .send("HttpRequest::Board::setReadAll", &DefaultCallBack::boardSetReadAll, target, handler);
}

// Nothing is added to language here, so the caller does the shift: option 0 has to arrive as 1.
HttpConnector* Board::getNotices(const std::string& loginKey, int language, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("board", "board_getnotices", loginKey)
        .integer("goanftlfgdj_language", language)
        .counter()
        .send("HttpRequest::Board::getNotices", &DefaultCallBack::boardGetNotices, target, handler);
}

}  // namespace HttpRequest
