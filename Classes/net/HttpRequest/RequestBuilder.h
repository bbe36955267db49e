#pragma once

#include <string>
#include <vector>

#include "net/DefaultCallBack.h"
#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Builds one server call: the form body member by member (text values percent-encoded, integers in
// decimal, joined by "&"), then the connector with its DefaultCallBack handler first and the
// caller's reply method second. A call is one chain:
//
//   return keyedCall("quest", "quest_attack", loginKey)
//       .integer("goanftlfgdj_questId", questId).counter()
//       .send("HttpRequest::Quest::attack", &DefaultCallBack::questAttack, target, handler);
//
// The body grows as needed; nothing is ever cut.
class RequestBuilder {
  public:
    explicit RequestBuilder(std::string path);

    RequestBuilder& loginKey(const std::string& key) { return text("loginKey", key); }
    RequestBuilder& text(const std::string& name, const std::string& value);
    RequestBuilder& integer(const std::string& name, int value);
    // 1 or 0.
    RequestBuilder& flag(const std::string& name, bool on);
    // One member per value, named prefix followed by its position counted from 1
    // ("goanftlfgdj_cardKey1=...&goanftlfgdj_cardKey2=...").
    RequestBuilder& numbered(const std::string& prefix, const std::vector<std::string>& values);
    // The request counter: while it is above 0 its value is sent and it moves on by one; before the
    // log-in data has set it, the member is left out.
    RequestBuilder& counter();

    const std::string& path() const { return path_; }
    const std::string& body() const { return body_; }

    // Logs "[callName]", builds the connector (it starts itself next frame) and returns it. A null
    // target or handler means the caller wants no reply.
    HttpConnector* send(const char* callName, DefaultCallBack::Handler first, HttpCallbackDelegate* target,
                        SEL_HttpCallback handler) const;
    // The same with another first receiver than a DefaultCallBack handler.
    HttpConnector* send(const char* callName, HttpCallbackDelegate* firstTarget, SEL_HttpCallback first,
                        HttpCallbackDelegate* target, SEL_HttpCallback handler) const;

  private:
    void appendMember(const std::string& name, const std::string& encodedValue);

    std::string path_;
    std::string body_;
};

// "/vobrkdnn11/vobrk" + module + "/" + action, the path of most calls.
std::string apiPath(const std::string& module, const std::string& action);
// A call on that path whose body begins with the login key, as most calls do.
RequestBuilder keyedCall(const std::string& module, const std::string& action, const std::string& loginKey);
// The same on a path of its own.
RequestBuilder keyedCall(const std::string& path, const std::string& loginKey);

}  // namespace HttpRequest
