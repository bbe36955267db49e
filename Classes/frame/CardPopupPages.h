#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace g2d {
class Scene;
}

namespace KRV {

// The card popups by page name. No road of the game opens them on its own (the card list has its
// own detail page), so the host's input script reaches them by name. Each opens on a card the
// player owns outside the quest party when its own statics name none.
class CardPopupPages {
  public:
    using PageFactory = std::function<g2d::Scene*(std::int32_t parameter)>;

    CardPopupPages() = delete;

    static void addTo(std::map<std::string, PageFactory>& table);

    // The first owned card outside the quest party, in the holdings' order; empty when none.
    static std::string firstFreeCardKey();
};

}  // namespace KRV
