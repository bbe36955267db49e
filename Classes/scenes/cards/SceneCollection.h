#pragma once

// Stand-in until the collection book exists: the page the menu frame opens it on.
namespace KRV {

class SceneCollection {
  public:
    static int mode;
    static int curPage;
    static int curId;
    static void resetStatics();
};

}  // namespace KRV
