#pragma once

#include "platform/engine/scene/Scene.h"

namespace g2d {

// A scene that shows the change from the running scene to a new one over a duration. Both scenes
// run (and are updated) during it. Handler order: outgoing onExitTransitionDidStart, incoming
// onEnter, ... outgoing onExit, incoming onEnterTransitionDidFinish when it is over; then the
// director runs the incoming scene itself. A renderer draws the outgoing and incoming scenes in the
// order isInSceneOnTop gives, then the transition's own children.
class TransitionScene : public Scene {
  public:
    // A plain cut after the duration.
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Called when the effect is over: hands the window to the incoming scene at the next frame.
    void finish();

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isInSceneOnTop() const { return inSceneOnTop_; }

  protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    // Starts the effect; runs at the end of onEnter.
    virtual void startTransition();
    void resetScene(Scene* scene, bool visible);

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    bool inSceneOnTop_ = true;
    bool finished_ = false;
};

}  // namespace g2d
