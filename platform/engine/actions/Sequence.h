#pragma once

#include <vector>

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Runs actions one after another. When one completes inside a step, the next starts in that same
// step (so a call-back runs on the frame its predecessor ends). Null entries are skipped.
class Sequence : public ActionInterval {
  public:
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

  protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;  // when each action ends, in seconds from the start
    size_t current_ = 0;       // the first action that has not completed
    bool currentStarted_ = false;
};

}  // namespace g2d
