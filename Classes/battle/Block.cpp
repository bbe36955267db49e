/*
 * Draws and animates one piece of the board and carries the status laid on it, such as a lock, ice
 * or bone. The sprites sit directly on the engine's current layer, and the piece keeps them
 * together by moving them as a group. Loading a type builds the main sprite first and then its
 * extras, since labels and inner pictures are children of the main one. Only one status is held at
 * a time, because the statuses share the overlay sprite and several share the counter. Removing a
 * status frees the piece at once, even while its closing animation still plays.
 */
#include "battle/Block.h"

#include <cmath>
#include <string>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/GxLabelNumber.h"
#include "ui/VuLayout.h"

namespace KRV {

// Centre of the top cell in even columns. Odd columns start at 203.0, which is 25.3 lower or half
// of the 50.6 block height, so neighbouring columns interlock.
const g2d::Vec2 Block::BOARD_BEGIN_POS(28.5f, 228.3f);
const g2d::Vec2 Block::BOARD_SECOND_POS(28.5f, 203.0f);
const g2d::Size Block::BLOCK_SIZE(43.7f, 50.6f);
const float Block::BLOCK_RADIUS = 26.0f;

// Indexed by block type, so the order must follow the type values. Leaving a name out would shift
// those after it and leave a null at the end; the empty string keeps the place of a type without a
// picture.
const std::array<const char*, Block::TYPE_COUNT> Block::_NAME_SPR_BLOCK_ = {
    "block_red.png",
    "block_blue.png",
    "block_green.png",
    "block_yellow.png",
    "block_rainbow.png",
    "block_sword.png",
    "block_potion.png",
    "block_bomb.png",
    "block_arrow.png",
    "block_holywater.png",
    "block_devil0.png",
    "block_x.png",
    "block_blackhole_lightning_0.png",
    "block_devilholywater.png",
    "block_hammer.png",
    "block_skull.png",
    "block_bubble.png",
    "block_ignition0.png",
    "block_brush.png",
    "shield_block.png",
    "block_wood.png",
    "powerup_fire_block1.png",
    "block_fa_r.png",
    "block_fa_b.png",
    "block_fa_g.png",
    "block_fa_y.png",
    "block_smog.png",
    "debuff_block1.png",
    "block_canon_base.png",
    "",
    "block_v1.png",
    "block_v2.png",
    "block_v3.png",
    "block_v4.png",
    "block_v5.png",
    "block_v6.png",
    "block_v7.png",
    "block_v8.png",
    "block_s.png",
    "block_m.png",
};

// Starts as a copy of the plain table, so a type without its own advanced picture falls back to
// the plain one.
const std::array<const char*, Block::TYPE_COUNT> Block::_NAME_SPR_BLOCK_ADVANCED_ = [] {
    std::array<const char*, TYPE_COUNT> names = _NAME_SPR_BLOCK_;
    names[TYPE_SWORD] = "block_sword_power.png";
    names[TYPE_POTION] = "block_potion_power.png";
    names[TYPE_BOMB] = "block_bomb_power.png";
    names[TYPE_ARROW] = "block_arrow_power.png";
    return names;
}();

namespace {

// Block and ring share a depth, so the ring is drawn over the block only because it is added after
// it. The move overlay lies one step below the block, the other overlays one above.
constexpr int kDepthBlock = 14;
constexpr int kDepthRing = 14;
constexpr int kDepthOverlay = 15;
constexpr int kDepthMoveOverlay = 13;
constexpr int kDepthGlow = 22;
constexpr int kDepthHealEffect = 22;
constexpr int kDepthBombEffect = 100;
// Both lockBlock() and canonLockBlock() put these tags on the children of the overlay, and
// strikeLock() finds them by tag.
constexpr int kTagLockInner = 1;
constexpr int kTagLockOuter = 2;
constexpr int kTagEyeFollow = 10;
// A falling piece stays hidden until it is at most this far above the top cell of its column.
constexpr float kVisibleAboveTopRow = 50.0f;
// From this distance a falling piece jumps straight to its cell. A fall step larger than this
// could carry it past the cell.
constexpr float kSnapDistance = 25.0f;

g2d::Sprite* addChildSprite(g2d::Node* parent, const char* frameName, int depth) {
    g2d::Sprite* child = BattleSprite::create(frameName);
    child->setPosition(vu::contentCentre(parent));
    parent->addChild(child, depth);
    return child;
}

// Frames played once, then the sprite hides (or leaves when remove is set).
void playOnce(g2d::Sprite* sprite, const char* nameFormat, int first, int last, float delay, bool remove) {
    // Without frames the finishing action runs by itself, so the sprite still hides or leaves and
    // does not stay on the board.
    g2d::FiniteTimeAction* finish = remove ? static_cast<g2d::FiniteTimeAction*>(g2d::RemoveSelf::create())
                                           : static_cast<g2d::FiniteTimeAction*>(g2d::Hide::create());
    if (g2d::Animate* frames = BattleSprite::animation(nameFormat, first, last, delay))
        sprite->runAction(g2d::Sequence::create(frames, finish));
    else
        sprite->runAction(finish);
}

}  // namespace

// --- tables and geometry ---------------------------------------------------------------------------

bool Block::hasCountLabel(int type) {
    // These are the types for which loadTypeExtras() adds a count label; the two lists have to
    // change together.
    return type == TYPE_HOLYWATER || type == TYPE_DEVIL || type == TYPE_SKULL || type == TYPE_SHIELD;
}

const char* Block::frameName(int type, bool advanced) {
    // Keeps an unknown type from indexing outside the tables.
    if (type < 0 || type >= TYPE_COUNT) return "";
    return advanced ? _NAME_SPR_BLOCK_ADVANCED_[type] : _NAME_SPR_BLOCK_[type];
}

g2d::Vec2 Block::columnBase(int column) {
    return column % 2 != 0 ? BOARD_SECOND_POS : BOARD_BEGIN_POS;
}

// Rows count downwards while y grows upwards. Column 1, row 2 lies at x = 28.5 + 43.7 = 72.2 and y
// = 203.0 - 2 * 50.6 = 101.8.
g2d::Vec2 Block::cellCentre(int column, int row) {
    const g2d::Vec2 base = columnBase(column);
    return {base.x + column * BLOCK_SIZE.width, base.y - row * BLOCK_SIZE.height};
}

// --- construction ----------------------------------------------------------------------------------

Block::Block(int type, int column_, int row_, bool advanced, int count_, int status_)
    : blockType(isValidType(type) ? type : TYPE_EMPTY),
      row(row_),
      column(column_),
      isAdvanced(advanced),
      count(count_) {
    // An unknown type has been turned into TYPE_EMPTY above. An empty piece gets no sprites, never
    // starts to fall and is refused by the methods that lay a status.
    if (blockType == TYPE_EMPTY) return;
    // A new piece starts five rows above its cell and falls in.
    const g2d::Vec2 base = columnBase(column);
    // For column 0, row 2 the start is y = 228.3 + 3 * 50.6 = 380.1, straight above the cell.
    position = {cellCentre(column, row).x, base.y - (row - CREATION_ROWS_ABOVE) * BLOCK_SIZE.height};
    loadBlockSprite(blockType);
    // Needs the main sprite in place. It also comes before the hiding below, since laying ice
    // loads a new main sprite, which would otherwise be visible too early.
    layStatus(status_);
    setVisible(false);
    isFalling = true;
}

// The layer holds references to these sprites too, so dropping the pointers alone would leave the
// pictures on the board.
Block::~Block() {
    for (g2d::RefPtr<g2d::Sprite>* sprite :
         {&sprBlock, &sprRing, &sprEffect, &sprGlow, &sprOverlay, &sprOverlay2, &sprCore})
        takeOff(*sprite);
}

// Lays the status a piece is created with, without the arrival effects. A value not listed,
// STATUS_DOOR among them, leaves the piece bare.
void Block::layStatus(int creationStatus) {
    switch (creationStatus) {
        case STATUS_LOCK:
            // The creation count serves as the lock's level here.
            lockBlock(position, count, false);
            break;
        case STATUS_IVY:
            ivyBlock(false);
            break;
        case STATUS_ICE:
            iceBlock(blockType, false);
            break;
        case STATUS_EYE:
            openEyeBlock(false);
            break;
        case STATUS_BONE:
            boneBlock(false);
            break;
        case STATUS_MOVE:
            shiftBlock();
            break;
        default:
            break;
    }
}

g2d::Node* Block::layer() {
    return ZR_ENGINE::ZR_Engine::getCurrentLayer();
}

// A missing frame gives a placeholder, so the result can be positioned without a null check.
g2d::Sprite* Block::addLayerSprite(const char* name, int depth) {
    g2d::Sprite* sprite = BattleSprite::addTo(layer(), name, depth);
    sprite->setPosition(position);
    return sprite;
}

// Empties the caller's own pointer as well, so a second call on the same sprite does nothing.
void Block::takeOff(g2d::RefPtr<g2d::Sprite>& sprite) {
    if (!sprite) return;
    sprite->removeFromParentAndCleanup(true);
    sprite.reset();
}

// The sprites that are placed in layer coordinates. sprCore is left out because it is a child of
// the overlay: it already moves with it, and a board point would push it away from the overlay's
// centre.
Block::Sprites Block::placedSprites() const {
    Sprites sprites;
    for (const g2d::RefPtr<g2d::Sprite>* sprite :
         {&sprBlock, &sprRing, &sprEffect, &sprGlow, &sprOverlay, &sprOverlay2})
        if (*sprite) sprites.push_back(sprite->get());
    return sprites;
}

// --- sprites ---------------------------------------------------------------------------------------

void Block::loadBlockSprite(int type) {
    if (!isValidType(type) || type == TYPE_EMPTY) return;
    // The main sprite has to exist before the extras, which attach children and actions to it.
    sprBlock = addLayerSprite(frameName(type, isAdvanced), kDepthBlock);
    loadTypeExtras(type);
    // Glow, ring and effect start hidden. An overlay is not touched here, so the one of a power-up
    // shows at once, while loadSoldering() hides its own.
    for (g2d::Sprite* hidden : {sprGlow.get(), sprRing.get(), sprEffect.get()})
        if (hidden) hidden->setVisible(false);
}

void Block::loadTypeExtras(int type) {
    static constexpr std::array<const char*, 4> kRings = {"block_ring_red.png", "block_ring_blue.png",
                                                          "block_ring_green.png", "block_ring_yellow.png"};
    // The colour's type value is used directly as the index into the four rings, so the colours
    // have to keep the values 0 to 3 in this order.
    if (isColour(type)) {
        sprRing = addLayerSprite(kRings[type], kDepthRing);
        return;
    }
    switch (type) {
        case TYPE_RAINBOW:
            sprBlock->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2.0f, 360)));
            sprBlock->setName(kRainbowName);
            sprRing = addLayerSprite("block_ring_rainbow.png", kDepthRing);
            break;
        case TYPE_SWORD:
            loadSkillSprites("block_sword_actived.png", "block_sword_power_actived.png",
                             "block_glow_sword.png", "block_glow_sword_power.png");
            break;
        case TYPE_POTION:
            loadSkillSprites("block_potion_actived.png", "block_potion_power_actived.png",
                             "block_glow_potion.png", "block_glow_potion_power.png");
            // The effect sprite is a sibling on the layer and not a child, which lets it lie above
            // neighbouring pieces.
            sprEffect = addLayerSprite("fx_heal.png", kDepthHealEffect);
            sprEffect->setBlendFunc(g2d::BlendFunc::additive());
            break;
        case TYPE_BOMB:
            loadSkillSprites("block_bomb_actived.png", "block_bomb_power_actived.png", "block_glow_bomb.png",
                             "block_glow_bomb_power.png");
            sprEffect = addLayerSprite("fx_bomb.png", kDepthBombEffect);
            break;
        case TYPE_ARROW:
            loadSkillSprites("block_arrow_actived.png", "block_arrow_power_actived.png", "block_glow_bow.png",
                             "block_glow_arrow_power.png");
            break;
        case TYPE_HOLYWATER:
            rockForever();
            addCountLabel(-10);
            break;
        case TYPE_DEVIL: {
            // Negative depths put both children behind the block's own picture, with the aura
            // furthest back.
            g2d::Sprite* body = addChildSprite(sprBlock.get(), "block_devil1.png", -1);
            body->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
                g2d::MoveBy::create(0.5f, g2d::Vec2(0, -1)), g2d::MoveBy::create(0.5f, g2d::Vec2(0, 1)))));
            g2d::Sprite* aura = addChildSprite(sprBlock.get(), "block_devil_eff0.png", -2);
            BattleSprite::loop(aura, "block_devil_eff%d.png", 0, 5, 0.05f);
            addCountLabel(12);
            break;
        }
        case TYPE_BLACKHOLE: {
            sprRing = addLayerSprite("block_ring_rainbow.png", kDepthRing);
            g2d::Sprite* hole = addChildSprite(sprBlock.get(), "block_blackhole.png", -1);
            hole->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2.0f, -360)));
            BattleSprite::loop(sprBlock.get(), "block_blackhole_lightning_%d.png", 0, 3, 0.1f);
            // The number is a child of the main sprite and goes when that sprite goes, which is
            // why reloadBlockSprite() clears the pointer.
            lblHoleNumber =
                GxLabelNumber::createWithSpriteFrameNameFormat("block_num_%d.png", 0, false, false, 1);
            if (lblHoleNumber) {
                lblHoleNumber->setScale(0.5f);
                lblHoleNumber->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
                lblHoleNumber->setPosition(vu::contentCentre(sprBlock.get()));
                lblHoleNumber->setNumber(count);
                sprBlock->addChild(lblHoleNumber, 1);
            }
            break;
        }
        case TYPE_BLOODWATER:
            rockForever();
            break;
        case TYPE_HAMMER:
            sprGlow = addLayerSprite("block_glow_hammer.png", kDepthGlow);
            break;
        case TYPE_SKULL: {
            g2d::Sprite* aura = addChildSprite(sprBlock.get(), "block_skull_eff.png", -1);
            aura->runAction(g2d::RepeatForever::create(
                g2d::Sequence::create(g2d::ScaleTo::create(0.5f, 1.1f), g2d::ScaleTo::create(0.5f, 1.0f))));
            addCountLabel(12);
            break;
        }
        case TYPE_IGNITION:
            BattleSprite::loop(sprBlock.get(), "block_ignition%d.png", 0, 3, 0.05f);
            sprGlow = addLayerSprite("block_ignition_actived.png", kDepthGlow);
            sprRing = addLayerSprite("block_glow_ignition.png", kDepthRing);
            break;
        case TYPE_BRUSH:
            sprGlow = addLayerSprite("block_glow_brush.png", kDepthGlow);
            break;
        case TYPE_SHIELD:
            addCountLabel(-10);
            break;
        case TYPE_POWERUP_FIRE:
            loadPowerUp("powerup_fire_block%d.png");
            break;
        case TYPE_DEBUFF:
            loadPowerUp("debuff_block%d.png");
            break;
        case TYPE_CANNON:
            loadCannon();
            break;
        default:
            if (type >= TYPE_SOLDERING_RED && type <= TYPE_SOLDERING_YELLOW) loadSoldering(type);
            break;
    }
}

