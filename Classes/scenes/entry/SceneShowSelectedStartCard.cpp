#include "scenes/entry/SceneShowSelectedStartCard.h"

#include "scenes/entry/StartPage.h"

namespace KRV {

g2d::Scene* SceneShowSelectedStartCard::scene() {
    return startPageScene<SceneShowSelectedStartCard>(true);
}

SceneShowSelectedStartCard* SceneShowSelectedStartCard::create() {
    return createStartPage(new SceneShowSelectedStartCard(), kName);
}

}  // namespace KRV
