#pragma once

#include <array>
#include <string>

// Stand-in until the enhancement screen exists: the statics its card picker reads and writes.
namespace KRV {

class SceneEnhance {
  public:
    static constexpr int kMaterialSlots = 8;
    // The slot the picker fills: -1 the main card, 0 to 7 a material.
    static int curCardIndex;
    static std::string mainCardKey;
    static std::array<std::string, kMaterialSlots> subCardKey;
    // One-shot: the next entry keeps the keys.
    static bool saveSelectedCards;
    static void resetStatics();
};

}  // namespace KRV
