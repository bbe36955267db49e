#pragma once

#include <string>

#include "platform/engine/particle/ParticleSystem.h"

namespace g2d {

// The particle system drawn as one textured quad per particle (the kind games create).
class ParticleSystemQuad : public ParticleSystem {
  public:
    static ParticleSystemQuad* create(const std::string& plist);
    static ParticleSystemQuad* createWithTotalParticles(unsigned int count);

  protected:
    ParticleSystemQuad() = default;
};

}  // namespace g2d
