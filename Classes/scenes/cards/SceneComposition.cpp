#include "scenes/cards/SceneComposition.h"

namespace KRV {

CardModel SceneComposition::involveCardModel;

void SceneComposition::resetStatics() {
    involveCardModel = CardModel();
}

}  // namespace KRV
