/*
 * Draws the screen that offers to connect a Facebook account or to go on to the title without it,
 * and runs feed posts and event rewards for other screens through static functions. A claim first
 * asks the server whether the event is already cleared, then reports it and shows a reward dialog.
 * A post starts at a dialog's Yes button, goes through facebookPermission and feedTexts to the
 * platform bridge and comes back in cbJniFacebookFeed. Both paths keep their state in statics, so
 * the type, feed texts and rare card have to be set before the player confirms.
 */
#include "scenes/social/SceneFacebook.h"

#include "Engine/ZR_Engine.h"
#include "app/AppConfig.h"
#include "data/BaseCard.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneMyInfo.h"
#include "scenes/entry/SceneTitle.h"
#include "scenes/social/SocialPalette.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using namespace SocialPalette;

constexpr float kIntroFontSize = 14;
constexpr float kDescriptionFontSize = 10;
constexpr float kButtonFontSize = 12;
constexpr float kDescriptionMargin = 20;
constexpr float kCaptionOffset = 15;

constexpr int kOverlayAlpha = 196;
constexpr int kOverlayDepth = 3;
constexpr int kOverlayPriority = -129;
constexpr int kPopupButtonPriority = -130;
constexpr float kPopupFontSize = 12;
constexpr float kPopupButtonFontSize = 13;
constexpr float kPopupTextInset = 14;
constexpr float kPopupButtonInset = 5;
constexpr float kGemScale = 0.85f;

std::string text(const char* key) {
    return vu::text("FACEBOOK", key);
}

// Bounds the types that have a slot in AccountModel's facebookEvent: 1 to 8 there map to indexes 0
// to 7.
bool isEvent(int type) {
    return type >= 1 && type <= SceneFacebook::kLastEvent;
}

// Types 5 to 8 stand for reached levels and share one text, filled in with the number from
// eventLevel.
bool isLevelEvent(int type) {
    return type >= 5 && type <= SceneFacebook::kLastEvent;
}

// Steps of ten from type 5 on: 5 gives 10, 6 gives 20 and 8 gives 40. Below 5 the result is zero
// or negative, so callers use it only for level events.
int eventLevel(int type) {
    return 10 * type - 40;
}

// These two types carry the caller's own texts, are not reported to the server as events, and end
// in a call to the stored target instead.
bool isCustomFeed(int type) {
    return type == SceneFacebook::kCustomFeed || type == SceneFacebook::kCardFeed;
}

// Where dialogs of a reply go: the screen showing now.
g2d::Node* runningParent() {
    // The layer is preferred and the scene is the fallback. The result can be null, which is why
    // the dialog code tests it first.
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer()) return layer;
    return ZR_ENGINE::ZR_Engine::getCurrentScene();
}

std::string contentLink(const std::string& file) {
    return "http://" + HttpRequest::ResourceDocu::inst().getResourceHost() + "/" + file;
}

// Whom a feed of type 101 or 102 tells once posted; kept alive until then, called only while on stage.
g2d::RefPtr<g2d::Ref> callTaget;
g2d::SEL_CallFunc callFunc0 = nullptr;

// Target and handler are a pair and are cleared together, so a finished feed cannot be announced a
// second time. Resetting the pointer also gives up the reference that kept the target alive.
void forgetCallTarget() {
    callTaget.reset();
    callFunc0 = nullptr;
}

