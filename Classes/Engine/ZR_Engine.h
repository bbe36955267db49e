#pragma once

#include <cstddef>
#include <cstdint>

#include "Engine/ZR_Tickable.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

namespace ZR_ENGINE {

// The game's link to the engine: scene switching, the current layer that dialogs and spinners attach
// to, the window metrics, and the registry of sheet animations ticked per update group.
// Static members only; everything runs on the game thread.
class ZR_Engine {
  public:
    static constexpr int kGroupCount = ZR_Tickable::kGroupCount;

    ZR_Engine() = delete;

    // Window size in design points, set by initEngine once the design resolution is in place.
    static g2d::Size WIN_SIZE;
    static g2d::Vec2 WIN_CENTER;
    static g2d::Vec2 WIN_TOP;
    static g2d::Vec2 WIN_BOTTOM;

    // Stores the director, takes the window metrics, seeds the random numbers and sets up sound.
    static void initEngine(g2d::Director* director);
    static g2d::Director* getDirector();

    // The first scene of the run.
    static void startScene(g2d::Scene* scene);
    // The screen switch: forgets every registered animation, then replaces the running scene.
    static void changeScene(g2d::Scene* scene);
    static g2d::Scene* getCurrentScene();

    // Setting the layer also makes it the current parent node.
    static g2d::Layer* getCurrentLayer();
    static void setCurrentLayer(g2d::Layer* layer);
    static g2d::Node* getCurrentParent();
    static void setCurrentParent(g2d::Node* parent);

    // --- animation registry ---------------------------------------------------------
    // Registering twice has no effect; the animation takes the group it is registered in.
    static void registerAnimation(ZR_Tickable* animation, int group = 0);
    static void deregisterAnimation(ZR_Tickable* animation);
    // Removal at the end of the group's current tick, so a tick never loses entries midway.
    static void postDeregisterAnimation(ZR_Tickable* animation);
    static void deregisterAllAnimation();
    // One tick: every registered animation once, then the queued removals.
    static void updateAnimation(int group = 0);
    static std::size_t getAnimationCount(int group = 0);
    static bool isRegistered(const ZR_Tickable* animation);

    // Back to the state before initEngine (tests).
    static void reset();

  private:
    static bool isValidGroup(int group);
    static void removeQueued(int group);
};

}  // namespace ZR_ENGINE
