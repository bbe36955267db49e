#pragma once

#include <string>

// Stand-in until the card detail screen exists: the static the card list sets before opening it.
namespace KRV {

class SceneCard {
  public:
    // The key of the card the detail page shows.
    static std::string curCardKey;
    static void resetStatics();
};

}  // namespace KRV
