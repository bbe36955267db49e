#pragma once

#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"
#include "ui/TableNode.h"

namespace KRV {

// The previous / next row under a paged list, with "page / last page" between the two buttons. A
// button that would leave the pages is disabled.
class TableNodePageSelect : public vu::TableNode {
  public:
    static constexpr float kRowWidth = 300;
    static constexpr float kRowHeight = 50;
    static constexpr int kTouchPriority = -128;

    static TableNodePageSelect* create();

    void setNowPage(int page);
    void setMaxPage(int page);
    int getNowPage() const { return nowPage_; }
    int getMaxPage() const { return maxPage_; }

    void cbPrev(g2d::Ref* sender);
    void cbNext(g2d::Ref* sender);

    g2d::LabelTTF* getPageLabel() const { return pageLabel_; }
    vu::Button* getPrevButton() const { return prev_; }
    vu::Button* getNextButton() const { return next_; }

  protected:
    TableNodePageSelect() = default;

  private:
    void refresh();

    vu::Button* prev_ = nullptr;
    vu::Button* next_ = nullptr;
    g2d::LabelTTF* pageLabel_ = nullptr;
    int nowPage_ = 1;
    int maxPage_ = 1;
};

}  // namespace KRV
