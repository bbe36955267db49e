#pragma once

namespace g2d {

// Receives the device's back and menu keys.
class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace g2d
