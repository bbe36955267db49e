#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/base/Forward.h"

namespace KRV {

// The popups and menu pages no road of the game leads to (the card list has its own detail page),
// by page name, so the host's input script can reach them. A card popup opens on a card the player
// owns outside the quest party when its own statics name none.
class UnlinkedPages {
  public:
    using PageFactory = std::function<g2d::Scene*(std::int32_t parameter)>;

    UnlinkedPages() = delete;

    static void addTo(std::map<std::string, PageFactory>& table);

    // The first owned card outside the quest party, in the holdings' order; empty when none.
    static std::string firstFreeCardKey();
};

}  // namespace KRV