// Receives the popup's buttons and the event replies for the static operations. Attached to the
// screen they were asked from, so a reply that comes after the screen has gone is dropped.
class FacebookReceiver : public g2d::Node, public HttpCallbackDelegate {
  public:
    // The receiver is autoreleased, so with a null node it lives only until the pool drains unless
    // the caller adds it to a parent before then, as showFacebookPopup does.
    static FacebookReceiver* attachTo(g2d::Node* node) {
        auto* receiver = g2d::autoreleased(new FacebookReceiver());
        if (node) node->addChild(receiver);
        return receiver;
    }
    // Menu and HTTP callbacks are given as an object plus a member function. These forwarders
    // supply that object for operations that are static and have no instance of their own.
    void cbYes(g2d::Ref* sender) { SceneFacebook::cbfacebookYes(sender); }
    void cbNo(g2d::Ref* sender) { SceneFacebook::cbfacebookNo(sender); }
    void cbConnect(g2d::Ref* sender) { SceneFacebook::cbFacebookOk(sender); }
    void cbRewardOk(g2d::Ref* sender) { SceneFacebook::cbRewardPopupOk(sender); }
    void isEventCleared(const std::string& error, const Json::Value& data) {
        SceneFacebook::ncbIsFacebookEvent(error, data);
    }
    void isEventClearedPopup(const std::string& error, const Json::Value& data) {
        SceneFacebook::ncbIsFacebookEventPopup(error, data);
    }
    void eventReported(const std::string& error, const Json::Value& data) {
        SceneFacebook::ncbFacebookEvent(error, data);
    }
    // Handler of the popup's shade: a press there is taken and has no effect, so only No and Yes
    // close the popup.
    void cbIgnore(g2d::Ref* /*sender*/) {}

  private:
    FacebookReceiver() = default;
};

// An already-rewarded answer: true, or any non-zero number.
bool alreadyRewarded(const Json::Value& data) {
    // A null, text or object answer counts as not rewarded, which lets the claim or the popup go
    // ahead.
    if (data.isBool()) return data.asBool();
    if (data.isIntegral()) return data.asInt64() != 0;
    return false;
}

}  // namespace

SceneFacebook* SceneFacebook::create() {
    return initialisedScreen(new SceneFacebook(), kName);
}

g2d::Scene* SceneFacebook::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

SceneFacebook::~SceneFacebook() {
    // Cleared only when it still points here. A newer page may have entered before this one is
    // destroyed, and its pointer must survive.
    if (staticSceneFacebook == this) staticSceneFacebook = nullptr;
}

void SceneFacebook::onExit() {
    // Done on leaving the stage and not just in the destructor, because a retained page can
    // outlive its time on screen.
    if (staticSceneFacebook == this) staticSceneFacebook = nullptr;
    SceneBase::onExit();
}

void SceneFacebook::onEnter() {
    SceneBase::onEnter();
    staticSceneFacebook = this;
    setTouchEnabled(true);
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    // The sheets are loaded before showNewID, which looks up its pictures by frame name.
    frames->addSpriteFramesWithFile("join.plist");
    frames->addSpriteFramesWithFile("facebook.plist");
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // Read as the page always has; the key itself is not needed here.
    (void)settings->getStringForKey("accountkey", "");
    showNewID();
    settings->setBoolForKey("is_gcm_reg", false);
    // Writes the changed setting out at once, so it is not lost if the app is closed from this
    // page.
    settings->flush();
    frames->addSpriteFramesWithFile("common.plist");
}

void SceneFacebook::showNewID() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point centre(window.width / 2, window.height / 2);
    constexpr int kCentre = vu::kAlignCenter;
    vu::addSprite(this, "title_0.jpg", centre, 0, kCentre);
    vu::addLabel(this, vu::text("FACEBOOK", "INTRO1"), nullptr, kIntroFontSize, kYellow,
                 g2d::Point(centre.x, centre.y + 200), 1, kCentre);
    g2d::Sprite* description =
        vu::addSpriteFrame(this, "join_des.png", g2d::Point(centre.x, centre.y + 120), 1, kCentre);
    const g2d::Size picture = description->getContentSize();
    // The text is a child of the picture and wraps inside it, leaving 20 units of width free: a
    // picture 300 wide gives lines of at most 280. It is anchored at the bottom centre.
    vu::addLabel(description, vu::text("FACEBOOK", "INTRO2"), nullptr, kDescriptionFontSize, kWhite,
                 g2d::Point(picture.width / 2, 0),
                 g2d::Size(picture.width - kDescriptionMargin, picture.height), g2d::TextHAlignment::CENTER,
                 1, vu::kAlignBottom | vu::kAlignHCenter);
    g2d::Sprite* box =
        vu::addSpriteFrame(this, "joinbox.png", g2d::Point(centre.x, centre.y - 20), 1, kCentre);
    addJoinButtons(box);
}

