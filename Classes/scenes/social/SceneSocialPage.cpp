/*
 * Shared groundwork for the social pages: it enters a page into the frame, draws the tab strip and
 * supplies the header, list and player-row pieces that a page is put together from. A page calls
 * enterPage first, which loads its picture sheets, and then adds the pieces it wants.
 * SceneSocial::mode ties the strip together: buildSocialTabs lights the tab with that number, and
 * switchTab stores the new number before it has the next page built by name. Leaving for another
 * tab or for help replaces the whole scene.
 */
#include "scenes/social/SceneSocialPage.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV {

namespace {

using namespace SocialPalette;

// One tab of the strip: its caption key, the two names reported when it is pressed, the page name
// handed to PageFactories and the callback.
struct SocialTab {
    const char* caption;  // group "SOCIAL"
    const char* analytics;
    const char* tracking;
    const char* page;
    g2d::SEL_MenuHandler handler;
};

// The position in this table is the tab's number, the value SceneSocial::mode holds and the one
// each callback passes to switchTab. The code tab has to stay last, because a three-tab strip is
// made by stopping one entry early.
const std::array<SocialTab, SceneSocialPage::kTabCount> kTabs = {{
    {"BOARD", "NEWS", "SOCIAL_NEWS", "SceneSocial", menu_selector(SceneSocialPage::cbTabNews)},
    {"FRIEND", "FRIEND", "SOCIAL_FRIEND", "SceneSocialFriend", menu_selector(SceneSocialPage::cbTabFriend)},
    {"INVITE", "INVITE", "SOCIAL_INVITE", "SceneSocialInvite", menu_selector(SceneSocialPage::cbTabInvite)},
    {"CODE", "CODE", "SOCIAL_CODE", "SceneSocialCode", menu_selector(SceneSocialPage::cbTabCode)},
}};

// Tab centres for the two strip widths, 64 apart with four tabs and 86 apart with three.
constexpr std::array<float, 4> kFourTabX = {43, 107, 171, 235};
constexpr std::array<float, 3> kThreeTabX = {52, 138, 224};
constexpr float kCaptionSize = 12;
constexpr float kHelpX = 306;

}  // namespace

float SceneSocialPage::screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

void SceneSocialPage::enterPage(std::initializer_list<const char*> sheets) {
    for (const char* sheet : sheets) g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Chosen before the base class's onEnter runs, so that the frame is entered with the social
    // tab already set.
    tabIndex = kTabSocial;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    GameData::getInstance()->setPrevPage(pageName(), 0);
}

g2d::Sprite* SceneSocialPage::addHeaderBox() {
    return vu::addSpriteFrame(this, "box_glass.png",
                              g2d::Point(kDesignWidth / 2, screenHeight() - kHeaderFromTop), 1,
                              vu::kAlignTop | vu::kAlignHCenter);
}

std::string SceneSocialPage::friendCountText() {
    const int friends = static_cast<int>(FriendListModel::inst().friends.size());
    return vu::formatText(vu::text("SOCIAL", "CUR_FRIEND"), friends, AccountModel::inst().maxFriend);
}

void SceneSocialPage::addFriendCount(g2d::Node* box) {
    const g2d::Size size = box->getContentSize();
    vu::addLabel(box, friendCountText(), nullptr, 12, kYellow, g2d::Point(size.width / 2, size.height - 10),
                 1, vu::kAlignTop | vu::kAlignHCenter);
}

vu::TableView* SceneSocialPage::addPageList(float gap, int z) {
    vu::TableView* list = vu::TableView::create();
    // The margin of 187 holds the 56 under the list and 131 for the header above it. On a screen
    // 480 high the list is 293 high and reaches from 56 to 349.
    list->initWithSize(g2d::Size(kDesignWidth, screenHeight() - kListHeightMargin));
    list->setPosition(g2d::Point(0, kListY));
    list->setGap(gap);
    vu::addClippedList(this, list, z);
    return list;
}

