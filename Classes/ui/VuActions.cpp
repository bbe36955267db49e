/*
 * Builds an endless show, wait, hide, wait sequence; with 0.5 seconds one round takes 1 second.
 * Without the second delay the hidden phase would have no length.
 */
#include "ui/VuActions.h"

#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Hide.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Show.h"

namespace vu {

g2d::Action* blinking(float seconds) {
    return g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::Show::create(), g2d::DelayTime::create(seconds), g2d::Hide::create(),
                              g2d::DelayTime::create(seconds)));
}

}  // namespace vu
