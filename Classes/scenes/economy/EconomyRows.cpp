/*
 * Creates list rows of one fixed width and fills them with texts and sheet pictures through the vu
 * helpers, narrowing a node that is too wide for its place.
 */
#include "scenes/economy/EconomyRows.h"

#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/TableNode.h"
#include "ui/VuNodes.h"

namespace KRV::EconomyRows {

vu::TableNode* newRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kRowWidth, height));
    return row;
}

float squeezeTo(g2d::Node* node, float width) {
    const float shown = node->getContentSize().width;
    // A width of zero leaves here too, which keeps it out of the division. A node 120 wide
    // squeezed to 90 gets 0.75.
    if (shown <= width || shown <= 0) return 1;
    node->setScaleX(width / shown);
    return width / shown;
}

g2d::LabelTTF* addText(g2d::Node* parent, const std::string& text, float size, const g2d::Color3B& colour,
                       const g2d::Point& at, int flags, int z) {
    return vu::addLabel(parent, text, nullptr, size, colour, at, z, flags);
}

g2d::Sprite* addFrame(g2d::Node* parent, const std::string& name, const g2d::Point& at, int flags, int z) {
    return vu::addSprite(parent, SheetPictures::cachedFrame(name), at, z, flags);
}

}  // namespace KRV::EconomyRows
