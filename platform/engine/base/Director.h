#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/base/Types.h"

namespace g2d {

class ActionManager;
class Scene;
class Scheduler;

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    ExactFit,     // the whole design area, stretched on each axis
    ShowAll,      // the whole design area, one scale, centred with bars
    FixedWidth,   // the design width fills the frame; the height follows the frame's proportions
    FixedHeight,  // the design height fills the frame; the width follows the frame's proportions
};

// Runs the frame loop and owns the scene stack, the scheduler and the action manager.
// The loop is driven from outside: one mainLoop(dt) call is one frame.
class Director {
  public:
    using HookId = uint64_t;
    using FrameDrawer = std::function<void(Scene*)>;

    static Director* getInstance();
    // The instance when there is one; never creates it.
    static Director* peekInstance();
    // Drops the scenes (running ones exit first), the scheduler, the action manager and the hooks,
    // then drains the autorelease pool. For tests and restarts.
    static void reset();

    // One frame: pre-frame hooks, scheduler (not while paused), pending scene switch, drawing,
    // autorelease pool. Does nothing while the animation is stopped.
    void mainLoop(float dt);

    HookId addPreFrameHook(std::function<void()> hook);
    void removePreFrameHook(HookId id);
    void setFrameDrawer(FrameDrawer drawer) { frameDrawer_ = std::move(drawer); }

    // --- scenes ------------------------------------------------------------
    // Scene changes are applied at the next frame, after its scheduler pass.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // With one scene left the stack empties and nothing runs.
    void popScene();
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    size_t getSceneStackSize() const { return sceneStack_.size(); }
    // True while the scene switch sends exit calls to the outgoing scene with cleanup.
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- loop state ----------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    unsigned int getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

    // --- resolution ------------------------------------------------------------
    // The surface in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design area in points.
    const Size& getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return winSize_ * contentScaleFactor_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // Frame pixels per design point, on each axis.
    float getFrameScaleX() const { return frameScaleX_; }
    float getFrameScaleY() const { return frameScaleY_; }
    // Where the design area lies in the frame, in pixels from the bottom-left corner.
    const Rect& getViewportRect() const { return viewport_; }
    // Screen pixels (origin top-left, y down) to design points (origin bottom-left, y up), and back.
    Vec2 convertToGL(const Vec2& screenPixel) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

  private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    struct Hook {
        HookId id;
        std::function<void()> run;
    };

    void runPreFrameHooks();
    void applyNextScene();
    void updateResolution();
    void shutDownScenes();

    static Director* instance_;

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    std::vector<Scene*> sceneStack_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    bool endAfterPop_ = false;

    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
    bool runningHooks_ = false;
    bool hooksRemoved_ = false;
    FrameDrawer frameDrawer_;

    double animationInterval_ = 1.0 / 60;
    bool paused_ = false;
    bool animating_ = true;
    unsigned int totalFrames_ = 0;
    float deltaTime_ = 0;

    Size frameSize_{320, 480};
    Size designSize_{320, 480};
    Size winSize_{320, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float contentScaleFactor_ = 1;
    float frameScaleX_ = 1, frameScaleY_ = 1;
    Rect viewport_{0, 0, 320, 480};
};

}  // namespace g2d
