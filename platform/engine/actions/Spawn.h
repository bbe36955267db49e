#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Runs actions side by side; it lasts as long as the longest. Null entries are skipped.
class Spawn : public ActionInterval {
  public:
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<uint8_t> finished_;
};

}  // namespace g2d
