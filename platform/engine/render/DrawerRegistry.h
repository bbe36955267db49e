#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace g2d {

class DrawContext;
class Node;

// Which function draws a node of a given type. A drawer registered for a class also draws its
// subclasses unless a later registration for a more derived class takes over: the newest matching
// registration wins. This is how a node type gets drawn without the renderer knowing it; a type with
// no drawer falls back to its own Node::draw(DrawContext&).
class DrawerRegistry {
  public:
    using Drawer = std::function<void(Node&, DrawContext&)>;

    template <typename T>
    void add(std::function<void(T&, DrawContext&)> draw) {
        addMatcher([](Node& node) { return dynamic_cast<T*>(&node) != nullptr; },
                   [draw = std::move(draw)](Node& node, DrawContext& context) {
                       draw(*dynamic_cast<T*>(&node), context);
                   });
    }

    // Null when no registration matches the node's type.
    const Drawer* find(Node& node);

  private:
    struct Entry {
        std::function<bool(Node&)> matches;
        Drawer draw;
    };

    void addMatcher(std::function<bool(Node&)> matches, Drawer draw);

    std::vector<Entry> entries_;  // newest first
    // The answer per concrete type, since the same few types come up every frame.
    std::unordered_map<std::type_index, const Drawer*> byType_;
};

}  // namespace g2d
