#include "net/HttpRequest/HttpRequestStone.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

std::string stonePath(const std::string& action) {
    return apiPath("stone", action);
}

}  // namespace

HttpConnector* Stone::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return RequestBuilder(stonePath("stone_getlist"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Stone::getList", &DefaultCallBack::stoneGetList, target, handler);
}

HttpConnector* Stone::set(const std::string& loginKey, int pos, int stoneId, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return RequestBuilder(stonePath("stone_set"))
        .loginKey(loginKey)
        .integer("goanftlfgdj_pos", pos)
        .integer("goanftlfgdj_stoneId", stoneId)
        .counter()
        .send("HttpRequest::Stone::set", &DefaultCallBack::stoneSet, target, handler);
}

HttpConnector* Stone::unset(const std::string& loginKey, int pos, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    return RequestBuilder(stonePath("stone_unset"))
        .loginKey(loginKey)
        .integer("goanftlfgdj_pos", pos)
        .counter()
        .send("HttpRequest::Stone::unset", &DefaultCallBack::stoneUnset, target, handler);
}

}  // namespace HttpRequest
