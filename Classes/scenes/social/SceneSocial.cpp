#include "scenes/social/SceneSocial.h"

namespace KRV {

int SceneSocial::mode = 0;

void SceneSocial::resetStatics() {
    mode = 0;
}

}  // namespace KRV
