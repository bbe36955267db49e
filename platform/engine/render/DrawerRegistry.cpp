/*
 * Finds a node's drawer by trying the matchers from the front, then remembers the answer for its
 * concrete type.
 */
#include "platform/engine/render/DrawerRegistry.h"

#include <typeinfo>

#include "platform/engine/scene/Node.h"

namespace g2d {

void DrawerRegistry::addMatcher(std::function<bool(Node&)> matches, Drawer draw) {
    entries_.insert(entries_.begin(), Entry{std::move(matches), std::move(draw)});
    byType_.clear();  // the vector moved, and a new entry may take over a type
}

const DrawerRegistry::Drawer* DrawerRegistry::find(Node& node) {
    std::type_index type(typeid(node));
    auto known = byType_.find(type);
    if (known != byType_.end()) return known->second;
    const Drawer* found = nullptr;
    for (Entry& entry : entries_) {
        if (entry.matches(node)) {
            found = &entry.draw;
            break;
        }
    }
    // A null result is stored too, so a type without a drawer is searched for once until
    // addMatcher clears the table.
    byType_.emplace(type, found);
    return found;
}

}  // namespace g2d
