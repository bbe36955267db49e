/*
 * Sends the requests that combine or grow cards and items, all under the "fusion" module. Single
 * keys are added with text() and key lists with numbered(), then counter() and send() complete the
 * request. Lists go to the builder as they are: their size, duplicates and emptiness are not
 * checked here, so limits are up to the caller.
 */
#include "net/HttpRequest/HttpRequestFusion.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Fusion::card(const std::string& loginKey, const std::string& mainCardKey,
                            const std::vector<std::string>& subCardKeys, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    // The main card is kept apart from the materials under its own name. Nothing here stops the
    // main key from also appearing in subCardKeys.
    return keyedCall("fusion", "fusion_card", loginKey)
        .text("goanftlfgdj_mainCardKey", mainCardKey)
        .numbered("goanftlfgdj_subCardKey", subCardKeys)
        .counter()
        .send("HttpRequest::Fusion::card", &DefaultCallBack::fusionCard, target, handler);
}

HttpConnector* Fusion::twin(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The whole vector goes into one request, so twin fusion has no main card set apart as in
    // card().
    return keyedCall("fusion", "fusion_twin", loginKey)
        .numbered("goanftlfgdj_cardKey", cardKeys)
        .counter()
        .send("HttpRequest::Fusion::twin", &DefaultCallBack::fusionTwin, target, handler);
}

HttpConnector* Fusion::item(const std::string& loginKey, const std::vector<std::string>& itemKeys,
                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("fusion", "fusion_item", loginKey)
        .numbered("goanftlfgdj_itemKey", itemKeys)
        .counter()
        .send("HttpRequest::Fusion::item", &DefaultCallBack::fusionItem, target, handler);
}

HttpConnector* Fusion::evolve(const std::string& loginKey, const std::string& key1, const std::string& key2,
                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The two keys are separate members, goanftlfgdj_key1 and goanftlfgdj_key2, so swapping the
    // arguments changes the body.
    return keyedCall("fusion", "fusion_evolve", loginKey)
        .text("goanftlfgdj_key1", key1)
        .text("goanftlfgdj_key2", key2)
        .counter()
        .send("HttpRequest::Fusion::evolve", &DefaultCallBack::fusionEvolve, target, handler);
}

HttpConnector* Fusion::beyond(const std::string& loginKey, const std::string& key1, const std::string& key2,
                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The C++ side says beyond while the action says superEvolve. The members match those of
    // evolve(), so the action is what separates the two requests.
    return keyedCall("fusion", "fusion_superEvolve", loginKey)
        .text("goanftlfgdj_key1", key1)
        .text("goanftlfgdj_key2", key2)
        .counter()
        .send("HttpRequest::Fusion::beyond", &DefaultCallBack::fusionBeyond, target, handler);
}

HttpConnector* Fusion::getBeyondTable(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    // Follows the superEvolve naming of beyond() in its action; the callback is getBeyondTable,
    // without the fusion prefix the others here carry.
    return keyedCall("fusion", "fusion_getSuperEvolveTable", loginKey)
        .counter()
        .send("HttpRequest::Fusion::getBeyondTable", &DefaultCallBack::getBeyondTable, target, handler);
}

}  // namespace HttpRequest
