#pragma once

#include <string>
#include <vector>

#include "Engine/SpriteManager.h"
#include "battle/UnitEffects.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "tests/support/TempFolder.h"

namespace battletest {

// The battle-effect sheet in small: sprite n is the 1x1 module at (n, 0) of one picture, frame f
// shows sprite f, and every animation shows frame 0 and then frame 1 for kEffectFrameTicks ticks each.
constexpr int kEffectSheetSprites = 161;
constexpr int kEffectSheetAnimations = 37;
constexpr int kEffectFrameTicks = 4;

inline SdtWriter effectSheet(int animations) {
    SdtWriter sheet;
    sheet.header(1, kEffectSheetSprites, 2, animations, 0).image("fx.png");
    for (int module = 0; module < kEffectSheetSprites; ++module) sheet.module(0, module, 0, 1, 1);
    for (int frame = 0; frame < 2; ++frame) sheet.s16(0).s16(1).part(frame, 0, 0, 0);
    for (int animation = 0; animation < animations; ++animation)
        sheet.s16(2).entry(0, kEffectFrameTicks, 0, 0, 0).entry(1, kEffectFrameTicks, 0, 0, 0);
    return sheet;
}

// The sheets as the game loads them, with only the battle-effect sheet on disk.
inline void loadEffectSheet(const krvtest::TempFolder& folder, int animations = kEffectSheetAnimations) {
    g2d::testing::writeSolidPng(folder, "fx.png", 256, 4);
    const std::vector<std::uint8_t> bytes = effectSheet(animations).bytes();
    folder.write(KRV::SpriteManager::kSheetFiles[KRV::UnitEffects::kEffectSheet],
                 std::string(bytes.begin(), bytes.end()));
    KRV::SpriteManager::instance()->loadAll();
}

}  // namespace battletest
