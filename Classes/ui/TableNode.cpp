/*
 * Creates an autoreleased, empty list row, or null when init fails.
 */
#include "ui/TableNode.h"

namespace vu {

TableNode* TableNode::create() {
    auto* row = new TableNode();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    return g2d::autoreleased(row);
}

}  // namespace vu
