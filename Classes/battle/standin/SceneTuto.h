#pragma once

// Stand-in until the tutorial screen exists: only the static the battle reads at its entry.
namespace KRV {

class SceneTuto {
  public:
    // The account's tutorial index; not 0 while the guided tutorial runs.
    static int saveIndexTutorial;
    static void resetStatics();
};

}  // namespace KRV
