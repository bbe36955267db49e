#pragma once

// Stand-in until the card-set screen exists: the page and sort the menu frame opens it with.
namespace KRV {

class SceneSetInfo {
  public:
    static int m_mode;
    // One bit per set category shown; 15 shows all four.
    static int m_sortCategoryHash;
    static void resetStatics();
};

}  // namespace KRV
