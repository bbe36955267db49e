/*
 * Builds a two-tab row in two stages: create stores the captions, scene factories and selected
 * index, and onEnter makes the buttons. Each button's tag is its index, which cbTab uses to find
 * the factory for the next scene.
 */
#include "frame/TableNodeTabMyPage.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"

namespace KRV {

namespace {
constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;
}

TableNodeTabMyPage* TableNodeTabMyPage::create(const std::string& first, const std::string& second,
                                               int selected, SceneFactory firstScene,
                                               SceneFactory secondScene) {
    auto* row = new TableNodeTabMyPage();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->texts_ = {first, second};
    row->factories_ = {std::move(firstScene), std::move(secondScene)};
    row->selected_ = selected;
    row->setContentSize(g2d::Size(kRowWidth, kRowHeight));
    return g2d::autoreleased(row);
}

vu::Button* TableNodeTabMyPage::getTab(int index) const {
    // Null for an index outside 0 and 1, and also before the first onEnter.
    return index >= 0 && index < kTabCount ? tabs_[static_cast<std::size_t>(index)] : nullptr;
}

void TableNodeTabMyPage::onEnter() {
    vu::TableNode::onEnter();
    // onEnter runs again if the row re-enters a scene; without this check a second pair of buttons
    // would be added over the first.
    if (tabs_[0]) return;
    for (int i = 0; i < kTabCount; ++i) {
        // The centres lie at one and three quarters of the width: 75 * 1 = 75 and 75 * 3 = 225,
        // both at height 25.
        const g2d::Point centre(kRowWidth / 4 * static_cast<float>(2 * i + 1), kRowHeight / 2);
        const std::string& caption = texts_[static_cast<std::size_t>(i)];
        vu::Button* tab = i == selected_ ? GameData::addDisableButton(this, caption, nullptr, nullptr, centre,
                                                                      0, kCentred, kTouchPriority, false)
                                         : GameData::addBlueButton(
                                               this, caption, this, menu_selector(TableNodeTabMyPage::cbTab),
                                               centre, 0, kCentred, kTouchPriority, false);
        if (tab) tab->setTag(i);
        tabs_[static_cast<std::size_t>(i)] = tab;
    }
}

void TableNodeTabMyPage::cbTab(g2d::Ref* sender) {
    const auto* tab = dynamic_cast<const g2d::Node*>(sender);
    if (!tab || tab->getTag() < 0 || tab->getTag() >= kTabCount || tab->getTag() == selected_) return;
    const SceneFactory& factory = factories_[static_cast<std::size_t>(tab->getTag())];
    // Calling an empty std::function would throw. A factory that returns null leaves the current
    // screen in place.
    if (!factory) return;
    if (g2d::Scene* scene = factory()) ZR_ENGINE::ZR_Engine::changeScene(scene);
}

}  // namespace KRV
