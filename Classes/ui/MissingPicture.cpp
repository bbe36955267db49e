/*
 * Builds a two-by-two check from four coloured layers hung on an empty sprite, so callers get an
 * ordinary node to place.
 */
#include "ui/MissingPicture.h"

#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"

namespace vu {

namespace {

constexpr float kSquare = 6;  // points; the check is two squares by two

}  // namespace

g2d::Sprite* createMissingPicture() {
    g2d::Sprite* sprite = g2d::Sprite::create();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const bool magenta = (row + column) % 2 == 0;
            g2d::LayerColor* square = g2d::LayerColor::create(
                magenta ? g2d::Color4B(255, 0, 255, 255) : g2d::Color4B(0, 0, 0, 255), kSquare, kSquare);
            // The offsets are -6 and 0 on both axes, so the squares meet at the sprite's origin.
            square->setPosition(g2d::Vec2((column - 1) * kSquare, (row - 1) * kSquare));
            sprite->addChild(square);
        }
    return sprite;
}

}  // namespace vu