void SceneFacebook::addJoinButtons(g2d::Node* box) {
    struct JoinButton {
        const char* picture;
        const char* pressed;
        const char* caption;
        // The button's height is this share of the box's height plus the offset, which moves it by
        // a fixed amount on top.
        float heightShare;
        float offset;
        g2d::SEL_MenuHandler handler;
    };
    // The offsets draw both buttons towards the middle. In a box 100 high the connect button sits
    // at 75 - 10 = 65 and the skip button at 25 + 10 = 35.
    const JoinButton buttons[] = {
        {"joinbutton1.png", "joinbutton1_ov.png", "BTN1", 0.75f, -10,
         menu_selector(SceneFacebook::cbFacebookConnect)},
        {"joinbutton0.png", "joinbutton0_ov.png", "BTN2", 0.25f, 10,
         menu_selector(SceneFacebook::cbFacebookPass)},
    };
    const g2d::Size size = box->getContentSize();
    for (const JoinButton& entry : buttons) {
        vu::Button* button = vu::addButton(
            box, SheetPictures::cachedFrame(entry.picture), SheetPictures::cachedFrame(entry.pressed), this,
            entry.handler, g2d::Point(size.width / 2, size.height * entry.heightShare + entry.offset), 1,
            vu::kAlignCenter, kButtonPriority, true);
        vu::addLabel(button, vu::text("FACEBOOK", entry.caption), nullptr, kButtonFontSize, kWhite,
                     g2d::Point(kCaptionOffset, 0), 1, vu::kAlignCenter);
    }
}

void SceneFacebook::cbFacebookConnect(g2d::Ref* /*sender*/) {
    // Leaves the page as it is; the title opens only when the bridge runs the callback.
    JNIController::sharedJNIcontroller()->facebookConnect(this, [this] { cbJniFacebookConnect(); });
}

void SceneFacebook::cbJniFacebookConnect() {
    vu::hideLoadingBar();
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}

void SceneFacebook::cbFacebookPass(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}

int SceneFacebook::m_eventType = 0;
int SceneFacebook::m_facebookEvent = 0;
std::array<std::string, 10> SceneFacebook::m_feedStr;
int SceneFacebook::m_isMyInfo = 0;
const BaseCard* SceneFacebook::m_currentRareCard = nullptr;
SceneFacebook* SceneFacebook::staticSceneFacebook = nullptr;

// The type set here decides the popup text, the feed, the reward text and what follows a post. It
// is read again when each answer arrives, so it has to stay unchanged while a post is under way.
void SceneFacebook::setType(int type) {
    ZRLog::log("SceneFacebook::setType %d", type);
    m_eventType = type;
}

void SceneFacebook::setFacebookFeedData(const std::string& name, const std::string& caption,
                                        const std::string& description) {
    // The texts are copied and read only when the feed is built, so call this before the player
    // can confirm a type 101 or 102 dialog.
    m_feedStr[0] = name;
    m_feedStr[1] = caption;
    m_feedStr[2] = description;
}

// --- claiming and reporting ---------------------------------------------------------------

void SceneFacebook::checkSendFacebookEvent(g2d::Node* node, int eventId) {
    // Remembered here because the reply brings only an error and data, and ncbIsFacebookEvent
    // needs the id to make the claim.
    m_facebookEvent = eventId;
    if (!AccountModel::inst().facebook) return;
    // The bar stays up across both requests, the check and the claim. It comes down in
    // ncbIsFacebookEvent when there is nothing to claim, otherwise in ncbFacebookEvent.
    vu::showLoadingBar(node);
    HttpRequest::Account::checkFacebookEventCleared(LoginInfoModel::inst().key, eventId,
                                                    FacebookReceiver::attachTo(node),
                                                    httpcallback_selector(FacebookReceiver::isEventCleared));
}

void SceneFacebook::checkFacebookShowPopup(g2d::Node* node, int eventId) {
    // Kept for ncbIsFacebookEventPopup, which opens the popup for this id. This check shows no
    // loading bar, so its reply has none to hide.
    m_facebookEvent = eventId;
    if (!AccountModel::inst().facebook) return;
    HttpRequest::Account::checkFacebookEventCleared(
        LoginInfoModel::inst().key, eventId, FacebookReceiver::attachTo(node),
        httpcallback_selector(FacebookReceiver::isEventClearedPopup));
}

