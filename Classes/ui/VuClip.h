#pragma once

#include "platform/engine/base/Forward.h"

namespace vu {

class TableView;

// Adds the list to parent inside a clipping node cut to the list's own rectangle, so rows scrolled
// past its edges are not drawn over the bars around it. Returns the clipping node.
g2d::Node* addClippedList(g2d::Node* parent, TableView* list, int z);

}  // namespace vu
