// The start road's step from the notices to the home screen, for the tests that play the road.
#pragma once

#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneNotice.h"
#include "scenes/events/SceneAttendance.h"
#include "tests/support/HostHarness.h"
#include "ui/Button.h"

namespace krvtest {

// On the attendance page: picks the first card, waits for the gift dialog, closes it and leaves home.
// A page that goes home on its own (no attendance today) needs nothing.
inline bool pickAttendanceCard(HostHarness& game, int maxFrames) {
    KRV::SceneAttendance* page = nullptr;
    if (!game.runUntil(
            [&] {
                page = dynamic_cast<KRV::SceneAttendance*>(game.runningScreen());
                return page == nullptr || page->getCard(0) != nullptr;
            },
            maxFrames))
        return false;
    if (page == nullptr) return true;
    game.tapNode(page->getCard(0));
    if (!game.runUntil([&] { return page->isGiftConfirmed(); }, maxFrames)) return false;
    KRV::GameData::getInstance()->closePopup();
    game.runFrames(1);
    page->cbMoveToMyPage(nullptr);
    return true;
}

// After the notices' OK: the attendance page (a card picked, the gift confirmed) when today's is still
// open, straight home otherwise; true once the home screen runs.
inline bool passAttendanceForHome(HostHarness& game, int maxFrames = 120) {
    if (!game.runUntil(
            [&] {
                return dynamic_cast<KRV::SceneMyPage*>(game.runningScreen()) != nullptr ||
                       dynamic_cast<KRV::SceneAttendance*>(game.runningScreen()) != nullptr;
            },
            maxFrames))
        return false;
    if (dynamic_cast<KRV::SceneAttendance*>(game.runningScreen()) != nullptr &&
        !pickAttendanceCard(game, maxFrames))
        return false;
    return game.runUntilScreen<KRV::SceneMyPage>(maxFrames);
}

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
    // The OK closes the list of notices, so the player scrolls down to it.
    if (!game.dragIntoReach(notices->getOkButton())) return false;
    game.tapNode(notices->getOkButton());
    return passAttendanceForHome(game, maxFrames);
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
