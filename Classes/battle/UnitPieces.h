#pragma once

#include <string>

#include "battle/BattleSprite.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV::unitpieces {

// A fighter keeps a reference to each of its pieces; these make and drop them.
template <typename Piece>
void dropPiece(Piece*& piece) {
    if (!piece) return;
    if (piece->getParent()) piece->removeFromParentAndCleanup(true);
    piece->release();
    piece = nullptr;
}

// A hidden sprite the fighter holds (a placeholder when the frame is missing).
inline g2d::Sprite* keptSprite(const std::string& frameName) {
    g2d::Sprite* sprite = BattleSprite::create(frameName);
    sprite->retain();
    sprite->setVisible(false);
    return sprite;
}

// Adds a piece to the fighter's layer unless it already has a place.
inline void attachTo(g2d::Node* layer, g2d::Node* piece, int depth) {
    if (piece && !piece->getParent()) layer->addChild(piece, depth);
}

}  // namespace KRV::unitpieces
