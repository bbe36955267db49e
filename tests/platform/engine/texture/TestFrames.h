#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d::testing {

// A white sheet frame of the given size in the sprite-frame cache, standing in for an atlas picture.
inline void cacheSolidFrame(const std::string& name, int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
    std::vector<uint8_t> png = encodePng(width, height, rgba);
    Image image;
    image.initWithImageData(png.data(), png.size());
    Texture2D* texture = Texture2D::createWithImage(image);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
        name);
    texture->release();  // the frame holds it now
}

}  // namespace g2d::testing
