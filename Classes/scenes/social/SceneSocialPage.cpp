#include "scenes/social/SceneSocialPage.h"

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/social/SceneSocial.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV {

namespace {

struct SocialTab {
    const char* caption;  // group "SOCIAL"
    const char* analytics;
    const char* tracking;
    const char* page;
    g2d::SEL_MenuHandler handler;
};

const std::array<SocialTab, SceneSocialPage::kTabCount> kTabs = {{
    {"BOARD", "NEWS", "SOCIAL_NEWS", "SceneSocial", menu_selector(SceneSocialPage::cbTabNews)},
    {"FRIEND", "FRIEND", "SOCIAL_FRIEND", "SceneSocialFriend", menu_selector(SceneSocialPage::cbTabFriend)},
    {"INVITE", "INVITE", "SOCIAL_INVITE", "SceneSocialInvite", menu_selector(SceneSocialPage::cbTabInvite)},
    {"CODE", "CODE", "SOCIAL_CODE", "SceneSocialCode", menu_selector(SceneSocialPage::cbTabCode)},
}};

constexpr std::array<float, 4> kFourTabX = {43, 107, 171, 235};
constexpr std::array<float, 3> kThreeTabX = {52, 138, 224};
constexpr float kCaptionSize = 12;
constexpr float kHelpX = 306;
const g2d::Color3B kLitCaption(199, 226, 241);
const g2d::Color3B kDimCaption(198, 175, 163);

}  // namespace

float SceneSocialPage::screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

void SceneSocialPage::addHeaderShadow(float fromTop) {
    g2d::Sprite* shadow =
        vu::addSpriteFrame(this, "list_shadow_long.png",
                           g2d::Point(kDesignWidth / 2, screenHeight() - fromTop), 1, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    shadow->setScaleY(1.5f);
}

void SceneSocialPage::buildSocialTabs(bool alwaysFourTabs) {
    const bool four = alwaysFourTabs || !AccountModel::inst().reviewServer;
    const int count = four ? kTabCount : kTabCount - 1;
    const std::string plain = four ? "topic_tab1d4.png" : "topic_tab1d3.png";
    const std::string selected = four ? "topic_tab1d4_selected.png" : "topic_tab1d3_selected.png";
    const float y = screenHeight() - kStripFromTop;
    tabs_.fill(nullptr);
    for (int tab = 0; tab < count; ++tab) {
        const bool lit = SceneSocial::mode == tab;
        const float x =
            four ? kFourTabX[static_cast<std::size_t>(tab)] : kThreeTabX[static_cast<std::size_t>(tab)];
        g2d::Node* normal = SheetPictures::cachedFrame(lit ? selected : plain);
        g2d::Node* pressed = lit ? nullptr : SheetPictures::cachedFrame(selected);
        vu::Button* button =
            vu::addButton(this, normal, pressed, this, kTabs[static_cast<std::size_t>(tab)].handler,
                          g2d::Point(x, y), kStripDepth, vu::kAlignCenter, kStripPriority, true);
        vu::addButtonCaption(button, vu::text("SOCIAL", kTabs[static_cast<std::size_t>(tab)].caption),
                             nullptr, kCaptionSize, lit ? kLitCaption : kDimCaption, 1);
        tabs_[static_cast<std::size_t>(tab)] = button;
    }
    help_ = vu::addButton(this, SheetPictures::cachedFrame("button_help.png"),
                          SheetPictures::cachedFrame("button_help_down.png"), this,
                          menu_selector(SceneSocialPage::cbHelp), g2d::Point(kHelpX, y), kStripDepth,
                          vu::kAlignRight | vu::kAlignMiddle, kHelpPriority, false);
    if (help_) help_->clickSound = "ew_btn_01.mp3";
}

void SceneSocialPage::switchTab(int tab) {
    if (tab == SceneSocial::mode) return;
    const SocialTab& chosen = kTabs[static_cast<std::size_t>(tab)];
    ZRFlurry::EventLogParameter("SOCIAL", "BUTTON", chosen.analytics);
    ZRHasOffers::TrackAction("%s", chosen.tracking);
    SceneSocial::mode = tab;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(chosen.page, 0));
    cancelUpdateStamina();
}

void SceneSocialPage::cbTabNews(g2d::Ref* /*sender*/) {
    switchTab(0);
}

void SceneSocialPage::cbTabFriend(g2d::Ref* /*sender*/) {
    switchTab(1);
}

void SceneSocialPage::cbTabInvite(g2d::Ref* /*sender*/) {
    switchTab(2);
}

void SceneSocialPage::cbTabCode(g2d::Ref* /*sender*/) {
    switchTab(3);
}

// Back from the help topic returns to the social page that was shown.
void SceneSocialPage::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("SOCIAL", "BUTTON", "HELP BUTTON");
    GameData::getInstance()->setPrevPage(pageName(), 0);
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

}  // namespace KRV
