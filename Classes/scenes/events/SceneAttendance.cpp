/*
 * Runs the daily card pick, from the server's answer to the gift popup. onEnter asks for the
 * attendance data; ncbAttendance then leaves for SceneMyPage or draws the decoys and the page. A
 * pick sends selectItem, and its reply starts a chain of timed actions: cardAnimation turns the
 * back, cbFlipCard the face, cbAnotherFlipCard the remaining cards, and cbSuccessPopup names the
 * gift. The gift comes from AttendanceModel whichever card is chosen. The steps share picked_ and
 * three flags, and the actions reach the screen through staticSceneAttendance, so they do nothing
 * once it is null.
 */
#include "scenes/events/SceneAttendance.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "data/model/AttendanceModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/SceneTabMenuBase.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestAttendance.h"
#include "net/JNIController.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/Hide.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/effects/OrbitCamera.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/SceneMyInfo.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

// The newest screen made by create(), or null. The callbacks of running actions and ncbSelectCard
// test it before they touch the page.
SceneAttendance* staticSceneAttendance = nullptr;
// When set, replaces the random source for the decoys, so a caller can fix the draws; when empty,
// ZR_Math::getRandom is used.
std::function<int()> SceneAttendance::randomDraw;

namespace {

constexpr const char* kGroup = "ATTENDANCE";
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightBottom = vu::kAlignRight | vu::kAlignBottom;
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kTimeColour(210, 120, 20);
const g2d::Color3B kGrey(190, 190, 190);
const g2d::Color3B kGold(255, 215, 90);

// Decoy kind index -> reward kind; the draw uses indices 1, 2, 7, 8 and 9.
constexpr int kDecoyKinds[] = {0, 3, 5, 6, 7, 8, 9, 18, 24, 25};

struct DecoyBand {
    int upTo;  // last draw value of the band
    int index;
    int amount;
};
// Bands must rise by upTo and end at 99, because decoyOfDraw takes the first that fits. A band's
// width is its chance in percent: {31, 2, 10} covers 30 and 31, so it comes up in 2 of 100 values.
// Index 2 then leads to kind 5 in kDecoyKinds.
constexpr DecoyBand kDecoyBands[] = {{9, 1, 2000}, {19, 1, 3000}, {29, 2, 1}, {31, 2, 10},
                                     {41, 7, 2},   {46, 7, 3},    {51, 7, 5}, {56, 7, 7},
                                     {59, 7, 10},  {79, 8, 3},    {99, 9, 3}};

std::string pageText(const char* key) {
    return vu::text(kGroup, key);
}

// The gift's name in the popup, by kind; kinds outside the table have none.
std::string giftName(int kind, int amount) {
    struct Name {
        int kind;
        const char* group;
        const char* key;
    };
    // Covers gift kinds the decoys do not use, such as 23, since the server's gift is not limited
    // to kDecoyBands. A new gift kind needs a row here, or the popup's sentence has an empty name.
    static constexpr Name kNames[] = {
        {3, "EVENTMISSION", "REWARD3"},
        {5, "HELLGATE", "HELLGATE_REWARD_GEM"},
        {6, "HELLGATE", "HELLGATE_REWARD_WINE"},
        {7, "HELLGATE", "HELLGATE_REWARD_LOCKER"},
        {8, "HELLGATE", "HELLGATE_REWARD_TICKET"},
        {9, "HELLGATE", "HELLGATE_REWARD_FP"},
        {18, "HELLGATE", "HELLBOSS_REWARD_16"},
        {23, "ATTENDANCE", "REWARD_ATT"},
        {24, "HELLGATE", "HELLBOSS_REWARD_21"},
        {25, "HELLGATE", "HELLBOSS_REWARD_20"},
    };
    for (const Name& name : kNames)
        if (name.kind == kind) return vu::formatText(vu::text(name.group, name.key), amount);
    return "";
}

// A card face showing one reward, at the card's place on the page.
g2d::Sprite* addCardFace(g2d::Node* page, const g2d::Point& at, bool picked,
                         const SceneAttendance::Reward& reward) {
    // Drawn at order 2, above the card buttons at 1. The picked card differs in its front picture
    // and in the glow added over it.
    g2d::Sprite* face = vu::addSpriteFrame(
        page, picked ? "attendance_card_front1.png" : "attendance_card_front0.png", at, 2, vu::kAlignCenter);
    const g2d::Size size = face->getContentSize();
    if (picked)
        vu::addSpriteFrame(face, "attendance_card_effect.png", g2d::Point(size.width / 2, size.height / 2), 1,
                           vu::kAlignCenter);
    g2d::Node* picture = SceneHellGateItemBox::GetRewardSprite(reward.kind, reward.amount);
    picture->setScale(0.7f);
    // The picture sits in the upper part of the face, leaving the bottom for the count: on a face
    // 90 high its centre is at 55 and the count's at 16.
    vu::setAnchorAlignment(picture, vu::kAlignCenter,
                           g2d::Point(size.width / 2 + 0.5f, size.height * 2 / 3 - 5));
    face->addChild(picture, 2);
    vu::addLabel(face, vu::formatText("X %d", reward.amount), nullptr, 9, kGold,
                 g2d::Point(size.width / 2, 16), 3, vu::kAlignCenter);
    return face;
}

// Where a card stands on the page, in whole points.
g2d::Point cardCentre(const vu::Button* button) {
    // The casts below cut fractions: a centre at 100.5 becomes 100.
    const g2d::Point centre = vu::getPos(button, vu::kPosCenter);
    return {static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y))};
}

}  // namespace

