/*
 * Holds one constant look per job and sends each lookup through of(), including the one that
 * builds shadow file names, so the fallback for unknown jobs is decided in one place.
 */
#include "battle/JobLook.h"

#include <array>

namespace KRV {

namespace {

constexpr int kHeroGrade = 3;

constexpr std::array<JobLook, 4> kJobs{{
    {{255, 28, 64}, "block_core_red.png", "warrior", "appr_wr.mp3"},
    {{0, 150, 255}, "block_core_blue.png", "wizard", "appr_wz.mp3"},
    {{66, 255, 0}, "block_core_green.png", "archer", "appr_ac.mp3"},
    {{255, 255, 53}, "block_core_yellow.png", "thief", "appr_th.mp3"},
}};

constexpr JobLook kOtherJob{{255, 0, 0}, "block_core_red.png", "warrior", ""};

}  // namespace

// The reference points at static data, so it stays valid for callers that keep it.
const JobLook& JobLook::of(int job) {
    if (job < 1 || job > static_cast<int>(kJobs.size())) return kOtherJob;
    return kJobs[static_cast<std::size_t>(job - 1)];
}

std::string JobLook::shadowFrame(int job, const char* kind) {
    std::string name = "shadow_";
    // Job 2 with "glow" gives "shadow_glow_wizard.png".
    name.append(kind).append("_").append(of(job).shadowJob).append(".png");
    return name;
}

// Grade 3 and above counts as hero.
const char* JobLook::ordinaryShadowKind(int grade) {
    return grade >= kHeroGrade ? "hero" : "normal";
}

}  // namespace KRV
