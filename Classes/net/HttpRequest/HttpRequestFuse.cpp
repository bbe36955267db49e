/*
 * Sends the two recipe-fusion requests, one to mix four cards and one to fetch the table. Both go
 * to the module named "fusion", which the Fusion class uses as well, and both hand their reply to
 * the same DefaultCallBack member.
 */
#include "net/HttpRequest/HttpRequestFuse.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Fuse::getFuseMix(const std::string& loginKey, int recipeKey, const std::string& card1,
                                const std::string& card2, const std::string& card3, const std::string& card4,
                                HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The cards keep their argument order: card1 goes to goanftlfgdj_card1 and so on up to card4.
    // An empty string isn't filtered out, so its member is still added.
    return keyedCall("fusion", "fusion_makenewmix", loginKey)
        .integer("goanftlfgdj_key", recipeKey)
        .text("goanftlfgdj_card1", card1)
        .text("goanftlfgdj_card2", card2)
        .text("goanftlfgdj_card3", card3)
        .text("goanftlfgdj_card4", card4)
        .counter()
        .send("HttpRequest::Fuse::getFuseMix", &DefaultCallBack::FuseModelResult, target, handler);
}

HttpConnector* Fuse::getFuseInfo(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("fusion", "fusion_gettable", loginKey)
        .counter()
        .send("HttpRequest::Fuse::getFuseInfo", &DefaultCallBack::FuseModelResult, target, handler);
}

}  // namespace HttpRequest