void Block::loadSkillSprites(const char* glow, const char* glowAdvanced, const char* ring,
                             const char* ringAdvanced) {
    // The choice is made at loading time, so isAdvanced must be set before the sprite is loaded;
    // changing it later does not swap the pictures.
    sprGlow = addLayerSprite(isAdvanced ? glowAdvanced : glow, kDepthGlow);
    sprRing = addLayerSprite(isAdvanced ? ringAdvanced : ring, kDepthRing);
}

void Block::addCountLabel(float yOffset) {
    // The atlas begins at '.', so '0' is its third glyph after '.' and '/'. The label belongs to
    // the main sprite through addChild(), and lblCount is only a pointer to it.
    lblCount = g2d::LabelAtlas::create("0", "number_1.png", 15, 20, '.');
    if (!lblCount) return;
    lblCount->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
    lblCount->setScale(0.5f);
    const g2d::Vec2 centre = vu::contentCentre(sprBlock.get());
    lblCount->setPosition(g2d::Vec2(centre.x, centre.y + yOffset));
    lblCount->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::TintTo::create(1.0f, 255, 0, 0), g2d::TintTo::create(1.0f, 255, 255, 255))));
    sprBlock->addChild(lblCount, 1);
    refreshCountLabel();
}

void Block::refreshCountLabel() {
    if (!lblCount) return;
    // A skull laid without a countdown shows its default of three.
    const int shown = blockType == TYPE_SKULL && count == -1 ? 3 : count;
    lblCount->setString(std::to_string(shown));
}

