/*
 * Brings the process back to a fresh start by calling the reset of one singleton or static holder
 * after another, in a fixed sequence. It goes from the application object through the engine,
 * sound and data singletons and the request modules to the statics of the screens, and ends with
 * the host bridge. The function keeps no state of its own and reports nothing back.
 */
#include "app/LibraryReset.h"

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "app/AppEntry.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "data/RewardQueueHook.h"
#include "data/UserInfo.h"
#include "data/model/LocalizedBossName.h"
#include "data/model/ModelRegistry.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupCardFusion.h"
#include "frame/PopupCardInfo.h"
#include "frame/SceneBase.h"
#include "frame/SceneTabMenuBase.h"
#include "net/HttpRequest/HttpRequestParty.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "net/HttpRequestAccount.h"
#include "net/HttpRequestAddress.h"
#include "net/JNIController.h"
#include "net/ShopStore.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneBattleRanking.h"
#include "scenes/social/SceneRanking.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/battle/SceneBattleVersus.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneFuse.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneDownload.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneMyInfo.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneNotice.h"
#include "scenes/entry/SceneTitle.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneAchievementReward.h"
#include "scenes/events/SceneAttendance.h"
#include "scenes/events/SceneDevilCastle.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/SceneHellGateReward.h"
#include "scenes/events/SceneMission.h"
#include "scenes/events/SceneMissionCommon.h"
#include "scenes/events/SceneMissionDaily.h"
#include "scenes/events/SceneMissionEvent.h"
#include "scenes/social/SceneFacebook.h"
#include "scenes/social/SceneGift.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialFriend.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SceneSocialInvite.h"
#include "scenes/social/SceneTrade.h"
#include "ui/CallBackDummy.h"
#include "ui/Localization.h"

namespace KRV {

// The list is kept by hand. A new screen with static state needs its own line here; otherwise a
// page pointer or flag set in one run is still set when the next one begins.
void resetLibraryState() {
    // Goes first so that the delegate's destructor, if there is a delegate, runs while the engine,
    // sound and data singletons below have not been reset yet. With an empty holder this does
    // nothing.
    AppEntry::destroyApplication();
    ZR_ENGINE::ZR_Engine::reset();
    KRV::SpriteManager::resetInstance();
    ZR_ENGINE::ZR_Sound::resetInstance();
    ZR_ENGINE::ZR_Math::reset();
    UserInfo::resetInstance();
    RewardQueueHook::reset();
    GameData::resetInstance();
    PageFactories::reset();
    vu::CallBackDummy::resetInstance();
    vu::Localization::resetInstance();
    ModelRegistry::resetAll();
    LocalizedBossName::resetLanguageSource();
    HttpRequest::Account::reset();
    HttpRequest::Address::reset();
    HttpRequest::WorldBoss::reset();
    HttpRequest::Party::reset();
    // Resetting the base does not stand in for the screens below. Static methods have no virtual
    // dispatch, so this line runs the base's function alone, and a screen that declares its own
    // resetStatics() has to be named itself.
    SceneBase::resetStatics();
    SceneReward::resetStatics();
    // Screens reached so far only through their statics.
    SceneResult::resetStatics();
    SceneEyeCatch::resetStatics();
    SceneBattleReady::resetStatics();
    SceneBattle::resetStatics();
    SceneBattleRanking::resetStatics();
    SceneRanking::resetStatics();
    SceneBattleReward::resetStatics();
    SceneBattleVersus::resetStatics();
    SceneWorldMap::resetStatics();
    SceneLandMap::resetStatics();
    SceneQuest::resetStatics();
    SceneBossRaid::resetStatics();
    SceneMissionCommon::resetStatics();
    SceneMissionDaily::resetStatics();
    SceneMissionEvent::resetStatics();
    SceneMyPageCardList::resetStatics();
    SceneCard::resetStatics();
    SceneItem::resetStatics();
    SceneMyPageItemList::resetStatics();
    SceneMyParty::resetStatics();
    PopupCardInfo::resetStatics();
    PopupCardFusion::resetStatics();
    SceneInvolve::resetStatics();
    SceneComposition::resetStatics();
    SceneShop::resetStatics();
    // Called on the instance, so the store is reset in place, unlike the classes above that go
    // through a static resetInstance().
    ShopStore::instance().reset();
    SceneTitle::resetStatics();
    SceneDownload::resetStatics();
    SceneHelp::resetStatics();
    ScenePuzzle::resetStatics();
    SceneDevilCastle::resetStatics();
    SceneTuto::resetStatics();
    SceneHellGateOpen::resetStatics();
    // With no current source set, a puzzle of the next run cannot pick up the data of an earlier
    // one.
    PuzzleDataSource::setCurrent(nullptr);
    // The menu frame and the statics its navigation sets.
    SceneTabMenuBase::resetStatics();
    SceneSummon::resetStatics();
    SceneCollection::resetStatics();
    SceneSetInfo::resetStatics();
    SceneEnhance::resetStatics();
    SceneFuse::resetStatics();
    SceneSocial::resetStatics();
    SceneSocialFriend::resetStatics();
    SceneSocialInvite::resetStatics();
    SceneTrade::resetStatics();
    SceneSocialFriendInfo::resetStatics();
    SceneFacebook::resetStatics();
    // A plain assignment instead of a resetStatics() call. Without it the next run would still
    // take the earlier page for an open one.
    SceneMyInfo::staticSceneMyInfo = nullptr;
    // The notices and the home screen.
    SceneNotice::resetStatics();
    SceneMyPage::resetStatics();
    // The hell-gate hub and the reward pages it opens.
    SceneHellGate::resetStatics();
    SceneHellGateReward::resetStatics();
    SceneHellBossReward::resetStatics();
    SceneHellBossRanking::resetStatics();
    SceneAttendance::resetStatics();
    SceneGift::resetStatics();
    // The missions and an achievement's page.
    SceneMission::resetStatics();
    SceneAchievementReward::resetStatics();
    // Comes last, so a reset above that still reaches the bridge does so before the bridge is back
    // in its first-use state. After this, AppEntry::install() has to run again before the next
    // renderer start.
    JNIController::resetForTests();
}

}  // namespace KRV
