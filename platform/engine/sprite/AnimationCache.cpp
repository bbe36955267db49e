/*
 * Keeps named animations alive in one lazily made, shared instance. Lookups lend out plain
 * pointers backed by the cache's own reference.
 */
#include "platform/engine/sprite/AnimationCache.h"

#include <memory>

#include "platform/engine/base/Log.h"

namespace g2d {

namespace {
std::unique_ptr<AnimationCache>& instanceSlot() {
    static std::unique_ptr<AnimationCache> instance;
    return instance;
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AnimationCache());
    return slot.get();
}

void AnimationCache::purge() {
    // Pointers from getInstance are invalid after this; the next getInstance call makes an empty
    // cache.
    instanceSlot().reset();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Adding under a used name replaces the earlier animation; null is ignored.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("AnimationCache: no animation \"" + name + "\"");
        return nullptr;
    }
    return it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    // An unknown name is a no-op.
    animations_.erase(name);
}

}  // namespace g2d
