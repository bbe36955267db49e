#include "scenes/cards/SceneEnhance.h"

namespace KRV {

int SceneEnhance::curCardIndex = -1;
std::string SceneEnhance::mainCardKey;
std::array<std::string, SceneEnhance::kMaterialSlots> SceneEnhance::subCardKey;
bool SceneEnhance::saveSelectedCards = false;

void SceneEnhance::resetStatics() {
    curCardIndex = -1;
    mainCardKey.clear();
    subCardKey.fill("");
    saveSelectedCards = false;
}

}  // namespace KRV
