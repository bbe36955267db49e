#include "scenes/cards/SceneCard.h"

namespace KRV {

std::string SceneCard::curCardKey;

void SceneCard::resetStatics() {
    curCardKey.clear();
}

}  // namespace KRV
