/*
 * Asks the director on each call; zero, negative or NaN scales become 0.001.
 */
#include "platform/engine/texture/ContentScale.h"

#include "platform/engine/base/Director.h"

namespace g2d {

float contentScaleFactor() {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.001f ? scale : 0.001f;
}

}  // namespace g2d