void Block::showHoleNumber(int number) {
    if (lblHoleNumber) lblHoleNumber->setNumber(number);
}

void Block::rockForever() {
    sprBlock->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::RotateTo::create(0.5f, 5), g2d::RotateTo::create(0.5f, -5))));
}

void Block::loadPowerUp(const char* nameFormat) {
    // Replaces whatever count the piece was created with, on every load of such a type.
    count = 2;
    BattleSprite::loop(sprBlock.get(), nameFormat, 1, 4, 0.05f);
    addChildSprite(sprBlock.get(), "powerup_block1.png", -1);
    sprOverlay = addLayerSprite("powerup_block2.png", kDepthOverlay);
}

void Block::loadSoldering(int type) {
    static constexpr std::array<const char*, 4> kRings = {"block_fa_r_on.png", "block_fa_b_on.png",
                                                          "block_fa_g_on.png", "block_fa_y_on.png"};
    static constexpr std::array<const char*, 4> kHits = {"block_fa_r_hit0.png", "block_fa_b_hit0.png",
                                                         "block_fa_g_hit0.png", "block_fa_y_hit0.png"};
    // Turns the type into an index from 0 to 3: TYPE_SOLDERING_RED + 2 gives 2, the "block_fa_g"
    // pictures. The caller has checked the range.
    const int colour = type - TYPE_SOLDERING_RED;
    sprRing = addLayerSprite(kRings[colour], kDepthRing);
    sprOverlay = addLayerSprite("block_fa_hit.png", kDepthOverlay);
    addChildSprite(sprOverlay.get(), kHits[colour], 1)->setTag(TAG_SOLDERING_HIT);
    sprOverlay->setVisible(false);
}

