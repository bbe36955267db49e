#pragma once

#include <string>

namespace g2d {

// One effect voice of the audio engine, as tests and diagnostics read it.
struct PlayingEffect {
    unsigned int id = 0;
    std::string name;
    bool loop = false;
    bool paused = false;

    bool operator==(const PlayingEffect&) const = default;
};

}  // namespace g2d
