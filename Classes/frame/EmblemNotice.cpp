/*
 * Picks the text for a completed emblem set and shows it in an OK dialog. completedKey logs an
 * event whenever it finds a set, and the lists are not emptied here, so repeated calls log and
 * show again.
 */
#include "frame/EmblemNotice.h"

#include "data/model/MedalListModel.h"
#include "frame/PopupDialog.h"
#include "ui/Localization.h"
#include "ui/ZRFlurry.h"

namespace KRV::EmblemNotice {

const char* completedKey() {
    const MedalListModel& medals = MedalListModel::inst();
    if (!medals.pletinumCompleteCards.empty() || !medals.pendingRandomBoxes.empty()) {
        ZRFlurry::EventLogParameter("EMBLEM", "COMPLET", "PLATINUM EMBLEM COMPLET");
        return "COMPLETE_PLETINUM";
    }
    if (!medals.normalCompleteCards.empty()) {
        ZRFlurry::EventLogParameter("EMBLEM", "COMPLET", "EMBLEM COMPLET");
        return "COMPLETE_NORMAL";
    }
    return nullptr;
}

bool offer(g2d::Node* layer, g2d::Ref* target, g2d::SEL_MenuHandler onOk) {
    const char* key = completedKey();
    // On false onOk is not called, so the caller must carry on itself.
    if (key == nullptr) return false;
    PopupDialog::addOKDialog(layer, vu::text("COMMON", "NOTICE"), vu::text("MEDAL", key), target, onOk);
    return true;
}

}  // namespace KRV::EmblemNotice
