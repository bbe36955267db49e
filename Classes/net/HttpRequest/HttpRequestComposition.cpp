/*
 * Builds the two requests of the "fusion" module, one that mixes cards and one that fetches the
 * mix table, each as a single chain ended by send.
 */
#include "net/HttpRequest/HttpRequestComposition.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

// mixStone is a count, not a stone's key: two stones go out as 2. It is not clamped here, so the
// caller keeps it within 0 to 3.
HttpConnector* Composition::fuse(const std::string& loginKey, const std::string& key1,
                                 const std::string& key2, int mixStone, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("fusion", "fusion_mixcards", loginKey)
        .text("goanftlfgdj_key1", key1)
        .text("goanftlfgdj_key2", key2)
        .integer("goanftlfgdj_mixstone", mixStone)
        .counter()
        .send("HttpRequest::Composition::fuse", &DefaultCallBack::CompositionFuse, target, handler);
}

HttpConnector* Composition::getTableData(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    return keyedCall("fusion", "fusion_getmixtable", loginKey)
        .counter()
        .send("HttpRequest::Composition::getTableData", &DefaultCallBack::CompositionGetTableData, target,
              handler);
}

}  // namespace HttpRequest
