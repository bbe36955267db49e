/*
 * Holds a reference to both scenes and forwards the enter, exit and cleanup handlers to them while
 * the transition itself is the director's scene. initWithDuration must succeed first, since the
 * handlers use both scenes without null checks. onEnter ends in startTransition, which subclasses
 * replace, and the effect must end by calling finish.
 */
#include "platform/engine/scene/TransitionScene.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"

namespace g2d {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    TransitionScene* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    G2D_ASSERT(scene != nullptr, "a transition needs an incoming scene");
    if (!scene || !Scene::init()) return false;
    duration_ = duration > 0 ? duration : 0;
    safeAssign(inScene_, scene);
    Scene* running = Director::getInstance()->getRunningScene();
    // With nothing running, an empty scene stands in; it has not been entered, so the isRunning
    // checks below skip its exit handlers.
    safeAssign(outScene_, running ? running : Scene::create());
    G2D_ASSERT(inScene_ != outScene_, "a transition to the scene that is running");
    return inScene_ != outScene_;
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (outScene_->isRunning()) outScene_->onExitTransitionDidStart();
    // Comes before startTransition, which may run actions on this scene.
    inScene_->onEnter();
    startTransition();
}

void TransitionScene::startTransition() {
    schedule([this](float) { finish(); }, "TransitionScene.finish", 0, 0, duration_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (outScene_->isRunning()) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    Director* director = Director::peekInstance();
    if (director && director->isSendCleanupToScene()) outScene_->cleanup();
}

void TransitionScene::resetScene(Scene* scene, bool visible) {
    scene->setVisible(visible);
    scene->setPosition(Vec2());
    scene->setScale(1);
    scene->setRotation(0);
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    // Effects may have moved or hidden either scene, so both are put back before the handover.
    resetScene(inScene_, true);
    resetScene(outScene_, false);
    Director::getInstance()->replaceScene(inScene_);
}

}  // namespace g2d
