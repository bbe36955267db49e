#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/touch/KeypadDelegate.h"

namespace g2d {

enum class KeypadKey { Back, Menu };

// Hands the back and menu keys to the handler enabled most recently: that is the layer of the
// screen in front, and only it acts on the key (a screen being replaced must not go back too).
// Handlers that are engine objects are retained while registered and during their call-back.
class KeypadDispatcher {
  public:
    static KeypadDispatcher& getInstance();
    static void reset();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    size_t delegateCount() const { return delegates_.size(); }

    // Returns whether a handler received the key.
    bool dispatchKeypadMSG(KeypadKey key);
    bool handleBackKey() { return dispatchKeypadMSG(KeypadKey::Back); }
    bool handleMenuKey() { return dispatchKeypadMSG(KeypadKey::Menu); }

  private:
    struct Entry {
        KeypadDelegate* delegate = nullptr;
        RefPtr<Ref> keepAlive;
    };

    KeypadDispatcher() = default;

    std::vector<std::shared_ptr<Entry>> delegates_;  // oldest first
};

}  // namespace g2d
