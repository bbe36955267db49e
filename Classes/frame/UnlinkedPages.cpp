/*
 * Fills a caller's table with scene factories keyed by page name. The lambdas run only when a page
 * is asked for, so the card and the celebration flags are settled then, not at registration. An
 * entry already under the same name is replaced.
 */
#include "frame/UnlinkedPages.h"

#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/QuestBossInfoModel.h"
#include "frame/PopupCardFusion.h"
#include "frame/PopupCardInfo.h"
#include "frame/PopupSelectCard.h"
#include "frame/PopupSelectFusionCard.h"
#include "frame/PopupSelectItem.h"
#include "scenes/entry/SceneMore.h"
#include "scenes/entry/SceneMyPageBattleList.h"
#include "scenes/entry/SceneMyPageHellDeck.h"
#include "scenes/events/SceneCelebration.h"

namespace KRV {

std::string UnlinkedPages::firstFreeCardKey() {
    UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const Card* card = holdings->getCard(i);
        // Compared with -1, the value taken as outside the party; a plain truth test would read -1
        // as true.
        if (holdings->isQuestParty(card) == -1) return card->key;
    }
    return {};
}

void UnlinkedPages::addTo(std::map<std::string, PageFactory>& table) {
    table["PopupCardInfo"] = [](std::int32_t) {
        // A card already selected is kept. With no free card the key becomes empty and the popup
        // scene is still made.
        if (!PopupCardInfo::selectedCard()) PopupCardInfo::m_selectedCard = firstFreeCardKey();
        return PopupCardInfo::scene();
    };
    table["PopupCardFusion"] = [](std::int32_t) {
        if (!PopupCardFusion::cardInSlot(0)) PopupCardFusion::m_mainCard = firstFreeCardKey();
        return PopupCardFusion::scene();
    };
    table["PopupSelectCard"] = [](std::int32_t) { return PopupSelectCard::scene(); };
    table["PopupSelectFusionCard"] = [](std::int32_t) { return PopupSelectFusionCard::scene(); };
    table["PopupSelectItem"] = [](std::int32_t) { return PopupSelectItem::scene(); };
    // The story celebration a world's clear leads to: 0 the first world's, 1 the second's.
    table["SceneCelebration"] = [](std::int32_t parameter) {
        // Both flags are written each time, so an earlier visit's choice cannot linger: 0 gives
        // true and false, 1 gives false and true, and another number clears both.
        QuestBossInfoModel::inst().allClear = parameter == 0;
        QuestBossInfoModel::inst().v2AllClear = parameter == 1;
        return SceneCelebration::scene();
    };
    table[SceneMore::kName] = [](std::int32_t) { return SceneMore::scene(); };
    table[SceneMyPageBattleList::kName] = [](std::int32_t) { return SceneMyPageBattleList::scene(); };
    table[SceneMyPageHellDeck::kName] = [](std::int32_t) { return SceneMyPageHellDeck::scene(); };
}

}  // namespace KRV
