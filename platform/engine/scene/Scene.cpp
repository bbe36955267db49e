/*
 * Builds an autoreleased scene sized to the director's window, with a centred anchor point that is
 * ignored when the scene is positioned.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/base/Director.h"

namespace g2d {

Scene::Scene() {
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

}  // namespace g2d