void Block::loadCannon() {
    // Drawn anew on every load, so reloading a cannon may change its barrel. The same number names
    // the barrel picture.
    count = ZR_ENGINE::ZR_Math::getRandom(0, 6);
    const std::string barrel = "block_canon_" + std::to_string(count) + ".png";
    addChildSprite(sprBlock.get(), barrel.c_str(), 1)->setTag(TAG_CANNON_BALL);
}

void Block::reloadBlockSprite(int type) {
    if (!isValidType(type)) return;
    // Main sprite, glow and ring belong to the type and are replaced whatever the status.
    takeOff(sprBlock);
    takeOff(sprGlow);
    takeOff(sprRing);
    lblCount = nullptr;  // both went with the main sprite
    lblHoleNumber = nullptr;
    // Eye, bone and door overlays outlive a change of type; under another status the overlay is
    // taken off. A method that lays a status therefore reloads first and adds its overlay
    // afterwards.
    if (status != STATUS_EYE && status != STATUS_BONE && status != STATUS_DOOR) takeOff(sprOverlay);
    if (status != STATUS_BONE) takeOff(sprOverlay2);
    if (status != STATUS_EYE) takeOff(sprEffect);
    // Set before loading, because refreshCountLabel() reads blockType to choose what it shows.
    blockType = type;
    loadBlockSprite(type);
}

void Block::changeBlockType(int type, bool withEffect, float delay) {
    // An empty piece cannot be given a type this way, and a piece cannot be turned empty.
    if (blockType == TYPE_EMPTY || !isValidType(type) || type == TYPE_EMPTY) return;
    blockType = type;
    // During a moveBlock() position already holds the destination while the sprite is still on its
    // way. Reading the sprite makes the new picture appear where the old one was drawn.
    const g2d::Vec2 standing = sprBlock ? sprBlock->getPosition() : position;
    g2d::RefPtr<g2d::Sprite> old = sprBlock;
    // Emptied so that the reload below does not take the old picture off; the local reference
    // keeps it alive until its exit is arranged.
    sprBlock.reset();  // the old picture leaves on its own schedule
    dropOldSprite(old.get(), withEffect, delay);
    reloadBlockSprite(type);
    if (withEffect)
        growNewSprite();
    else if (delay > 0)
        hideNewSprite(delay);
    setPosition(standing);
}

