#include "scenes/cards/SceneComposition.h"

namespace KRV {

CardModel SceneComposition::involveCardModel;

int SceneComposition::curCardIndex = 0;
std::string SceneComposition::mainCardKey;
std::string SceneComposition::subCardKey;
bool SceneComposition::saveSelectedCards = false;

void SceneComposition::resetStatics() {
    curCardIndex = 0;
    mainCardKey.clear();
    subCardKey.clear();
    saveSelectedCards = false;
    involveCardModel = CardModel();
}

}  // namespace KRV
