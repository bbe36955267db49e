#include "scenes/cards/SceneSetInfo.h"

namespace KRV {

int SceneSetInfo::m_mode = 0;
int SceneSetInfo::m_sortCategoryHash = 0;

void SceneSetInfo::resetStatics() {
    m_mode = 0;
    m_sortCategoryHash = 0;
}

}  // namespace KRV