void Block::dropOldSprite(g2d::Sprite* old, bool withEffect, float delay) {
    if (!old) return;
    // With the effect the picture shrinks and spins away over half a second and then removes
    // itself. With only a delay it stays unchanged for that time, and with neither it leaves
    // immediately.
    if (withEffect) {
        old->runAction(g2d::Sequence::create(
            g2d::Spawn::create(g2d::ScaleTo::create(0.5f, 0), g2d::RotateBy::create(0.5f, 720)),
            g2d::RemoveSelf::create()));
    } else if (delay > 0) {
        old->runAction(g2d::Sequence::create(g2d::DelayTime::create(delay), g2d::RemoveSelf::create()));
    } else {
        old->removeFromParentAndCleanup(true);
    }
}

void Block::growNewSprite() {
    if (!sprBlock) return;
    sprBlock->setScale(0);
    // Both ways wait half a second, the time the old picture takes to shrink, and end after one
    // second. Types above the rainbow swell to 1.5 and settle; colours and the rainbow spin into
    // place.
    if (blockType > TYPE_RAINBOW) {
        sprBlock->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.5f),
                                                  g2d::ScaleTo::create(0.25f, 1.5f),
                                                  g2d::ScaleTo::create(0.25f, 1.0f)));
    } else {
        sprBlock->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(0.5f),
            g2d::Spawn::create(g2d::ScaleTo::create(0.5f, 1.0f), g2d::RotateBy::create(0.5f, 720))));
    }
}

void Block::hideNewSprite(float delay) {
    if (!sprBlock) return;
    sprBlock->setVisible(false);
    // Given the same delay as the old picture's removal, so one replaces the other without a gap
    // or an overlap.
    sprBlock->runAction(g2d::Sequence::create(g2d::DelayTime::create(delay), g2d::Show::create()));
}

// --- placement -------------------------------------------------------------------------------------

void Block::setPosition(const g2d::Vec2& point) {
    position = point;
    for (g2d::Sprite* sprite : placedSprites()) sprite->setPosition(point);
}

void Block::holdStill() {
    // Also ends the endless loops on these sprites, such as rocking or turning, and nothing here
    // starts them again. Actions on their children are separate and go on.
    for (g2d::Sprite* sprite : placedSprites()) sprite->stopAllActions();
    isFalling = false;
}

void Block::moveBlock(const g2d::Vec2& point, float duration) {
    // Takes the destination at once, so code that reads position during the move sees the end
    // point and not where the picture is.
    position = point;
    for (g2d::Sprite* sprite : placedSprites()) sprite->runAction(g2d::MoveTo::create(duration, point));
}

g2d::Vec2 Block::getAbsolutePoint() {
    // The centre of the piece's cell, worked out from column and row. It differs from position
    // while the piece is falling or has been moved elsewhere.
    absolutePoint = cellCentre(column, row);
    return absolutePoint;
}

void Block::setVisible(bool visible) {
    isVisible = visible;
    // Switches the main sprite alone; ring, glow and overlays keep their own visibility.
    if (sprBlock) sprBlock->setVisible(visible);
}

void Block::setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (blockType == TYPE_EMPTY || !sprBlock) return;
    sprBlock->setColor(g2d::Color3B(red, green, blue));
}

// --- play ------------------------------------------------------------------------------------------

float Block::chain(Block* previous) {
    // Without a previous piece nothing is marked, this one included, and the angle is 0.
    if (!previous) return 0;
    previous->isChained = true;
    isChained = true;
    // The direction from the previous piece to this one in radians, 0 being to the right. For the
    // piece one row below in the same column it is atan2(-50.6, 0), about -1.57.
    return std::atan2(position.y - previous->position.y, position.x - previous->position.x);
}

void Block::animateBlock() {
    // Makes one step of the fall per call, so the speed depends on how often it is called. Once
    // the piece has landed, a call returns here.
    if (blockType == TYPE_EMPTY || !isFalling) return;
    const g2d::Vec2 base = columnBase(column);
    if (position.y <= base.y + kVisibleAboveTopRow) setVisible(true);
    // The same height cellCentre() gives for this cell.
    const float target = base.y - row * BLOCK_SIZE.height;
    const float gap = position.y - target;
    if (gap == 0) {
        isFalling = false;
    } else if (std::fabs(gap) > kSnapDistance) {
        position.y -= FALL_STEP;
    } else {
        // Set to the target itself rather than stepped, so the piece rests exactly on its cell.
        position.y = target;
        isFalling = false;
    }
    // Carries ring, effect, glow and overlays along with the main sprite.
    setPosition(position);
}

void Block::onSkillTrigger() {
    isSkillTriggered = true;
    // The glow was hidden when the type was loaded. A type without one only gets the flag.
    if (sprGlow) sprGlow->setVisible(true);
}

