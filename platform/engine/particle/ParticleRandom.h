#pragma once

#include <cstdint>
#include <random>

namespace g2d {

// The particle systems' own generator: seedable, and the same draws on every platform (only the
// raw engine output is used, not the library's distributions).
class ParticleRandom {
  public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit ParticleRandom(uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void seed(uint32_t value) { engine_.seed(value); }
    // Uniform in [-1, 1].
    float minusOneToOne() { return static_cast<float>(engine_() / 4294967295.0 * 2.0 - 1.0); }

  private:
    std::mt19937 engine_;
};

}  // namespace g2d
