#pragma once

#include "platform/engine/layer/Layer.h"

namespace vu {

// One row of a TableView: its content size gives the row's height; the list places it.
class TableNode : public g2d::Layer {
  public:
    static TableNode* create();

  protected:
    TableNode() = default;
};

}  // namespace vu
