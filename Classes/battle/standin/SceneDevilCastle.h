#pragma once

// Stand-in until the devil's-castle screen exists: the statics the battle reads and writes.
namespace KRV {

class SceneDevilCastle {
  public:
    static bool inDevil;
    static bool isTreasureBox;
    static int isAllClear;
    // The party's hit points carried from floor to floor.
    static int curPartyHP;
    // The run's sums for the result screen: zeroed when a run starts, raised by each floor cleared.
    static int totalExp;
    static int totalGold;
    // The castle page to open, set before the screen is built (the page history sets it too).
    static int mode;
    static void resetStatics();
};

}  // namespace KRV
