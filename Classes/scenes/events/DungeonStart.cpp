/*
 * Turns the reply to a start into either a notice on the asking screen or a scene change into the
 * battle. refused deals with the error half of a reply and tells whether there was one; start
 * deals with the rest and chooses between showNoStage and goToBattle.
 */
#include "scenes/events/DungeonStart.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/StaminaOffer.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace KRV {

void DungeonStart::showRefusal(g2d::Node* screen, const std::string& error) {
    if (error == kNoStamina) {
        StaminaOffer::on(screen)->offerWithChoices();
    } else if (error == kNoSpace) {
        PopupDialog::addAlertDialog(screen, vu::text("QUEST", "ATTACK_DENY"),
                                    vu::text("QUEST", "NOT_ENOUGH_SPACE"));
    } else if (error == kNoMoney) {
        PopupDialog::addAlertDialog(screen, vu::text("QUEST", "ATTACK_DENY"),
                                    vu::text("QUEST", "NOT_ENOUGH_MONEY"));
    }
}

void DungeonStart::showNoStage(g2d::Node* screen) {
    PopupDialog::addAlertDialog(screen, vu::text("COMMON", "NOTICE"), vu::text("QUEST", "ATTACK_DENY"));
}

void DungeonStart::goToBattle(const std::string& page, int parameter) {
    // The return page and the mode are both stored before scene() builds the loading page.
    GameData::getInstance()->setPrevPage(page, parameter);
    SceneEyeCatch::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
}

// True means that the start is over, not that a dialog opened: an error that showRefusal has no
// branch for also returns true.
bool DungeonStart::refused(g2d::Node* screen, const std::string& error) {
    // Comes before the error check, so the bar goes on success as well.
    vu::hideLoadingBar();
    if (error.empty()) return false;
    ZRLog::log("error = %s", error.c_str());
    showRefusal(screen, error);
    return true;
}

void DungeonStart::start(g2d::Node* screen, bool filled, const std::string& page, int parameter) {
    if (!filled) {
        showNoStage(screen);
        return;
    }
    goToBattle(page, parameter);
}

}  // namespace KRV
