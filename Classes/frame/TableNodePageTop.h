#pragma once

#include "ui/TableNode.h"

namespace KRV {

// The strip at the top of a paged list; the kind names the list it heads.
class TableNodePageTop : public vu::TableNode {
  public:
    static constexpr float kRowWidth = 300;
    static constexpr float kRowHeight = 20;

    static TableNodePageTop* nodeWithType(int kind);

    int getType() const { return kind_; }

  protected:
    TableNodePageTop() = default;

  private:
    int kind_ = 0;
};

}  // namespace KRV
