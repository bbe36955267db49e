#pragma once

// Stand-in until the tutorial screen exists: the statics the battle and the home screen read.
namespace KRV {

class SceneTuto {
  public:
    // The account's tutorial index; not 0 while the guided tutorial runs.
    static int saveIndexTutorial;
    // The step within a screen's guided texts (the card menu's, the home screen's from 1).
    static int cntTutorial;
    static void resetStatics();
};

}  // namespace KRV
