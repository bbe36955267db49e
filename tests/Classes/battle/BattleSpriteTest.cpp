/*
 * Checks the two ways a battle sprite plays numbered frames: looping, which leaves it on the
 * layer, and playing once, which takes it off. Both are also tried with a format that matches no
 * registered frame.
 */
#include "battle/BattleSprite.h"

#include <gtest/gtest.h>

#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "tests/Classes/battle/BattleFixture.h"

namespace KRV {
namespace {

class BattleSpriteTest : public battletest::BattleFixture {};

// Two pictures of 0.1 s each: five frames at 30 a second are well inside the second one.
TEST_F(BattleSpriteTest, LoopedFramesKeepPlayingAndPlayedOnceFramesTakeTheSpriteAway) {
    addFrame("spin_0.png");
    addFrame("spin_1.png");
    const struct {
        const char* what;
        const char* format;
        bool once;
        bool staysAfterwards;
        bool animates;
    } cases[] = {
        {"looped", "spin_%d.png", false, true, true},
        {"looped, no frames", "gone_%d.png", false, true, false},
        {"once", "spin_%d.png", true, false, true},
        {"once, no frames", "gone_%d.png", true, false, false},
    };
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        // The starting picture exists in every case, so only the animation frames can be missing.
        g2d::Sprite* sprite = BattleSprite::addTo(layer, "spin_0.png", 0);
        if (c.once) {
            BattleSprite::playAndRemove(sprite, c.format, 0, 1, 0.1f);
        } else {
            BattleSprite::loop(sprite, c.format, 0, 1, 0.1f);
        }
        // Playing once without frames still runs one action, because the sprite has to be removed
        // even when there is nothing to show.
        EXPECT_EQ(sprite->numberOfRunningActions(), c.animates || c.once ? 1u : 0u) << c.what;
        sprite->retain();  // read after it has left
        frames(c.animates ? 5 : 1);
        if (c.animates) {
            EXPECT_TRUE(sprite->isFrameDisplayed(cache->findSpriteFrame("spin_1.png"))) << c.what;
        }
        // An animated case has now run 15 frames, or 0.5 s, well past the 0.2 s that one pass
        // takes.
        frames(10);
        EXPECT_EQ(sprite->getParent() != nullptr, c.staysAfterwards) << c.what;
        if (c.staysAfterwards) {
            EXPECT_EQ(sprite->numberOfRunningActions(), c.animates ? 1u : 0u) << c.what;
        }
        // Clears looped sprites off the layer; those played once have already left it.
        sprite->removeFromParent();
        sprite->release();
    }
}

}  // namespace
}  // namespace KRV
