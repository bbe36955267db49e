#include "tests/support/FingerReach.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <typeinfo>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "ui/Button.h"
#include "ui/ClipLayer.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"

namespace krvtest {

namespace {

std::string className(const g2d::Node* node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : typeid(*node).name();
    std::free(name);
    return readable;
}

std::string firstText(const g2d::Node* node) {
    if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node); label && !label->getString().empty())
        return label->getString();
    for (const g2d::Node* child : node->getChildren())
        if (std::string text = firstText(child); !text.empty()) return text;
    return "";
}

g2d::Rect spanning(const g2d::Vec2& a, const g2d::Vec2& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return g2d::Rect(left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom);
}

// A button is a layer placed without its anchor, but it draws and takes touches in the box its anchor
// gives it; every other node covers its content box.
g2d::Rect worldBox(const g2d::Node* node) {
    if (dynamic_cast<const vu::Button*>(node) && node->getParent()) {
        const g2d::Rect box = vu::getRect(node);
        const g2d::Node* parent = node->getParent();
        return spanning(parent->convertToWorldSpace(box.origin),
                        parent->convertToWorldSpace(box.origin + g2d::Vec2(box.size.width, box.size.height)));
    }
    const g2d::Size size = node->getContentSize();
    return spanning(node->convertToWorldSpace(g2d::Vec2(0, 0)),
                    node->convertToWorldSpace(g2d::Vec2(size.width, size.height)));
}

// The overlap; a negative size when there is none.
g2d::Rect overlap(const g2d::Rect& a, const g2d::Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    return g2d::Rect(left, bottom, std::min(a.getMaxX(), b.getMaxX()) - left,
                     std::min(a.getMaxY(), b.getMaxY()) - bottom);
}

// A box of no size (a bare holder node) is shown where it stands; any other needs some area left.
bool showsAny(const g2d::Rect& shown, const g2d::Rect& box) {
    const bool flat = box.size.width <= 0 || box.size.height <= 0;
    return flat ? shown.size.width >= 0 && shown.size.height >= 0
                : shown.size.width > 0 && shown.size.height > 0;
}

// What a list or clip around the node lets show, in world space; null for other nodes.
std::optional<g2d::Rect> clipOf(const g2d::Node* node) {
    if (const auto* clip = dynamic_cast<const g2d::ClippingNode*>(node))
        return clip->isClippingEnabled() ? std::optional(clip->getWorldClippingRect()) : std::nullopt;
    if (dynamic_cast<const vu::TableView*>(node)) return worldBox(node);
    if (const auto* layer = dynamic_cast<const vu::ClipLayer*>(node); layer && layer->isClipEnabled())
        return worldBox(node);
    return std::nullopt;
}

bool isUnder(const g2d::Node* node, const g2d::Node* ancestor) {
    for (const g2d::Node* up = node; up != nullptr; up = up->getParent())
        if (up == ancestor) return true;
    return false;
}

// The node's own handler: itself, an ancestor that hands it touches (its menu) or a part of it (a
// row's button).
bool handlesFor(const g2d::Node* handler, const g2d::Node* node) {
    return isUnder(node, handler) || isUnder(handler, node);
}

// The first screen class above a touch handler, so a dialog's dimming names the dialog.
std::string ownerOf(const g2d::Node* handler) {
    std::string text = describeNode(handler);
    for (const g2d::Node* up = handler->getParent(); up != nullptr; up = up->getParent()) {
        const std::string name = className(up);
        if (!name.starts_with("g2d::")) return text + " of " + name;
    }
    return text;
}

std::string hiddenReason(const g2d::Node* node) {
    for (const g2d::Node* up = node; up != nullptr; up = up->getParent()) {
        if (up->isVisible()) continue;
        return up == node ? "it is hidden" : "it is inside hidden " + describeNode(up);
    }
    return "";
}

std::string sceneReason(const g2d::Node* node) {
    const g2d::Node* top = node;
    while (top->getParent() != nullptr) top = top->getParent();
    if (top != g2d::Director::getInstance()->getRunningScene() || !node->isRunning())
        return "it is not on the running scene";
    return "";
}

// Narrows the shown part of the box to the screen and every list or clip around it.
std::string clipReason(const g2d::Node* node, g2d::Rect& shown) {
    const g2d::Rect box = shown;
    const g2d::Size window = g2d::Director::getInstance()->getWinSize();
    shown = overlap(shown, g2d::Rect(0, 0, window.width, window.height));
    if (!showsAny(shown, box)) return "it is off the screen";
    for (const g2d::Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        const std::optional<g2d::Rect> clip = clipOf(up);
        if (!clip) continue;
        shown = overlap(shown, *clip);
        if (!showsAny(shown, box)) return "it is scrolled or clipped out of " + describeNode(up);
    }
    return "";
}

