// Sprites, nine-slice sprites, character-map labels and colour layers.
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/effects/ProgressTimer.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystem.h"
#include "platform/engine/render/BuiltinDrawers.h"
#include "platform/engine/render/DrawContext.h"
#include "platform/engine/render/DrawerRegistry.h"
#include "platform/engine/render/TexturePatch.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

void registerBuiltinDrawers(DrawerRegistry& registry) {
    // Base classes first: the newest registration wins, so LabelTTF overrides Sprite.
    registry.add<Sprite>(drawSprite);
    registry.add<LabelTTF>(drawLabel);
    registry.add<Scale9Sprite>(drawScale9Sprite);
    registry.add<LabelAtlas>(drawLabelAtlas);
    registry.add<LayerColor>(drawLayerColor);
    registry.add<ProgressTimer>(drawProgressTimer);
    registry.add<ParticleSystem>(drawParticles);
    registry.add<MotionStreak>(drawMotionStreak);
}

// Draws the whole picture over the sprite's quad. Flips go into the texture mapping, so the quad
// is passed on as it is.
void drawSprite(Sprite& sprite, DrawContext& context) {
    const Texture2D* texture = sprite.getTexture();
    if (!texture) return;  // a picture-less sprite only groups and tints its children
    TexturePatch patch(*texture, sprite.getTextureRect(), sprite.isTextureRectRotated());
    context.setBlendFunc(sprite.getBlendFunc());
    // The tint follows the sprite's own flag here, whereas the nine-slice and atlas drawers ask
    // the texture whether its alpha is premultiplied.
    context.drawTexturedRect(
        sprite.getQuadRect(), patch.source(), patch.mappingForWhole(sprite.isFlipX(), sprite.isFlipY()),
        tintColor(sprite.getDisplayedColor(), sprite.getDisplayedOpacity(), sprite.isOpacityModifyRGB()));
}

// Draws the slices as separate rectangles that share one patch, tint and blend. The patch covers
// the frame's rectangle, and each slice's source is mapped through it.
void drawScale9Sprite(Scale9Sprite& sprite, DrawContext& context) {
    const SpriteFrame* frame = sprite.getSpriteFrame();
    if (!frame || !frame->getTexture()) return;
    const Texture2D& texture = *frame->getTexture();
    TexturePatch patch(texture, frame->getRect(), frame->isRotated());
    // The blend takes colours as they come, so the tint has to agree with the texels on
    // premultiplied alpha.
    Color4F tint =
        tintColor(sprite.getDisplayedColor(), sprite.getDisplayedOpacity(), texture.hasPremultipliedAlpha());
    context.setBlendFunc(sprite.getBlendFunc());
    for (const Scale9Sprite::Slice& slice : sprite.getSlices()) {
        // A slice without area is skipped: an empty target covers no pixels, and an empty source
        // has no texels to stretch over its target.
        if (slice.target.size.width <= 0 || slice.target.size.height <= 0) continue;
        if (slice.source.size.width <= 0 || slice.source.size.height <= 0) continue;
        context.drawTexturedRect(slice.target, patch.source(), patch.mappingFor(slice.source), tint);
    }
}

void drawLabelAtlas(LabelAtlas& label, DrawContext& context) {
    const Texture2D* texture = label.getTexture();
    if (!texture) return;
    // Cells may lie anywhere on the texture, so the patch spans all of it instead of one frame.
    TexturePatch patch = TexturePatch::whole(*texture);
    Color4F tint =
        tintColor(label.getDisplayedColor(), label.getDisplayedOpacity(), texture->hasPremultipliedAlpha());
    context.setBlendFunc(label.getBlendFunc());
    // A cell is drawn at its source size, without scaling: a 12 by 16 source at position (24, 0)
    // fills x 24 to 36 and y 0 to 16.
    for (const LabelAtlas::Cell& cell : label.getCells())
        context.drawTexturedRect(Rect(cell.position, cell.source.size), patch.source(),
                                 patch.mappingFor(cell.source), tint);
}

void drawLayerColor(LayerColor& layer, DrawContext& context) {
    const Size& size = layer.getContentSize();
    context.setBlendFunc(layer.getBlendFunc());
    // The rectangle starts at the layer's own origin. The last argument is false because there is
    // no texture whose premultiplied alpha the colour would have to match.
    context.fillRect(Rect(0, 0, size.width, size.height),
                     tintColor(layer.getDisplayedColor(), layer.getDisplayedOpacity(), false));
}

}  // namespace g2d
