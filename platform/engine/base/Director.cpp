/*
 * Drives the frame loop, switches scenes, and maps a design area onto the frame surface. Scene
 * calls edit the stack and park the target in nextScene_; applyNextScene later sends the exit and
 * enter calls, so a scene is not swapped out in the middle of the scheduler pass. The stack,
 * runningScene_ and nextScene_ each hold their own reference to a scene. The resolution setters
 * funnel into updateResolution, whose scales and viewport the two coordinate conversions read.
 */
#include "platform/engine/base/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionScene.h"
#include "platform/engine/schedule/Scheduler.h"

namespace g2d {

Director* Director::instance_ = nullptr;

Director* Director::getInstance() {
    if (!instance_) instance_ = new Director();
    return instance_;
}

Director* Director::peekInstance() {
    return instance_;
}

// Scenes go first, while instance_ is still set, so their exit calls can reach the scheduler and
// action manager. The pool is drained last, and a later getInstance builds a fresh director.
void Director::reset() {
    if (!instance_) return;
    instance_->shutDownScenes();
    Director* director = instance_;
    // Nodes released during the teardown find no director and skip unscheduling.
    instance_ = nullptr;
    delete director;
    AutoreleasePool::getInstance().clear();
}

// Actions advance as one entry in the scheduler's pass, so pausing the director, which skips that
// pass, halts them too. The lambda captures the manager's pointer itself and does not go through
// the director.
Director::Director() : scheduler_(new Scheduler()), actionManager_(new ActionManager()) {
    ActionManager* actions = actionManager_;
    scheduler_->scheduleUpdate(actionManager_, Scheduler::kPrioritySystem, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    ActionManager* actions = actionManager_;
    Scheduler* scheduler = scheduler_;
    // Both members are cleared before either object goes, so the getters return null during the
    // teardown instead of a dying object.
    actionManager_ = nullptr;
    scheduler_ = nullptr;
    actions->release();
    delete scheduler;
}

// Only the running scene gets exit calls, and cleanup regardless of sendCleanupToScene_; scenes
// further down the stack are just released.
void Director::shutDownScenes() {
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    hooks_.clear();
    frameDrawer_ = nullptr;
    // The members are emptied before the first release, so a scene destructor that asks the
    // director sees no scenes. One scene may sit in the stack, in running and in next at once, and
    // each place gives up its own reference.
    std::vector<Scene*> stack;
    stack.swap(sceneStack_);
    Scene* running = runningScene_;
    Scene* next = nextScene_;
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    for (Scene* scene : stack) scene->release();
    if (running) running->release();
    if (next) next->release();
}

// --- frame loop -------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (!animating_) return;
    // A broken clock must not poison every timer for good.
    if (!(dt >= 0) || std::isinf(dt)) dt = 0;
    deltaTime_ = dt;
    ++totalFrames_;
    // Hooks run and pending scene switches apply even while paused; only the scheduler is skipped.
    // Drawing follows the switch, so a new scene shows in the same frame, and the pool drains last
    // so that autoreleased objects survive until drawing is done.
    runPreFrameHooks();
    if (!paused_) scheduler_->update(dt);
    if (nextScene_ || endAfterPop_) applyNextScene();
    if (frameDrawer_ && runningScene_) frameDrawer_(runningScene_);
    AutoreleasePool::getInstance().clear();
}

Director::HookId Director::addPreFrameHook(std::function<void()> hook) {
    G2D_ASSERT(hook != nullptr, "addPreFrameHook with no hook");
    // Ids start at 1, which leaves 0 free to mark a removed hook. An empty hook still uses up an
    // id, but nothing is stored under it.
    HookId id = nextHookId_++;
    if (hook) hooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removePreFrameHook(HookId id) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].id != id) continue;
        if (runningHooks_) {
            // Erasing now would destroy a hook that may be the one running.
            hooks_[i].id = 0;
            hooksRemoved_ = true;
        } else {
            hooks_.erase(hooks_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void Director::runPreFrameHooks() {
    if (hooks_.empty()) return;
    runningHooks_ = true;
    // Hooks added by a hook first run next frame.
    size_t count = hooks_.size();
    // The second bound stops the loop if the list shrinks while a hook runs.
    for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
        if (hooks_[i].id != 0) {
            std::function<void()>& run = hooks_[i].run;
            run();
        }
    }
    runningHooks_ = false;
    if (hooksRemoved_) {
        hooksRemoved_ = false;
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.id == 0; }),
                     hooks_.end());
    }
}