// The bar is drawn over the page, so what lies under it cannot be seen or aimed at.
std::string tabBarReason(const g2d::Node* node, const g2d::Vec2& point) {
    const g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
    const auto* screen =
        scene && !scene->getChildren().empty()
            ? dynamic_cast<const KRV::SceneTabMenuBase*>(scene->getChildren().front())
            : nullptr;
    const g2d::Node* bar = screen ? screen->getTabBar() : nullptr;
    if (bar == nullptr || isUnder(node, bar) || !hiddenReason(bar).empty()) return "";
    return worldBox(bar).containsPoint(point) ? "it is under the tab bar" : "";
}

std::string claimReason(const g2d::Node* node, const g2d::Vec2& point) {
    g2d::TouchDispatcher& dispatcher = g2d::TouchDispatcher::getInstance();
    if (!dispatcher.isDispatchEvents()) return "touches are switched off (the text entry is open)";
    for (const auto& handler : dispatcher.targetedHandlers()) {
        if (!handler.delegate->claimsTouchAt(point)) continue;
        const auto* owner = dynamic_cast<const g2d::Node*>(handler.delegate);
        if (owner != nullptr && handlesFor(owner, node)) return "";
        if (handler.swallowsTouches)
            return "it is behind " + (owner ? ownerOf(owner) : std::string("a handler")) +
                   ", which takes the touch first";
    }
    return "";
}

const vu::TableView* listAround(const g2d::Node* node) {
    for (const g2d::Node* up = node->getParent(); up != nullptr; up = up->getParent())
        if (const auto* list = dynamic_cast<const vu::TableView*>(up)) return list;
    return nullptr;
}

// One drag of a third of the list's shown height from its middle, held still at the end so the rows
// stop where the finger lifts.
void dragOnce(const g2d::Rect& shownList, float direction, const Finger& finger) {
    constexpr int kSteps = 10;
    const float step = direction * shownList.size.height / 3 / kSteps;
    g2d::Vec2 at(shownList.getMidX(), shownList.getMidY());
    finger.down(at);
    finger.frames(1);
    for (int i = 0; i < kSteps; ++i) {
        at.y += step;
        finger.move(at);
        finger.frames(1);
    }
    finger.move(at);
    finger.up(at);
    finger.frames(10);
}

}  // namespace

bool dragIntoReach(const g2d::Node* node, const Finger& finger, int maxDrags) {
    const vu::TableView* list = node ? listAround(node) : nullptr;
    for (int i = 0; list != nullptr && i < maxDrags; ++i) {
        if (FingerReach::of(node).reachable()) return true;
        const g2d::Size window = g2d::Director::getInstance()->getWinSize();
        const g2d::Rect shownList = overlap(worldBox(list), g2d::Rect(0, 0, window.width, window.height));
        if (shownList.size.width <= 0 || shownList.size.height <= 0) return false;
        const float before = worldBox(node).getMidY();
        // Rows below the shown part come up with a finger moving up, and the other way round.
        dragOnce(shownList, before < shownList.getMidY() ? 1.0f : -1.0f, finger);
        if (worldBox(node).getMidY() == before) break;
    }
    return FingerReach::of(node).reachable();
}

std::string describeNode(const g2d::Node* node) {
    if (node == nullptr) return "no node";
    std::string text = className(node);
    if (!node->getName().empty()) text += " '" + node->getName() + "'";
    if (node->getTag() != g2d::Node::kInvalidTag) text += " tag " + std::to_string(node->getTag());
    if (const std::string shown = firstText(node); !shown.empty()) text += " \"" + shown + "\"";
    const g2d::Rect box = worldBox(node);
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f) %.0f x %.0f", box.origin.x, box.origin.y,
                  box.size.width, box.size.height);
    return text + where;
}

FingerReach FingerReach::of(const g2d::Node* node) {
    FingerReach reach;
    reach.node = describeNode(node);
    if (node == nullptr) {
        reach.why = "there is nothing to tap";
        return reach;
    }
    reach.why = sceneReason(node);
    if (reach.why.empty()) reach.why = hiddenReason(node);
    if (!reach.reachable()) return reach;
    const g2d::Rect box = worldBox(node);
    g2d::Rect shown = box;
    reach.why = clipReason(node, shown);
    if (!reach.reachable()) return reach;
    // The middle, unless only part of the node shows: then the middle of that part.
    reach.point = g2d::Vec2(box.getMidX(), box.getMidY());
    if (!shown.containsPoint(reach.point)) reach.point = g2d::Vec2(shown.getMidX(), shown.getMidY());
    reach.why = tabBarReason(node, reach.point);
    if (reach.why.empty()) reach.why = claimReason(node, reach.point);
    return reach;
}

std::string FingerReach::failure() const {
    return reachable() ? "" : "cannot tap " + node + ": " + why;
}

bool fingerLandsOn(const g2d::Node* node, g2d::Vec2& point, std::source_location where) {
    const FingerReach reach = FingerReach::of(node);
    if (!reach.reachable()) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << reach.failure();
        return false;
    }
    point = reach.point;
    return true;
}

}  // namespace krvtest
