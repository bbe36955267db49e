// The start road's step from the notices to the home screen, for the tests that play the road.
#pragma once

#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneNotice.h"
#include "tests/support/HostHarness.h"
#include "ui/Button.h"

namespace krvtest {

// Waits for the notices to be drawn and taps their OK; true once the home screen runs.
inline bool leaveNoticesForHome(HostHarness& game, int maxFrames = 120) {
    if (!game.runUntilScreen<KRV::SceneNotice>(maxFrames)) return false;
    KRV::SceneNotice* notices = nullptr;
    if (!game.runUntil(
            [&] {
                notices = dynamic_cast<KRV::SceneNotice*>(game.runningScreen());
                return notices != nullptr && notices->getOkButton() != nullptr;
            },
            maxFrames))
        return false;
    game.tapNode(notices->getOkButton());
    return game.runUntilScreen<KRV::SceneMyPage>(maxFrames);
}

// Closes what greets the player at home on a first start: the event notice and the one-day offer.
inline void closeHomeGreetings(HostHarness& game) {
    game.runFrames(2);
    while (KRV::GameData::getInstance()->getTopDialog() != nullptr) {
        KRV::GameData::getInstance()->closePopup();
        game.runFrames(1);
    }
    if (auto* home = dynamic_cast<KRV::SceneMyPage*>(game.runningScreen())) home->cbOnedayEvent_3(nullptr);
    game.runFrames(1);
}

}  // namespace krvtest