vu::TableNode* SceneSocialPage::addPlayerRow(vu::TableView* list, int leaderCard, int level,
                                             const std::string& nick) {
    g2d::Sprite* background = SheetPictures::cachedFrame("box_common.png");
    const float height = background->getContentSize().height;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    vu::setAnchorAlignment(background, vu::kAlignCenter, g2d::Point(kDesignWidth / 2, height / 2));
    row->addChild(background, 0);
    list->push_back(row);
    // A leader card without a picture leaves its place empty; the row still gets its level and
    // nick.
    if (g2d::Node* leader = Card::createCardView(leaderCard, 5)) {
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(50, height / 2));
        row->addChild(leader, 1);
    }
    g2d::LabelTTF* levelLabel =
        vu::addLabel(row, vu::formatText(vu::text("COMMON", "LEVEL_NUM"), level), nullptr, 12, kWhite,
                     g2d::Point(90, height / 2 + 10), 1, vu::kAlignBottom | vu::kAlignLeft);
    // The level's width changes with its digits, so the nick is placed from the label's measured
    // box. A level label 30 wide starting at 90 puts the nick at 125.
    const g2d::Rect levelBox = vu::getRect(levelLabel);
    vu::addLabel(row, nick, nullptr, 12, kNickOrange,
                 g2d::Point(levelBox.origin.x + levelBox.size.width + 5, levelBox.origin.y), 1,
                 vu::kAlignBottom | vu::kAlignLeft);
    return row;
}

float SceneSocialPage::playerButtonsY(const vu::TableNode* row) {
    return row->getContentSize().height / 2 - 13;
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
    // With the review server on and no forcing, count is 3 and the loop ends before the code tab.
    const int count = four ? kTabCount : kTabCount - 1;
    TabStrip::Look look;
    look.picture = four ? "topic_tab1d4" : "topic_tab1d3";
    look.captionSize = kCaptionSize;
    look.z = kStripDepth;
    look.priority = kStripPriority;
    look.swallow = true;
    const float y = screenHeight() - kStripFromTop;
    // Clears pointers of an earlier strip, so that the code tab's entry stays null when three tabs
    // are built.
    tabs_.fill(nullptr);
    for (int tab = 0; tab < count; ++tab) {
        const auto at = static_cast<std::size_t>(tab);
        const float x = four ? kFourTabX[at] : kThreeTabX[at];
        tabs_[at] =
            TabStrip::addButtonTab(this, look, vu::text("SOCIAL", kTabs[at].caption),
                                   SceneSocial::mode == tab, this, kTabs[at].handler, g2d::Point(x, y));
    }
    help_ = vu::addButton(this, SheetPictures::cachedFrame("button_help.png"),
                          SheetPictures::cachedFrame("button_help_down.png"), this,
                          menu_selector(SceneSocialPage::cbHelp), g2d::Point(kHelpX, y), kStripDepth,
                          vu::kAlignRight | vu::kAlignMiddle, kHelpPriority, false);
    if (help_) help_->clickSound = "ew_btn_01.mp3";
}

void SceneSocialPage::switchTab(int tab) {
    // A press on the lit tab ends here, before anything is reported or the scene is replaced.
    if (tab == SceneSocial::mode) return;
    const SocialTab& chosen = kTabs[static_cast<std::size_t>(tab)];
    ZRFlurry::EventLogParameter("SOCIAL", "BUTTON", chosen.analytics);
    ZRHasOffers::TrackAction("%s", chosen.tracking);
    // Set before the page is built, since the new page's strip reads it to light its tab.
    SceneSocial::mode = tab;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(chosen.page, 0));
    cancelUpdateStamina();
}

// A menu callback receives just its sender, so each tab has its own callback, whose fixed number
// must match the tab's place in kTabs.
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
    // Picks the help topic before SceneHelp::scene() builds the help page.
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

}  // namespace KRV
