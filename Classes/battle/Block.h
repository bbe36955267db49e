#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

class GxLabelNumber;

// One piece of the hexagonal board. A plain object, not a node: it puts its sprites on the battle
// layer (the current layer when it is built), moves them together and takes them off again. The
// sprites are retained while the block holds them, so a block built off the stage stays sound.
class Block {
  public:
    // The rainbow's main sprite, which turns for ever.
    static constexpr const char* kRainbowName = "rainbowBlock";
    // --- block types: one numbering for the whole battle ------------------------------------------
    static constexpr int TYPE_EMPTY = -1;
    static constexpr int TYPE_RED = 0;
    static constexpr int TYPE_BLUE = 1;
    static constexpr int TYPE_GREEN = 2;
    static constexpr int TYPE_YELLOW = 3;
    static constexpr int TYPE_RAINBOW = 4;
    static constexpr int TYPE_SWORD = 5;
    static constexpr int TYPE_POTION = 6;
    static constexpr int TYPE_BOMB = 7;
    static constexpr int TYPE_ARROW = 8;
    static constexpr int TYPE_HOLYWATER = 9;
    static constexpr int TYPE_DEVIL = 10;
    static constexpr int TYPE_IRON = 11;
    static constexpr int TYPE_BLACKHOLE = 12;
    static constexpr int TYPE_BLOODWATER = 13;
    static constexpr int TYPE_HAMMER = 14;
    static constexpr int TYPE_SKULL = 15;
    static constexpr int TYPE_BUBBLE = 16;
    static constexpr int TYPE_IGNITION = 17;
    static constexpr int TYPE_BRUSH = 18;
    static constexpr int TYPE_SHIELD = 19;
    static constexpr int TYPE_WOOD = 20;
    static constexpr int TYPE_POWERUP_FIRE = 21;
    static constexpr int TYPE_SOLDERING_RED = 22;
    static constexpr int TYPE_SOLDERING_YELLOW = 25;
    static constexpr int TYPE_SMOG = 26;
    static constexpr int TYPE_DEBUFF = 27;
    static constexpr int TYPE_CANNON = 28;
    static constexpr int TYPE_UNUSED = 29;
    static constexpr int TYPE_CRAFT_FIRST = 30;  // craft kind k (1 to 8) is type 29 + k
    static constexpr int TYPE_CRAFT_S = 38;
    static constexpr int TYPE_CRAFT_M = 39;
    static constexpr int TYPE_COUNT = 40;

    // --- statuses: an obstacle laid over a block ---------------------------------------------------
    static constexpr int STATUS_NONE = 0;
    static constexpr int STATUS_LOCK = 1;
    static constexpr int STATUS_IVY = 2;
    static constexpr int STATUS_ICE = 3;
    static constexpr int STATUS_EYE = 4;
    static constexpr int STATUS_BONE = 5;
    static constexpr int STATUS_MOVE = 8;
    static constexpr int STATUS_DOOR = 10;

    static constexpr int MAX_LOCK_LEVEL = 2;
    static constexpr float FALL_STEP = 25.0f;
    static constexpr int CREATION_ROWS_ABOVE = 5;

    // --- board geometry -------------------------------------------------------------------------
    static const g2d::Vec2 BOARD_BEGIN_POS;
    static const g2d::Vec2 BOARD_SECOND_POS;
    static const g2d::Size BLOCK_SIZE;
    static const float BLOCK_RADIUS;
    static const std::array<const char*, TYPE_COUNT> _NAME_SPR_BLOCK_;
    static const std::array<const char*, TYPE_COUNT> _NAME_SPR_BLOCK_ADVANCED_;

    // Type codes come from stage data and skills: only these index the tables above.
    static bool isValidType(int type) { return type >= TYPE_EMPTY && type < TYPE_COUNT; }
    static bool isColour(int type) { return type >= TYPE_RED && type <= TYPE_YELLOW; }
    static bool isColourOrRainbow(int type) { return type >= TYPE_RED && type <= TYPE_RAINBOW; }
    static bool isSkillBlock(int type) { return type >= TYPE_SWORD && type <= TYPE_ARROW; }
    static bool hasCountLabel(int type);
    // Main sprite frame of a type; empty for an unknown type and for the unused type.
    static const char* frameName(int type, bool advanced);
    // Row-0 centre of a column: odd columns sit half a cell lower.
    static g2d::Vec2 columnBase(int column);
    // Resting centre of a cell.
    static g2d::Vec2 cellCentre(int column, int row);

