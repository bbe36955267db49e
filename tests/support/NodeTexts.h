// Readers of what a screen draws: its visible texts and the buttons their captions sit in.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"

namespace krvtest {

inline void collectTexts(const g2d::Node* node, std::vector<std::string>& out) {
    if (node == nullptr || !node->isVisible()) return;
    if (auto* label = dynamic_cast<const g2d::LabelTTF*>(node)) out.push_back(label->getString());
    for (g2d::Node* child : node->getChildren()) collectTexts(child, out);
}

// The visible texts under a node, in drawing order.
inline std::vector<std::string> textsOf(const g2d::Node* node) {
    std::vector<std::string> out;
    collectTexts(node, out);
    return out;
}

inline bool showsText(const g2d::Node* node, const std::string& text) {
    for (const std::string& shown : textsOf(node))
        if (shown == text) return true;
    return false;
}

// The first label under a node with exactly this text, hidden or not.
inline g2d::LabelTTF* labelWithText(g2d::Node* node, const std::string& text) {
    if (node == nullptr) return nullptr;
    if (auto* label = dynamic_cast<g2d::LabelTTF*>(node); label && label->getString() == text) return label;
    for (g2d::Node* child : node->getChildren())
        if (g2d::LabelTTF* found = labelWithText(child, text)) return found;
    return nullptr;
}

// The button whose caption is the text.
inline vu::Button* buttonWithCaption(g2d::Node* node, const std::string& caption) {
    for (g2d::Node* up = labelWithText(node, caption); up != nullptr; up = up->getParent())
        if (auto* button = dynamic_cast<vu::Button*>(up)) return button;
    return nullptr;
}

// The first node under a node (itself included) with this name, hidden or not.
inline g2d::Node* nodeNamed(g2d::Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    if (node->getName() == name) return node;
    for (g2d::Node* child : node->getChildren())
        if (g2d::Node* found = nodeNamed(child, name)) return found;
    return nullptr;
}

// What the named text or number under a node shows; "" when there is none.
inline std::string shownTextOf(g2d::Node* node, const std::string& name) {
    g2d::Node* found = nodeNamed(node, name);
    if (auto* label = dynamic_cast<g2d::LabelTTF*>(found)) return label->getString();
    if (auto* atlas = dynamic_cast<g2d::LabelAtlas*>(found)) return atlas->getString();
    if (auto* number = dynamic_cast<KRV::GxLabelNumber*>(found)) return std::to_string(number->getNumber());
    return "";
}

}  // namespace krvtest
