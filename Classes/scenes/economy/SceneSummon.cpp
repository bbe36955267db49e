#include "scenes/economy/SceneSummon.h"

namespace KRV {

int SceneSummon::mode = 0;

void SceneSummon::resetStatics() {
    mode = 0;
}

}  // namespace KRV
