// Menu frame: the more-menu of twelve shortcuts over a dimming grab layer.
#include <string>

#include "Engine/ZR_Engine.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

// Builds and animates a menu of twelve shortcut buttons laid out as a grid over a dark layer that
// grabs touches. The table below drives the build, which happens once, on the first show or hide;
// later calls move the same nodes. A button's row sets its delay, so the grid travels row by row.
// isMoreMenuVisible changes as soon as a slide starts, so a tap in mid-slide reverses the menu,
// while moreMenuBuilt_ records that the nodes exist.
struct MoreEntry {
    const char* picture;  // more_X.png, pressed more_X_down.png
    const char* caption;  // text_more_X.png
    g2d::SEL_MenuHandler handler;
};

// Three rows of four, top row first, left to right.
const MoreEntry kMoreEntries[SceneTabMenuBase::kMoreButtonCount] = {
    {"randombox", "randombox", menu_selector(SceneTabMenuBase::MoveToRandomBox)},
    {"emblem", "emblem", menu_selector(SceneTabMenuBase::MoveToMedal)},
    {"collection", "collection", menu_selector(SceneTabMenuBase::MoveToCollection)},
    {"help", "help", menu_selector(SceneTabMenuBase::MoveToHelp)},
    {"fuse", "fuse", menu_selector(SceneTabMenuBase::MoveToFuse)},
    {"setitem", "set", menu_selector(SceneTabMenuBase::MoveToSetItem)},
    {"legendstone", "legendstone", menu_selector(SceneTabMenuBase::MoveToStone)},
    {"faq", "faq", menu_selector(SceneTabMenuBase::MoveToFAQ)},
    {"hellgate", "hellgate", menu_selector(SceneTabMenuBase::MoveToHellgate)},
    {"battle", "battle", menu_selector(SceneTabMenuBase::MoveToBattle)},
    {"myinfo", "myinfo", menu_selector(SceneTabMenuBase::MoveToMyInfo)},
    {"option", "option", menu_selector(SceneTabMenuBase::MoveToOption)},
};

constexpr int kColumns = 4;
const float kColumnX[kColumns] = {-97.5f, -32.5f, 32.5f, 97.5f};
const float kRowY[] = {80, 0, -80};
// The top row opens first and closes last.
const float kOpenDelay[] = {0, 0.1f, 0.2f};
const float kCloseDelay[] = {0.3f, 0.2f, 0.1f};
constexpr int kCentred = vu::kAlignHCenter | vu::kAlignMiddle;
constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;

// Indices 0 to 11 give rows 0 to 2, which is as far as kRowY and both delay tables reach; index 12
// would read past their ends.
int rowOf(int index) {
    return index / kColumns;
}

// Clears running actions first, or a tap during a slide would leave two moves pulling at one
// button. The target is an absolute place, so an interrupted slide does not shift where the button
// ends up.
void slide(g2d::Node* button, float delay, const g2d::Point& to) {
    button->stopAllActions();
    button->runAction(g2d::Sequence::create(g2d::DelayTime::create(delay),
                                            g2d::MoveTo::create(SceneTabMenuBase::kMoreSlideSeconds, to)));
}

}  // namespace

// Index 6 is row 1, column 2: in a window of 320 by 480 its place is (160 + 32.5, 240 + 0), or
// (192.5, 240).
g2d::Point SceneTabMenuBase::moreButtonPlace(int index) const {
    const g2d::Size& window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    return g2d::Point(window.width / 2 + kColumnX[index % kColumns], window.height / 2 + kRowY[rowOf(index)]);
}

// The fades run on the button's normal image, not on the button. The result is null before the
// build or for another type of image, so callers test it.
g2d::LayerColor* SceneTabMenuBase::grabColour() const {
    if (moreGrab_ == nullptr) return nullptr;
    return dynamic_cast<g2d::LayerColor*>(moreGrab_->getNormalImage());
}

