/*
 * Sorts blocks into the classes that gravity and chain clearing ask about. The classes overlap:
 * soldering blocks are both fixed and unbreakable, and the craft blocks are both floor blocks and
 * unbreakable.
 */
#include "battle/BoardGrid.h"

#include "battle/Block.h"

namespace KRV {

bool BlockRules::isFixBlock(const GridBlock& block) {
    // The door is a status and not a type, so a block of any type stays fixed while it has one.
    if (block.status == Block::STATUS_DOOR) return true;
    return block.type == Block::TYPE_IRON || block.type == Block::TYPE_WOOD ||
           (block.type >= Block::TYPE_SOLDERING_RED && block.type <= Block::TYPE_SOLDERING_YELLOW);
}

bool BlockRules::isFloorBlock(int type) {
    switch (type) {
        case Block::TYPE_HOLYWATER:
        case Block::TYPE_DEVIL:
        case Block::TYPE_BLOODWATER:
        case Block::TYPE_SHIELD:
        case Block::TYPE_CANNON:
            return true;
        default:
            return type >= Block::TYPE_CRAFT_FIRST && type <= Block::TYPE_CRAFT_M;
    }
}

bool BlockRules::isUnBreakableBlock(int type) {
    // The range tests rely on the numeric order of the Block constants; a type numbered between
    // two bounds joins the class without a change here.
    if (type >= Block::TYPE_HOLYWATER && type <= Block::TYPE_BLACKHOLE) return true;
    if (type >= Block::TYPE_SOLDERING_RED && type <= Block::TYPE_SOLDERING_YELLOW) return true;
    if (type >= Block::TYPE_CRAFT_FIRST && type <= Block::TYPE_CRAFT_M) return true;
    return type == Block::TYPE_HAMMER || type == Block::TYPE_BRUSH || type == Block::TYPE_SHIELD ||
           type == Block::TYPE_CANNON;
}

}  // namespace KRV