    // --- construction ---------------------------------------------------------------------------
    // An unknown type code makes an empty cell, so no table is ever read out of range. An unknown
    // status lays nothing.
    Block(int type, int column, int row, bool advanced, int count, int status);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // --- sprites and placement ------------------------------------------------------------------
    void loadBlockSprite(int type);
    void reloadBlockSprite(int type);
    void changeBlockType(int type, bool withEffect, float delay);
    void setPosition(const g2d::Vec2& point);
    void moveBlock(const g2d::Vec2& point, float duration);
    // Stops every move of the block's pictures and its fall, where it stands.
    void holdStill();
    const g2d::Vec2& getPosition() const { return position; }
    g2d::Vec2 getAbsolutePoint();
    void setVisible(bool visible);
    void setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // --- play -----------------------------------------------------------------------------------
    // Angle in radians from previous to this block; 0 without a previous block.
    float chain(Block* previous);
    void unchain() { isChained = false; }
    // One tick of the fall into the cell.
    void animateBlock();
    void onSkillTrigger();
    void InitAIChain();

    // --- statuses -------------------------------------------------------------------------------
    void lockBlock(const g2d::Vec2& from, int level, bool withEffect);
    void lockCountDown(int delta);
    void unlockBlock();
    void canonLockBlock(int direction);
    void iceBlock(int type, bool withEffect);
    void lceCountDown(int delta);
    void openEyeBlock(bool withEffect);
    void followEyeBlock(const g2d::Vec2& point);
    void unfollowEyeBlock(const g2d::Vec2& point);
    void blinkEyeBlock(bool fast);
    void boneBlock(bool withEffect);
    void removeBone();
    void ivyBlock(bool withEffect);
    void removeIvy();
    void shiftBlock();
    void doorBlock(int type);

    // --- state ----------------------------------------------------------------------------------
    int blockType = TYPE_EMPTY;
    int row = 0;
    int column = 0;
    bool isVisible = false;
    bool isFalling = false;
    bool isChained = false;
    bool isDoorClosed = true;
    bool isSkillTriggered = false;
    bool isAdvanced = false;
    g2d::RefPtr<g2d::Sprite> sprBlock;
    g2d::RefPtr<g2d::Sprite> sprEffect;
    g2d::RefPtr<g2d::Sprite> sprRing;
    g2d::RefPtr<g2d::Sprite> sprGlow;
    g2d::Vec2 position;
    g2d::Vec2 absolutePoint;
    int status = STATUS_NONE;
    int count = 0;
    g2d::RefPtr<g2d::Sprite> sprCore;
    g2d::RefPtr<g2d::Sprite> sprOverlay;
    g2d::RefPtr<g2d::Sprite> sprOverlay2;
    g2d::LabelAtlas* lblCount = nullptr;     // child of the main sprite
    GxLabelNumber* lblHoleNumber = nullptr;  // a black hole's number, child of the main sprite
    // A black hole shows how many more blocks its chain may take.
    void showHoleNumber(int number);
    // The hit ring on a soldering block's overlay, which swells as the block charges.
    static constexpr int TAG_SOLDERING_HIT = 1;
    // A cannon's ball, a child of its main sprite; the count is the direction it faces.
    static constexpr int TAG_CANNON_BALL = 100;
    std::vector<Block*> aiChain;
    int aiValue1 = 0;
    int aiValue2 = 0;
    int aiValue3 = 0;

  private:
    using Sprites = std::vector<g2d::Sprite*>;

    static g2d::Node* layer();
    g2d::Sprite* addLayerSprite(const char* frameName, int depth);
    void takeOff(g2d::RefPtr<g2d::Sprite>& sprite);
    Sprites placedSprites() const;
    void layStatus(int status);
    void loadTypeExtras(int type);
    void loadSkillSprites(const char* glow, const char* glowAdvanced, const char* ring,
                          const char* ringAdvanced);
    void addCountLabel(float yOffset);
    void refreshCountLabel();
    void rockForever();
    void loadPowerUp(const char* nameFormat);
    void loadSoldering(int type);
    void loadCannon();
    void hideNewSprite(float delay);
    void hideOverlayFor(float seconds);
    void growNewSprite();
    void dropOldSprite(g2d::Sprite* old, bool withEffect, float delay);
    void strikeLock();
};

}  // namespace KRV
