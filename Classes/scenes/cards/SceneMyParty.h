#pragma once

// Stand-in until the party screen exists: the statics the card rows read.
namespace KRV {

class SceneMyParty {
  public:
    // The quest-party slot being edited (0 the leader); the chosen card is seated there.
    static int m_iPartyIndex;
    static void resetStatics();
};

}  // namespace KRV
