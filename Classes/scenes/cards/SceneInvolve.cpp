#include "scenes/cards/SceneInvolve.h"

namespace KRV {

CardModel SceneInvolve::involveCardModel;
int SceneInvolve::inxMenu = 0;

int SceneInvolve::curCardIndex = 0;
std::string SceneInvolve::mainCardKey;
std::string SceneInvolve::subCardKey;
bool SceneInvolve::saveSelectedCards = false;

void SceneInvolve::resetStatics() {
    curCardIndex = 0;
    mainCardKey.clear();
    subCardKey.clear();
    saveSelectedCards = false;
    involveCardModel = CardModel();
    inxMenu = 0;
}

}  // namespace KRV
