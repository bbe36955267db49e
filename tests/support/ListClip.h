// Checks that a list sits in a clipping node cut to the list's own rectangle, so rows scrolled past
// its edges are not drawn over what lies around it.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/effects/ClippingNode.h"
#include "ui/TableView.h"

namespace krvtest {

// bottom: where the list's lower edge stands on the screen, in design points.
inline void expectCutToItsOwnRectangle(const vu::TableView* list, float bottom) {
    ASSERT_NE(list, nullptr);
    const auto* clip = dynamic_cast<const g2d::ClippingNode*>(list->getParent());
    ASSERT_NE(clip, nullptr);
    const g2d::Rect cut = clip->getWorldClippingRect();
    const g2d::Vec2 low = list->convertToWorldSpace(g2d::Vec2(0, 0));
    EXPECT_FLOAT_EQ(cut.origin.x, low.x);
    EXPECT_FLOAT_EQ(cut.origin.y, low.y);
    EXPECT_FLOAT_EQ(cut.size.width, list->getContentSize().width);
    EXPECT_FLOAT_EQ(cut.size.height, list->getContentSize().height);
    EXPECT_FLOAT_EQ(low.y, bottom);
}

}  // namespace krvtest
