#pragma once

#include <string>

#include "platform/engine/base/Types.h"

namespace g2d {
class Layer;
}

namespace KRV {

// The daily dungeon. Its screen is still the page stand-in; the reward texts its list and the other
// reward displays share live here already.
class SceneDailydungeon {
  public:
    static constexpr float kGemScale = 0.5f;
    static constexpr float kGemGap = 2;

    // The reward's text (kind 12 in the short grade form).
    static std::string getRewardString(int kind, int value);
    // The short grade text of a card-of-a-grade reward; empty outside 1 to 41.
    static std::string getRewardCard(int code);
    // A layer with one left-aligned label: the first reward, then " + " and the second when its kind is
    // not 0; a gem picture before it when the first is gems.
    static g2d::Layer* getRewardLayer(int firstKind, int firstValue, int secondKind, int secondValue,
                                      float fontSize, const g2d::Color3B& colour);
};

}  // namespace KRV