// Walks the bands upwards and stops at the first that reaches v: 45 is past 41 but within 46,
// which gives index 7, kind 18, amount 3.
SceneAttendance::Reward SceneAttendance::decoyOfDraw(int v) {
    for (const DecoyBand& band : kDecoyBands)
        if (v <= band.upTo) return {kDecoyKinds[band.index], band.amount};
    // Reached only for v above 99, and equal to the last band's reward; drawDecoys keeps v in 0 to
    // 99.
    return {kDecoyKinds[9], 3};
}

// Fills each slot by drawing again until the reward differs from the gift and from the earlier
// slots, so no two cards show the same thing. The draw source must vary, because a constant one
// would never fill a second slot. The bands hold eleven rewards and the gift may be one of them,
// so kCards must be at most ten.
SceneAttendance::Decoys SceneAttendance::drawDecoys(const std::function<int()>& draw, const Reward& gift) {
    Decoys decoys{};
    for (int slot = 0; slot < kCards; ++slot) {
        for (;;) {
            // Brings a draw of any size into 0 to 99: 100 becomes 0, and -7 keeps its sign under %
            // and becomes 93 on the next line.
            int v = draw() % 100;
            if (v < 0) v += 100;
            const Reward candidate = decoyOfDraw(v);
            bool taken = candidate == gift;
            for (int before = 0; before < slot && !taken; ++before) taken = decoys[before] == candidate;
            if (taken) continue;
            decoys[slot] = candidate;
            break;
        }
    }
    return decoys;
}

void SceneAttendance::resetStatics() {
    randomDraw = nullptr;
    staticSceneAttendance = nullptr;
}

// Publishes the screen in staticSceneAttendance only after init() succeeds, so the pointer never
// refers to one deleted here.
SceneAttendance* SceneAttendance::create() {
    auto* screen = new SceneAttendance();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->setName(kName);
    staticSceneAttendance = screen;
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneAttendance::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneAttendance::scene);
}

SceneAttendance::~SceneAttendance() {
    // The comparison matters when a new screen is created before the old one is destroyed: the old
    // one must not clear the new one's pointer.
    if (staticSceneAttendance == this) staticSceneAttendance = nullptr;
}

void SceneAttendance::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    AttendanceInfo::inst().loaded = false;
    for (const char* sheet : {"common.plist", "attendance.plist", "item_icon.plist", "banner.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // The sample sheets keep the page's boxes, title bar and close button in sheets of other screens.
    for (const char* sheet : {"battle_new.plist", "bossclear.plist", "quest.plist", "reward.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    vu::showLoadingBar(this);
    HttpRequest::Attendance::getAttendanceData(LoginInfoModel::inst().key, this,
                                               httpcallback_selector(SceneAttendance::ncbAttendance));
    // Ticks from the start, but updateRemainTime returns until drawInfoBox has made the label, so
    // the clock does not run while the answer is awaited.
    schedule(schedule_selector(SceneAttendance::updateRemainTime), 1.0f);
    remainLabel_ = nullptr;
    // A fresh visit starts with no card chosen, the others unturned and leaving blocked until the
    // gift popup.
    cardPicked_ = othersTurned_ = giftConfirmed_ = false;
    EventRows::addMenuBackground(this);
}

void SceneAttendance::onExit() {
    SceneBase::onExit();
}

// The back key asks to quit the game rather than leave the page, so leaveAllowed is not consulted.
void SceneAttendance::keyBackClicked() {
    JNIController::sharedJNIcontroller()->gameExit();
}

// Reads the answer from AttendanceModel, not from the data argument. An error offers a way home,
// an Attendance of 0 goes there directly, and any other value draws the page.
void SceneAttendance::ncbAttendance(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        // Nothing to pick without the day's answer: let the player on to home.
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"),
                                 vu::text("COMMON", "NETWORK_CONNECT_WARNING"), this,
                                 menu_selector(SceneAttendance::cbLeaveAfterError));
        return;
    }
    if (AttendanceModel::inst().Attendance == 0) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
        return;
    }
    // Needs the gift from the answer, since the decoys must differ from it, so it cannot run
    // earlier.
    setRandomReward();
    drawPage();
}

