// Menu frame: the navigation callbacks of the tab bar, the more-menu and the screens that borrow them.
#include "Engine/ZR_Engine.h"
#include "battle/standin/SceneDevilCastle.h"
#include "frame/PageFactories.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneFAQ.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/social/SceneSocial.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV {

namespace {

constexpr const char* kMore = "MORE MENU";
constexpr const char* kMain = "MAIN";
constexpr int kShopGems = 0;
constexpr int kShopWine = 1;
constexpr int kShopOther = 2;
constexpr int kSetCategoriesAll = 15;
constexpr int kSocialFriendCode = 3;

bool storedFlag(const char* key) {
    return g2d::UserDefault::getInstance()->getBoolForKey(key, false);
}

}  // namespace

void SceneTabMenuBase::reportButton(const char* event, const char* value) {
    ZRFlurry::EventLogParameter(event, "BUTTON", value);
}

void SceneTabMenuBase::openPage(const char* name) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(name, 0));
}

void SceneTabMenuBase::MoveToMyPage(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

void SceneTabMenuBase::MoveToCardSelect(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    openPage("SceneCardselect");
}

void SceneTabMenuBase::MoveToSummon(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneSummon::mode = 0;
    openPage("SceneSummon");
}

void SceneTabMenuBase::MoveToShop(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopGems;
    openPage("SceneShop");
}

void SceneTabMenuBase::MoveToShop_Gem(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopGems;
    reportButton(kMain, "TOP GEM");
    openPage("SceneShop");
}

void SceneTabMenuBase::MoveToShop_Wine(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopWine;
    reportButton(kMain, "TOP GOLD");
    openPage("SceneShop");
}

void SceneTabMenuBase::MoveToShop_Etc(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneShop::mode = kShopOther;
    reportButton(kMain, "TOP GOLD");
    openPage("SceneShop");
}

void SceneTabMenuBase::MoveToMyInfo(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "MYINFO");
    openPage("SceneMyInfo");
}

void SceneTabMenuBase::MoveToOption(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "OPTION");
    openPage("SceneOption");
}

void SceneTabMenuBase::MoveToHelp(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneHelp::mode = 0;
    reportButton(kMore, "HELP");
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

// The lobby's intro page comes first until the player has asked not to see it again.
void SceneTabMenuBase::MoveToBattle(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    if (!storedFlag("nopopup_battle")) {
        openPage("ScenePopupBattle");
        return;
    }
    reportButton(kMore, "BATTLE");
    openPage("SceneBattle");
}

void SceneTabMenuBase::MoveToHellgate(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    if (!storedFlag("nopopup_hellgate")) {
        openPage("ScenePopupHellGate");
        return;
    }
    reportButton(kMore, "HELLGATE");
    openPage("SceneHellGate");
}

void SceneTabMenuBase::MoveToNotice(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "NOTICE");
    openPage("SceneNotice");
}

void SceneTabMenuBase::MoveToGift(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMain, "POST BOX");
    openPage("SceneGift");
}

// Screens that hide the bars still lead to the castle; only the tutorial keeps the player out.
void SceneTabMenuBase::MoveToDevilCastle(g2d::Ref* /*sender*/) {
    if (tutorialRuns()) return;
    SceneDevilCastle::mode = 0;
    reportButton("DEVIL", "GO_DEVIL_POPUP");
    openPage("SceneDevilCastle");
}

void SceneTabMenuBase::MoveToFAQ(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "FAQ");
    ZR_ENGINE::ZR_Engine::changeScene(SceneFAQ::scene());
}

void SceneTabMenuBase::MoveToCollection(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneCollection::mode = 0;
    SceneCollection::curPage = 0;
    SceneCollection::curId = 0;
    reportButton(kMore, "COLLECTION");
    openPage("SceneCollection");
}

void SceneTabMenuBase::MoveToFuse(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "FUSE");
    openPage("SceneFuse");
}

void SceneTabMenuBase::MoveToRandomBox(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "RANDOM_BOX");
    openPage("SceneRandomBox");
}

void SceneTabMenuBase::MoveToSetItem(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneSetInfo::m_mode = 0;
    SceneSetInfo::m_sortCategoryHash = kSetCategoriesAll;
    reportButton(kMore, "WYRDGEME");
    openPage("SceneSetInfo");
}

void SceneTabMenuBase::MoveToStone(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "WYRDGEME");
    openPage("SceneStone");
}

void SceneTabMenuBase::MoveToDailyDungeon(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "MENU_DAILY_DUNGEON");
    openPage("SceneDailydungeon");
}

void SceneTabMenuBase::MoveToMission(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "MISSION");
    ZRHasOffers::TrackAction("MENU_MISSION");
    openPage("SceneMission");
    cancelUpdateStamina();
}

void SceneTabMenuBase::MoveToMedal(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    reportButton(kMore, "EMBLEM");
    openPage("SceneMedal");
}

void SceneTabMenuBase::MoveToSocial(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    openPage("SceneSocial");
}

void SceneTabMenuBase::MoveToFriendCode(g2d::Ref* /*sender*/) {
    if (!navigationOpen()) return;
    SceneSocial::mode = kSocialFriendCode;
    openPage("SceneSocialCode");
    cancelUpdateStamina();
}

}  // namespace KRV
