#pragma once

#include <string>

#include "platform/engine/base/Types.h"

namespace g2d {

class ParticleSystem;
class PlistValue;

// Applies a particle property list to a system. The document is checked whole first: a value of
// the wrong kind, an unknown emitter type or blend factor, a particle count outside 1..10000 or a
// texture that can be neither loaded nor decoded rejects it, and the system is left unconfigured.
class ParticleFile {
  public:
    static bool apply(const PlistValue& document, const std::string& folder, ParticleSystem* system,
                      std::string* error);
    // GL blend constants (0, 1, 0x300..0x307) to factors; false for anything else.
    static bool blendFactorFromGL(int value, BlendFactor* factor);
};

}  // namespace g2d