void SceneAttendance::ncbSelectCard(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // A reply is ignored if another screen has taken over the static pointer or if no card was
    // chosen.
    if (staticSceneAttendance != this || picked_ == nullptr) return;
    if (!error.empty()) {
        // Not granted: nothing turns; the player may ask again.
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"),
                                 vu::text("COMMON", "NETWORK_CONNECT_WARNING"), this,
                                 menu_selector(SceneAttendance::cbRetrySelect));
        return;
    }
    cardAnimation(picked_);
}

// Draws a decoy for the picked slot too, because the choice is not known yet; that one is never
// shown.
void SceneAttendance::setRandomReward() {
    const AttendanceModel& model = AttendanceModel::inst();
    const std::function<int()> draw =
        randomDraw ? randomDraw : [] { return ZR_ENGINE::ZR_Math::getRandom(0, 100); };
    decoys_ = drawDecoys(draw, {model.Gift_jong, model.Gift_num});
}

// The whole page is a single tall row of the list. Positions count down from top, which is the
// page height less the title bar's. The lowest item is the OK button at top - 456, so kPageHeight
// has to allow for that as well as the bar.
void SceneAttendance::drawPage() {
    list_ = EventRows::addPageList(this, 5);
    page_ = vu::TableNode::create();
    page_->setContentSize(g2d::Size(kWidth, kPageHeight));
    list_->push_back(page_);
    const float top =
        kPageHeight - SheetPictures::cachedFrame("topic_with_back.png")->getContentSize().height;
    const float cx = static_cast<float>(static_cast<int>(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2));
    drawTitle(top, cx);
    drawInfoBox(top, cx);
    drawCards(top);
    drawTicketBox(top, cx);
    drawRules(top, cx);
}

void SceneAttendance::drawTitle(float top, float cx) {
    g2d::Sprite* normal = SheetPictures::cachedFrame("topic_with_back.png");
    const float barWidth = normal->getContentSize().width;
    // The title is a button without target or selector, used for its look and as the parent of the
    // caption.
    vu::Button* title =
        vu::addButton(page_, normal, SheetPictures::cachedFrame("topic.png"), nullptr, nullptr,
                      g2d::Point(cx - 20, top), 1, vu::kAlignCenter, kTouchPriority, false);
    vu::addLabel(title, pageText("TITLE2"), nullptr, 14, kTitleColour,
                 GameData::captionOffset(title->getContentSize(), vu::kAlignCenter), 1, vu::kAlignCenter);
    // The bar is centred 20 left of cx, so this button's centre is 20 past its right end: with cx
    // 160 and a bar 240 wide, the bar ends at 260 and the button stands at 280.
    vu::addButton(page_, SheetPictures::cachedFrame("button_x_original.png"),
                  SheetPictures::cachedFrame("button_x_original_down.png"), this,
                  menu_selector(SceneAttendance::cbMoveToMyPage), g2d::Point(cx + barWidth / 2, top), 2,
                  vu::kAlignCenter, kTouchPriority, false);
}

