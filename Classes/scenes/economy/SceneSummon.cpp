#include "scenes/economy/SceneSummon.h"

#include "frame/PageFactories.h"

namespace KRV {

int SceneSummon::mode = 0;

void SceneSummon::resetStatics() {
    mode = 0;
}

g2d::Scene* SceneSummon::scene() {
    return PageFactories::build("SceneSummon", 0);
}

}  // namespace KRV
