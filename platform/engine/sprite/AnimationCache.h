#pragma once

#include <map>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/sprite/Animation.h"

namespace g2d {

// Process-wide animations by name.
class AnimationCache {
  public:
    static AnimationCache* getInstance();
    // Drops every animation and the instance (tests).
    static void purge();

    void addAnimation(Animation* animation, const std::string& name);
    // Null, with a log line, when there is none of that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    size_t getAnimationCount() const { return animations_.size(); }

  private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace g2d
