#pragma once

#include "platform/engine/render/RasterSetup.h"

namespace g2d::raster {

// The quick loop for a primitive, or null where only the general loops draw it. A quick loop
// gives the general loops' bytes exactly: it does the same float operations in the same order,
// four channels or several pixels at a time, and leaves out only steps whose result is known
// beforehand (a pixel under a fully transparent texel stays as it is; an opaque texel under a
// white tint that replaces what is below is copied; one texel sampled four times needs no
// interpolation). wide: the widest lanes this processor has may be used (the same bytes either way).
RowShader pickSpanShader(const Primitive& primitive, bool textured, bool smooth, bool varying, bool wide);

}  // namespace g2d::raster
