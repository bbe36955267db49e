/*
 * Ties a list row to a model record and has its content built when the row enters the scene. The
 * typed getters go through the virtual getModelInfo() and give null when no record is set or it is
 * of another type. buildContent() runs on every entry, so an override that adds children has to
 * guard against building twice.
 */
#include "frame/TableNodeBase.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/UserInfo.h"

namespace KRV {

TableNodeBase* TableNodeBase::create() {
    auto* row = new TableNodeBase();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    return g2d::autoreleased(row);
}

Card* TableNodeBase::getModelAsCardInfo() const {
    return dynamic_cast<Card*>(getModelInfo());
}

Item* TableNodeBase::getModelAsItemInfo() const {
    return dynamic_cast<Item*>(getModelInfo());
}

UserInfo* TableNodeBase::getModelAsUserInfo() const {
    return dynamic_cast<UserInfo*>(getModelInfo());
}

void TableNodeBase::onEnter() {
    vu::TableNode::onEnter();
    // Both values are engine-wide and are put back after buildContent(), so nodes made later do
    // not land in this row. The parent is restored last, so its saved value stands whatever
    // setting the layer does to it.
    g2d::Layer* previous = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    g2d::Node* previousParent = ZR_ENGINE::ZR_Engine::getCurrentParent();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    buildContent();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(previous);
    ZR_ENGINE::ZR_Engine::setCurrentParent(previousParent);
}

}  // namespace KRV
