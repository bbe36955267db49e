#pragma once

#include "frame/SceneBase.h"

namespace KRV {

// The battle screen's base: the shared screen base with its reply pump and network alert.
using PuzzleSceneBase = SceneBase;

}  // namespace KRV
