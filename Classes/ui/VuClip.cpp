/*
 * Wraps a list in a clipping node whose rectangle comes from the list's position and size, so set
 * both first.
 */
#include "ui/VuClip.h"

#include "platform/engine/effects/ClippingNode.h"
#include "ui/TableView.h"

namespace vu {

g2d::Node* addClippedList(g2d::Node* parent, TableView* list, int z) {
    g2d::ClippingNode* clip =
        g2d::ClippingNode::create(g2d::Rect(list->getPosition(), list->getContentSize()));
    clip->addChild(list);
    parent->addChild(clip, z);
    return clip;
}

}  // namespace vu
