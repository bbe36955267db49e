/*
 * Decides whether a block may be chained at all and whether it may follow the blocks already
 * taken. isSelectableBlock judges the block alone by type and status; accept compares a type with
 * the running marks and moves them on. marksOf derives marks from a whole list of types without
 * checking that the list is a valid chain.
 */
#include "battle/ChainRules.h"

#include "battle/Block.h"

namespace KRV::ChainRules {

int blockColour(int type) {
    if (Block::isColour(type)) return type;
    // This relies on the soldering types being numbered in colour order: TYPE_SOLDERING_RED + 2
    // gives colour 2.
    if (type >= Block::TYPE_SOLDERING_RED && type <= Block::TYPE_SOLDERING_YELLOW)
        return type - Block::TYPE_SOLDERING_RED;
    return -1;
}

bool isSkillBlock(int type) {
    return Block::isSkillBlock(type) || type == Block::TYPE_IGNITION;
}

namespace {

bool neverChained(int type) {
    switch (type) {
        case Block::TYPE_HOLYWATER:
        case Block::TYPE_DEVIL:
        case Block::TYPE_BLOODWATER:
        case Block::TYPE_HAMMER:
        case Block::TYPE_SKULL:
        case Block::TYPE_BUBBLE:
        case Block::TYPE_BRUSH:
        case Block::TYPE_SHIELD:
        case Block::TYPE_POWERUP_FIRE:
        case Block::TYPE_SMOG:
        case Block::TYPE_DEBUFF:
        case Block::TYPE_CANNON:
            return true;
        default:
            // The range has no upper end, so any type numbered above the craft blocks is
            // unchainable too.
            return type >= Block::TYPE_CRAFT_FIRST;
    }
}

}  // namespace

bool isSelectableBlock(const Block& block, bool anyAllowed) {
    const int type = block.blockType;
    // These come before the anyAllowed test because even a black-hole chain or the move tool may
    // not take them.
    if (type == Block::TYPE_EMPTY || type == Block::TYPE_WOOD || type == Block::TYPE_IRON) return false;
    if (anyAllowed) return true;
    if (block.status == Block::STATUS_ICE || block.status == Block::STATUS_DOOR) return false;
    return !neverChained(type);
}

bool actsAlone(int type) {
    return type == Block::TYPE_BLACKHOLE || type == Block::TYPE_HAMMER || type == Block::TYPE_BRUSH;
}

// A refusal leaves the marks as they were, so the caller can go on with the same chain.
bool accept(Marks& marks, int type, bool blackHoleMode) {
    if (type < 0) return false;
    const int colour = blockColour(type);
    if (colour >= 0 || type == Block::TYPE_BLACKHOLE) {
        // A black hole has colour -1. It may open a colour run and leaves the colour free, but
        // with the mark at 2 it is refused outside blackHoleMode, as colour 1 is.
        if (marks.colour == -1 || blackHoleMode) {
            marks.colour = colour;
            return true;
        }
        return colour == marks.colour;
    }
    if (type == Block::TYPE_RAINBOW) {
        // A rainbow frees the colour: 2, rainbow, 1 is accepted, with the mark going 2, -1, 1.
        marks.colour = -1;
        return true;
    }
    // The two marks are independent. A skill block leaves the colour mark alone, so colour 1 is
    // still refused after colour 2 and a skill.
    if (marks.skill != -1 && !blackHoleMode && type != marks.skill) return false;
    marks.skill = type;
    return true;
}

Marks marksOf(const std::vector<int>& types) {
    Marks marks;
    for (int type : types) {
        if (blockColour(type) >= 0)
            marks.colour = blockColour(type);
        else if (type == Block::TYPE_RAINBOW)
            marks.colour = -1;
        else
            marks.skill = type;
    }
    return marks;
}

}  // namespace KRV::ChainRules
