/*
 * Supplies stateless helpers that create, measure and look up the pieces the card and item screens
 * draw. The add functions attach what they make to the parent they are given and also return it,
 * so the caller can name or tint it. The lookups answer with null or a fallback when nothing fits,
 * so their results have to be checked.
 */
#include "scenes/cards/CardScreenParts.h"

#include <algorithm>
#include <cmath>

#include "frame/GameData.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"

namespace KRV::CardScreenParts {

g2d::Sprite* picture(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : g2d::Sprite::create();
}

void shrinkTo(g2d::LabelTTF* label, float width) {
    if (!label) return;
    // The scale is reset first, so a label narrowed for a longer text regains its full size.
    // Content size ignores scale: 160 wide against a limit of 128 gives 0.8.
    label->setScale(1);
    const float shown = label->getContentSize().width;
    if (shown > width) label->setScale(width / shown);
}

GxLabelNumber* addDigits(g2d::Node* parent, const char* format, std::int64_t value, const g2d::Point& at,
                         const g2d::Vec2& anchor, int z, float scale) {
    GxLabelNumber* number = GxLabelNumber::createWithSpriteFrameNameFormat(format, 0, false, false, 1);
    number->setNumber(value);
    number->setAnchorPoint(anchor);
    number->setPosition(at);
    number->setScale(scale);
    parent->addChild(number, z);
    return number;
}

vu::Button* buttonOf(g2d::Layer* group) {
    // Direct children alone are searched, and the first button among them wins.
    for (g2d::Node* child : group->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(child)) return button;
    return nullptr;
}

g2d::Size shownSize(const g2d::Node* picture) {
    g2d::Size size = picture->getContentSize();
    for (const g2d::Node* part : picture->getChildren()) {
        const g2d::Size partSize = part->getContentSize();
        // The absolute scale is used because a mirrored part has a negative one: 100 wide at -0.5
        // counts as 50. A part's position is not taken into account.
        size.width = std::max(size.width, partSize.width * std::abs(part->getScaleX()));
        size.height = std::max(size.height, partSize.height * std::abs(part->getScaleY()));
    }
    return size;
}

int tagOf(const g2d::Ref* sender, int fallback) {
    const auto* node = dynamic_cast<const g2d::Node*>(sender);
    return node ? node->getTag() : fallback;
}

Card* ownedCard(const std::string& key) {
    return key.empty() ? nullptr : GameData::getInstance()->getCard(key);
}

ClippedList addClippedList(g2d::Node* screen, float height, float y, float gap) {
    ClippedList made;
    made.list = vu::TableView::create();
    made.list->initWithSize(g2d::Size(SceneTabMenuBase::kDesignWidth, height));
    made.list->setPosition(g2d::Vec2(0, y));
    made.list->setGap(gap);
    made.clip = vu::addClippedList(screen, made.list, 1);
    return made;
}

}  // namespace KRV::CardScreenParts
