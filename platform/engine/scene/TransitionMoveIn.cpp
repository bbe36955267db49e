/*
 * Puts the incoming scene at the offset its subclass gives, then runs an eased move to the origin
 * on it, with finish as the step after. The outgoing scene is not moved.
 */
#include "platform/engine/scene/TransitionMoveIn.h"

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/EaseOut.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Director.h"

namespace g2d {

void TransitionMoveIn::startTransition() {
    inScene_->setPosition(startOffset(Director::getInstance()->getWinSize()));
    ActionInterval* slide = EaseOut::create(MoveTo::create(duration_, Vec2()), 2.0f);
    inScene_->runAction(
        Sequence::create(slide, CallFunc::create(this, callfunc_selector(TransitionScene::finish))));
}

}  // namespace g2d
