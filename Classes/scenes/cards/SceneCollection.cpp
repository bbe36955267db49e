#include "scenes/cards/SceneCollection.h"

namespace KRV {

int SceneCollection::mode = 0;
int SceneCollection::curPage = 0;
int SceneCollection::curId = 0;

void SceneCollection::resetStatics() {
    mode = 0;
    curPage = 0;
    curId = 0;
}

}  // namespace KRV
