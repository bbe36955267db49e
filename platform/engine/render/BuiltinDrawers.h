/*
 * Declares one draw function per built-in node type, each taking the node and the context to draw
 * with.
 */
#pragma once

namespace g2d {

class DrawContext;
class DrawerRegistry;
class LabelAtlas;
class LabelTTF;
class LayerColor;
class MotionStreak;
class ParticleSystem;
class ProgressTimer;
class Scale9Sprite;
class Sprite;

// How the engine's own node types are drawn.
void registerBuiltinDrawers(DrawerRegistry& registry);

void drawSprite(Sprite& sprite, DrawContext& context);
void drawScale9Sprite(Scale9Sprite& sprite, DrawContext& context);
void drawLabelAtlas(LabelAtlas& label, DrawContext& context);
void drawLayerColor(LayerColor& layer, DrawContext& context);
void drawLabel(LabelTTF& label, DrawContext& context);
void drawProgressTimer(ProgressTimer& timer, DrawContext& context);
void drawParticles(ParticleSystem& system, DrawContext& context);
// Also needs the context's parent transform set, because it draws in the parent's space and
// restores the node's transform afterwards.
void drawMotionStreak(MotionStreak& streak, DrawContext& context);

}  // namespace g2d
