/*
 * Builds the page through SceneMenuStandIn, passing kName to tell it apart.
 */
#include "battle/standin/SceneCelebration.h"

#include "frame/SceneMenuStandIn.h"

namespace KRV {

g2d::Scene* SceneCelebration::scene() {
    return SceneMenuStandIn::scene(kName);
}

}  // namespace KRV
