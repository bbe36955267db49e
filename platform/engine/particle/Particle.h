#pragma once

#include "platform/engine/base/Types.h"

namespace g2d {

// One live particle. Positions are in the system's space, relative to where it was emitted from.
struct Particle {
    Vec2 pos;
    Vec2 startPos;  // emitter place at birth (world for free particles, parent space for relative)
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;

    // gravity mode
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // radius mode
    float angle = 0;             // radians
    float degreesPerSecond = 0;  // radians per second, despite the name kept from the file format
    float radius = 0;
    float deltaRadius = 0;
};

}  // namespace g2d
