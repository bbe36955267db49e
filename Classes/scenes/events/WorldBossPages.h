#pragma once

#include <string>

namespace KRV::WorldBossPages {

// The page a world-boss ranking or reward list returns to: the gate screen, the world-boss result, or
// for any other opener the hell-gate hub.
const char* openerPage(const std::string& preScene);
// Switches to the opener's page and forgets the opener.
void returnTo(std::string& preScene);

}  // namespace KRV::WorldBossPages
