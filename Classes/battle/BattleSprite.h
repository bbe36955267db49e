#pragma once

#include <string>

#include "platform/engine/base/Forward.h"

namespace KRV {

// Sprites of the battle by frame name. Art can lag behind the code: a frame missing from the
// sprite-frame cache yields a placeholder sprite (the missing-picture check, of zero size), so every
// caller still gets a node to place, and the name is logged once per run.
class BattleSprite {
  public:
    BattleSprite() = delete;

    static g2d::Sprite* create(const std::string& frameName);
    // The sprite added to parent at the given depth; nothing is added without a parent.
    static g2d::Sprite* addTo(g2d::Node* parent, const std::string& frameName, int depth);
    static bool isPlaceholder(const g2d::Sprite* sprite);
    // Frames nameFormat (one %d) first..last at delay seconds each; null when none of them exists,
    // so a missing animation is skipped rather than played empty.
    static g2d::Animate* animation(const std::string& nameFormat, int first, int last, float delay);
    // Those frames over and over on the node; nothing when none of them exists.
    static void loop(g2d::Node* node, const std::string& nameFormat, int first, int last, float delay);
    // Those frames once, then the node leaves its parent (at once when none of them exists).
    static void playAndRemove(g2d::Node* node, const std::string& nameFormat, int first, int last,
                              float delay);
    // Forgets which missing names were logged (tests).
    static void resetMissingLog();
};

}  // namespace KRV
