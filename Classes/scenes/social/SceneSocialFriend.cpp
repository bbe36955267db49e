/*
 * Builds the friend list page of the social screen and sends hearts, to one friend or to all at
 * once. On entry the page asks the server for the list or reuses what FriendListModel already
 * holds; both ways end in ncbFriendList, which draws the header and one row per friend from that
 * model. Buttons carry the friend's key as their node name, and the callbacks read it back to know
 * whom they act on. A single heart updates the header in place, while sending to all replaces the
 * whole scene. The static doRequest carries the choice between asking and reusing from one page
 * instance to the next.
 */
#include "scenes/social/SceneSocialFriend.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

// Static because it must outlive the page: ncbLikeAll clears it on the old instance and onEnter of
// the new one reads it. False means the next entry draws from the model without a request.
bool SceneSocialFriend::doRequest = true;

namespace {

using namespace SocialPalette;

constexpr float kSendAllScale = 1.2f;
// Measured from the right edge of the send-all button, as that button is right-aligned. On a
// 320-wide screen the edge lies at 290, so the heart is centred at 220.
constexpr float kHeartOffset = -70;
constexpr float kRowHeartX = 190;
constexpr float kViewX = 265;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
const g2d::Color3B kHeartShade(32, 32, 32);

// Read at each call instead of being kept in a constant, so the layout uses the engine's size at
// the time the header is built.
float screenWidth() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
}

// The "x 3" heart: its icon and count around the given centre.
void addHeartCount(g2d::Node* parent, const g2d::Point& centre) {
    // The icon is centred 10 left of the given point and the text starts 3 right of it: for a row
    // heart at x 190 that gives 180 and 193.
    vu::addSpriteFrame(parent, "icon_heart.png", g2d::Point(centre.x - 10, centre.y), 1, vu::kAlignCenter);
    vu::addLabel(parent, "x 3", nullptr, 12, kWhite, g2d::Point(centre.x + 3, centre.y), 1, kLeftMiddle);
}

}  // namespace

void SceneSocialFriend::resetStatics() {
    doRequest = true;
}

SceneSocialFriend* SceneSocialFriend::create() {
    return initialisedScreen(new SceneSocialFriend(), kName);
}

g2d::Scene* SceneSocialFriend::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneSocialFriend::scene);
}

void SceneSocialFriend::onEnter() {
    enterPage({"common.plist"});
    buildSocialTabs();
    addHeaderShadow(kHeaderFromTop);
    vu::showLoadingBar(this);
    // Without a request the callback is called directly with an empty error, so both cases share
    // one path and the loading bar shown above is hidden again.
    if (doRequest)
        HttpRequest::Friends::getList(LoginInfoModel::inst().key, this,
                                      httpcallback_selector(SceneSocialFriend::ncbFriendList));
    else
        ncbFriendList("", Json::Value());
    // Skipping the request holds for one entry only; the flag must be read before it is set back
    // here.
    doRequest = true;
}

void SceneSocialFriend::onExit() {
    SceneTabMenuBase::onExit();
}

// Seconds left until hearts may be sent to all again, or nothing when there is no wait. An empty
// time means no wait. A time that parses to year 0 or can't be converted counts as 0, the start of
// the epoch, so with a present-day clock the wait has long run out. A remainder of exactly 0 also
// ends the wait.
std::optional<std::int64_t> SceneSocialFriend::likeAllWait(const std::string& likeAllTime, std::int64_t now) {
    if (likeAllTime.empty()) return std::nullopt;
    const g2d::CalendarTime time = GameData::strToTime(likeAllTime);
    const std::int64_t sent = time.year == 0 ? 0 : g2d::Clock::fromLocal(time).value_or(0);
    const std::int64_t remaining = sent + kLikeAllWaitSeconds - now;
    ZRLog::log("likeAll lefts %lld hours", static_cast<long long>(remaining / 3600));
    if (remaining > 0) return remaining;
    return std::nullopt;
}

