/*
 * Tears the engine down in a fixed order, from the director and input dispatchers through the
 * caches to audio, settings and file lookup.
 */
#include "platform/engine/app/EngineReset.h"

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/effects/Camera2D.h"
#include "platform/engine/label/FontCache.h"
#include "platform/engine/sprite/AnimationCache.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace g2d {

void resetEngine() {
    Director::reset();
    TouchDispatcher::reset();
    KeypadDispatcher::reset();
    // Comes after the three resets above, so objects they leave in the pool are released here,
    // before the caches are purged.
    AutoreleasePool::getInstance().clear();
    Camera2D::reset();
    AnimationCache::purge();
    SpriteFrameCache::purge();
    TextureCache::purge();
    FontCache::purge();
    Texture2D::resetDefaults();
    AudioEngine::reset();
    UserDefault::reset();
    // Goes last because other parts, such as AudioEngine, look files up through it.
    FileUtils::destroyInstance();
}

}  // namespace g2d
