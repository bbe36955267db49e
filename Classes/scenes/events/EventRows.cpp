/*
 * Builds the rows of the event tables and the lists that hold them. The row builders rest on one
 * another: newRow gives a sized row, pictureRow takes its height from a picture, and the push
 * variants append the result to a list. Each returns what it made, so a caller can add to it
 * afterwards.
 */
#include "scenes/events/EventRows.h"

#include "frame/GameData.h"
#include "frame/ScreenBackdrop.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV::EventRows {

namespace {

constexpr float kHeadingSize = 14;

}  // namespace

vu::TableNode* newRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    return row;
}

vu::TableNode* pushRow(vu::TableView* list, float height) {
    vu::TableNode* row = newRow(height);
    list->push_back(row);
    return row;
}

// A picture 30 high with an extraHeight of 10 gives a row 40 high with the picture's centre at 20,
// which leaves 5 free above and below.
vu::TableNode* pictureRow(g2d::Sprite* picture, float extraHeight) {
    vu::TableNode* row = newRow(picture->getContentSize().height + extraHeight);
    vu::addSprite(row, picture, g2d::Point(kWidth / 2, row->getContentSize().height / 2), 0,
                  vu::kAlignCenter);
    return row;
}

vu::TableNode* pictureRow(const char* frame, float extraHeight) {
    return pictureRow(SheetPictures::cachedFrame(frame), extraHeight);
}

vu::TableNode* pushPictureRow(vu::TableView* list, const char* frame, float extraHeight) {
    vu::TableNode* row = pictureRow(frame, extraHeight);
    list->push_back(row);
    return row;
}

vu::TableNode* pushHeadingRow(vu::TableView* list, const char* frame, const std::string& caption,
                              const g2d::Color3B& colour, float extraHeight) {
    vu::TableNode* row = pushPictureRow(list, frame, extraHeight);
    const g2d::Size size = row->getContentSize();
    // The caption is centred on the row, which is also the picture's centre whatever extraHeight
    // is; its order of 1 draws it over the picture at 0.
    vu::addLabel(row, caption, nullptr, kHeadingSize, colour, g2d::Point(size.width / 2, size.height / 2), 1,
                 vu::kAlignCenter);
    return row;
}

vu::Button* pushButtonRow(vu::TableView* list, float height, const std::string& caption, g2d::Ref* target,
                          g2d::SEL_MenuHandler handler, int priority) {
    vu::TableNode* row = pushRow(list, height);
    return GameData::addBlueButton(row, caption, target, handler, g2d::Point(kWidth / 2, height / 2), 1,
                                   vu::kAlignCenter, priority, false);
}

// A node 200 wide with a limit of 160 is scaled to 0.8, in height too. A null node or a limit of
// zero or less changes nothing. The content size does not include the scale, so a second call with
// the same limit gives the same result.
void fitWidth(g2d::Node* node, float width) {
    if (node == nullptr) return;
    const float shown = node->getContentSize().width;
    if (width > 0 && shown > width) node->setScale(width / shown);
}

g2d::Sprite* addMenuBackground(g2d::Node* page) {
    return ScreenBackdrop::addDimmedBackground(page, kWidth);
}

// The list gets its size and position before it is clipped, because its own box is what the rows
// are cut to.
vu::TableView* addList(g2d::Node* page, float y, float height, float rowGap) {
    vu::TableView* list = vu::TableView::create();
    list->initWithSize(g2d::Size(kWidth, height));
    list->setGap(rowGap);
    list->setPosition(g2d::Point(0, y));
    vu::addClippedList(page, list, 1);
    return list;
}

vu::TableView* addPageList(g2d::Node* page, float rowGap) {
    return ScreenBackdrop::addWindowList(page, kWidth, rowGap, true);
}

vu::TableView* addBackdropList(g2d::Node* page, float rowGap) {
    addMenuBackground(page);
    return addPageList(page, rowGap);
}

}  // namespace KRV::EventRows
