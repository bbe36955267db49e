#include "scenes/entry/SceneEnd.h"

#include "scenes/entry/StartPage.h"

namespace KRV {

g2d::Scene* SceneEnd::scene() {
    return startPageScene<SceneEnd>(true);
}

SceneEnd* SceneEnd::create() {
    return createStartPage(new SceneEnd(), kName);
}

}  // namespace KRV
