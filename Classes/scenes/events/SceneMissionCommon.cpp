#include "scenes/events/SceneMissionCommon.h"

namespace KRV {

int SceneMissionCommon::mode = 0;

void SceneMissionCommon::resetStatics() {
    mode = 0;
}

}  // namespace KRV
