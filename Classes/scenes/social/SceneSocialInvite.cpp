#include "scenes/social/SceneSocialInvite.h"

namespace KRV {

SceneSocialInvite* SceneSocialInvite::create() {
    auto* screen = new SceneSocialInvite();
    screen->init();
    return g2d::autoreleased(screen);
}

}  // namespace KRV
