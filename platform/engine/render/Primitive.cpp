/*
 * Prepares what the rasterizer fills: the view of tiled pixels, the mapping into them and the
 * extra edges. An empty picture gives a source with null pointers, which isUsable() rejects.
 */
#include "platform/engine/render/Primitive.h"

#include <utility>

namespace g2d {

TexelSource TexelSource::of(const TiledPixels& pixels, std::shared_ptr<const void> owner) {
    TexelSource source;
    if (pixels.empty()) return source;
    source.tiles = pixels.tileBytes();
    source.places = pixels.tilePlaces();
    source.tilesWide = pixels.tilesWide();
    source.width = pixels.width();
    source.height = pixels.height();
    source.owner = std::move(owner);
    return source;
}

// The clamp box stays as it was. With origin (10, 20) and perS (8, 0), the part starting at (0.5,
// 0) with width 0.5 gets origin (14, 20) and perS (4, 0).
TexelMapping TexelMapping::restrictedTo(const Rect& unitPart) const {
    TexelMapping part = *this;
    part.origin = at(unitPart.origin.x, unitPart.origin.y);
    part.perS = perS * unitPart.size.width;
    part.perT = perT * unitPart.size.height;
    return part;
}

// A fifth edge is refused and the first four stay, so false means the shape is not narrowed by it.
bool Primitive::addEdge(const EdgeConstraint& edge) {
    if (edgeCount >= static_cast<int>(edges.size())) return false;
    edges[static_cast<size_t>(edgeCount++)] = edge;
    return true;
}

bool Primitive::hasVaryingColor() const {
    auto isZero = [](const Color4F& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; };
    return !isZero(colorPerS) || !isZero(colorPerT);
}

}  // namespace g2d
