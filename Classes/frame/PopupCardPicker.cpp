/*
 * Fills a list once, on first entry, with the owned cards that the derived picker accepts. The
 * derived class gives the list's height, decides on each card through offers() and makes its row
 * through rowFor(). The finished list is then the record of what was offered, and offeredKeys()
 * reads the keys back from its rows.
 */
#include "frame/PopupCardPicker.h"

#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/TableNodeCardSelect.h"
#include "platform/engine/label/LabelTTF.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;
constexpr int kTopLeft = vu::kAlignTop | vu::kAlignLeft;
const g2d::Color4B kBlack(0, 0, 0, 255);

}  // namespace

bool PopupCardPicker::inQuestParty(const Card* card) {
    // isQuestParty gives -1 for a card without a seat; the leader's seat is 0, so a plain truth
    // test would be wrong.
    return UserInfo::instance()->isQuestParty(card) != -1;
}

void PopupCardPicker::onEnter() {
    Popup::onEnter();
    if (built_) return;
    built_ = true;
    build();
}

void PopupCardPicker::build() {
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kListWidth, listHeight()));
    list_->setPosition(g2d::Point(0, 10));
    list_->setGap(kRowGap);
    // Rows scrolled past the list's box are cut to it, not drawn over the title bar or off the window.
    g2d::Node* clip = vu::addClippedList(this, list_, 0);
    UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        Card* card = holdings->getCard(i);
        if (!offers(card)) continue;
        // rowFor may return null, and the card is then left out.
        if (TableNodeCardSelect* row = rowFor(card)) list_->push_back(row);
    }
    if (list_->childrenCount() == 0) {
        clip->removeFromParentAndCleanup(true);
        // Removing the clip takes the list with it, so the pointer is cleared; getList() and
        // offeredKeys() rely on null here.
        list_ = nullptr;
        emptyText_ = vu::addLabel(
            this, vu::Localization::instance()->getValue("FUSION", "NOT_EXIST_SOURCECARD"), nullptr, 16,
            vu::kWhite, g2d::Point(160, 240), g2d::Size(240, 50), g2d::TextHAlignment::CENTER, 0, kCentred);
    }
    addTitleBar();
}

void PopupCardPicker::addTitleBar() {
    // Hung from its top left corner, the bar covers y 430 to 480.
    vu::addLayerColor(this, kBlack, g2d::Size(320, 50), g2d::Point(0, 480), 0, kTopLeft);
    // Above the popup's own title strip, which would hide it.
    vu::addLabel(this, vu::Localization::instance()->getValue("CARD", "SELECT_CARD"), nullptr, 14, vu::kRed,
                 g2d::Point(160, 454), kFrameDepth + 1, kCentred);
}

std::vector<std::string> PopupCardPicker::offeredKeys() const {
    std::vector<std::string> keys;
    if (!list_) return keys;
    for (int i = 0; i < list_->childrenCount(); ++i) {
        // A child that is not a card row has no key and is passed over.
        if (auto* row = dynamic_cast<TableNodeCardSelect*>(list_->childAtIndex(i)))
            keys.push_back(row->getCardKey());
    }
    return keys;
}

}  // namespace KRV
