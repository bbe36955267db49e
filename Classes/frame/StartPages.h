#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/base/Forward.h"

namespace KRV {

// The start road's screens no road of the game leads to (the beta sign-up, the log-in form, the
// starter-pack screens) and the new-account screen, by page name, so the host's input script can
// open them.
class StartPages {
  public:
    using PageFactory = std::function<g2d::Scene*(std::int32_t parameter)>;

    StartPages() = delete;

    static void addTo(std::map<std::string, PageFactory>& table);
};

}  // namespace KRV
