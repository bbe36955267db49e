#pragma once

// Stand-in until the hell-gate hub exists: the chosen raid row the battle's banner shows.
namespace KRV {

class SceneHellGate {
  public:
    static int selectedStage;
};

}  // namespace KRV
