// Home screen: the hell gate's closing clock and the guide ticker.
#include <optional>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/HellgateTimeModel.h"
#include "frame/GameData.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/Clock.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

const g2d::Point kClockCentre(55, 110);
// Hours end at x 55 - 22 = 33, minutes are centred on 55 and seconds start at 77, which leaves
// room for the colons at 45 and 67.
constexpr float kClockSideGap = 22;
constexpr float kLeftColonX = -10;
constexpr float kRightColonX = 12;
constexpr float kDigitSpacing = -2;
// Much shorter than a second, so the display follows the game time closely; setClock drops the
// ticks on which the second has not changed.
constexpr float kClockInterval = 0.04f;
constexpr const char* kDigits = "num_stat_%d.png";
constexpr const char* kColon = "num_stat_colon.png";

const g2d::Color4B kBarColour(25, 5, 5, 196);
const g2d::Size kBarSize(320, 30);
const g2d::Point kBarCentre(160, 20);
constexpr int kBarPriority = -128;
constexpr float kGuideSize = 10;
constexpr float kGuideSqueeze = 0.9f;
// The first guide starts in place: 10.5 s of hold and 0.5 s of slide fill the 11 s interval. Later
// ones slide in for 0.5 s, hold for 10 s and slide out for 0.5 s, again 11 s. Change these
// together, or texts will be cut off or leave a gap.
constexpr float kFirstHold = 10.5f;
constexpr float kLaterHold = 10.0f;
constexpr float kGuideSlide = -480;
constexpr float kGuideSlideSeconds = 0.5f;
// One slide of -480 brings the text from 640 to 160, the centre of the bar; the next takes it on
// to -320.
constexpr float kGuideEntryX = 640;
constexpr float kGuideInterval = 11.0f;
constexpr float kHandAfterText = 20;
constexpr float kHandBelowMiddle = 5;

// minimumDigits sets the shortest form of the number: the clock asks for 2 in minutes and seconds,
// and 0 in hours. Returns nullptr when the label cannot be created, which the users of
// clockNumbers_ check for.
GxLabelNumber* addClockNumber(g2d::Node* parent, const g2d::Point& point, int flags, int minimumDigits) {
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat(kDigits, kDigitSpacing, false, false, minimumDigits);
    if (number == nullptr) return nullptr;
    vu::setAnchorAlignment(number, flags, point);
    parent->addChild(number, 3);
    return number;
}

std::string guideText(int guide) {
    return vu::Localization::instance()->getValue("GUIDE", "MAIN_GUIDE_" + std::to_string(guide));
}

}  // namespace

// --- close clock -----------------------------------------------------------------------------------------

void SceneMyPage::addCloseClock(g2d::Node* panel) {
    const std::string& beginTime = HellgateTimeModel::inst().beginTime;
    // With no begin time, or one that cannot be converted, no clock is drawn and no timer is
    // started.
    if (beginTime.empty()) return;
    const std::optional<std::int64_t> base = g2d::Clock::fromLocal(GameData::strToTime(beginTime));
    if (!base) return;
    gateBase_ = *base;
    const std::int64_t remaining = gateRemaining(gateBase_, GameData::getInstance()->getGlovalTime());
    // A negative remainder means the time has run out. Zero still counts as running and is shown.
    if (remaining < 0) {
        remaining_ = 0;
        return;
    }
    constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
    constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
    const float x = kClockCentre.x;
    const float y = kClockCentre.y;
    // The order hours, minutes, seconds must match parts in setClock.
    clockNumbers_ = {addClockNumber(panel, g2d::Point(x - kClockSideGap, y), kMiddleRight, 0),
                     addClockNumber(panel, g2d::Point(x, y), vu::kAlignCenter, 2),
                     addClockNumber(panel, g2d::Point(x + kClockSideGap, y), kMiddleLeft, 2)};
    clockColons_ = {vu::addSpriteFrame(panel, kColon, g2d::Point(x + kLeftColonX, y), 3, vu::kAlignCenter),
                    vu::addSpriteFrame(panel, kColon, g2d::Point(x + kRightColonX, y), 3, vu::kAlignCenter)};
    // No remainder that gets this far is negative, so -1 makes the first setClock differ from the
    // stored value and write the digits.
    remaining_ = -1;
    setClock(static_cast<int>(remaining));
    schedule(schedule_selector(SceneMyPage::tickCloseGateCounter), kClockInterval);
}

void SceneMyPage::setClock(int remaining) {
    if (remaining == remaining_) return;
    remaining_ = remaining;
    // For example, 7384 seconds give 2 hours, 184 / 60 = 3 minutes and 4 seconds.
    const int parts[] = {remaining / 3600, (remaining % 3600) / 60, remaining % 60};
    for (std::size_t i = 0; i < clockNumbers_.size(); ++i)
        if (clockNumbers_[i]) clockNumbers_[i]->setNumber(parts[i]);
}

