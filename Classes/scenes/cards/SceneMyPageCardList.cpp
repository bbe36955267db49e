#include "scenes/cards/SceneMyPageCardList.h"

namespace KRV {

std::array<int, 4> SceneMyPageCardList::mixStoneForSale{};
int SceneMyPageCardList::type = 0;
int SceneMyPageCardList::savePage = 0;

void SceneMyPageCardList::resetStatics() {
    mixStoneForSale.fill(0);
    type = 0;
    savePage = 0;
}

}  // namespace KRV
