/*
 * Answers questions about the running scene by walking its node tree afresh on each call; nothing
 * is cached, and the node pointers handed out belong to the scene. Nodes are recognised by
 * dynamic_cast. Two walks serve the queries: collect() pairs pressable nodes with captions, and
 * nodesWhere() picks nodes by a test. Both share the rules for visibility and touch, so a button
 * counts as usable in buttons() exactly when touchables() would list it.
 */
#include "host/desktop/ScreenQuery.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "frame/PopupDialog.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/menu/MenuItem.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionScene.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"

namespace krvhost {

namespace {

// The demangler allocates its result with malloc, hence the free(), which also accepts the null of
// a failure. On failure the raw type name is returned.
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : type.name();
    std::free(name);
    return readable;
}

// A node can be flagged visible under a hidden parent, so every ancestor is asked as well.
bool shownAllTheWayUp(const g2d::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A button needs both its touch flag and its on/off state. A menu item also depends on the menu
// directly above it, since a disabled menu silences enabled items; an item whose parent is not a
// menu is judged by its own flag alone.
bool takesTouches(const g2d::Node* node) {
    if (const auto* button = dynamic_cast<const vu::Button*>(node))
        return button->isTouchEnabled() && button->getOnOff();
    const auto* item = dynamic_cast<const g2d::MenuItem*>(node);
    const auto* menu = item ? dynamic_cast<const g2d::Menu*>(item->getParent()) : nullptr;
    return item && item->isEnabled() && (!menu || (menu->isEnabled() && menu->isTouchEnabled()));
}

// The first text a label below the node shows: a button carries its caption as a child label.
std::string labelTextBelow(const g2d::Node* node) {
    if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node))
        if (!label->getString().empty()) return label->getString();
    // Depth first, in child order; empty labels are passed over so that a later one can supply the
    // caption. Visibility is not looked at here.
    for (const g2d::Node* child : node->getChildren()) {
        std::string caption = labelTextBelow(child);
        if (!caption.empty()) return caption;
    }
    return "";
}

// A caption button of the toolkit is a group of the button and its caption label side by side.
std::string groupCaptionOf(const g2d::Node* button) {
    const g2d::Node* group = button->getParent();
    // Exactly two children are required, so a button placed straight into a crowded layer does not
    // take an unrelated label as its caption.
    if (!group || group->getChildrenCount() != 2) return "";
    for (const g2d::Node* child : group->getChildren())
        if (child != button)
            if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(child)) return label->getString();
    return "";
}

void collect(g2d::Node* node, std::vector<ScreenQuery::Captioned>& found) {
    // Unusable buttons are collected too, with the flag telling them apart, but those without a
    // caption are left out. The walk goes on below a pressable node, so one nested inside another
    // is listed as well.
    const bool pressable = dynamic_cast<vu::Button*>(node) || dynamic_cast<g2d::MenuItem*>(node);
    if (pressable) {
        std::string caption = ScreenQuery::captionOf(node);
        if (!caption.empty()) found.push_back({node, caption, shownAllTheWayUp(node) && takesTouches(node)});
    }
    for (g2d::Node* child : node->getChildren()) collect(child, found);
}

// Every node of the running scene's tree the test picks, in drawing order.
template <typename Test>
std::vector<g2d::Node*> nodesWhere(Test test) {
    std::vector<g2d::Node*> found;
    // Held in a std::function because the lambda has to call itself. A parent is tested before its
    // children.
    std::function<void(g2d::Node*)> walk = [&](g2d::Node* node) {
        if (test(node)) found.push_back(node);
        for (g2d::Node* child : node->getChildren()) walk(child);
    };
    if (g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene()) walk(scene);
    return found;
}

}  // namespace

std::string ScreenQuery::captionOf(const g2d::Node* button) {
    std::string caption = labelTextBelow(button);
    // The sibling label is tried only for the toolkit's buttons and only when nothing below the
    // button has text, so a button's own label wins.
    if (caption.empty() && dynamic_cast<const vu::Button*>(button)) caption = groupCaptionOf(button);
    return caption;
}

std::vector<g2d::Node*> ScreenQuery::touchables() {
    return nodesWhere([](const g2d::Node* node) {
        const bool pressable =
            dynamic_cast<const vu::Button*>(node) || dynamic_cast<const g2d::MenuItem*>(node);
        return pressable && shownAllTheWayUp(node) && takesTouches(node);
    });
}