void Block::InitAIChain() {
    aiChain.clear();
    aiValue1 = aiValue2 = aiValue3 = 0;
}

// --- lock ------------------------------------------------------------------------------------------

void Block::lockBlock(const g2d::Vec2& from, int level, bool withEffect) {
    // A lock goes only on a piece without a status, because it takes over the overlay and the
    // counter.
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    count = level > MAX_LOCK_LEVEL ? MAX_LOCK_LEVEL : level;
    sprOverlay = addLayerSprite("lock_block_0.png", kDepthOverlay);
    if (withEffect) {
        sprOverlay->setScale(0);
        sprOverlay->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(0.4f),
            g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1.0f), g2d::RotateBy::create(0.2f, 360))));
    }
    // A lock of the top level carries two extra pictures; strikeLock() sends them away on a hit
    // that does not open the lock.
    if (count >= MAX_LOCK_LEVEL) {
        addChildSprite(sprOverlay.get(), "lock_block_1.png", 1)->setTag(kTagLockInner);
        addChildSprite(sprOverlay.get(), "lock_block_2.png", 2)->setTag(kTagLockOuter);
    }
    if (withEffect) {
        g2d::Sprite* core = BattleSprite::addTo(layer(), "lock_block_core.png", kDepthOverlay);
        core->setPosition(from);
        // The core flies from the given point in 0.4 seconds, exactly the wait of the overlay
        // above, so the lock unfolds when the core lands.
        core->runAction(
            g2d::Sequence::create(g2d::JumpTo::create(0.4f, position, 40, 1), g2d::RemoveSelf::create()));
    }
    status = STATUS_LOCK;
}

void Block::lockCountDown(int delta) {
    // Ice has a counter method of its own, lceCountDown(). On other pieces count means different
    // things by type, and delta is added, so counting down takes a negative one.
    if (status == STATUS_ICE) return;
    count += delta;
    if (blockType == TYPE_HOLYWATER || blockType == TYPE_BLOODWATER || blockType == TYPE_SHIELD) {
        refreshCountLabel();
        return;
    }
    if (blockType == TYPE_DEVIL || blockType == TYPE_SKULL) {
        // The label stops at its last value of 1 or more. Nothing else happens at zero here; count
        // itself goes on falling.
        if (count >= 1) refreshCountLabel();
        return;
    }
    strikeLock();
}

void Block::strikeLock() {
    // A lock of level 1 struck by -1 reaches 0 and opens. With count still at 1 or more the lock
    // holds and only loses its extra pictures.
    if (count < 1) {
        playBattleSound("chain_on.mp3");
        unlockBlock();
        return;
    }
    if (!sprOverlay) return;
    if (auto* outer = static_cast<g2d::Sprite*>(sprOverlay->getChildByTag(kTagLockOuter)))
        playOnce(outer, "lock_block_ani%d.png", 0, 5, 0.05f, false);
    if (g2d::Node* inner = sprOverlay->getChildByTag(kTagLockInner))
        inner->runAction(g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.5f),
                                               g2d::ScaleTo::create(0.2f, 0), g2d::Hide::create()));
}

void Block::unlockBlock() {
    if (sprOverlay) {
        playOnce(sprOverlay.get(), "lock_block_ani%d.png", 0, 5, 0.05f, true);
        // The layer keeps the sprite until its animation removes it. Letting go here means the
        // piece no longer moves it, and a new overlay can be laid meanwhile.
        sprOverlay.reset();
    }
    status = STATUS_NONE;
}

