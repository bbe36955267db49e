// The node factories of a loaded sheet.
#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/TextureCache.h"
#include "ui/MissingPicture.h"

namespace ZR_ENGINE {

namespace {

constexpr g2d::BlendFunc kAdditivePartBlend{g2d::BlendFactor::One, g2d::BlendFactor::OneMinusSrcColor};

// A missing picture still gives a sprite, so a screen built from a sheet never meets a null node.
g2d::Sprite* spriteOfModule(const std::string& imageName, const g2d::Rect& rect, bool smooth) {
    g2d::Texture2D* texture = g2d::TextureCache::getInstance()->addImage(imageName);
    if (texture == nullptr) return vu::createMissingPicture();
    // Smoothing is a setting of the texture, not of the sprite. Passing false leaves the texture
    // as it is; it does not switch smoothing off.
    if (smooth) texture->setAntiAliasTexParameters();
    g2d::Sprite* sprite = g2d::Sprite::createWithTexture(texture, rect);
    return sprite ? sprite : g2d::Sprite::create();
}

}  // namespace

g2d::Sprite* ZR_Sprite::createGxSprite(int moduleIndex) const {
    const ZR_SpriteData::Module* module = getModule(moduleIndex);
    if (module == nullptr) return nullptr;
    return spriteOfModule(getModuleImageName(moduleIndex), module->rect, false);
}

ZR_Module* ZR_Sprite::createModule(int moduleIndex, int depth) const {
    const ZR_SpriteData::Module* module = getModule(moduleIndex);
    if (module == nullptr) return nullptr;
    // The final 0 stands where a frame part passes its extra bits.
    return new ZR_Module(spriteOfModule(getModuleImageName(moduleIndex), module->rect, true), depth, 0);
}

ZR_Frame* ZR_Sprite::createFrame(int frameIndex, int depth) const {
    const ZR_SpriteData::Frame* frame = getFrame(frameIndex);
    if (frame == nullptr) return nullptr;
    std::vector<ZR_Module*> parts;
    for (const ZR_SpriteData::FramePart& part : frame->parts) {
        const ZR_SpriteData::Module* module = getModule(part.moduleIndex);
        // parse has already rejected such an index; the guard keeps a null out of the list of
        // parts.
        if (module == nullptr) continue;
        auto* node = new ZR_Module(spriteOfModule(getModuleImageName(part.moduleIndex), module->rect, true),
                                   depth, part.extraBits());
        // Turns the part's file offset into a shift: an anchor of 0.5 on a module 40 wide moves it
        // 20 to the left.
        node->setAnchorPoint(part.anchor);
        if (part.flipX()) node->setFlipX(true);
        if (part.flipY()) node->setFlipY(true);
        if (part.additiveBlend()) node->setBlendFunc(kAdditivePartBlend);
        parts.push_back(node);
    }
    return new ZR_Frame(std::move(parts), frame->boxes);
}

ZR_Animation* ZR_Sprite::createAnimation(int animationIndex, int depth) const {
    const ZR_SpriteData::Animation* animation = getAnimation(animationIndex);
    if (animation == nullptr) return nullptr;
    std::vector<ZR_Animation::FrameEntry> frames;
    for (const ZR_SpriteData::AnimationEntry& entry : animation->entries) {
        // Every entry gets a frame node of its own, even when two entries show the same frame, so
        // a flip set on one does not turn the other.
        ZR_Frame* frame = createFrame(entry.frameIndex, depth);
        if (frame == nullptr) continue;
        if (entry.flipX()) frame->setFlipX(true);
        if (entry.flipY()) frame->setFlipY(true);
        frames.push_back({frame, entry.ticks, entry.offset});
    }
    // An animation without entries still gives a node, with an empty list; null is kept for a bad
    // index.
    return new ZR_Animation(std::move(frames));
}

}  // namespace ZR_ENGINE
