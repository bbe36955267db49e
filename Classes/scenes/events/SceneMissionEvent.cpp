/*
 * Keeps the key-search event's progress as flags in the local user store and draws it as a page.
 * Screens report a key through achieveSearchKey, which stores its flag and then shows an alert for
 * a new key or, once the seven flags are set, offers the claim. The dialog's OK passes through a
 * ClaimReceiver to cbAchievePopupOk, which sends the request; the reply returns by the same
 * receiver to achieveSeuccess, which stores the all-found flag and may open the reward scene. The
 * page reads the same key flags for its check marks and its count.
 */
#include "scenes/events/SceneMissionEvent.h"

#include <vector>

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/EventMissionModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/events/MissionPageFrame.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

g2d::UserDefault& store() {
    return *g2d::UserDefault::getInstance();
}

// Key 3 is stored as "KEYSEARCHEVENT3"; the same name without a number is kAllFoundKey, the flag
// of the claim.
std::string keyName(int key) {
    return vu::formatText(SceneMissionEvent::kKeyFormat, key);
}

std::string eventText(const char* key) {
    return vu::text("EVENTMISSION", key);
}

// In key order, counted from 0: the caption at index j belongs to key j + 1, so "STORE" names key
// 3.
constexpr const char* kKeyCaptions[SceneMissionEvent::kKeyCount] = {
    "SOCIAL", "MISSION", "STORE", "ENCHANT", "EVOLUTION", "STONE", "EMBLEM"};
// Reward kinds in the order they are listed. The position, not the kind, picks the text: kind 3
// stands second and is worded by REWARD2, kind 2 stands third and uses REWARD3.
constexpr int kRewardOrder[] = {1, 3, 2, 4, 5, 6, 7, 8};
constexpr float kSmallSize = 11;
constexpr float kInfoSize = 10;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;

// The claim dialog's receiver, attached to the screen that shows the dialog so a late reply never
// reaches a gone screen.
class ClaimReceiver : public g2d::Node, public HttpCallbackDelegate {
  public:
    // The new node is autoreleased, so it has to be added to a parent right away to stay alive;
    // offerClaim does this.
    static ClaimReceiver* create() { return g2d::autoreleased(new ClaimReceiver()); }
    void cbOk(g2d::Ref* /*sender*/) { SceneMissionEvent::cbAchievePopupOk(this); }
    // The request needs an object to call back, while the event's logic is static, so the receiver
    // just passes the reply on.
    void claimed(const std::string& error, const Json::Value& data) {
        SceneMissionEvent::achieveSeuccess(error, data);
    }

  private:
    ClaimReceiver() = default;
};

}  // namespace

int SceneMissionEvent::mode = 0;
int SceneMissionEvent::totalPage = 1;
int SceneMissionEvent::currentPage = 1;

void SceneMissionEvent::resetStatics() {
    mode = 0;
    totalPage = 1;
    currentPage = 1;
}

SceneMissionEvent* SceneMissionEvent::create() {
    return initialisedScreen(new SceneMissionEvent(), kName);
}

g2d::Scene* SceneMissionEvent::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMissionEvent::scene);
}

void SceneMissionEvent::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    MissionPageFrame::addBackground(this);
    // The key board's check mark.
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_new.plist");
    if (mode != 0) return;
    list_ = MissionPageFrame::addList(this);
    // drawAll finds the page through the current layer and needs its list, so setCurrentLayer and
    // addList must both have run before this call.
    drawAll();
}

void SceneMissionEvent::onEnterTransitionDidFinish() {
    g2d::Layer::onEnterTransitionDidFinish();
}

void SceneMissionEvent::drawAll() {
    // Draws nothing when another screen is the current layer, or when the page was entered with a
    // mode other than 0 and so has no list.
    if (auto* page = dynamic_cast<SceneMissionEvent*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
        page && page->list_)
        page->drawRows();
}

void SceneMissionEvent::drawRows() {
    // Fills in the flags before the rows are built, because the key board and the count read them
    // from the store: such an account sees seven check marks and the complete text.
    if (AccountModel::inst().openEvent) eventAlreadyClear(true);
    MissionPageFrame::addTopRow(list_);
    MissionPageFrame::addBannerRow(list_, kBannerPage);
    addKeyBoard();
    addEventText();
    addInfoRow();
    MissionPageFrame::addFinalRow(this, list_, eventText("GOBACK"), eventText("TITLE"), this,
                                  menu_selector(SceneMissionEvent::cbOK),
                                  menu_selector(SceneMissionEvent::cbBack));
}