// Has three outcomes. A colour or rainbow piece without a status gets a lock of level 1, the same
// piece with a level 1 lock is raised to the top level, and in other cases the shot is deflected
// and the piece stays as it was.
void Block::canonLockBlock(int direction) {
    // Where the shot appears around the piece, clockwise from straight above at 0 to the upper
    // left at 5.
    static constexpr std::array<g2d::Vec2, 6> kStart = {g2d::Vec2(0, 25),    g2d::Vec2(20, 20),
                                                        g2d::Vec2(20, -20),  g2d::Vec2(0, -25),
                                                        g2d::Vec2(-20, -20), g2d::Vec2(-20, 20)};
    // The push goes the opposite way from the start in the same place of the table above: a shot
    // from (0, 25) moves the piece by (0, -7). Both tables must keep the same order.
    static constexpr std::array<g2d::Vec2, 6> kRecoil = {g2d::Vec2(0, -7), g2d::Vec2(-5, -5),
                                                         g2d::Vec2(-5, 5), g2d::Vec2(0, 7),
                                                         g2d::Vec2(5, 5),  g2d::Vec2(5, -5)};
    if (direction < 0 || direction >= 6 || blockType == TYPE_EMPTY) return;
    const g2d::Vec2 start = position + kStart[direction];
    const g2d::Vec2 recoil = position + kRecoil[direction];
    // Builds a new action on every call, since overlay and block each need their own to run.
    auto recoilOf = [&](float wait) {
        return g2d::Sequence::create(g2d::DelayTime::create(wait), g2d::MoveTo::create(0.1f, recoil),
                                     g2d::MoveTo::create(0.1f, position));
    };
    const bool lockable = isColourOrRainbow(blockType);
    if (lockable && status == STATUS_NONE) {
        count = 1;
        sprOverlay = addLayerSprite("lock_block_0.png", kDepthOverlay);
        sprOverlay->setPosition(start);
        sprOverlay->setScale(0);
        sprOverlay->runAction(g2d::Sequence::create(
            g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1.0f), g2d::MoveTo::create(0.2f, position)),
            g2d::MoveTo::create(0.1f, recoil), g2d::MoveTo::create(0.1f, position)));
        // Waits out the 0.2 seconds of the shot's flight, so block and lock recoil together.
        if (sprBlock) sprBlock->runAction(recoilOf(0.2f));
        status = STATUS_LOCK;
    } else if (lockable && status == STATUS_LOCK && count == 1 && sprOverlay) {
        // The lock is already in place, so both sprites recoil without a wait. The counter test
        // means a lock is raised once only, from level 1.
        count = MAX_LOCK_LEVEL;
        addChildSprite(sprOverlay.get(), "lock_block_1.png", 1)->setTag(kTagLockInner);
        addChildSprite(sprOverlay.get(), "lock_block_2.png", 2)->setTag(kTagLockOuter);
        sprOverlay->runAction(recoilOf(0));
        if (sprBlock) sprBlock->runAction(recoilOf(0));
    } else {
        // Deflected: the lock bounces off and falls away.
        g2d::Sprite* shot = BattleSprite::addTo(layer(), "lock_block_0.png", kDepthOverlay);
        // The shot is never stored in sprOverlay, so the piece's own overlay stays untouched and
        // the shot removes itself after falling.
        shot->setPosition(start);
        shot->setScale(0);
        shot->runAction(g2d::Sequence::create(
            g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1.0f), g2d::MoveTo::create(0.2f, position)),
            g2d::Spawn::create(g2d::MoveBy::create(0.5f, g2d::Vec2(0, -100)), g2d::FadeOut::create(0.5f)),
            g2d::RemoveSelf::create()));
    }
}

// --- ice -------------------------------------------------------------------------------------------

void Block::iceBlock(int type, bool withEffect) {
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    count = 1;
    // Has to come before the reload, which picks the advanced pictures by this flag. It is not
    // taken back when the ice breaks, so the piece stays advanced.
    isAdvanced = true;
    // Must run before the ice overlay is added: the status is still STATUS_NONE here, so the
    // reload would take that overlay off again.
    reloadBlockSprite(type);
    setPosition(position);
    // Hidden for 0.4 seconds, as long as the ice takes to fade in and shrink to size.
    if (withEffect) hideNewSprite(0.4f);
    sprOverlay = addLayerSprite("block_random_1.png", kDepthOverlay);
    if (withEffect) {
        sprOverlay->setOpacity(0);
        sprOverlay->setScale(2);
        sprOverlay->runAction(
            g2d::Spawn::create(g2d::FadeIn::create(0.4f), g2d::ScaleTo::create(0.4f, 1.0f)));
    }
    status = STATUS_ICE;
}

void Block::lceCountDown(int delta) {
    if (status != STATUS_ICE) return;
    // Laying ice sets the count to 1, so a single -1 breaks it.
    count += delta;
    if (count >= 1) return;
    playBattleSound("chain_on.mp3");
    takeOff(sprOverlay);
    status = STATUS_NONE;
}

// --- eye -------------------------------------------------------------------------------------------

void Block::openEyeBlock(bool withEffect) {
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    sprOverlay = addLayerSprite("block_change_eye.png", kDepthOverlay);
    if (withEffect) {
        sprOverlay->setScale(0);
        sprOverlay->runAction(g2d::ScaleTo::create(0.2f, 1.0f));
    }
    // A child of the overlay, so the eyeball is placed relative to the overlay and moves along
    // with it.
    sprCore = addChildSprite(sprOverlay.get(), "block_change_eyeball.png", 1);
    status = STATUS_EYE;
}

void Block::followEyeBlock(const g2d::Vec2& point) {
    // While the eyeball is still moving the call is ignored, which keeps several looks from
    // pulling at it at once.
    if (status != STATUS_EYE || !sprOverlay || !sprCore || sprCore->numberOfRunningActions() > 0) return;
    g2d::Vec2 towards = point - position;
    const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // Shortens the direction to 6 points whatever the distance: a point 30 right and 40 up has
    // length 50 and gives (3.6, 4.8). A point exactly on the piece leaves the eyeball in the
    // centre and avoids a division by zero.
    if (length > 0) towards = g2d::Vec2(towards.x / length * 6, towards.y / length * 6);
    g2d::Action* look = g2d::MoveTo::create(0.1f, vu::contentCentre(sprOverlay.get()) + towards);
    look->setTag(kTagEyeFollow);
    sprCore->runAction(look);
}

void Block::unfollowEyeBlock(const g2d::Vec2& /*point*/) {
    if (!sprOverlay || !sprCore) return;
    // Stops an unfinished look first, as two moves at once would fight over the eyeball. The way
    // back has no tag but still counts as running, so followEyeBlock() waits for it to end.
    sprCore->stopActionByTag(kTagEyeFollow);
    sprCore->runAction(g2d::MoveTo::create(0.1f, vu::contentCentre(sprOverlay.get())));
}

