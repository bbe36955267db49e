#pragma once

// Stand-in until the tutorial screen exists: only the static the battle reads at its entry.
namespace KRV {

class SceneTuto {
  public:
    // The account's tutorial index; not 0 while the guided tutorial runs.
    static int saveIndexTutorial;
    // The step of a screen's own guided explanation (the card menu's).
    static int cntTutorial;
    static void resetStatics();
};

}  // namespace KRV