void SceneAttendance::drawInfoBox(float top, float cx) {
    g2d::Sprite* box =
        vu::addSpriteFrame(page_, "box_glass.png", g2d::Point(cx, top - 70), 1, vu::kAlignCenter);
    const g2d::Size size = box->getContentSize();
    // Created empty and filled at once by showRemainTime; without that call it would stay blank
    // until the next tick. Once it exists, the timer starts counting.
    remainLabel_ = vu::addLabel(box, "", nullptr, 10, kTimeColour, g2d::Point(size.width, size.height + 5), 1,
                                kRightBottom);
    showRemainTime();
    g2d::LabelTTF* first = vu::addLabel(box, pageText("DES1"), nullptr, 11, vu::kWhite,
                                        g2d::Point(15, size.height * 4 / 6), 1, kLeftMiddle);
    EventRows::fitWidth(first, size.width - 25);
    g2d::LabelTTF* second = vu::addLabel(box, vu::formatText(pageText("DES2"), 1), nullptr, 11, vu::kWhite,
                                         g2d::Point(15, size.height * 2 / 6), 1, kLeftMiddle);
    EventRows::fitWidth(second, size.width - 25);
}

void SceneAttendance::drawCards(float top) {
    for (int i = 0; i < kCards; ++i) {
        // Centres are 60 apart from 40: 40, 100, 160 and so on.
        vu::Button* card = vu::addButton(page_, SheetPictures::cachedFrame("attendance_card_back0.png"),
                                         SheetPictures::cachedFrame("attendance_card_back1.png"), this,
                                         menu_selector(SceneAttendance::cbSelectCard),
                                         g2d::Point(40.0f + 60.0f * i, top - 155), 1, vu::kAlignCenter,
                                         kTouchPriority, false);
        // cbFlipCard uses the tag as the card's index into decoys_, so it must match the slot.
        card->setTag(i);
        g2d::Sprite* glow = vu::addSpriteFrame(
            card, "attendance_card_effect.png",
            GameData::captionOffset(card->getContentSize(), vu::kAlignCenter), 1, vu::kAlignCenter);
        // Fades out and back in without end; the glow is a child of the button and vanishes with
        // it when cardAnimation hides the card.
        glow->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeOut::create(kGlowSeconds), g2d::FadeIn::create(kGlowSeconds))));
        // Kept so that cbAnotherFlipCard can turn the cards that were not picked.
        cards_[static_cast<std::size_t>(i)] = card;
    }
}

void SceneAttendance::drawTicketBox(float top, float cx) {
    g2d::Sprite* box =
        vu::addSpriteFrame(page_, "box_glass1.png", g2d::Point(cx, top - 249), 1, vu::kAlignCenter);
    const g2d::Size size = box->getContentSize();
    g2d::Sprite* icon = SheetPictures::cachedFrame("rewardicon_attendanceticket.png");
    icon->setScale(0.9f);
    const float iconWidth = icon->getContentSize().width;
    vu::addSprite(box, icon, g2d::Point(iconWidth / 2 + 5, size.height / 2), 1, vu::kAlignCenter);
    g2d::LabelTTF* caption = vu::addLabel(box, pageText("TICKET"), nullptr, 11, kGrey,
                                          g2d::Point(iconWidth + 12, size.height * 5 / 7), 1, kLeftMiddle);
    EventRows::fitWidth(caption, 60);
    // The content size ignores scale, so the drawn width needs the factor: a caption 80 wide shown
    // at 0.75 takes 60. The ticket count starts one point after it.
    const float captionRight = iconWidth + 12 + caption->getContentSize().width * caption->getScale();
    ticketLabel_ = vu::addLabel(box, "", nullptr, 11, kGold,
                                g2d::Point(captionRight + 1, size.height * 5 / 7), 1, kLeftMiddle);
    // The day's ticket arrives with the gift: until the cards have turned it is not counted yet.
    showTickets(AttendanceModel::inst().Ticket - 1);
    g2d::LabelTTF* note = vu::addLabel(box, pageText("DES3"), nullptr, 10, kTimeColour,
                                       g2d::Point(iconWidth + 12, size.height * 3 / 7), 1, kLeftMiddle);
    EventRows::fitWidth(note, 130);
    GameData::addBlueButton(box, pageText("BTN_MYINFO"), this, menu_selector(SceneAttendance::cbMoveToMyInfo),
                            g2d::Point(size.width * 5 / 6 + 3, size.height / 2), 1, vu::kAlignCenter,
                            kTouchPriority, false);
}