void Block::blinkEyeBlock(bool fast) {
    if (!sprOverlay) return;
    g2d::Sprite* lid = addChildSprite(sprOverlay.get(), "block_change0.png", 2);
    const float frameDelay = fast ? 0.05f : 0.01f;
    g2d::Animate* close = BattleSprite::animation("block_change%d.png", 0, 3, frameDelay);
    g2d::Animate* open = BattleSprite::animation("block_change%d.png", 3, 0, frameDelay);
    // Collected in a list because closing or opening may be null when its frames are missing. The
    // lid then skips that part but still removes itself.
    std::vector<g2d::FiniteTimeAction*> steps;
    if (close) steps.push_back(close);
    steps.push_back(g2d::DelayTime::create(fast ? 0.5f : 0.05f));
    if (open) steps.push_back(open);
    steps.push_back(g2d::RemoveSelf::create());
    lid->runAction(g2d::Sequence::createWithVector(steps));
}

// --- bone ------------------------------------------------------------------------------------------

void Block::boneBlock(bool withEffect) {
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    sprOverlay = addLayerSprite("block_bone4.png", kDepthOverlay);
    sprOverlay2 = addLayerSprite("block_bone4.png", kDepthOverlay);
    // The same picture turned by half a circle makes the second half of the bone.
    sprOverlay2->setRotation(180);
    if (withEffect) {
        for (g2d::Sprite* half : {sprOverlay.get(), sprOverlay2.get()}) {
            half->setOpacity(0);
            // Appears after 0.25 seconds, when the five frames of 0.05 have played. Opacity is
            // used and not visibility, since an invisible node would hide the child that plays
            // them.
            half->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.25f), g2d::FadeIn::create(0)));
            playOnce(addChildSprite(half, "block_bone0.png", 1), "block_bone%d.png", 0, 4, 0.05f, true);
        }
    }
    playBattleSound("block_bone1.mp3");
    status = STATUS_BONE;
}

void Block::removeBone() {
    if (sprOverlay || sprOverlay2) {
        for (g2d::RefPtr<g2d::Sprite>* half : {&sprOverlay, &sprOverlay2}) {
            if (!*half) continue;
            // The frames of the arrival in reverse. The half removes itself at the end, and the
            // pointer is dropped below so that it is no longer moved with the piece.
            playOnce(half->get(), "block_bone%d.png", 4, 0, 0.05f, true);
            half->reset();
        }
        playBattleSound("block_bone2.mp3");
    }
    // Cleared even if there was no overlay; the sound is played only when there was one.
    status = STATUS_NONE;
}

// --- ivy, move and door ----------------------------------------------------------------------------

void Block::ivyBlock(bool withEffect) {
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    sprOverlay = addLayerSprite("block_ivy.png", kDepthOverlay);
    if (withEffect) {
        // Eight frames of 0.05 seconds make the 0.4 for which the overlay waits.
        hideOverlayFor(0.4f);
        playOnce(addChildSprite(sprOverlay.get(), "block_ivy_ani0.png", 1), "block_ivy_ani%d.png", 0, 7,
                 0.05f, true);
    }
    playBattleSound("sb_ivy_on.mp3");
    status = STATUS_IVY;
}

void Block::hideOverlayFor(float seconds) {
    // Expects an overlay to be in place; ivyBlock() has just added it.
    sprOverlay->setVisible(false);
    sprOverlay->runAction(g2d::Sequence::create(g2d::DelayTime::create(seconds), g2d::Show::create()));
}

void Block::removeIvy() {
    if (sprOverlay) {
        playOnce(sprOverlay.get(), "ivy_eff%d.png", 0, 5, 0.05f, true);
        // Released while the animation runs, as in unlockBlock(), so the piece can take a new
        // status straight away.
        sprOverlay.reset();
        playBattleSound("sb_ivy_remove.mp3");
    }
    status = STATUS_NONE;
}

void Block::shiftBlock() {
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    count = 1;
    sprOverlay = addLayerSprite("block_move.png", kDepthMoveOverlay);
    g2d::Sprite* wheel = addChildSprite(sprOverlay.get(), "block_move_off.png", 1);
    wheel->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(8.0f, 360)));
    // A child of the wheel, so it turns with it while blinking half a second on and half a second
    // off.
    g2d::Sprite* light = addChildSprite(wheel, "block_move_on.png", 1);
    light->runAction(
        g2d::RepeatForever::create(g2d::Sequence::create(g2d::Show::create(), g2d::DelayTime::create(0.5f),
                                                         g2d::Hide::create(), g2d::DelayTime::create(0.5f))));
    status = STATUS_MOVE;
}

void Block::doorBlock(int type) {
    if (status != STATUS_NONE || blockType == TYPE_EMPTY) return;
    // Done while the status is still STATUS_NONE, so an old overlay comes off first. Once the
    // status is STATUS_DOOR, later reloads leave the door standing.
    reloadBlockSprite(type);
    setPosition(position);
    sprOverlay = addLayerSprite("block_door_ani0.png", kDepthOverlay);
    isDoorClosed = true;
    status = STATUS_DOOR;
}

}  // namespace KRV
