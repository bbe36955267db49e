#pragma once

#include <vector>

namespace KRV {

class Block;

// What may be chained: the block classes by type and status, and the running colour and skill
// marks that decide whether the next block may join a chain.
namespace ChainRules {

// Types 0 to 3 and the soldering blocks give their colour; every other type -1.
int blockColour(int type);
// Skill blocks for the chain (the ignition counts as one).
bool isSkillBlock(int type);
// anyAllowed: a black-hole chain or the move tool, which may take blocks no chain takes.
bool isSelectableBlock(const Block& block, bool anyAllowed);
// Tool and black-hole blocks act on a touch of their own: a chain of three is not needed.
bool actsAlone(int type);

// colour: the colour the next colour block must have, -1 for any. skill: the skill type the next
// skill block must have, -1 for any.
struct Marks {
    int colour = -1;
    int skill = -1;
};

// Whether a block of this type may follow a chain with these marks; when it may, the marks move on.
bool accept(Marks& marks, int type, bool blackHoleMode);
// The marks a chain of these types leaves, rebuilt from its start.
Marks marksOf(const std::vector<int>& types);

}  // namespace ChainRules

}  // namespace KRV
