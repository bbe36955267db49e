/*
 * Covers the scene change with a coloured overlay whose opacity is animated by one action
 * sequence. The incoming scene stays hidden until the overlay is opaque, hideOutShowIn then swaps
 * the two, and finish hands over to the director once the overlay has cleared. onExit takes the
 * overlay away again.
 */
#include "platform/engine/scene/TransitionFade.h"

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Director.h"

namespace g2d {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    TransitionFade* transition = new TransitionFade();
    transition->color_ = color;
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

void TransitionFade::startTransition() {
    inScene_->setVisible(false);
    Node* overlay = Node::create();
    overlay->setContentSize(Director::getInstance()->getWinSize());
    overlay->setColor(color_);
    overlay->setOpacity(0);
    addChild(overlay, 2, kOverlayTag);
    float half = duration_ / 2;
    // The steps run in order: with a duration of 2, half is 1, so the swap comes at 1 second under
    // full colour and finish at 2.
    overlay->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                        FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kOverlayTag, true);
}

}  // namespace g2d
