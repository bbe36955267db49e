/*
 * Keeps one process-wide callback in a function-local static, built on first use; running the hook
 * with nothing installed, or after a reset, does nothing.
 */
#include "data/RewardQueueHook.h"

#include <utility>

namespace KRV {

namespace {

std::function<void()>& installed() {
    static std::function<void()> clearQueues;
    return clearQueues;
}

}  // namespace

void RewardQueueHook::install(std::function<void()> clearQueues) {
    installed() = std::move(clearQueues);
}

void RewardQueueHook::clearRewardQueues() {
    if (installed()) installed()();
}

void RewardQueueHook::reset() {
    installed() = nullptr;
}

}  // namespace KRV