// Friends who haven't been sent a heart yet, according to the model's didUseLike flags.
int SceneSocialFriend::unheartedCount() {
    int count = 0;
    for (const auto& entry : FriendListModel::inst().friends)
        if (!entry.second.didUseLike) ++count;
    return count;
}

// The answer's data is ignored: the rows come from FriendListModel, which has to be up to date by
// the time this runs. After a failure neither header nor list is built.
void SceneSocialFriend::ncbFriendList(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (SocialCallbacks::failed(error)) return;
    showFriendList();
}

void SceneSocialFriend::showFriendList() {
    addHeader();
    list_ = addPageList(0, 1);
    for (const auto& entry : FriendListModel::inst().friends) addFriendRow(entry.first);
}

void SceneSocialFriend::addHeader() {
    g2d::Sprite* box = addHeaderBox();
    header_ = box;
    const g2d::Size size = box->getContentSize();
    friendCount_ = vu::addLabel(box, friendCountText(), nullptr, 11, kYellow,
                                g2d::Point(190, size.height - 5), 1, vu::kAlignTop | vu::kAlignRight);
    // Shared anchor of the grey base, the green button and, through offsets, the hearts and
    // captions. Moving it moves the whole group together.
    const g2d::Point sendAll(screenWidth() - 30, size.height / 2);
    g2d::Sprite* base = vu::addSpriteFrame(box, "button_disable.png", sendAll, 0, kRightMiddle);
    // The green pictures below get the same scale, so the button covers this base exactly and
    // hiding it uncovers the grey state.
    base->setScale(kSendAllScale);
    g2d::Sprite* greyHeart = vu::addSpriteFrame(
        box, "icon_heart.png", g2d::Point(sendAll.x + kHeartOffset, sendAll.y), 1, vu::kAlignCenter);
    greyHeart->setColor(kHeartShade);
    g2d::Sprite* normal = SheetPictures::cachedFrame("button_green.png");
    g2d::Sprite* pressed = SheetPictures::cachedFrame("button_green_down.png");
    normal->setScale(kSendAllScale);
    pressed->setScale(kSendAllScale);
    likeAllButton_ = vu::addButton(box, normal, pressed, this, menu_selector(SceneSocialFriend::cbLikeAll),
                                   sendAll, 1, kRightMiddle, kButtonPriority, false);
    // Made once; updateLikeAllCount shows or hides it.
    likeAllHeart_ = vu::addSpriteFrame(box, "icon_heart.png", g2d::Point(sendAll.x + kHeartOffset, sendAll.y),
                                       2, vu::kAlignCenter);
    const float captionX = sendAll.x - 55;
    countLabel_ =
        vu::addLabel(box, "", nullptr, 11, kBlack, g2d::Point(captionX, sendAll.y - 6), 2, kLeftMiddle);
    // Needs the button, the heart and the label to exist already, since it sets all three.
    updateLikeAllCount();
    vu::addLabel(box, vu::text("BUTTON", "ALL"), nullptr, 10, kBlack, g2d::Point(captionX, sendAll.y + 5), 2,
                 kLeftMiddle);
    vu::addLabel(box, vu::text("SOCIAL", "SOCIAL_FRIEND_NOTICE"), nullptr, 10, kWhite,
                 g2d::Point(screenWidth() / 2 - 55, size.height / 2 - 8), g2d::Size(160, 50),
                 g2d::TextHAlignment::CENTER, 2, vu::kAlignCenter);
}

// Brings the send-all button in line with the model and the clock. During a wait the label shows
// the hours left; otherwise it shows hearts still to send out of all friends, such as "3/20". The
// green button and its heart show only when there is no wait and at least one heart is left, so an
// empty list gives "0/0" on the grey base.
void SceneSocialFriend::updateLikeAllCount() {
    if (countLabel_ == nullptr || likeAllButton_ == nullptr) return;
    const int count = unheartedCount();
    const std::optional<std::int64_t> wait =
        likeAllWait(FriendListModel::inst().likeAllTime, GameData::getInstance()->getGlovalTime());
    if (wait) {
        // Whole hours, rounded down: 7200 seconds give 2, 7199 give 1, and the last hour shows 0
        // while the button stays hidden.
        countLabel_->setString(vu::formatText("%d hours", static_cast<int>(*wait / 3600)));
        likeAllButton_->setVisible(false);
        likeAllHeart_->setVisible(false);
        return;
    }
    const int friends = static_cast<int>(FriendListModel::inst().friends.size());
    countLabel_->setString(vu::formatText("%d/%d", count, friends));
    likeAllButton_->setVisible(count > 0);
    likeAllHeart_->setVisible(count > 0);
}

