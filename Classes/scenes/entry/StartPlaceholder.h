#pragma once

#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// What the start road's two placeholder screens share: one line of text, and any touch goes home.
class StartPlaceholder : public g2d::Layer {
  public:
    void onEnter() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

  protected:
    explicit StartPlaceholder(const char* line) : line_(line) {}

  private:
    const char* line_;
};

}  // namespace KRV