// An error is not "not yet rewarded": nothing is reported then.
void SceneFacebook::ncbIsFacebookEvent(const std::string& error, const Json::Value& data) {
    if (!error.empty() || alreadyRewarded(data)) {
        vu::hideLoadingBar();
        return;
    }
    // The bar is left up on purpose, since the second request starts right away.
    sendFacebookEvent(runningParent(), m_facebookEvent);
}

void SceneFacebook::ncbIsFacebookEventPopup(const std::string& error, const Json::Value& data) {
    // Both cases end silently, as the player did not ask for this check. The popup goes to the
    // screen showing when the reply comes, which need not be the one that asked.
    if (!error.empty() || alreadyRewarded(data)) return;
    showFacebookPopup(runningParent(), m_facebookEvent);
}

void SceneFacebook::sendFacebookEvent(g2d::Node* node, int eventId) {
    // Reports without checking first. It is reached after a check that found no reward, or
    // straight after a successful post.
    HttpRequest::Account::facebookEvent(LoginInfoModel::inst().key, eventId, FacebookReceiver::attachTo(node),
                                        httpcallback_selector(FacebookReceiver::eventReported));
}

// Event 1 and event 2 have their own texts; the rest, for example 4 or 6, share REWARD1.
const char* SceneFacebook::rewardTextKey(int type) {
    if (type == 1) return "REWARD3";
    if (type == 2) return "REWARD2";
    return "REWARD1";
}

// An empty string means that nothing is logged, which holds for the level events 5 to 8. The
// strings are the recorded values themselves, so changing one splits its statistics.
const char* SceneFacebook::analyticsValue(int type) {
    switch (type) {
        case 1:
            return "FIRST PURBLIC";
        case 2:
            return "LIKE";
        case 3:
            return "FRIEND INVITE";
        case 4:
            return "SR CARD";
        default:
            return "";
    }
}

void SceneFacebook::ncbFacebookEvent(const std::string& error, const Json::Value& /*data*/) {
    // The first-publish flag is stored before the error is looked at, so it is set by a failed
    // reply too.
    if (m_eventType == 1) {
        g2d::UserDefault* settings = g2d::UserDefault::getInstance();
        settings->setBoolForKey(kFirstPublishKey, true);
        settings->flush();
        m_isMyInfo = 0;
    }
    // Comes before the error test, so the bar goes away on failure as well; the analytics entry
    // and the reward dialog are for success only.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    const std::string analytics = analyticsValue(m_eventType);
    if (!analytics.empty()) ZRFlurry::EventLogParameter("FACEBOOK", "EVENT", analytics);
    g2d::Node* parent = runningParent();
    if (parent == nullptr) return;
    // Only event 1 has something to do after OK, so only then is a receiver made. The other
    // dialogs get neither target nor handler.
    FacebookReceiver* receiver = m_eventType == 1 ? FacebookReceiver::attachTo(parent) : nullptr;
    PopupDialog::addOKDialog(parent, text("REWARD"), text(rewardTextKey(m_eventType)), receiver,
                             receiver ? menu_selector(FacebookReceiver::cbRewardOk) : nullptr);
}

void SceneFacebook::cbRewardPopupOk(g2d::Ref* /*sender*/) {
    // Replaces the player-info page with a new one, and only if one is live; elsewhere the player
    // stays on the current screen.
    if (m_eventType == 1 && SceneMyInfo::staticSceneMyInfo != nullptr)
        ZR_ENGINE::ZR_Engine::changeScene(SceneMyInfo::scene());
}

// --- the invitation popup ---------------------------------------------------------------------