void SceneMissionEvent::addKeyBoard() {
    g2d::Sprite* board = MissionPageFrame::addPictureRow(list_, "banner_box1.png");
    const g2d::Size size = board->getContentSize();
    const float column = (size.width - 10) * 0.25f;
    // The board is split into four columns and three lines, with the line height cut to whole
    // points. A board 100 high gives a line of 30: keys 1 to 4 sit at y = 2 * 30 + 5 = 65 and keys
    // 5 to 7 at 35, which leaves the lowest line empty.
    const float line = static_cast<float>(static_cast<int>((size.height - 10) / 3));
    for (int j = 0; j < kKeyCount; ++j) {
        g2d::Sprite* box = vu::addSpriteFrame(
            board, "banner_checkbox.png",
            g2d::Point(column * static_cast<float>(j % 4) + 20, line * static_cast<float>(2 - j / 4) + 5), 1,
            kMiddleLeft);
        const g2d::Size boxSize = box->getContentSize();
        vu::addLabel(box, eventText(kKeyCaptions[j]), nullptr, kSmallSize, vu::kWhite,
                     g2d::Point(boxSize.width + 2, boxSize.height / 2), 1, kMiddleLeft);
        g2d::Sprite* check = vu::addSpriteFrame(box, "banner_check.png",
                                                g2d::Point(boxSize.width / 2 + 2, boxSize.height / 2 + 3), 1,
                                                vu::kAlignCenter);
        // The mark is made for each key and merely hidden while the key is missing; a flag that
        // was never stored reads as false.
        check->setVisible(store().getBoolForKey(keyName(j + 1), false));
    }
}

std::string SceneMissionEvent::rewardText() {
    std::string joined;
    for (int position = 0; position < static_cast<int>(std::size(kRewardOrder)); ++position) {
        const int amount = EventMissionModel::inst().total(kRewardOrder[position]);
        // Kinds without an amount are left out along with their separator. If just kinds 1 and 2
        // have amounts, the result is the REWARD1 text, ", " and the REWARD3 text; with no amounts
        // it is empty.
        if (amount <= 0) continue;
        if (!joined.empty()) joined += ", ";
        joined += vu::formatText(vu::text("DAILYMISSION", "REWARD" + std::to_string(position + 1)), amount);
    }
    return joined;
}

void SceneMissionEvent::addEventText() {
    g2d::Sprite* box = MissionPageFrame::addPictureRow(list_, "banner_box.png");
    // A quarter of the inner height, cut to whole points, spaces the three lines. A box 90 high
    // gives g = 20, so the subject sits at 65, the reward at 45 and the achievement at 25.
    const float g = static_cast<float>(static_cast<int>((box->getContentSize().height - 10) * 0.25f));
    vu::addLabel(box, eventText("SUBJECT"), nullptr, 13, g2d::Color3B(250, 220, 0), g2d::Point(20, 3 * g + 5),
                 1, kMiddleLeft);
    g2d::LabelTTF* reward =
        vu::addLabel(box, eventText("REWARD"), nullptr, kSmallSize, g2d::Color3B(220, 150, 0),
                     g2d::Point(20, 2 * g + 5), 1, kMiddleLeft);
    // The text is a child of the reward label, so its position counts from that label's lower left
    // corner and follows the width of the translated caption.
    vu::addLabel(reward, rewardText(), nullptr, kSmallSize, vu::kWhite,
                 g2d::Point(reward->getContentSize().width + 10, 0), 1, kBottomLeft);
    g2d::LabelTTF* achievement =
        vu::addLabel(box, eventText("ACHIEVEMENT"), nullptr, kSmallSize, g2d::Color3B(250, 150, 0),
                     g2d::Point(20, g + 5), 1, kMiddleLeft);
    const g2d::Size label = achievement->getContentSize();
    g2d::Sprite* icon = vu::addSpriteFrame(achievement, "keyicon.png",
                                           g2d::Point(label.width + 10, label.height / 2), 1, kMiddleLeft);
    icon->setScale(0.8f);
    const int found = foundKeys();
    // The content size ignores the scale, so the icon's width is multiplied by the same 0.8 as in
    // setScale. A label 60 wide and an icon 30 wide put the count at 60 + 10 + 24 = 94.
    const float right = label.width + 10 + icon->getContentSize().width * 0.8f;
    g2d::LabelTTF* count =
        vu::addLabel(achievement, vu::formatText(eventText("ACHIEVEMENT1"), found, kKeyCount), nullptr,
                     kSmallSize, vu::kWhite, g2d::Point(right, 0), 1, kBottomLeft);
    if (found == kKeyCount)
        vu::addLabel(achievement, eventText("COMPLETE"), nullptr, kSmallSize, vu::kYellow,
                     g2d::Point(right + count->getContentSize().width + 2, 0), 1, kBottomLeft);
}