void SceneTabMenuBase::buildMoreMenu(bool open) {
    const g2d::Size& window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // Starts at the opacity the coming fade departs from: clear when opening, kGrabOpacity when
    // closing.
    g2d::LayerColor* colour =
        g2d::LayerColor::create(g2d::Color4B(0, 0, 0, open ? 0 : kGrabOpacity), window.width, window.height);
    colour->setTag(kGrabColourTag);
    moreGrab_ = vu::addButton(this, colour, nullptr, this, menu_selector(SceneTabMenuBase::cbGrabEvent),
                              g2d::Point(0, 0), kMoreDepth, kBottomLeft,
                              open ? kGrabOpenPriority : kGrabClosedPriority, true);
    for (int i = 0; i < kMoreButtonCount; ++i) {
        const MoreEntry& entry = kMoreEntries[i];
        // Picture and caption differ for one entry: setitem loads more_setitem.png and
        // more_setitem_down.png, but text_more_set.png.
        const std::string name = std::string("more_") + entry.picture;
        g2d::Point place = moreButtonPlace(i);
        if (open) place.y -= window.width;  // they rise into place
        vu::Button* button =
            vu::addButton(this, framePicture(name + ".png"), framePicture(name + "_down.png"), this,
                          entry.handler, place, kMoreDepth, kCentred, kMoreTouchPriority, true);
        button->clickSound = kTabSound;
        button->setName("more_button");
        vu::addSpriteFrame(button, std::string("text_more_") + entry.caption + ".png",
                           g2d::Point(0, kMoreCaptionY), 1, vu::kAlignCenter);
        moreButtons_[static_cast<std::size_t>(i)] = button;
    }
}

void SceneTabMenuBase::showMoreMenu() {
    if (!isTabVisible || isMoreMenuVisible) return;
    isMoreMenuVisible = true;
    if (!moreMenuBuilt_) buildMoreMenu(true);
    for (int i = 0; i < kMoreButtonCount; ++i)
        slide(moreButtons_[static_cast<std::size_t>(i)], kOpenDelay[rowOf(i)], moreButtonPlace(i));
    moreGrab_->setPosition(g2d::Vec2(0, 0));
    if (g2d::LayerColor* colour = grabColour()) {
        // Drops a closing fade still under way; its callback would otherwise push the grab layer
        // off the screen while the menu is open.
        colour->stopAllActions();
        colour->runAction(g2d::FadeTo::create(kGrabFadeSeconds, kGrabOpacity));
    }
    moreMenuBuilt_ = true;
}

void SceneTabMenuBase::hideMoreMenu() {
    if (!isMoreMenuVisible) return;
    isMoreMenuVisible = false;
    // Reached when the visible flag was set before anything was built. The buttons are then
    // created in their open places, so the closing slide has something to move.
    if (!moreMenuBuilt_) buildMoreMenu(false);
    const g2d::Size& window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    for (int i = 0; i < kMoreButtonCount; ++i) {
        g2d::Point below = moreButtonPlace(i);
        // A full window height takes even the top row off the screen: at a height of 480 it goes
        // from 320 to -160.
        below.y -= window.height;
        slide(moreButtons_[static_cast<std::size_t>(i)], kCloseDelay[rowOf(i)], below);
    }
    if (g2d::LayerColor* colour = grabColour()) {
        colour->stopAllActions();
        vu::Button* grab = moreGrab_;
        // The callback runs after hideMoreMenu has returned, so it holds copies of the pointers
        // and a position worked out now, not references to locals.
        colour->runAction(g2d::Sequence::create(
            g2d::FadeTo::create(kGrabFadeSeconds, 0), g2d::CallFunc::create([grab, colour, away = g2d::Vec2(-window.width, -window.height)] {
                // Off the screen, so it eats no touches while closed.
                grab->setPosition(away);
                colour->setOpacity(0);
            })));
    }
    moreMenuBuilt_ = true;
}

void SceneTabMenuBase::cbMoreMenu(g2d::Ref* /*sender*/) {
    if (tutorialRuns()) return;
    if (isMoreMenuVisible) {
        hideMoreMenu();
    } else {
        showMoreMenu();
    }
}

}  // namespace KRV
