#include "scenes/cards/SceneInvolve.h"

namespace KRV {

CardModel SceneInvolve::involveCardModel;
int SceneInvolve::inxMenu = 0;

void SceneInvolve::resetStatics() {
    involveCardModel = CardModel();
    inxMenu = 0;
}

}  // namespace KRV