// Adds one row, looking the friend up by key; an unknown key adds nothing. The grey heart is
// always drawn at the bottom, and a friend without a heart gets the green button on top at depth
// 2.
void SceneSocialFriend::addFriendRow(const std::string& key) {
    const FriendModel* buddy = FriendListModel::inst().findFriend(key);
    if (buddy == nullptr) return;
    vu::TableNode* row = addPlayerRow(list_, buddy->slot[0], buddy->level, buddy->nick);
    const float y = playerButtonsY(row);
    const g2d::Point heart(kRowHeartX, y);
    vu::addSpriteFrame(row, "button_disable.png", heart, 0, vu::kAlignCenter);
    addHeartCount(row, heart);
    if (!buddy->didUseLike) {
        vu::Button* like = vu::addButton(row, SheetPictures::cachedFrame("button_green.png"),
                                         SheetPictures::cachedFrame("button_green_down.png"), this,
                                         menu_selector(SceneSocialFriend::cbLike), heart, 2, vu::kAlignCenter,
                                         kButtonPriority, false);
        // cbLike gets only the sender, so the name is its link to the friend.
        like->setName(key);
        // A button's children are placed from its centre.
        addHeartCount(like, g2d::Point(0, 0));
    }
    vu::Button* view = GameData::addBlueButton(
        row, vu::text("BUTTON", "VIEW"), this, menu_selector(SceneSocialFriend::cbViewDetail),
        g2d::Point(kViewX, y), 1, vu::kAlignCenter, kButtonPriority, false);
    if (view) view->setName(key);
}

void SceneSocialFriend::cbLike(g2d::Ref* sender) {
    // Copied out first, because the button that holds the key is removed further down.
    const std::string key = SocialCallbacks::nameOf(sender);
    vu::showLoadingBar(this);
    HttpRequest::Friends::like(LoginInfoModel::inst().key, key, this,
                               httpcallback_selector(SceneSocialFriend::ncbLike));
    // The grey heart shows at once; the button lives on until this touch is over.
    if (auto* button = dynamic_cast<g2d::Node*>(sender)) {
        // Removing the node drops its parent's reference, which could destroy the button while its
        // own touch is still being handled. The extra reference keeps it alive, and the
        // autorelease gives that reference back later.
        button->retain();
        button->removeFromParentAndCleanup(true);
        g2d::autoreleased(button);
    }
}

void SceneSocialFriend::ncbLike(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "HEART SEND");
    // The row already changed in cbLike, so only the header's count is left to refresh.
    updateLikeAllCount();
    checkDailyMissionComplete();
}

void SceneSocialFriend::cbLikeAll(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    HttpRequest::Friends::likeAll(LoginInfoModel::inst().key, this,
                                  httpcallback_selector(SceneSocialFriend::ncbLikeAll));
}

void SceneSocialFriend::ncbLikeAll(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "HEART SEND ALL");
    // Must be set before the scene changes, as the new page reads it in onEnter. The rebuilt rows
    // and header then show the model as it stands, without fetching the list again.
    doRequest = false;
    ZR_ENGINE::ZR_Engine::changeScene(SceneSocialFriend::scene());
    cancelUpdateStamina();
}

void SceneSocialFriend::cbViewDetail(g2d::Ref* sender) {
    // The friend is looked up at the time of the tap, so a key no longer in the model opens
    // nothing.
    const FriendModel* buddy = FriendListModel::inst().findFriend(SocialCallbacks::nameOf(sender));
    if (buddy == nullptr) return;
    SceneSocialFriendInfo::open(*buddy);
    cancelUpdateStamina();
}

}  // namespace KRV
