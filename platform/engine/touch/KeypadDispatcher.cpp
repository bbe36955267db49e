/*
 * Keeps the key handlers in the order they registered and passes a key to the last one. Entries
 * are shared, so dispatching can hold on to one that leaves the list during its own call-back.
 */
#include "platform/engine/touch/KeypadDispatcher.h"

#include <algorithm>

namespace g2d {

KeypadDispatcher& KeypadDispatcher::getInstance() {
    static KeypadDispatcher instance;
    return instance;
}

void KeypadDispatcher::reset() {
    // Swapped out first: releasing a handler may call back into the dispatcher.
    std::vector<std::shared_ptr<Entry>> dropped;
    dropped.swap(getInstance().delegates_);
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // Registering again does not bring a handler to the front: after A, B, A the list is still A,
    // B and B gets the keys.
    if (!delegate || isRegistered(delegate)) return;
    auto entry = std::make_shared<Entry>();
    entry->delegate = delegate;
    // Null when the handler is not a Ref; nothing retains it then, so it must be removed before it
    // is destroyed.
    entry->keepAlive = dynamic_cast<Ref*>(delegate);
    delegates_.push_back(std::move(entry));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::erase_if(delegates_,
                  [delegate](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [delegate](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
}

bool KeypadDispatcher::dispatchKeypadMSG(KeypadKey key) {
    if (delegates_.empty()) return false;
    // Held for the call: the handler may switch screens and drop itself meanwhile.
    std::shared_ptr<Entry> front = delegates_.back();
    if (key == KeypadKey::Back)
        front->delegate->keyBackClicked();
    else
        front->delegate->keyMenuClicked();
    return true;
}

}  // namespace g2d
