#pragma once

#include <functional>

namespace KRV {

// The stage replies empty the reward screen's queues; the data layer reaches that screen only
// through the function the screen installs here.
class RewardQueueHook {
  public:
    RewardQueueHook() = delete;

    static void install(std::function<void()> clearQueues);
    static void clearRewardQueues();
    static void reset();
};

}  // namespace KRV
