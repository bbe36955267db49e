#pragma once

// The engine's node, picture and action classes, declared for headers that only name them.
namespace g2d {
class Action;
class Animate;
class Director;
class FiniteTimeAction;
class LabelAtlas;
class LabelTTF;
class Layer;
class LayerColor;
class Menu;
class MotionStreak;
class Node;
class ParticleSystemQuad;
class Ref;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace g2d