void SceneFacebook::showFacebookPopup(g2d::Node* parent, int event) {
    // Events 2 and 3 have no invitation and are dropped here, as are feed types such as 101. The
    // texts below therefore only deal with 1, 4 and the levels 5 to 8.
    if (parent == nullptr || !(event == 1 || (event >= 4 && event <= kLastEvent))) return;
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    for (const char* sheet : {"shop.plist", "facebook.plist", "quest.plist"})
        frames->addSpriteFramesWithFile(sheet);
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // The button needs its target before the overlay exists, so the receiver starts without a
    // parent. It becomes the overlay's child below and then goes away together with the popup.
    FacebookReceiver* receiver = FacebookReceiver::attachTo(nullptr);
    g2d::LayerColor* shade =
        g2d::LayerColor::create(g2d::Color4B(0, 0, 0, kOverlayAlpha), window.width, window.height);
    // The shade is itself a button as large as the window, so presses beside the popup end in
    // cbIgnore.
    vu::Button* overlay = vu::addButton(
        parent, shade, nullptr, receiver, menu_selector(FacebookReceiver::cbIgnore), g2d::Point(0, 0),
        kOverlayDepth, vu::kAlignLeft | vu::kAlignBottom, kOverlayPriority, true);
    // cbfacebookNo finds the popup by this name when it climbs up from the pressed button.
    overlay->setName(kPopupName);
    overlay->addChild(receiver);
    g2d::Layer* content = g2d::Layer::create();
    overlay->addChild(content, 1);
    g2d::Sprite* background = vu::addSpriteFrame(
        content, "facebook_bg.png", g2d::Point(window.width / 2, window.height / 2), 0, vu::kAlignCenter);
    // Yes posts whatever m_eventType holds, so the type is fixed before the buttons are made.
    setType(event);
    addPopupTexts(background, event);
    addPopupButtons(background, receiver);
    addPopupReward(background, event);
}

// A level event puts its number into the message: type 6 shows 20.
void SceneFacebook::addPopupTexts(g2d::Node* background, int type) {
    const g2d::Size size = background->getContentSize();
    std::string message;
    if (type == 1)
        message = text("NOTI2");
    else if (type == 4)
        message = text("NOTI3");
    else
        message = vu::formatText(text("NOTI4"), eventLevel(type));
    // The message wraps in a box a quarter of the background's height, centred at three quarters.
    // With a height of 200 that is a box 50 high around 150.
    vu::addLabel(background, message, nullptr, kPopupFontSize, kBlack,
                 g2d::Point(size.width / 2, size.height * 0.75f),
                 g2d::Size(size.width - kPopupTextInset, size.height * 0.25f), g2d::TextHAlignment::CENTER, 1,
                 vu::kAlignCenter);
    vu::addLabel(background, text("NOTI1"), nullptr, kPopupFontSize, kBlack,
                 g2d::Point(size.width / 2, size.height * 0.3f), 1, vu::kAlignCenter);
}

void SceneFacebook::addPopupButtons(g2d::Node* background, g2d::Ref* receiver) {
    struct PopupButton {
        const char* picture;
        const char* pressed;
        const char* caption;
        float x;
        g2d::SEL_MenuHandler handler;
    };
    const g2d::Size size = background->getContentSize();
    // Both insets point inwards, so the buttons stay symmetrical. At a width of 280 they stand at
    // 70 + 5 = 75 and 210 - 5 = 205, each 65 from the middle.
    const PopupButton buttons[] = {
        {"facebook_b_1.png", "facebook_b_1_down.png", "NO", size.width / 4 + kPopupButtonInset,
         menu_selector(FacebookReceiver::cbNo)},
        {"facebook_b_0.png", "facebook_b_0_down.png", "YES", size.width * 3 / 4 - kPopupButtonInset,
         menu_selector(FacebookReceiver::cbYes)},
    };
    for (const PopupButton& entry : buttons) {
        vu::Button* button = vu::addButton(background, SheetPictures::cachedFrame(entry.picture),
                                           SheetPictures::cachedFrame(entry.pressed), receiver, entry.handler,
                                           g2d::Point(entry.x, size.height * 0.57f), 1, vu::kAlignCenter,
                                           kPopupButtonPriority, true);
        vu::addButtonCaption(button, text(entry.caption), nullptr, kPopupButtonFontSize, kWhite, 1);
    }
}