void SceneAttendance::drawRules(float top, float cx) {
    vu::addSpriteFrame(page_, "spliter.png", g2d::Point(cx, top - 302), 1, vu::kAlignCenter);
    vu::addLabel(page_, pageText("DES10"), nullptr, 12, kGold, g2d::Point(kWidth / 2, top - 319), 1,
                 vu::kAlignCenter);
    for (int k = 0; k < 4; ++k) {
        // Four lines with keys REWARD1_DES to REWARD4_DES, 18 apart from top - 344 to top - 398,
        // which keeps them above the splitter at top - 416.
        g2d::LabelTTF* line =
            vu::addLabel(page_, pageText(vu::formatText("REWARD%d_DES", k + 1).c_str()), nullptr, 11, kGrey,
                         g2d::Point(20, top - 344 - 18.0f * k), 1, kLeftMiddle);
        EventRows::fitWidth(line, 280);
    }
    vu::addSpriteFrame(page_, "spliter.png", g2d::Point(cx, top - 416), 1, vu::kAlignCenter);
    GameData::addBlueButton(page_, vu::text("BUTTON", "OK"), this,
                            menu_selector(SceneAttendance::cbMoveToMyPage), g2d::Point(cx, top - 456), 1,
                            vu::kAlignCenter, kTouchPriority, false);
}

void SceneAttendance::showRemainTime() {
    if (remainLabel_ == nullptr) return;
    const AttendanceModel& model = AttendanceModel::inst();
    // Minutes and seconds are padded to two digits and hours are not: 5, 3 and 9 show as 5:03:09.
    remainLabel_->setString(
        vu::formatText("%s : %d:%02d:%02d", pageText("REMAIN_TIME"), model.Hour, model.Minute, model.Second));
    // Back to full size before fitting; otherwise a shrink made for an earlier, longer text would
    // carry over.
    remainLabel_->setScale(1);
    EventRows::fitWidth(remainLabel_, 290);
}

// Called twice: with one ticket less when the box is drawn, then with the full number once the
// picked card has turned. A Ticket of 5 shows as 4 and then 5.
void SceneAttendance::showTickets(int count) {
    if (ticketLabel_ == nullptr) return;
    ticketLabel_->setString(vu::formatText("(%s : %d)", pageText("TICKET_AMOUNT"), count));
    ticketLabel_->setScale(1);
    EventRows::fitWidth(ticketLabel_, 70);
}

// Counts the shared model down by one second per call, whatever time really passed, borrowing from
// minutes and hours: 1:00:00 becomes 0:59:59.
void SceneAttendance::updateRemainTime(float /*dt*/) {
    if (remainLabel_ == nullptr) return;
    AttendanceModel& model = AttendanceModel::inst();
    // Stops at zero: the next day's attendance is the server's to announce.
    if (model.Hour <= 0 && model.Minute <= 0 && model.Second <= 0) {
        model.Hour = model.Minute = model.Second = 0;
    } else if (--model.Second < 0) {
        model.Second = 59;
        if (--model.Minute < 0) {
            model.Minute = 59;
            --model.Hour;
        }
    }
    showRemainTime();
}

// Accepts one pick per visit; cardPicked_ is set before anything else so that a second tap during
// the request does nothing. The request does not say which card was chosen, since that decides
// only where the gift is shown.
void SceneAttendance::cbSelectCard(g2d::Ref* sender) {
    if (cardPicked_) return;
    cardPicked_ = true;
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("potion_use.mp3", false);
    // Must be set before the reply, because ncbSelectCard turns this card and returns if it is
    // null. The cast relies on the sender being one of the card buttons.
    picked_ = static_cast<vu::Button*>(sender);
    vu::showLoadingBar(this);
    HttpRequest::Attendance::selectItem(LoginInfoModel::inst().key, this,
                                        httpcallback_selector(SceneAttendance::ncbSelectCard));
}

// Sends the request again but leaves picked_ alone, so the card chosen first is the one that
// turns.
void SceneAttendance::cbRetrySelect(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    HttpRequest::Attendance::selectItem(LoginInfoModel::inst().key, this,
                                        httpcallback_selector(SceneAttendance::ncbSelectCard));
}

// Goes home without asking leaveAllowed: with no page drawn the gift can never be confirmed, and
// the player would be stuck.
void SceneAttendance::cbLeaveAfterError(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

// First half of a turn. The button is hidden, not removed, because cbFlipCard still needs its
// position and tag. A back sprite in its place rotates from 0 to 90 degrees, where it is edge-on,
// and there the face takes over and the back is hidden.
void SceneAttendance::cardAnimation(vu::Button* button) {
    button->setVisible(false);
    const g2d::Point at = cardCentre(button);
    g2d::Sprite* back = vu::addSpriteFrame(page_, "attendance_card_back1.png", at, 2, vu::kAlignCenter);
    back->runAction(g2d::Sequence::create(g2d::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 90, 0, 0),
                                          g2d::CallFunc::create([button] {
                                              if (staticSceneAttendance)
                                                  staticSceneAttendance->cbFlipCard(button);
                                          }),
                                          g2d::Hide::create()));
}

