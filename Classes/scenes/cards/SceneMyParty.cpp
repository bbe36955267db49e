#include "scenes/cards/SceneMyParty.h"

namespace KRV {

int SceneMyParty::m_iPartyIndex = 0;

void SceneMyParty::resetStatics() {
    m_iPartyIndex = 0;
}

}  // namespace KRV
