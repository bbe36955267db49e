#include "scenes/economy/SceneShop.h"

namespace KRV {

bool SceneShop::israndomTwiceEvent = false;
int SceneShop::mode = 0;
int SceneShop::isPageLock = 0;

void SceneShop::resetStatics() {
    israndomTwiceEvent = false;
    mode = 0;
    isPageLock = 0;
}

}  // namespace KRV