// Second half of a turn: the face rotates from 270 by 90 degrees to 360, so it starts edge-on and
// ends facing the player. The picked card shows the server's gift, the others the decoy of their
// slot.
void SceneAttendance::cbFlipCard(vu::Button* button) {
    const bool picked = button == picked_;
    const AttendanceModel& model = AttendanceModel::inst();
    const Reward reward = picked ? Reward{model.Gift_jong, model.Gift_num}
                                 : decoys_[static_cast<std::size_t>(button->getTag() % kCards)];
    const g2d::Point at = cardCentre(button);
    g2d::Sprite* face = addCardFace(page_, at, picked, reward);
    // Every face ends by calling cbAnotherFlipCard, the later ones included; othersTurned_ makes
    // those calls do nothing.
    face->runAction(g2d::Sequence::create(g2d::OrbitCamera::create(kTurnSeconds, 1, 0, 270, 90, 0, 0),
                                          g2d::CallFunc::create([] {
                                              if (staticSceneAttendance)
                                                  staticSceneAttendance->cbAnotherFlipCard();
                                          })));
}

// Runs when the picked face has finished turning. The flag lets through the first call alone;
// without it each turned card would start the others again and queue one more popup.
void SceneAttendance::cbAnotherFlipCard() {
    if (othersTurned_) return;
    othersTurned_ = true;
    showTickets(AttendanceModel::inst().Ticket);
    for (vu::Button* card : cards_)
        if (card != nullptr && card != picked_) cardAnimation(card);
    // The delay starts together with the other cards' turns, which take twice kTurnSeconds, so
    // kPopupDelay has to be longer than that for them to be seen first.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kPopupDelay), g2d::CallFunc::create([] {
                                        if (staticSceneAttendance) staticSceneAttendance->cbSuccessPopup();
                                    })));
}

// Tells the player the gift in three lines of text, then adds its picture and count to the
// dialog's background.
void SceneAttendance::cbSuccessPopup() {
    const AttendanceModel& model = AttendanceModel::inst();
    const std::string text = pageText("DES4") + "\n" +
                             vu::formatText(pageText("DES5"), giftName(model.Gift_jong, model.Gift_num), 1) +
                             "\n" + pageText("DES6");
    PopupDialog* dialog = PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), text, this,
                                                   menu_selector(SceneAttendance::cbStayHere));
    // Moved down by 30 to make room for the picture and count, which stand 45 above the middle.
    // They meet at the centre line with 3 points free on either side.
    if (g2d::LabelTTF* content = dialog->getContent()) content->setPositionY(content->getPositionY() - 30);
    if (g2d::Sprite* background = dialog->getBg()) {
        const g2d::Size size = background->getContentSize();
        g2d::Node* picture = SceneHellGateItemBox::GetRewardSprite(model.Gift_jong, model.Gift_num);
        picture->setScale(0.7f);
        vu::setAnchorAlignment(picture, vu::kAlignRight | vu::kAlignMiddle,
                               g2d::Point(size.width / 2 - 3, size.height / 2 + 45));
        background->addChild(picture, 5);
        vu::addLabel(background, vu::formatText("X %d", model.Gift_num), nullptr, 16, kGold,
                     g2d::Point(size.width / 2 + 3, size.height / 2 + 45), 5, kLeftMiddle);
    }
    // Set as the popup appears, not when OK is pressed; from here on leaveAllowed lets the player
    // go.
    giftConfirmed_ = true;
}

// Besides answering, it shows the reminder itself when the gift is not confirmed, so callers just
// skip the scene change on false.
bool SceneAttendance::leaveAllowed() {
    if (giftConfirmed_) return true;
    PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), pageText("DES7"), this,
                             menu_selector(SceneAttendance::cbStayHere));
    return false;
}

void SceneAttendance::cbMoveToMyPage(g2d::Ref* /*sender*/) {
    if (leaveAllowed()) ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

void SceneAttendance::cbMoveToMyInfo(g2d::Ref* /*sender*/) {
    if (leaveAllowed()) ZR_ENGINE::ZR_Engine::changeScene(SceneMyInfo::scene());
}

// Target for dialogs whose OK should leave the page as it is.
void SceneAttendance::cbStayHere(g2d::Ref* /*sender*/) {}

}  // namespace KRV
