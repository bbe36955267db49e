/*
 * Sends the "item" module's requests: the list, and sales of one item or several. Each runs
 * keyedCall, any key members, counter() and send() in one statement.
 */
#include "net/HttpRequest/HttpRequestItem.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Item::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("item", "item_getlist", loginKey)
        .counter()
        .send("HttpRequest::Item::getList", &DefaultCallBack::itemGetList, target, handler);
}

HttpConnector* Item::sells(const std::string& loginKey, const std::vector<std::string>& itemKeys,
                           HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Uses numbered() for the vector, where sell() uses text() for one key under the same base
    // name. An empty vector isn't caught here, so the request goes out anyway.
    return keyedCall("item", "item_sells", loginKey)
        .numbered("goanftlfgdj_itemKey", itemKeys)
        .counter()
        .send("HttpRequest::Item::sells", &DefaultCallBack::itemSells, target, handler);
}

HttpConnector* Item::sell(const std::string& loginKey, const std::string& itemKey,
                          HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Has its own action and callback, so it isn't the same request as sells() with a one-element
    // vector.
    return keyedCall("item", "item_sell", loginKey)
        .text("goanftlfgdj_itemKey", itemKey)
        .counter()
        .send("HttpRequest::Item::sell", &DefaultCallBack::itemSell, target, handler);
}

}  // namespace HttpRequest