void SceneFacebook::addPopupReward(g2d::Node* background, int type) {
    const g2d::Size size = background->getContentSize();
    g2d::Sprite* icon =
        vu::addSpriteFrame(background, type == 1 ? "icon_reward_gem.png" : "icon_ticket.png",
                           g2d::Point(size.width * 0.46f, size.height * 0.12f), 1, vu::kAlignCenter);
    if (type == 1) icon->setScale(kGemScale);
    const g2d::Size picture = icon->getContentSize();
    // The count is a child of the icon, so the smaller gem scale shrinks it too. It starts 5 units
    // past the picture's unscaled width.
    vu::addLabel(icon, type == 1 ? "x 3" : "x 1", nullptr, kPopupButtonFontSize, kBlack,
                 g2d::Point(picture.width + 5, picture.height / 2), g2d::Size(20, 20),
                 g2d::TextHAlignment::LEFT, 1, vu::kAlignMiddle | vu::kAlignLeft);
}

void SceneFacebook::cbfacebookNo(g2d::Ref* sender) {
    // A custom feed is confirmed in a PopupDialog, which has no overlay of this class to remove.
    if (isCustomFeed(m_eventType)) return;
    // The popup is the overlay the button sits on.
    g2d::Node* overlay = dynamic_cast<g2d::Node*>(sender);
    while (overlay && overlay->getName() != kPopupName) overlay = overlay->getParent();
    // The climb ends at null when the sender is no node or sits outside the popup, for instance
    // after it was already removed.
    if (overlay == nullptr) return;
    // Its buttons and their receiver are still answering this touch: let them go at the frame's end.
    overlay->retain();
    overlay->autorelease();
    overlay->removeFromParentAndCleanup(true);
}

void SceneFacebook::cbfacebookYes(g2d::Ref* sender) {
    // The popup is closed first, so it is gone before the loading bar appears. The event type is
    // left alone, as the post still needs it.
    cbfacebookNo(sender);
    facebookPermission(true);
}

// --- the custom feed dialog ----------------------------------------------------------------------

void SceneFacebook::showFacebookCustomPopup(g2d::Node* parent, int type, const std::string& title,
                                            const std::string& message, g2d::Ref* target,
                                            g2d::SEL_CallFunc handler) {
    if (parent == nullptr) return;
    // One receiver serves either dialog below: cbConnect for an unlinked account, cbYes for a
    // linked one.
    FacebookReceiver* receiver = FacebookReceiver::attachTo(parent);
    if (!AccountModel::inst().facebook) {
        PopupDialog::addConfirmDialog(parent, vu::text("COMMONMISSION", "POPUP_TITLE"),
                                      vu::text("COMMONMISSION", "POPUP_DES"), receiver,
                                      menu_selector(FacebookReceiver::cbConnect));
        // Leaves before any shared state is touched, so an offer to connect does not disturb the
        // stored type or target.
        return;
    }
    // Type, target and handler are stored before the dialog opens, because its Yes button starts
    // the post from them. Title and message are for the dialog only; the feed's own texts come
    // from setFacebookFeedData.
    setType(type);
    callTaget = target;
    callFunc0 = handler;
    PopupDialog::addConfirmDialog(parent, title, message, receiver, menu_selector(FacebookReceiver::cbYes));
}

void SceneFacebook::cbFacebookOk(g2d::Ref* sender) {
    auto* node = dynamic_cast<g2d::Node*>(sender);
    JNIController::sharedJNIcontroller()->facebookConnect(node ? node->getParent() : nullptr);
}

// --- posting --------------------------------------------------------------------------------------

