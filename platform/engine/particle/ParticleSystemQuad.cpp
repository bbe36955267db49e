/*
 * Builds quad particle systems from a property list or a particle count. Both factories return
 * null if the init method fails.
 */
#include "platform/engine/particle/ParticleSystemQuad.h"

namespace g2d {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plist)) {
        delete system;
        return nullptr;
    }
    // Reached only after a successful init; a failed object is deleted directly, before
    // autorelease is involved.
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned int count) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace g2d
