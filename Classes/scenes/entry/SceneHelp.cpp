#include "scenes/entry/SceneHelp.h"

namespace KRV {

int SceneHelp::mode = 0;

void SceneHelp::resetStatics() {
    mode = 0;
}

}  // namespace KRV