void SceneMyPage::removeCloseClock() {
    // Iterates by reference so that the fields themselves become null; tickCloseGateCounter relies
    // on that to see that the clock is gone.
    for (GxLabelNumber*& number : clockNumbers_) {
        if (number) number->removeFromParentAndCleanup(true);
        number = nullptr;
    }
    for (g2d::Sprite*& colon : clockColons_) {
        if (colon) colon->removeFromParentAndCleanup(true);
        colon = nullptr;
    }
}

void SceneMyPage::tickCloseGateCounter(float /*dt*/) {
    // The minutes label stands for the whole clock here: when it is null there is nothing to
    // update.
    if (clockNumbers_[1] == nullptr) return;
    const std::int64_t remaining = gateRemaining(gateBase_, GameData::getInstance()->getGlovalTime());
    if (remaining < 0) {
        remaining_ = 0;
        // The timer is stopped along with removing the digits, as nothing is left for it to count.
        unschedule(schedule_selector(SceneMyPage::tickCloseGateCounter));
        removeCloseClock();
        return;
    }
    setClock(static_cast<int>(remaining));
}

// --- guide ticker ----------------------------------------------------------------------------------------

void SceneMyPage::showNews(g2d::Node* row, int /*index*/) {
    // During the tutorial there is no bar, no text and no timer, and goNews makes the same check
    // before it opens anything.
    if (SceneTuto::saveIndexTutorial != 0) return;
    newsBar_ =
        vu::addMenuWithColorLayer(row, kBarColour, kBarSize, kBarCentre, this,
                                  menu_selector(SceneMyPage::goNews), 2, vu::kAlignCenter, kBarPriority);
    // Kept in guide_ because the text, the hand's visibility and the page opened by a tap must all
    // refer to the same guide.
    guide_ = drawGuide(AccountModel::inst().reviewServer);
    guideLabel_ = vu::addLabel(row, guideText(guide_), nullptr, kGuideSize, g2d::Color3B(255, 255, 255),
                               kBarCentre, 3, vu::kAlignCenter);
    if (guideLabel_ == nullptr) return;
    guideLabel_->setScaleX(kGuideSqueeze);
    // The hand is a child of the label and so slides with it. The point given here is provisional;
    // placeHand sets the real one.
    guideHand_ = addTappingHand(guideLabel_, g2d::Point());
    placeHand();
    guideLabel_->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(kFirstHold),
                              g2d::MoveBy::create(kGuideSlideSeconds, g2d::Vec2(kGuideSlide, 0))));
    schedule(schedule_selector(SceneMyPage::nextNews), kGuideInterval);
}

// Puts the hand 20 points past the end of the text and 5 below its middle: for a label of 200 by
// 12 that is (220, 1). It must run after the text and guide_ have changed, since it uses the
// label's new width and hides the hand for a guide without a target.
void SceneMyPage::placeHand() {
    if (guideHand_ == nullptr || guideLabel_ == nullptr) return;
    const g2d::Size size = guideLabel_->getContentSize();
    guideHand_->setPosition(g2d::Vec2(size.width + kHandAfterText, size.height / 2 - kHandBelowMiddle));
    guideHand_->setVisible(guideHasTarget(guide_));
}

void SceneMyPage::nextNews(float /*dt*/) {
    ZRLog::log("SceneMyPage::nextNews() ---- 1");
    guide_ = drawGuide(AccountModel::inst().reviewServer);
    if (guideLabel_ == nullptr) return;
    ZRLog::log("SceneMyPage::nextNews() ---- 2");
    guideLabel_->setString(guideText(guide_));
    ZRLog::log("SceneMyPage::nextNews() ---- 3");
    // The previous round left the label off to the left, so it is put back at the entry point
    // before the relative moves begin.
    guideLabel_->setPositionX(kGuideEntryX);
    guideLabel_->runAction(
        g2d::Sequence::create(g2d::MoveBy::create(kGuideSlideSeconds, g2d::Vec2(kGuideSlide, 0)),
                              g2d::DelayTime::create(kLaterHold),
                              g2d::MoveBy::create(kGuideSlideSeconds, g2d::Vec2(kGuideSlide, 0))));
    ZRLog::log("SceneMyPage::nextNews() ---- 4");
    placeHand();
    ZRLog::log("SceneMyPage::nextNews() ---- 5");
}

void SceneMyPage::goNews(g2d::Ref* /*sender*/) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    openGuide(guide_);
}

}  // namespace KRV
