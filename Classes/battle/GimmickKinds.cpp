/*
 * Turns a gimmick kind number into a description of what the board should do, through two separate
 * switches. falling() describes a block that drops in from above, and change() describes how a
 * block already lying on the board is rewritten. Both depend on the number alone and share no
 * state, so a kind that can do both is listed in both and its counts must agree. The two cover
 * different sets: 10 and 23 have an entry only in change(), while 27 to 30 and 32 change blocks
 * but cannot fall.
 */
#include "battle/GimmickKinds.h"

#include "battle/Block.h"

namespace KRV::GimmickKinds {

namespace {

// The type field keeps its default here, so whoever reads the result must look at randomColour
// before type.
Falling colourWith(int status, int count = 0) {
    Falling made;
    made.randomColour = true;
    made.status = status;
    made.count = count;
    return made;
}

Falling typed(int type, int count = 0) {
    Falling made;
    made.type = type;
    made.count = count;
    return made;
}

}  // namespace

std::optional<Falling> falling(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
            // The kind doubles as the lock's counter: kind 1 gives count 1, kind 3 gives count 3.
            return colourWith(Block::STATUS_LOCK, kind);
        case 4:
        case 5:
            return typed(Block::TYPE_DEVIL, kind == 4 ? 3 : 5);
        case 6:
        case 7:
            return typed(Block::TYPE_HOLYWATER, kind == 6 ? 3 : 5);
        case 8:
            return colourWith(Block::STATUS_IVY);
        // Built by hand because neither helper sets randomSkill; the ice covers a skill block, not
        // a coloured one.
        case 9: {
            Falling frozen;
            frozen.randomSkill = true;
            frozen.status = Block::STATUS_ICE;
            return frozen;
        }
        case 11:
            return typed(Block::TYPE_BLOODWATER);
        case 12:
            return typed(Block::TYPE_HAMMER);
        case 13:
        case 14:
            return typed(Block::TYPE_BLACKHOLE, kind == 13 ? 5 : 7);
        case 15:
            return typed(Block::TYPE_SKULL, 3);
        case 16:
            return typed(Block::TYPE_BUBBLE);
        case 17:
            return colourWith(Block::STATUS_EYE);
        case 18:
            return typed(Block::TYPE_SHIELD, 5);
        case 19:
            return typed(Block::TYPE_BRUSH);
        case 20:
            return typed(Block::TYPE_IGNITION);
        case 22:
            return colourWith(Block::STATUS_BONE);
        case 24:
            return typed(Block::TYPE_POWERUP_FIRE);
        case 25: {
            Falling moving;
            moving.swordOrBomb = true;
            moving.status = Block::STATUS_MOVE;
            return moving;
        }
        case 27:
        case 28:
        case 29:
        case 30:
        case 32:
            // Empty here means the kind does not fall, so callers must test the result before
            // reading it.
            return std::nullopt;
        case 31:
            return typed(Block::TYPE_SMOG);
        case 33:
            return typed(Block::TYPE_DEBUFF);
        case 34:
            return typed(Block::TYPE_CANNON);
        // Numbers without a case, such as 0, 10 or 21, still give a filled result, a plain block
        // of random colour. An empty result is therefore no test for an unknown kind.
        default:
            return colourWith(Block::STATUS_NONE);
    }
}

std::optional<Change> change(int kind) {
    // Statuses and types are two separate sets of codes, so isStatus has to be read before code
    // means anything.
    auto status = [](int code, int level = 0) { return Change{true, code, level}; };
    auto type = [](int code, int level = 0) { return Change{false, code, level}; };
    switch (kind) {
        case 1:
        case 2:
        case 3:
            return status(Block::STATUS_LOCK, kind);
        case 4:
        case 5:
            return type(Block::TYPE_DEVIL, kind == 4 ? 3 : 5);
        case 6:
        case 7:
            return type(Block::TYPE_HOLYWATER, kind == 6 ? 3 : 5);
        case 8:
            return status(Block::STATUS_IVY);
        case 9:
            return status(Block::STATUS_ICE);
        case 10:
            return type(Block::TYPE_IRON);
        case 11:
            return type(Block::TYPE_BLOODWATER);
        case 12:
            return type(Block::TYPE_HAMMER);
        case 13:
        case 14:
            return type(Block::TYPE_BLACKHOLE, kind == 13 ? 5 : 7);
        case 15:
            return type(Block::TYPE_SKULL, 3);
        case 16:
            return type(Block::TYPE_BUBBLE);
        case 17:
            return status(Block::STATUS_EYE);
        case 18:
            return type(Block::TYPE_SHIELD, 5);
        case 19:
            return type(Block::TYPE_BRUSH);
        case 20:
            return type(Block::TYPE_IGNITION);
        case 22:
            return status(Block::STATUS_BONE);
        case 23:
            return type(Block::TYPE_WOOD);
        case 24:
            return type(Block::TYPE_POWERUP_FIRE);
        case 25:
            return status(Block::STATUS_MOVE);
        case 27:
        case 28:
        case 29:
        case 30:
            // Relies on the four soldering types having consecutive values in Block: kind 27 gives
            // TYPE_SOLDERING_RED itself and kind 30 gives the value three above it.
            return type(Block::TYPE_SOLDERING_RED + kind - 27);
        case 31:
            return type(Block::TYPE_SMOG);
        case 32:
            return status(Block::STATUS_DOOR);
        case 33:
            return type(Block::TYPE_DEBUFF);
        case 34:
            return type(Block::TYPE_CANNON);
        default:
            return std::nullopt;
    }
}

}  // namespace KRV::GimmickKinds
