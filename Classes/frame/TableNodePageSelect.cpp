/*
 * Builds a pager row and keeps its page numbers. The arrow callbacks go through setNowPage, and
 * refresh then derives the label and both buttons' states from nowPage_ and maxPage_. Nothing here
 * loads a page or signals a change.
 */
#include "frame/TableNodePageSelect.h"

#include <algorithm>

#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {
constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;
}  // namespace

TableNodePageSelect* TableNodePageSelect::create() {
    auto* row = new TableNodePageSelect();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->setContentSize(g2d::Size(kRowWidth, kRowHeight));
    const float middle = kRowHeight / 2;
    row->prev_ = GameData::addSmallBlueButton(row, "<", row, menu_selector(TableNodePageSelect::cbPrev),
                                              g2d::Point(50, middle), 0, kCentred, kTouchPriority, false);
    row->next_ =
        GameData::addSmallBlueButton(row, ">", row, menu_selector(TableNodePageSelect::cbNext),
                                     g2d::Point(kRowWidth - 50, middle), 0, kCentred, kTouchPriority, false);
    row->pageLabel_ =
        vu::addLabel(row, "", nullptr, 14, vu::kWhite, g2d::Point(kRowWidth / 2, middle), 0, kCentred);
    row->refresh();
    return g2d::autoreleased(row);
}

// Raises the page to at least 1 but does not compare it with maxPage_, so the two setters work in
// either order: setNowPage(3) shows "3 / 1" until setMaxPage(5) makes it "3 / 5".
void TableNodePageSelect::setNowPage(int page) {
    nowPage_ = std::max(1, page);
    refresh();
}

void TableNodePageSelect::setMaxPage(int page) {
    maxPage_ = std::max(1, page);
    refresh();
}

void TableNodePageSelect::cbPrev(g2d::Ref* sender) {
    (void)sender;
    if (nowPage_ > 1) setNowPage(nowPage_ - 1);
}

void TableNodePageSelect::cbNext(g2d::Ref* sender) {
    (void)sender;
    if (nowPage_ < maxPage_) setNowPage(nowPage_ + 1);
}

// Must follow each change of either number. On "1 / 1" both buttons are off; on "2 / 3" both are
// on.
void TableNodePageSelect::refresh() {
    if (pageLabel_) pageLabel_->setString(vu::formatText("%d / %d", nowPage_, maxPage_));
    if (prev_) nowPage_ > 1 ? prev_->setOn() : prev_->setOff();
    if (next_) nowPage_ < maxPage_ ? next_->setOn() : next_->setOff();
}

}  // namespace KRV
