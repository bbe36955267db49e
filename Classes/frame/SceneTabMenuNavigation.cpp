// Menu frame: the navigation callbacks of the tab bar, the more-menu and the screens that borrow them.
#include "Engine/ZR_Engine.h"
#include "scenes/events/SceneDevilCastle.h"
#include "frame/PageFactories.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneFAQ.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/social/SceneSocial.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV {

namespace {

// Turns button taps into page changes. A callback first checks that the player may leave, then
// writes any start-up choice into static fields of the destination screen, and last calls
// openPage, which reports the tap if asked and switches to a page built by name. That order
// matters: the page is built inside openPage from a name and a 0, so the statics are how a
// callback passes a choice to the new screen, and they must be set beforehand.
constexpr const char* kMore = "MORE MENU";
constexpr const char* kMain = "MAIN";
// These three go straight into SceneShop::mode, so they have to agree with the way SceneShop reads
// it.
constexpr int kShopGems = 0;
constexpr int kShopWine = 1;
constexpr int kShopOther = 2;
constexpr int kSetCategoriesAll = 15;
constexpr int kSocialFriendCode = 3;

// A key that was never stored reads as false, so a new player gets the intro pages.
bool storedFlag(const char* key) {
    return g2d::UserDefault::getInstance()->getBoolForKey(key, false);
}

}  // namespace

// A null event skips the analytics, and value is then ignored. With an event, the tap is logged
// before the scene changes: MoveToGift logs MAIN with BUTTON set to POST BOX.
void SceneTabMenuBase::openPage(const char* name, const char* event, const char* value) {
    if (event != nullptr) ZRFlurry::EventLogParameter(event, "BUTTON", value);
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(name, 0));
}

// Passes no event, so openPage logs nothing for this tap.
void SceneTabMenuBase::MoveToMyPage(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage(PageFactories::kHomePage);
}

void SceneTabMenuBase::MoveToCardSelect(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneCardselect");
}

void SceneTabMenuBase::MoveToSummon(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // Set after the guard, so a refused tap leaves the mode of the screen as it was.
    SceneSummon::mode = 0;
    openPage("SceneSummon");
}

void SceneTabMenuBase::MoveToShop(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // Opens the same shop mode as MoveToShop_Gem, but without an analytics event.
    SceneShop::mode = kShopGems;
    openPage("SceneShop");
}

void SceneTabMenuBase::MoveToShop_Gem(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopGems;
    openPage("SceneShop", kMain, "TOP GEM");
}

void SceneTabMenuBase::MoveToShop_Wine(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopWine;
    openPage("SceneShop", kMain, "TOP GOLD");
}

void SceneTabMenuBase::MoveToShop_Etc(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopOther;
    openPage("SceneShop", kMain, "TOP GOLD");
}

void SceneTabMenuBase::MoveToMyInfo(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneMyInfo", kMore, "MYINFO");
}

void SceneTabMenuBase::MoveToOption(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneOption", kMore, "OPTION");
}

void SceneTabMenuBase::MoveToHelp(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneHelp::mode = 0;
    openPage(SceneHelp::kName, kMore, "HELP");
}

// The lobby's intro page comes first until the player has asked not to see it again.
void SceneTabMenuBase::MoveToBattle(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // The intro route returns early and logs nothing, so the BATTLE event counts direct entries to
    // SceneBattle and not taps on the button.
    if (!storedFlag("nopopup_battle")) {
        openPage("ScenePopupBattle");
        return;
    }
    openPage("SceneBattle", kMore, "BATTLE");
}

void SceneTabMenuBase::MoveToHellgate(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // This flag has its own key: a player who has silenced the battle intro still gets this one
    // until nopopup_hellgate is stored too.
    if (!storedFlag("nopopup_hellgate")) {
        openPage("ScenePopupHellGate");
        return;
    }
    openPage("SceneHellGate", kMore, "HELLGATE");
}

void SceneTabMenuBase::MoveToNotice(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneNotice", kMore, "NOTICE");
}

void SceneTabMenuBase::MoveToGift(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneGift", kMain, "POST BOX");
}

// Screens that hide the bars still lead to the castle; only the tutorial keeps the player out.
void SceneTabMenuBase::MoveToDevilCastle(g2d::Ref* /*sender*/) {
    if (tutorialRuns()) return;
    SceneDevilCastle::mode = 0;
    openPage("SceneDevilCastle", "DEVIL", "GO_DEVIL_POPUP");
}

void SceneTabMenuBase::MoveToFAQ(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage(SceneFAQ::kName, kMore, "FAQ");
}

void SceneTabMenuBase::MoveToCollection(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // Statics outlive the screen, so without these resets the mode, page and id left by an earlier
    // visit would carry over into this one.
    SceneCollection::mode = 0;
    SceneCollection::curPage = 0;
    SceneCollection::curId = 0;
    openPage("SceneCollection", kMore, "COLLECTION");
}

void SceneTabMenuBase::MoveToFuse(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneFuse", kMore, "FUSE");
}

void SceneTabMenuBase::MoveToRandomBox(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneRandomBox", kMore, "RANDOM_BOX");
}

void SceneTabMenuBase::MoveToSetItem(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // Both fields are reset together, so a mode or category filter from an earlier visit does not
    // carry over.
    SceneSetInfo::m_mode = 0;
    SceneSetInfo::m_sortCategoryHash = kSetCategoriesAll;
    openPage("SceneSetInfo", kMore, "WYRDGEME");
}

void SceneTabMenuBase::MoveToStone(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneStone", kMore, "WYRDGEME");
}

void SceneTabMenuBase::MoveToDailyDungeon(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneDailydungeon", kMore, "MENU_DAILY_DUNGEON");
}

void SceneTabMenuBase::MoveToMission(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // Tracked after the guard, so refused taps are not counted.
    ZRHasOffers::TrackAction("MENU_MISSION");
    openPage("SceneMission", kMore, "MISSION");
    // Runs on this object after openPage has returned, so the scene change must not destroy the
    // screen before the callback ends. MoveToFriendCode relies on the same thing.
    cancelUpdateStamina();
}

void SceneTabMenuBase::MoveToMedal(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneMedal", kMore, "EMBLEM");
}

void SceneTabMenuBase::MoveToSocial(g2d::Ref* /*sender*/) {
    if (navigationOpen()) openPage("SceneSocial");
}

void SceneTabMenuBase::MoveToFriendCode(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    // The mode is a static of SceneSocial, although the page opened here is SceneSocialCode.
    SceneSocial::mode = kSocialFriendCode;
    openPage("SceneSocialCode");
    cancelUpdateStamina();
}

}  // namespace KRV
