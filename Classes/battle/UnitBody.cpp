// A fighter's picture: built from its sheet frame under a holder sprite that carries its moves,
// tints, fades and mirroring, or from a picture of its own.
#include "battle/UnitBody.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <memory>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sprite.h"
#include "battle/BattleSprite.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/FormatText.h"

namespace KRV {

BodyPicture BodyPicture::of(int side, int unitId, int gameMode) {
    const long long id = unitId;
    if (side != Unit::SIDE_MONSTER) return {kCardSheet, unitId, ""};
    if (gameMode == ScenePuzzle::MODE_RAID) return {-1, -1, vu::formatText("boss_%03d.png", {id})};
    if (gameMode == ScenePuzzle::MODE_WORLD_BOSS)
        return {-1, -1, vu::formatText("hellboss_unit_%03d.png", {id})};
    if (gameMode == ScenePuzzle::MODE_DEVIL && unitId > 10000)
        return {-1, -1, vu::formatText("monster_%d.png", {id})};
    // The frame after the id; an id at the very top of the range has none.
    return {kMonsterSheet, unitId < std::numeric_limits<int>::max() ? unitId + 1 : -1, ""};
}

std::string BodyPicture::describe() const {
    if (sheet < 0) return frameName;
    std::string name = "sheet ";
    name.append(std::to_string(sheet)).append(" frame ").append(std::to_string(frame));
    return name;
}

namespace {

// The box the frame's parts cover around its origin.
g2d::Rect partsExtent(const ZR_ENGINE::ZR_Frame& frame) {
    float left = FLT_MAX, bottom = FLT_MAX, right = -FLT_MAX, top = -FLT_MAX;
    for (const ZR_ENGINE::ZR_Module* part : frame.getParts()) {
        const g2d::Rect box = part->getSprite()->boundingBox();
        left = std::min(left, box.getMinX());
        bottom = std::min(bottom, box.getMinY());
        right = std::max(right, box.getMaxX());
        top = std::max(top, box.getMaxY());
    }
    if (left > right || bottom > top) return {};
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

g2d::Sprite* Unit::sheetBody(const BodyPicture& picture) {
    const SpriteManager* sheets = SpriteManager::instance();
    const ZR_ENGINE::ZR_Sprite* sheet = sheets ? sheets->getSpriteAtIndex(picture.sheet) : nullptr;
    if (!sheet) return nullptr;
    std::unique_ptr<ZR_ENGINE::ZR_Frame> frame(sheet->createFrame(picture.frame));
    if (!frame || frame->getParts().empty()) return nullptr;
    g2d::Sprite* holder = g2d::Sprite::create();
    // Held while the holder stands in: the engine may hold the only other reference.
    const g2d::RefPtr<g2d::Node> previous(ZR_ENGINE::ZR_Engine::getCurrentParent());
    ZR_ENGINE::ZR_Engine::setCurrentParent(holder);
    frame->setPosition(g2d::Vec2());
    frame->setVisible(true);
    ZR_ENGINE::ZR_Engine::setCurrentParent(previous.get());
    // The holder covers the parts and is anchored at the frame's origin, so the frame stands on the
    // fighter's point and a touch or a mirror works on the picture as drawn.
    const g2d::Rect extent = partsExtent(*frame);
    if (extent.size.width > 0 && extent.size.height > 0) {
        holder->setContentSize(extent.size);
        holder->setAnchorPoint(
            g2d::Vec2(-extent.getMinX() / extent.size.width, -extent.getMinY() / extent.size.height));
        frame->setPosition(g2d::Vec2(-extent.getMinX(), -extent.getMinY()));
    }
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    bodyFrame = std::move(frame);
    return holder;
}

g2d::Sprite* Unit::makeBody() {
    bodyFrame.reset();
    const BodyPicture picture = BodyPicture::of(side, unitId, ScenePuzzle::gameMode);
    g2d::Sprite* made = picture.sheet >= 0 ? sheetBody(picture) : nullptr;
    return made ? made : BattleSprite::create(picture.describe());
}

}  // namespace KRV
