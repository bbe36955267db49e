/*
 * Builds a 300 by 20 strip with an opaque dark background. The kind is only stored for getType and
 * does not change the look; a failed init gives null.
 */
#include "frame/TableNodePageTop.h"

#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

TableNodePageTop* TableNodePageTop::nodeWithType(int kind) {
    auto* row = new TableNodePageTop();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->kind_ = kind;
    row->setContentSize(g2d::Size(kRowWidth, kRowHeight));
    vu::addLayerColor(row, g2d::Color4B(40, 40, 60, 255), row->getContentSize(), g2d::Point(0, 0), 0,
                      vu::kAlignBottom | vu::kAlignLeft);
    return g2d::autoreleased(row);
}

}  // namespace KRV
