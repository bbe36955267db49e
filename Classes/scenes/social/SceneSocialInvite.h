#pragma once

#include <string>

#include "frame/SceneBase.h"

namespace KRV {

class PopupDialog;

// Stand-in until the invitation screen exists: the members the deny reply reads and writes.
class SceneSocialInvite : public SceneBase {
  public:
    static SceneSocialInvite* create();

    // The friend code of the request the player chose.
    std::string m_selectedFrCode;
    // The screen's own dialog, shown at depth 10000.
    PopupDialog* m_dialog = nullptr;

  protected:
    SceneSocialInvite() = default;
};

}  // namespace KRV
