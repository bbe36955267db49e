// What the list and screen benchmarks share: a wall-clock reading, one finger on the screen, and the
// sample art read as the game reads it after its download.
#pragma once

#include <chrono>
#include <string>

#include "Engine/SpriteManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace krvbench {

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

using TouchPhase = void (g2d::TouchDispatcher::*)(int, const int[], const float[], const float[]);

// One finger (id 1) at a point: begin, move or end by the phase given.
inline void touchAt(TouchPhase phase, float x, float y) {
    const int ids[] = {1};
    const float xs[] = {x};
    const float ys[] = {y};
    (g2d::TouchDispatcher::getInstance().*phase)(1, ids, xs, ys);
}

// The phone's 640x960 surface over the 320x480 design area, reading the sample art and its sheets.
inline void useSampleArt() {
    const std::string content = KRV_CONTENT_DIR;
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    files->setSearchPaths({content + "/cdn/", content + "/app/"});
    files->setSearchResolutionsOrder({"medium"});
    g2d::Director* director = g2d::Director::getInstance();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(320, 480, g2d::ResolutionPolicy::ExactFit);
    director->setContentScaleFactor(2);
    KRV::SpriteManager::instance()->loadAll();
}

}  // namespace krvbench