void SceneMissionEvent::addInfoRow() {
    vu::TableNode* row = MissionPageFrame::addEmptyRow(list_, 60);
    const char* keys[] = {"INFO_1", "INFO_2", "INFO_3"};
    const float heights[] = {40, 25, 10};
    for (int i = 0; i < 3; ++i)
        vu::addLabel(row, eventText(keys[i]), nullptr, kInfoSize, vu::kWhite,
                     g2d::Point(MissionPageFrame::kWidth / 2, heights[i]), 1, vu::kAlignCenter);
}

void SceneMissionEvent::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneNotice", 0));
}

void SceneMissionEvent::cbOK(g2d::Ref* sender) {
    cbBack(sender);
}

int SceneMissionEvent::foundKeys() {
    // Counted afresh from the store on each call, so the result includes a key stored just before,
    // as achieveSearchKey relies on.
    int found = 0;
    for (int key = 1; key <= kKeyCount; ++key)
        if (store().getBoolForKey(keyName(key), false)) ++found;
    return found;
}

// Sets the flags whatever the argument is; passing false does not clear them.
void SceneMissionEvent::eventAlreadyClear(bool /*cleared*/) {
    for (int key = 1; key <= kKeyCount; ++key) store().setBoolForKey(keyName(key), true);
    store().setBoolForKey(kAllFoundKey, true);
}

void SceneMissionEvent::achieveSearchKey(g2d::Node* node, int key) {
    // Tested before anything else: with the claim already made on the account, no dialog may
    // appear, even if the local store is empty, as on a new device.
    if (AccountModel::inst().openEvent) {
        eventAlreadyClear(true);
        return;
    }
    // A number outside 1 to 7 must not reach the store, where it would create a flag that
    // foundKeys does not count.
    if (key < 1 || key > kKeyCount) return;
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("banner.plist", "banner.png");
    // Has to be read before the flag is written, or a first visit would look like a repeated one.
    // With three keys found, the first visit to a fourth screen shows 4 of 7, and a second visit
    // shows nothing.
    const bool wasFound = store().getBoolForKey(keyName(key), false);
    store().setBoolForKey(keyName(key), true);
    const int found = foundKeys();
    if (found == kKeyCount) {
        // Offered until a claim succeeds: a refused claim may be tried again on the next key screen.
        if (!store().getBoolForKey(kAllFoundKey, false)) offerClaim();
        return;
    }
    if (!wasFound) showFoundKey(node, found);
}

void SceneMissionEvent::offerClaim() {
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer == nullptr) return;
    ClaimReceiver* receiver = ClaimReceiver::create();
    // The layer now owns the receiver, which outlives this function and waits there for the OK and
    // later for the reply.
    layer->addChild(receiver);
    PopupDialog::addOKDialog(
        layer, "", vu::formatText(vu::text("EVENTMISSION", "KEYSEARCHEVENT2"), kKeyCount, kKeyCount),
        receiver, menu_selector(ClaimReceiver::cbOk));
}

void SceneMissionEvent::showFoundKey(g2d::Node* node, int found) {
    // The key is already stored at this point, so a missing node, dialog or background costs just
    // the picture or the message, not the progress.
    if (node == nullptr) return;
    PopupDialog* dialog = PopupDialog::addAlertDialog(
        node, "", vu::formatText(vu::text("EVENTMISSION", "KEYSEARCHEVENT1"), found, kKeyCount));
    g2d::Sprite* background = dialog ? dialog->getBg() : nullptr;
    if (background == nullptr) return;
    const g2d::Size size = background->getContentSize();
    vu::addSpriteFrame(background, "keyicon.png", g2d::Point(size.width / 2, size.height * 6 / 7), 1,
                       vu::kAlignCenter);
}

// receiver: the dialog's receiver, which lives on the screen showing it.
void SceneMissionEvent::cbAchievePopupOk(g2d::Ref* receiver) {
    // A sender of another type is ignored, since the request needs an object that has the claimed
    // callback.
    auto* claim = dynamic_cast<ClaimReceiver*>(receiver);
    if (claim == nullptr) return;
    vu::showLoadingBar(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    HttpRequest::Event::openEventReward(LoginInfoModel::inst().key, claim,
                                        httpcallback_selector(ClaimReceiver::claimed));
}

void SceneMissionEvent::achieveSeuccess(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // A refused claim leaves the all-found flag unset, which is what lets achieveSearchKey offer
    // it again. The loading bar is already down by then.
    if (!error.empty()) return;
    // Stored and flushed before looking for a queued reward, so an accepted claim is not offered
    // again even when there is no reward scene to show.
    store().setBoolForKey(kAllFoundKey, true);
    store().flush();
    // The shared reply handler has queued the event's reward.
    if (!SceneReward::isExist()) return;
    ScenePuzzle::gameMode = ScenePuzzle::MODE_REWARD_ONLY;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV
