#pragma once

#include <json/json.h>

#include <string>

class HttpCallbackDelegate;

// Drops the receiver from every connector that has not dispatched yet (defined with the connector).
void forgetHttpReceiver(HttpCallbackDelegate* receiver);

// Base of every object that receives server replies (screens, the reply handlers, the bridge, the
// game and application objects). A receiver that goes away takes itself off every pending request, so
// a late reply still updates the models but never calls into a destroyed screen. Game thread only.
class HttpCallbackDelegate {
  public:
    virtual ~HttpCallbackDelegate() { forgetHttpReceiver(this); }

  protected:
    HttpCallbackDelegate() = default;
    HttpCallbackDelegate(const HttpCallbackDelegate&) = default;
    HttpCallbackDelegate& operator=(const HttpCallbackDelegate&) = default;
};

// A reply method: the envelope's error text (empty on success) and its "data" (null when missing).
using SEL_HttpCallback = void (HttpCallbackDelegate::*)(const std::string& error, const Json::Value& data);

#define httpcallback_selector(SEL) static_cast<SEL_HttpCallback>(&SEL)