// --- scenes -----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    G2D_ASSERT(scene != nullptr, "runWithScene with no scene");
    G2D_ASSERT(runningScene_ == nullptr && nextScene_ == nullptr, "runWithScene while a scene runs");
    if (!scene) return;
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

// Swaps only the top of the stack, so scenes below it stay. The new scene is retained before the
// old top is released, which keeps it alive when both are the same object.
void Director::replaceScene(Scene* scene) {
    G2D_ASSERT(scene != nullptr, "replaceScene with no scene");
    if (!scene) return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    endAfterPop_ = false;
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    safeAssign(nextScene_, scene);
}

void Director::pushScene(Scene* scene) {
    G2D_ASSERT(scene != nullptr, "pushScene with no scene");
    if (!scene) return;
    // The covered scene stays on the stack and will be entered again, so it exits without cleanup.
    sendCleanupToScene_ = false;
    endAfterPop_ = false;
    scene->retain();
    sceneStack_.push_back(scene);
    safeAssign(nextScene_, scene);
}

void Director::popScene() {
    G2D_ASSERT(!sceneStack_.empty(), "popScene with no scene");
    if (sceneStack_.empty()) return;
    Scene* top = sceneStack_.back();
    sceneStack_.pop_back();
    sendCleanupToScene_ = true;
    if (sceneStack_.empty()) {
        // Nothing left: the running scene exits at the next frame and nothing replaces it.
        safeAssign(nextScene_, static_cast<Scene*>(nullptr));
        endAfterPop_ = true;
    } else {
        safeAssign(nextScene_, sceneStack_.back());
    }
    top->release();
}

// Clearing nextScene_ and endAfterPop_ keeps the switch from repeating next frame. After the last
// pop next is null, so the running scene exits and nothing is entered.
void Director::applyNextScene() {
    // Both kinds are read up front because runningScene_ is reassigned below; a null pointer
    // simply counts as no transition.
    bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(nextScene_) != nullptr;
    // A transition exits its outgoing scene itself and has already entered the incoming one.
    if (!nextIsTransition && runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    endAfterPop_ = false;
    Scene* previous = runningScene_;
    runningScene_ = next;  // the reference moves from nextScene_ to runningScene_
    if (previous) previous->release();
    if (runningScene_ && !runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

// --- resolution -------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    G2D_ASSERT(width > 0 && height > 0, "setFrameSize needs a positive size");
    // Written as a negated test so that NaN is rejected too; updateResolution divides by these
    // sizes.
    if (!(width > 0 && height > 0)) return;
    frameSize_ = Size(width, height);
    updateResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    G2D_ASSERT(width > 0 && height > 0, "setDesignResolutionSize needs a positive size");
    if (!(width > 0 && height > 0)) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateResolution();
}

void Director::setContentScaleFactor(float scale) {
    G2D_ASSERT(scale > 0, "setContentScaleFactor needs a positive scale");
    if (scale > 0) contentScaleFactor_ = scale;
}

// Example with a 320x480 design on an 800x960 frame, where sx is 2.5 and sy is 2. ExactFit keeps
// both scales; ShowAll uses 2 and centres a 640x960 viewport at x 80; FixedWidth uses 2.5 and
// makes the design area 320x384; FixedHeight uses 2 and makes it 400x480.
void Director::updateResolution() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    // Starts from the requested design size each time, since an earlier policy may have changed
    // winSize_.
    winSize_ = designSize_;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            winSize_.height = frameSize_.height / sx;
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            winSize_.width = frameSize_.width / sy;
            break;
    }
    frameScaleX_ = sx;
    frameScaleY_ = sy;
    float viewWidth = winSize_.width * sx;
    float viewHeight = winSize_.height * sy;
    viewport_ =
        Rect((frameSize_.width - viewWidth) / 2, (frameSize_.height - viewHeight) / 2, viewWidth, viewHeight);
}

// With ShowAll in an 800x960 frame and a 320x480 design, pixel (400, 240) gives x (400 - 80) / 2 =
// 160 and y 480 - 120 = 360. Pixels in the side bars are not clamped: x 0 gives -40.
Vec2 Director::convertToGL(const Vec2& screenPixel) const {
    // The viewport is centred, so its top margin equals its bottom one.
    float x = (screenPixel.x - viewport_.origin.x) / frameScaleX_;
    float yFromTop = (screenPixel.y - viewport_.origin.y) / frameScaleY_;
    return Vec2(x, winSize_.height - yFromTop);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    float x = glPoint.x * frameScaleX_ + viewport_.origin.x;
    float y = (winSize_.height - glPoint.y) * frameScaleY_ + viewport_.origin.y;
    return Vec2(x, y);
}

}  // namespace g2d
