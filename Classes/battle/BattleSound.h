#pragma once

#include "Engine/ZR_Sound.h"

namespace KRV {

// One-shot sound effects of the battle; an empty name plays nothing.
inline void playBattleSound(const char* name) {
    if (name && *name) ZR_ENGINE::ZR_Sound::GetInstance()->playEffect(name, false);
}

}  // namespace KRV