std::array<std::string, 6> SceneFacebook::feedTexts(int type) {
    std::string name;
    std::string caption;
    std::string description;
    // The logo is the default and is replaced only when a rare card is set for a type that shows
    // one.
    std::string picture = contentLink(AppConfig::kFeedLogoPicture);
    const std::string user =
        g2d::UserDefault::getInstance()->getStringForKey(JNIController::kFacebookNameKey, "");
    // Reads the card without a test, so each call below is made only after m_currentRareCard was
    // found to be set.
    const auto cardPicture = [] {
        return contentLink(vu::formatText(AppConfig::kFeedCardPicture, m_currentRareCard->id));
    };
    // Types 2 and 3 match no branch here or below: their name, caption and description stay empty
    // and the logo is used.
    if (type == 1 || type == 4 || isLevelEvent(type)) {
        name = text("FEED_NAME");
        caption = text("FEED_CAPTION");
    }
    if (type == 1) {
        description = text("FEED_DES");
    } else if (type == 4) {
        // Without a card its name is left empty in the sentence and the logo stays as the picture.
        description =
            vu::formatText(text("FEED_CARD"), user, m_currentRareCard ? m_currentRareCard->name : "");
        if (m_currentRareCard) picture = cardPicture();
    } else if (isLevelEvent(type)) {
        // Type 7, for example, puts the player's name and 30 into the text.
        description = vu::formatText(text("FEED_LEVEL"), user, eventLevel(type));
    } else if (isCustomFeed(type)) {
        name = m_feedStr[0];
        caption = m_feedStr[1];
        description = m_feedStr[2];
        if (type == kCardFeed && m_currentRareCard) picture = cardPicture();
    }
    return {"", name, caption, description, AppConfig::kSocialNetworkPage, picture};
}

void SceneFacebook::facebookPermission(bool granted) {
    if (!granted) {
        if (g2d::Node* parent = runningParent())
            PopupDialog::addOKDialog(parent, vu::text("COMMON", "NOTICE"), text("FB_FAILPOPUP_TITLE"),
                                     nullptr, nullptr);
        return;
    }
    // Stays up until cbJniFacebookFeed hides it, or for an event until the server has answered the
    // report.
    vu::showLoadingBar(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    const std::array<std::string, 6> texts = feedTexts(m_eventType);
    // The callback captures nothing, so it does not depend on the screen that started the post.
    // cbJniFacebookFeed looks up the type and the running screen anew.
    JNIController::sharedJNIcontroller()->facebookFeed(
        texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],
        [](bool posted) { cbJniFacebookFeed(posted); }, ZR_ENGINE::ZR_Engine::getCurrentScene());
}

void SceneFacebook::cbJniFacebookFeed(bool posted) {
    if (!posted) {
        if (g2d::Node* parent = runningParent())
            PopupDialog::addOKDialog(parent, vu::text("COMMON", "NOTICE"), text("FB_FAILPOPUP_TITLE"),
                                     nullptr, nullptr);
        // A failed post also ends the Facebook session through the bridge.
        JNIController::sharedJNIcontroller()->facebookLogout();
        vu::hideLoadingBar();
        return;
    }
    if (!isCustomFeed(m_eventType)) {
        // Keeps the loading bar up, as ncbFacebookEvent takes it down once the report is answered.
        sendFacebookEvent(runningParent(), m_eventType);
        // The range test protects the array index: type 1 writes slot 0 and type 8 slot 7. The
        // slot is marked at once, without waiting for the server's reply.
        if (isEvent(m_eventType))
            AccountModel::inst().facebookEvent[static_cast<std::size_t>(m_eventType - 1)] = true;
        return;
    }
    vu::hideLoadingBar();
    // The pair is copied and forgotten before the call, because the handler may open another
    // custom feed and store a new pair, which clearing afterwards would wipe out. The local
    // reference keeps the target alive during the call.
    g2d::RefPtr<g2d::Ref> target = callTaget;
    const g2d::SEL_CallFunc handler = callFunc0;
    forgetCallTarget();
    // Null for a target that is not a node; such a target has no stage to leave and is called in
    // any case.
    auto* node = dynamic_cast<g2d::Node*>(target.get());
    // A screen that has left the stage is not told.
    if (target && handler && (node == nullptr || node->isRunning())) (target.get()->*handler)();
}

void SceneFacebook::resetStatics() {
    m_eventType = 0;
    m_facebookEvent = 0;
    m_feedStr = {};
    m_isMyInfo = 0;
    m_currentRareCard = nullptr;
    staticSceneFacebook = nullptr;
    // Also releases the target that the last custom feed may still hold.
    forgetCallTarget();
}

}  // namespace KRV
