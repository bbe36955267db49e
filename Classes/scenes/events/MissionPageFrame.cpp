/*
 * Assembles a mission page from a background, a scrolling list and pieces fixed over it.
 * addBackground has to run first, because it registers the sprite sheets from which later calls
 * fetch frames by name. The row functions append to the list in the order they are called.
 * addFinalRow puts its blue button in a list row, so that button scrolls, but hangs the back
 * button and the title bar on the page, where they stay put.
 */
#include "scenes/events/MissionPageFrame.h"

#include <algorithm>
#include <optional>

#include "Engine/ZR_Engine.h"
#include "data/model/BannerListModel.h"
#include "frame/GameData.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/FileUtils.h"
#include "scenes/entry/SceneNotice.h"
#include "scenes/events/EventRows.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV::MissionPageFrame {

namespace {

constexpr float kListGap = 2;
constexpr float kFinalRowHeight = 50;
constexpr float kBackInset = 12;
constexpr float kBackBelowTop = 20;
constexpr float kTitleInset = 12;
constexpr float kTitleBelowTop = 4.5f;
constexpr float kTitleSize = 14;
const g2d::Color3B kTitleColour(198, 175, 163);
// With this alignment and a y of 0, a picture stands on its row's lower edge, so a row of the
// picture's height is filled exactly.
constexpr int kBottomCentre = vu::kAlignBottom | vu::kAlignHCenter;

}  // namespace

void addBackground(g2d::Node* page) {
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("common.plist");
    frames->addSpriteFramesWithFile("banner.plist", "banner.png");
    // Order -1 keeps the background behind the list, which is added at 0. The scale is set only
    // when a sprite came back.
    if (g2d::Sprite* back = vu::addSprite(page, "back_0.jpg", g2d::Point(160, 240), -1, vu::kAlignCenter))
        back->setScale(2);
}

vu::TableView* addList(g2d::Node* page) {
    vu::TableView* list = vu::TableView::create();
    list->initWithSize(g2d::Size(kWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height));
    list->setGap(kListGap);
    list->setPosition(g2d::Vec2(0, 0));
    vu::addClippedList(page, list, 0);
    return list;
}

vu::TableNode* addEmptyRow(vu::TableView* list, float height) {
    return EventRows::pushRow(list, height);
}

// The title bar hangs 4.5 below the window's top, so it covers its own height plus 4.5. A bar 30
// high needs 34.5 and the row stays at 40; one 44 high makes the row 48.5. The sprite fetched here
// is only measured.
vu::TableNode* addTopRow(vu::TableView* list) {
    constexpr float kTopRowHeight = 40;
    const float bar =
        SheetPictures::cachedFrame("topic_with_back.png")->getContentSize().height + kTitleBelowTop;
    return addEmptyRow(list, std::max(kTopRowHeight, bar));
}

g2d::Sprite* addPictureRow(vu::TableView* list, const std::string& frameName) {
    g2d::Sprite* picture = SheetPictures::cachedFrame(frameName);
    vu::TableNode* row = addEmptyRow(list, picture->getContentSize().height);
    return vu::addSprite(row, picture, g2d::Point(kWidth / 2, 0), 0, kBottomCentre);
}

// Only the first banner with the page number is considered. When its name gives no file, or the
// file is missing, the function returns without trying a later banner of the same page, and the
// list gets no row.
void addBannerRow(vu::TableView* list, int pageNumber) {
    for (const BannerModel& banner : BannerListModel::inst().banners) {
        if (banner.pageNumber != pageNumber) continue;
        const std::optional<std::string> file =
            SceneNotice::bannerPictureName(banner.imageName, GameData::getInstance()->getLanguageType());
        if (!file || !g2d::FileUtils::getInstance()->isFileExist(*file)) return;
        g2d::Sprite* picture = g2d::Sprite::create(*file);
        if (picture == nullptr) return;
        const float scale = GameData::getInstance()->getRetina() == 0 ? 0.5f : 1.0f;
        picture->setScale(scale);
        // The content size leaves out the scale, so it is multiplied in here: a picture 120 high
        // shown at 0.5 needs a row of 60. Without it the row would be twice as high as the
        // picture.
        vu::TableNode* row = addEmptyRow(list, picture->getContentSize().height * scale);
        vu::addSprite(row, picture, g2d::Point(kWidth / 2, 0), 0, kBottomCentre);
        return;
    }
}

// Returns the blue button of the row, so that the caller can adjust it; the back button is not
// handed out.
vu::Button* addFinalRow(g2d::Node* page, vu::TableView* list, const std::string& caption,
                        const std::string& title, g2d::Ref* target, g2d::SEL_MenuHandler ok,
                        g2d::SEL_MenuHandler back) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    vu::TableNode* row = addEmptyRow(list, kFinalRowHeight);
    vu::Button* button =
        GameData::addBlueButton(row, caption, target, ok, g2d::Point(kWidth / 2, kFinalRowHeight / 2), 0,
                                vu::kAlignCenter, kButtonPriority, true);
    g2d::Sprite* backPicture = SheetPictures::cachedFrame("button_back1.png");
    // The button is placed by its centre, so half its width is added to the inset: a picture 40
    // wide sits at x 32 and its left edge at 12.
    const float backX = backPicture->getContentSize().width / 2 + kBackInset;
    vu::Button* backButton = vu::addButton(
        page, backPicture, SheetPictures::cachedFrame("button_back1_down.png"), target, back,
        g2d::Point(backX, window.height - kBackBelowTop), 2, vu::kAlignCenter, kButtonPriority, true);
    backButton->clickSound = "back_btn.mp3";
    g2d::Sprite* bar = vu::addSpriteFrame(
        page, "topic_with_back.png", g2d::Point(window.width - kTitleInset, window.height - kTitleBelowTop),
        1, vu::kAlignTop | vu::kAlignRight);
    const g2d::Size barSize = bar->getContentSize();
    // The title is a child of the bar, so its position is in the bar's own coordinates and does
    // not depend on the window.
    vu::addLabel(bar, title, nullptr, kTitleSize, kTitleColour,
                 g2d::Point(barSize.width / 2, barSize.height / 2), 1, vu::kAlignCenter);
    return button;
}

}  // namespace KRV::MissionPageFrame
