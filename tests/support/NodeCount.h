// How many nodes of a drawn tree are of a kind.
#pragma once

#include "platform/engine/scene/Node.h"

namespace krvtest {

// The nodes of the tree below and including node that `is` picks.
inline int countNodes(const g2d::Node* node, bool (*is)(const g2d::Node*)) {
    if (node == nullptr) return 0;
    int found = is(node) ? 1 : 0;
    for (const g2d::Node* child : node->getChildren()) found += countNodes(child, is);
    return found;
}

}  // namespace krvtest
