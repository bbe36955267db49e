#pragma once

#include <array>

namespace KRV {

// What clearing does to one block of a chain.
enum class ClearAction {
    RemoveQuietly,    // already spent (rainbow, set-off skill, swallowed black hole, blood water)
    CloseDoorAgain,   // a spent skill behind a door: the door shuts and the block stays
    PopBubble,        // a bubble bursts
    ClearSmog,        // smog lifts and bursts the bubbles around it
    Remove,           // a plain colour block breaks and bursts the bubbles around it
    LockDown,         // a lock loses one level; the block stays
    RemoveIvy,        // the ivy goes; the block stays
    RemoveBone,       // the bone goes; the block stays
    IceDown,          // the ice cracks one level; the block stays
    BreakSkull,       // a skull shatters
    BreakWood,        // wood splinters
    ChargeSoldering,  // a soldering block doubles its factor; it stays
    FireStep,         // power-up fire burns down one step; it stays
    FireRage,         // power-up fire burns out and starts the party's rage
    DebuffStep,       // a debuff wakes and starts the enemies' rage; it stays
    DebuffEnd,        // a debuff runs out
    Untouched,        // a counted block at a count the clear does not act on
    Ignored,          // a block a chain cannot break
    OpenDoor,         // a closed door opens; the skill behind it waits for the next hit
    TriggerSkill,     // a skill block goes off
};

// One chain block as the clearing rule sees it.
struct ClearedBlock {
    int type = 0;
    int status = 0;
    int count = 0;
    bool skillTriggered = false;
    bool doorClosed = true;
};

// The rules of clearing a chain: what each block turns into, what it scores and what a combo owes.
class ChainClear {
  public:
    static constexpr int kMinimumChain = 3;
    static constexpr int kSolderingMin = 2;
    static constexpr int kSolderingMax = 8;
    static constexpr int kOwedNone = 0;
    static constexpr int kOwedAdvanced = 1;
    static constexpr int kOwedHammer = 2;

    ChainClear() = delete;

    static ClearAction actionFor(const ClearedBlock& block, bool secondPass);
    // Whether the block bursts the bubbles next to it as it goes.
    static bool popsNeighbourBubbles(ClearAction action);
    // A soldering block's count after one more charge.
    static int chargedSoldering(int count);
    // What a block adds to the world boss's block score: a colour block once for every fighter of the
    // moving side that it powers (fightersByColour[colour]), anything else once.
    static int blockScore(int type, const std::array<int, 4>& fightersByColour);
    // The block debt after a clear reached this combo.
    static int owedAfterCombo(int combo, bool playerAgainstPlayer, int owed);
    // Whether a list this long is cleared: short chains only count for the tools and skill passes.
    static bool isLongEnough(int length, bool secondPass, bool toolState);
    // The combo sound of a combo.
    static int comboSoundNumber(int combo) { return combo > 8 ? 8 : combo; }

  private:
    static ClearAction colourAction(int status);
    static ClearAction countedAction(int count, ClearAction step, ClearAction last);
};

}  // namespace KRV