std::vector<g2d::Node*> ScreenQuery::scrollViews() {
    return nodesWhere([](const g2d::Node* node) {
        const bool scrolls =
            dynamic_cast<const vu::ScrollView*>(node) || dynamic_cast<const vu::TableView*>(node);
        return scrolls && shownAllTheWayUp(node);
    });
}

// Turning to top-left coordinates can swap which corner is lower, so the box is built from minimum
// and absolute difference. Corners converted to (10, 300) and (110, 260) give x 10, y 260, width
// 100, height 40.
ScreenQuery::Box ScreenQuery::screenBox(const g2d::Node* node) {
    const g2d::Size size = node->getContentSize();
    g2d::Director* director = g2d::Director::getInstance();
    const g2d::Vec2 low = director->convertToUI(node->convertToWorldSpace(g2d::Vec2(0, 0)));
    const g2d::Vec2 high =
        director->convertToUI(node->convertToWorldSpace(g2d::Vec2(size.width, size.height)));
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

// A dialog that is open but hidden, itself or through an ancestor, does not count.
bool ScreenQuery::dialogOpen() {
    return !nodesWhere([](const g2d::Node* node) {
                const auto* dialog = dynamic_cast<const KRV::PopupDialog*>(node);
                return dialog && dialog->isOpen() && shownAllTheWayUp(dialog);
            }).empty();
}

// Without a scene, or when the screen is not a layer, the cast gives null and the answer is false.
bool ScreenQuery::screenTakesTouches() {
    const auto* layer =
        dynamic_cast<const g2d::Layer*>(screenOf(g2d::Director::getInstance()->getRunningScene()));
    return layer && layer->isVisible() && layer->isTouchEnabled();
}

g2d::Node* ScreenQuery::screenOf(g2d::Scene* scene) {
    if (!scene) return nullptr;
    const auto& children = scene->getChildren();
    return children.empty() ? static_cast<g2d::Node*>(scene) : children.front();
}

std::string ScreenQuery::screenName(g2d::Scene* scene) {
    const g2d::Node* screen = screenOf(scene);
    // Dereferencing makes typeid report the object's real class and not Node. The null check has
    // to come first, as typeid throws on a dereferenced null pointer.
    return screen ? demangled(typeid(*screen)) : "";
}

// Differs from runningScreenName(), which does not look through a transition and names the running
// scene's own first child or the scene itself.
std::string ScreenQuery::shownScreenName(g2d::Scene* scene) {
    if (const auto* transition = dynamic_cast<const g2d::TransitionScene*>(scene))
        if (transition->getInScene()) return screenName(transition->getInScene());
    return screenName(scene);
}

std::string ScreenQuery::runningScreenName() {
    return screenName(g2d::Director::getInstance()->getRunningScene());
}

bool ScreenQuery::namesScreen(const std::string& written, const std::string& className) {
    if (written.empty()) return false;
    if (written == className) return true;
    // The "::" keeps a match to whole name parts: "SceneTitle" fits "KRV::SceneTitle" (15
    // characters, more than 10 + 2), but "Title" does not. The length test demands something in
    // front of the "::".
    return className.size() > written.size() + 2 && className.ends_with("::" + written);
}

std::vector<ScreenQuery::Captioned> ScreenQuery::buttons() {
    std::vector<Captioned> found;
    if (g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene()) collect(scene, found);
    return found;
}

// The match is exact and case-sensitive, and unusable buttons are included, so check the flag
// before pressing one.
std::vector<ScreenQuery::Captioned> ScreenQuery::buttonsShowing(const std::string& text) {
    std::vector<Captioned> matching;
    for (Captioned& button : buttons())
        if (button.caption == text) matching.push_back(std::move(button));
    return matching;
}

std::string ScreenQuery::describe() {
    const std::string name = runningScreenName();
    std::string text = "on screen: " + (name.empty() ? std::string("nothing") : name);
    std::string captions;
    // Gives, for example: on screen: KRV::SceneTitle, buttons "Start", "Options". Buttons that
    // cannot be pressed are left out.
    for (const Captioned& button : buttons())
        if (button.usable) captions += (captions.empty() ? "\"" : ", \"") + button.caption + "\"";
    return text + (captions.empty() ? ", no buttons" : ", buttons " + captions);
}

}  // namespace krvhost
