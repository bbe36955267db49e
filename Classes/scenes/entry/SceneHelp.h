#pragma once

// Stand-in until the help screen exists: the topic static that the help buttons and the page
// history set before the screen is built.
namespace KRV {

class SceneHelp {
  public:
    // The topic of the next help page, 0 to 14.
    static int mode;
    static void resetStatics();
};

}  // namespace KRV
