/*
 * Holds the process-wide state behind the static ZR_Engine calls: the current scene, layer and
 * parent, and per update group the ticked animations with a queue of removals. updateAnimation
 * ticks one group and then empties its queue, so an animation that ends during its own tick is
 * destroyed only after the pass. The lists hold plain pointers and own nothing, so an animation
 * has to leave them before it is freed. initEngine also empties the registry, so animations are
 * registered after it.
 */
#include "Engine/ZR_Engine.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "ui/ZRLog.h"

namespace ZR_ENGINE {

g2d::Size ZR_Engine::WIN_SIZE;
g2d::Vec2 ZR_Engine::WIN_CENTER;
g2d::Vec2 ZR_Engine::WIN_TOP;
g2d::Vec2 ZR_Engine::WIN_BOTTOM;

namespace {

// The assertion lines keep the source name the game's crash reports have always carried.
constexpr const char* kAssertFile = "jni/../../Classes/Engine/ZR_Engine";
constexpr int kChangeSceneAssertLine = 59;
constexpr int kStartSceneAssertLine = 71;

struct AnimationGroup {
    // Insertion order, so a tick visits animations in the same order on every run.
    std::vector<ZR_Tickable*> registered;
    // Waiting for remove at the end of the group's next or current tick; removalQueued tells
    // removeQueued that there is work.
    std::vector<ZR_Tickable*> queued;
    bool removalQueued = false;
    // Cached size of registered; code that changes that list has to refresh it, as
    // getAnimationCount reads only this.
    std::size_t count = 0;
};

// The current scene, layer and parent are held, so a pointer kept here never outlives its node.
struct EngineState {
    g2d::RefPtr<g2d::Scene> scene;
    g2d::RefPtr<g2d::Layer> layer;
    g2d::RefPtr<g2d::Node> parent;
    std::array<AnimationGroup, ZR_Engine::kGroupCount> groups;
};

EngineState& state() {
    static EngineState* engineState = new EngineState();  // lives until the process ends
    return *engineState;
}

bool contains(const std::vector<ZR_Tickable*>& list, const ZR_Tickable* animation) {
    return std::find(list.begin(), list.end(), animation) != list.end();
}

void erase(std::vector<ZR_Tickable*>& list, const ZR_Tickable* animation) {
    list.erase(std::remove(list.begin(), list.end(), animation), list.end());
}

void refreshCount(AnimationGroup& group) {
    group.count = group.registered.size();
}

void clearGroup(AnimationGroup& group) {
    group.registered.clear();
    group.queued.clear();
    group.removalQueued = false;
    group.count = 0;
}

}  // namespace

// Uses the pointer only as an address and searches every group instead of asking the object for
// its own, so it does not depend on the object's state.
void forgetAnimation(const ZR_Tickable* animation) {
    for (AnimationGroup& group : state().groups) {
        erase(group.registered, animation);
        erase(group.queued, animation);
        refreshCount(group);
    }
}

bool ZR_Engine::isValidGroup(int group) {
    return group >= 0 && group < kGroupCount;
}

void ZR_Engine::initEngine(g2d::Director* director) {
    if (!director) director = g2d::Director::getInstance();
    WIN_SIZE = director->getWinSize();
    // The y axis runs upwards: a 480 by 320 window gives centre (240, 160), top (240, 320) and
    // bottom (240, 0).
    WIN_CENTER = g2d::Vec2(WIN_SIZE.width / 2, WIN_SIZE.height / 2);
    WIN_TOP = g2d::Vec2(WIN_SIZE.width / 2, WIN_SIZE.height);
    WIN_BOTTOM = g2d::Vec2(WIN_SIZE.width / 2, 0);
    deregisterAllAnimation();
    ZR_Math::initRandom();
    ZR_Sound::InitSound();
}

// The director is a process singleton that tests may rebuild, so it is looked up, never cached.
g2d::Director* ZR_Engine::getDirector() {
    return g2d::Director::getInstance();
}

void ZR_Engine::startScene(g2d::Scene* scene) {
    if (!scene) {
        g2d::logAssertion(kAssertFile, kStartSceneAssertLine, "startScene with no scene");
        return;
    }
    state().scene = scene;
    getDirector()->runWithScene(scene);
}

void ZR_Engine::changeScene(g2d::Scene* scene) {
    if (!scene) {
        g2d::logAssertion(kAssertFile, kChangeSceneAssertLine, "changeScene with no scene");
        return;
    }
    state().scene = scene;
    // This empties the lists without destroying the animations. Their owners still free them, and
    // one that is to move in the new scene must be registered again, since play does not do it.
    deregisterAllAnimation();
    getDirector()->replaceScene(scene);
}

g2d::Scene* ZR_Engine::getCurrentScene() {
    return state().scene.get();
}

g2d::Layer* ZR_Engine::getCurrentLayer() {
    return state().layer.get();
}

void ZR_Engine::setCurrentLayer(g2d::Layer* layer) {
    state().layer = layer;
    // Overwrites the parent, so a different parent has to be set after the layer. A null layer
    // clears both.
    state().parent = layer;
}

g2d::Node* ZR_Engine::getCurrentParent() {
    return state().parent.get();
}

void ZR_Engine::setCurrentParent(g2d::Node* parent) {
    state().parent = parent;
}

void ZR_Engine::registerAnimation(ZR_Tickable* animation, int group) {
    if (!animation) return;
    if (!isValidGroup(group)) {
        ZRLog::log("ZR_Engine::registerAnimation() bad group %d", group);
        return;
    }
    AnimationGroup& target = state().groups[group];
    // Must come before setGroup, because deregisterAnimation finds the old list through the
    // animation's own group. Moving from group 0 to 2 erases it from list 0, along with any queued
    // removal, and then appends it to list 2.
    if (animation->getGroup() != group) deregisterAnimation(animation);
    if (!contains(target.registered, animation)) target.registered.push_back(animation);
    animation->setGroup(static_cast<std::uint8_t>(group));
    refreshCount(target);
}

void ZR_Engine::deregisterAnimation(ZR_Tickable* animation) {
    if (!animation) return;
    AnimationGroup& group = state().groups[animation->getGroup()];
    erase(group.registered, animation);
    // A queued removal of an animation that is already out would reach an object its owner may free.
    erase(group.queued, animation);
    refreshCount(group);
}

void ZR_Engine::postDeregisterAnimation(ZR_Tickable* animation) {
    if (!animation) return;
    AnimationGroup& group = state().groups[animation->getGroup()];
    // One entry per animation, since a second one would call remove on an object the first had
    // already destroyed.
    if (!contains(group.queued, animation)) group.queued.push_back(animation);
    group.removalQueued = true;
}

void ZR_Engine::deregisterAllAnimation() {
    for (AnimationGroup& group : state().groups) clearGroup(group);
}

void ZR_Engine::updateAnimation(int group) {
    if (!isValidGroup(group)) return;
    // A tick may register or drop animations; the pass walks the list as it stood at its start and
    // skips entries dropped meanwhile.
    const std::vector<ZR_Tickable*> pass = state().groups[group].registered;
    // An animation registered during the pass is not in the copy, so its first tick comes with the
    // next call.
    for (ZR_Tickable* animation : pass) {
        if (contains(state().groups[group].registered, animation)) animation->update();
    }
    removeQueued(group);
}

void ZR_Engine::removeQueued(int group) {
    AnimationGroup& target = state().groups[group];
    if (!target.removalQueued) return;
    target.removalQueued = false;
    // The queue is moved out before the loop because remove can come back here: ~ZR_Animation
    // calls deregisterAnimation, which erases from target.queued and would disturb a walk over
    // that same list. A removal queued meanwhile sets the flag again and waits for the next call.
    const std::vector<ZR_Tickable*> queued = std::move(target.queued);
    target.queued.clear();
    for (ZR_Tickable* animation : queued) {
        animation->remove();
        // The object may be gone by now; the pointer is only compared, not followed.
        erase(target.registered, animation);
    }
    refreshCount(target);
}

std::size_t ZR_Engine::getAnimationCount(int group) {
    return isValidGroup(group) ? state().groups[group].count : 0;
}

bool ZR_Engine::isRegistered(const ZR_Tickable* animation) {
    if (!animation) return false;
    return contains(state().groups[animation->getGroup()].registered, animation);
}

void ZR_Engine::reset() {
    EngineState& engine = state();
    engine.scene.reset();
    engine.layer.reset();
    engine.parent.reset();
    deregisterAllAnimation();
    WIN_SIZE = g2d::Size();
    WIN_CENTER = WIN_TOP = WIN_BOTTOM = g2d::Vec2();
}

}  // namespace ZR_ENGINE
