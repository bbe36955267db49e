/*
 * Turns one API call into a path and a form body, and those into a connector. keyedCall starts a
 * builder with the login key, the chained methods add members through appendMember, and send hands
 * both strings to a new HttpConnector with two reply receivers. Members keep the order of the
 * calls. Only counter changes state outside the builder: the reqseq in AccountModel.
 */
#include "net/HttpRequest/RequestBuilder.h"

#include <limits>
#include <utility>

#include "data/model/AccountModel.h"
#include "net/HttpConnector.h"
#include "net/HttpRequestAddress.h"
#include "net/UriEncode.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

std::string apiPath(const std::string& module, const std::string& action) {
    return "/vobrkdnn11/vobrk" + module + "/" + action;
}

RequestBuilder keyedCall(const std::string& module, const std::string& action, const std::string& loginKey) {
    return keyedCall(apiPath(module, action), loginKey);
}

RequestBuilder keyedCall(const std::string& path, const std::string& loginKey) {
    RequestBuilder call(path);
    call.loginKey(loginKey);
    return call;
}

RequestBuilder::RequestBuilder(std::string path) : path_(std::move(path)) {}

void RequestBuilder::appendMember(const std::string& name, const std::string& encodedValue) {
    if (!body_.empty()) body_ += '&';
    // The name goes in as given, without encoding, so it must already be fit for a form body.
    body_ += name;
    body_ += '=';
    body_ += encodedValue;
}

RequestBuilder& RequestBuilder::text(const std::string& name, const std::string& value) {
    appendMember(name, UriEncode(value));
    return *this;
}

RequestBuilder& RequestBuilder::integer(const std::string& name, int value) {
    appendMember(name, std::to_string(value));
    return *this;
}

RequestBuilder& RequestBuilder::flag(const std::string& name, bool on) {
    return integer(name, on ? 1 : 0);
}

RequestBuilder& RequestBuilder::numbered(const std::string& prefix, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) text(prefix + std::to_string(i + 1), values[i]);
    return *this;
}

RequestBuilder& RequestBuilder::counter() {
    // A reference, so the step below is stored in AccountModel: with 7 there, this body gets
    // reqseq=7 and the next counted one gets 8. At the largest int it stays put, since adding one
    // would overflow.
    int& reqseq = AccountModel::inst().reqseq;
    if (reqseq > 0) {
        integer("reqseq", reqseq);
        if (reqseq < std::numeric_limits<int>::max()) ++reqseq;
    }
    return *this;
}

HttpConnector* RequestBuilder::send(const char* callName, DefaultCallBack::Handler first,
                                    HttpCallbackDelegate* target, SEL_HttpCallback handler) const {
    // The handler is a DefaultCallBack method, so its target has to be g_callbackobj.
    return send(callName, g_callbackobj, static_cast<SEL_HttpCallback>(first), target, handler);
}

HttpConnector* RequestBuilder::send(const char* callName, HttpCallbackDelegate* firstTarget,
                                    SEL_HttpCallback first, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) const {
    ZRLog::log("[%s]", callName);
    auto* connector =
        new HttpConnector(Address::getHost(), Address::getPort(), path_, body_, firstTarget, first);
    connector->push_callback(target, handler);
    return connector;
}

}  // namespace HttpRequest
