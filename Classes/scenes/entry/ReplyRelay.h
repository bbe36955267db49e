#pragma once

#include <json/json.h>

#include <functional>
#include <string>

#include "frame/SceneBase.h"
#include "net/HttpCallbackDelegate.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

// A reply receiver of its own for a screen. Screens are layers first and receivers second, and a
// reply method reached through the receiver base of such a class trips the sanitizer's type check;
// this single-base receiver forwards to the screen instead. Owned by the screen, so a reply that
// comes after the screen has gone finds no receiver (the base takes it off pending requests).
class ReplyRelay : public HttpCallbackDelegate {
  public:
    using Handler = std::function<void(const std::string& error, const Json::Value& data)>;

    explicit ReplyRelay(Handler handler) : handler_(std::move(handler)) {}

    void receive(const std::string& error, const Json::Value& data) {
        if (handler_) handler_(error, data);
    }
    static SEL_HttpCallback selector() { return httpcallback_selector(ReplyRelay::receive); }

  private:
    Handler handler_;
};

}  // namespace KRV
