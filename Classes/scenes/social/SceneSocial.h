#pragma once

// Stand-in until the social screen exists: the social page that is shown and whose tab is lit.
namespace KRV {

class SceneSocial {
  public:
    // 0 board, 1 friends, 2 invitations, 3 friend code.
    static int mode;
    static void resetStatics();
};

}  // namespace KRV
