#pragma once

#include <string>

#include "platform/engine/base/Types.h"

namespace KRV {

// What a fighter's job looks and sounds like: the tint of its numbers, the core that flies to it
// from a broken block of its colour, its shadows and the sound of its entrance.
struct JobLook {
    g2d::Color3B tint;
    const char* coreFrame;
    const char* shadowJob;  // the job's word in the shadow pictures' names
    const char* appearSound;

    // Jobs 1 to 4; any other job has the red tint, the warrior's pictures and no entrance sound.
    static const JobLook& of(int job);
    // "glow" names the highlight shadow, "normal" and "hero" the ordinary one by the card's grade.
    static std::string shadowFrame(int job, const char* kind);
    static const char* ordinaryShadowKind(int grade);
};

}  // namespace KRV
