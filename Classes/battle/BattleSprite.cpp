/*
 * Turns frame names into sprites and frame animations, reading the shared sprite-frame cache at
 * the time of the call. A single missing frame becomes a named placeholder and is logged, while an
 * animation silently leaves out the frames it cannot find. The set of names already logged is the
 * only state kept here.
 */
#include "battle/BattleSprite.h"

#include <set>
#include <vector>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Animation.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/FormatText.h"
#include "ui/MissingPicture.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// Placeholders are told apart by their name, which the art never uses.
constexpr const char* kPlaceholderName = "#missing-frame";

std::set<std::string>& loggedMissingNames() {
    static std::set<std::string> names;
    return names;
}

void logMissingOnce(const std::string& frameName) {
    // insert() reports true only for a name not yet in the set, which limits the log to one line
    // per name.
    if (loggedMissingNames().insert(frameName).second)
        ZRLog::log("BattleSprite: no frame \"" + frameName + "\", using a placeholder");
}

}  // namespace

g2d::Sprite* BattleSprite::create(const std::string& frameName) {
    if (g2d::SpriteFrame* frame = g2d::SpriteFrameCache::getInstance()->findSpriteFrame(frameName))
        return g2d::Sprite::createWithSpriteFrame(frame);
    logMissingOnce(frameName);
    g2d::Sprite* placeholder = vu::createMissingPicture();
    // The name is the mark isPlaceholder() looks for; renaming the sprite later would hide that it
    // is a placeholder.
    placeholder->setName(kPlaceholderName);
    return placeholder;
}

g2d::Sprite* BattleSprite::addTo(g2d::Node* parent, const std::string& frameName, int depth) {
    g2d::Sprite* sprite = create(frameName);
    if (parent) parent->addChild(sprite, depth);
    return sprite;
}

bool BattleSprite::isPlaceholder(const g2d::Sprite* sprite) {
    return sprite && sprite->getName() == kPlaceholderName;
}

g2d::Animate* BattleSprite::animation(const std::string& nameFormat, int first, int last, float delay) {
    std::vector<g2d::SpriteFrame*> frames;
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    const int step = first <= last ? 1 : -1;
    // Both ends are included and the range may run backwards: 3 to 0 gives 3, 2, 1, 0. The end
    // test sits after the frame is taken, so first equal to last yields one frame.
    for (int index = first;; index += step) {
        const std::string name = vu::formatText(nameFormat, {static_cast<long long>(index)});
        if (g2d::SpriteFrame* frame = cache->findSpriteFrame(name)) frames.push_back(frame);
        if (index == last) break;
    }
    // With some frames found the animation still plays, only shorter, since the delay belongs to
    // one frame and not to the whole.
    if (frames.empty()) return nullptr;
    return g2d::Animate::create(g2d::Animation::createWithSpriteFrames(frames, delay));
}

void BattleSprite::loop(g2d::Node* node, const std::string& nameFormat, int first, int last, float delay) {
    if (g2d::Animate* frames = animation(nameFormat, first, last, delay))
        node->runAction(g2d::RepeatForever::create(frames));
}

void BattleSprite::playAndRemove(g2d::Node* node, const std::string& nameFormat, int first, int last,
                                 float delay) {
    node->runAction(
        g2d::Sequence::create(animation(nameFormat, first, last, delay), g2d::RemoveSelf::create()));
}

void BattleSprite::resetMissingLog() {
    loggedMissingNames().clear();
}

}  // namespace KRV
