#pragma once

#include <string>

namespace KRV::WorldBossPages {

// The page a world-boss ranking or reward list returns to: the gate screen, the world-boss result, or
// for any other opener the hell-gate hub.
const char* openerPage(const std::string& preScene);
// Switches to the opener's page and forgets the opener.
void returnTo(std::string& preScene);
// Opens the reward table tableId (0: the default one), which returns to the opener's page.
void openRewards(const char* opener, int tableId);
// Opens the ranking of that boss version, which returns to the opener's page.
void openRanking(const char* opener, int bossVersion);

}  // namespace KRV::WorldBossPages
