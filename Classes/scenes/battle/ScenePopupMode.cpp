/*
 * Builds an introduction page from a constant table and leads on to the battle mode it introduces.
 * Each concrete page hands its Page table to the base constructor, create() initialises and names
 * it, and sceneWith() wraps it in a scene as the current layer. onEnter() then loads the table's
 * sprite sheets, creates the list and fills it in order: title, four explanations, closing row.
 * The rows share list_ and the table behind page_, so both must be in place first. The check box
 * writes a stored setting, while CLOSE and the back key build the mode's scene.
 */
#include "scenes/battle/ScenePopupMode.h"

#include <iterator>

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/ScenePopupBattle.h"
#include "scenes/battle/ScenePopupHellGate.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

constexpr float kWidth = 320;
constexpr float kLastRowHeight = 50;
// Explanation text starts at x 15 and is fitted to 280, which leaves 25 of the 320 wide row free
// on the right.
constexpr float kInfoX = 15;
constexpr float kInfoFromTop = 9;
constexpr float kInfoWidth = 280;
// Start and spacing of pictures laid out one after another; used just for an explanation whose
// rowY is above 0.
constexpr float kRowStartX = 70;
constexpr float kRowSpacing = 2;

using Picture = ScenePopupMode::Picture;

// name, x, y, scale, picture file, mirrored, anchor x
constexpr Picture kBattleInfo1[] = {
    {"start_banner_9.png", 220, 40, 1, false, false, 0.5f},
    {"banner_winningstreak.png", 220, 40, 1, false, false, 0.5f},
    {"unit_325.png", 35, 50, 0.9f, true, false, 0.5f},
    {"unit_397.png", 88, 50, 0.9f, true, false, 0.5f},
    {"unit_333.png", 65, 32, 0.9f, true, false, 0.5f},
    {"unit_327.png", 118, 32, 0.9f, true, false, 0.5f},
};
constexpr Picture kBattleInfo2[] = {
    {"start_banner_3.png", 70, 40, 1, false, false, 0.5f},
    {"start_banner_4.png", 180, 40, 1, false, false, 0.5f},
};
// Each shadow entry shares its x with a unit entry 25 or 27 higher, so the two have to be moved
// together. The right group repeats the left one shifted by 170 (35 becomes 205, 118 becomes 288),
// with its units mirrored to face the other way.
constexpr Picture kBattleInfo3[] = {
    {"shadow_hero_thief.png", 35, 23, 0.8f, false, false, 0.5f},
    {"shadow_hero_warrior.png", 88, 23, 0.8f, false, false, 0.5f},
    {"shadow_hero_archer.png", 65, 7, 0.8f, false, false, 0.5f},
    {"shadow_hero_wizard.png", 118, 7, 0.8f, false, false, 0.5f},
    {"unit_351.png", 35, 50, 0.8f, true, false, 0.5f},
    {"unit_121.png", 88, 50, 0.8f, true, false, 0.5f},
    {"unit_341.png", 65, 32, 0.8f, true, false, 0.5f},
    {"unit_098.png", 118, 32, 0.8f, true, false, 0.5f},
    {"start_banner_5.png", 160, 40, 1, false, false, 0.5f},
    {"shadow_hero_thief.png", 205, 23, 0.8f, false, false, 0.5f},
    {"shadow_hero_warrior.png", 258, 23, 0.8f, false, false, 0.5f},
    {"shadow_hero_archer.png", 235, 7, 0.8f, false, false, 0.5f},
    {"shadow_hero_wizard.png", 288, 7, 0.8f, false, false, 0.5f},
    {"unit_077.png", 205, 50, 0.8f, true, true, 0.5f},
    {"unit_066.png", 258, 50, 0.8f, true, true, 0.5f},
    {"unit_110.png", 235, 32, 0.8f, true, true, 0.5f},
    {"unit_134.png", 288, 32, 0.8f, true, true, 0.5f},
};
// The zero positions are not used: battlePage() gives this table a rowY of 39, so x comes from the
// running layout and y from rowY.
constexpr Picture kBattleInfo4[] = {
    {"battle_item_atk.png", 0, 0, 1, false, false, 0.5f},
    {"battle_item_hp.png", 0, 0, 1, false, false, 0.5f},
    {"battle_item_bc.png", 0, 0, 1, false, false, 0.5f},
    {"battle_item_sb.png", 0, 0, 1, false, false, 0.5f},
};
// The first entry is anchored at its right edge, so the banner ends at x 260 whatever its width;
// the others are centred on their x.
constexpr Picture kHellInfo1[] = {
    {"start_banner_9.png", 260, 40, 1, false, false, 1.0f},
    {"unit_327.png", 40, 45, 1, true, false, 0.5f},
    {"unit_326.png", 85, 35, 1, true, false, 0.5f},
    {"unit_325.png", 120, 45, 1, true, false, 0.5f},
    {"unit_362.png", 160, 35, 1, true, false, 0.5f},
    {"boss_007.png", 270, 44, 0.7f, true, false, 0.5f},
};
constexpr Picture kHellInfo2[] = {{"start_banner_10.png", 160, 40, 1, false, false, 0.5f}};
constexpr Picture kHellInfo3[] = {
    {"start_banner_13.png", 70, 40, 1, false, false, 0.5f},
    {"start_banner_4.png", 180, 40, 1, false, false, 0.5f},
};
// Four columns 76 apart (46, 122, 198, 274), each with a shadow at y 14 and a picture at y 45.
constexpr Picture kHellInfo4[] = {
    {"shadow_hero_thief.png", 46, 14, 1, false, false, 0.5f},
    {"shadow_hero_archer.png", 122, 14, 1, false, false, 0.5f},
    {"shadow_hero_warrior.png", 198, 14, 1, false, false, 0.5f},
    {"shadow_hero_wizard.png", 274, 14, 1, false, false, 0.5f},
    {"unit_351.png", 46, 45, 1, true, false, 0.5f},
    {"unit_341.png", 122, 45, 1, true, false, 0.5f},
    {"unit_121.png", 198, 45, 1, true, false, 0.5f},
    {"ani_add_2.png", 274, 45, 1, false, false, 0.5f},
};

// A table picture with file set to false is looked up by frame name, so its sheet has to be listed
// here or already be loaded; otherwise an empty sprite takes its place.
constexpr const char* kBattleSheets[] = {"notice.plist", "effect.plist", "banner.plist",    "unit.plist",
                                         "common.plist", "emblem.plist", "battle_new.plist"};
constexpr const char* kHellSheets[] = {"notice.plist", "effect.plist", "banner.plist", "unit.plist",
                                       "common.plist"};

// The count is deduced from the array, so adding or removing a picture needs no second edit. The
// rowY of 0 selects the positions written in the table.
template <std::size_t N>
constexpr ScenePopupMode::Explanation placed(const Picture (&pictures)[N]) {
    return {pictures, static_cast<int>(N), 0};
}

// Falls back to an empty sprite instead of null, because the callers scale, anchor and measure the
// result at once. A missing picture then leaves a gap and the rest of the row is still built.
g2d::Sprite* pictureOf(const Picture& picture) {
    if (picture.file) {
        g2d::Sprite* sprite = g2d::Sprite::create(picture.name);
        return sprite ? sprite : g2d::Sprite::create();
    }
    // The cache is asked before the sprite is made, so that a name absent from the loaded sheets
    // reaches the empty sprite below.
    if (g2d::SpriteFrameCache::getInstance()->spriteFrameByName(picture.name) != nullptr)
        return g2d::Sprite::createWithSpriteFrameName(picture.name);
    return g2d::Sprite::create();
}

}  // namespace

const ScenePopupMode::Page& ScenePopupMode::battlePage() {
    // Static because page_ keeps the address of this table for the page's whole life; it is built
    // once, on the first call.
    static const Page page = {"ScenePopupBattle",
                              "nopopup_battle",
                              "POPUP_BATTLE",
                              "start_banner_battle.png",
                              70,
                              36,
                              nullptr,
                              kBattleSheets,
                              static_cast<int>(std::size(kBattleSheets)),
                              {placed(kBattleInfo1),
                               placed(kBattleInfo2),
                               placed(kBattleInfo3),
                               {kBattleInfo4, static_cast<int>(std::size(kBattleInfo4)), 39}},
                              "SceneBattle"};
    return page;
}

const ScenePopupMode::Page& ScenePopupMode::hellGatePage() {
    // The title row is 10 higher than on the battle page and its banner sits at 56, which makes
    // room for the TITLE_1 text at y 15 beneath it.
    static const Page page = {
        "ScenePopupHellGate",
        "nopopup_hellgate",
        "POPUP_HELLGATE",
        "start_banner_hellgate.png",
        80,
        56,
        "TITLE_1",
        kHellSheets,
        static_cast<int>(std::size(kHellSheets)),
        {placed(kHellInfo1), placed(kHellInfo2), placed(kHellInfo3), placed(kHellInfo4)},
        "SceneHellGate"};
    return page;
}

g2d::Scene* ScenePopupMode::sceneWith(ScenePopupMode* page) {
    g2d::Scene* scene = g2d::Scene::create();
    scene->addChild(page);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    return scene;
}

void ScenePopupMode::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // sceneWith() did this when the scene was built; repeating it on entry covers another layer
    // having become current in between.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    // The sheets have to be loaded before the rows are built, since pictureOf() finds frames only
    // in the cache.
    for (int i = 0; i < page_->sheetCount; ++i)
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(page_->sheets[i]);
    vu::addSprite(this, "back_0.jpg", g2d::Point(160, 240), 0, vu::kAlignCenter)->setScale(2);
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height));
    list_->setGap(5);
    list_->setPosition(g2d::Point(0, 0));
    vu::addClippedList(this, list_, 1);  // rows beyond the list are hidden and take no touch
    addTitleRow();
    // Counted from 1 because k also forms the text key INFO_1 to INFO_4; the table index is k - 1.
    for (int k = 1; k <= 4; ++k) addExplanationRow(k);
    addLastRow();
}

void ScenePopupMode::addTitleRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, page_->titleRowHeight));
    // The lightning and the title banner share one centre, the banner one layer above.
    const g2d::Point banner(kWidth / 2, page_->titleY);
    vu::addSpriteFrame(row, "lightning_b0.png", banner, 0, vu::kAlignCenter)->setScale(2);
    vu::addSpriteFrame(row, page_->titleBanner, banner, 1, vu::kAlignCenter);
    if (page_->titleTextKey != nullptr)
        vu::addLabel(row, vu::Localization::instance()->getValue(page_->textGroup, page_->titleTextKey),
                     nullptr, 9, g2d::Color3B(255, 255, 0), g2d::Point(kWidth / 2, 15), 2, vu::kAlignCenter);
    list_->push_back(row);
}

void ScenePopupMode::addExplanationRow(int k) {
    const Explanation& explanation = page_->explanations[k - 1];
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* frame = pictureOf({"start_banner_0.png", 0, 0, 1, false, false, 0.5f});
    // The background picture decides the row's height, and the text is hung from that height, so
    // changing the picture moves the text with it.
    const float height = frame->getContentSize().height;
    row->setContentSize(g2d::Size(kWidth, height));
    vu::addSprite(row, frame, g2d::Point(kWidth / 2, height / 2), 0, vu::kAlignCenter);
    g2d::LabelTTF* info = vu::addLabel(
        row, vu::Localization::instance()->getValue(page_->textGroup, "INFO_" + std::to_string(k)), nullptr,
        9, g2d::Color3B(255, 255, 255), g2d::Point(kInfoX, height - kInfoFromTop), 2,
        vu::kAlignLeft | vu::kAlignTop);
    BattleCountdown::fitWidth(info, kInfoWidth);
    float x = kRowStartX;
    for (int i = 0; i < explanation.count; ++i) {
        const Picture& picture = explanation.pictures[i];
        g2d::Sprite* sprite = pictureOf(picture);
        sprite->setScale(picture.scale);
        if (picture.mirrored) sprite->setFlipX(true);
        sprite->setAnchorPoint(g2d::Point(picture.anchorX, 0.5f));
        // In row layout x is the left edge of the next picture, hence the anchor at 0, which
        // replaces the table's anchor. With pictures 40 wide the first stands at 70 and the second
        // at 70 + 40 + 2 = 112.
        if (explanation.rowY > 0) {
            // This is the width before scaling. It fits the one table laid out this way, whose
            // scales are all 1; another scale would need it multiplied in.
            const float width = sprite->getContentSize().width;
            sprite->setAnchorPoint(g2d::Point(0, 0.5f));
            sprite->setPosition(g2d::Point(x, explanation.rowY));
            x += width + kRowSpacing;
        } else {
            sprite->setPosition(g2d::Point(picture.x, picture.y));
        }
        row->addChild(sprite, 1);
    }
    list_->push_back(row);
}

void ScenePopupMode::addLastRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kLastRowHeight));
    // The CLOSE text comes from the POPUP_BATTLE group on both pages, unlike the other texts,
    // which use the page's own group.
    GameData::addBlueButton(row, vu::Localization::instance()->getValue("POPUP_BATTLE", "CLOSE"), this,
                            menu_selector(ScenePopupMode::cbClose), g2d::Point(220, 25), 1, vu::kAlignCenter,
                            kTouchPriority, false);
    g2d::Sprite* box = pictureOf({"banner_checkbox_big.png", 0, 0, 1, false, false, 0.5f});
    vu::addButton(row, box, this, menu_selector(ScenePopupMode::cbCheckBox), g2d::Point(47, 25), 1,
                  vu::kAlignCenter, kTouchPriority, false);
    // The mark is a separate sprite one layer above the box, so cbCheckBox() can switch it without
    // touching the button.
    checkMark_ = vu::addSpriteFrame(row, "banner_check.png", g2d::Point(48, 25), 2, vu::kAlignCenter);
    checkMark_->setVisible(false);
    vu::addLabel(row, vu::Localization::instance()->getValue(page_->textGroup, "NOPOPUP"), nullptr, 12,
                 g2d::Color3B(255, 255, 255), g2d::Point(63, 25), 2, vu::kAlignLeft | vu::kAlignMiddle);
    list_->push_back(row);
}

void ScenePopupMode::keyBackClicked() {
    // The back key takes the same way out as CLOSE; null is fine because cbClose() does not read
    // its sender.
    cbClose(nullptr);
}

void ScenePopupMode::cbClose(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(page_->modePage, 0));
}

void ScenePopupMode::cbCheckBox(g2d::Ref* /*sender*/) {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // Each tap inverts the stored value, and an unset key reads as false: the first tap stores
    // true and shows the mark, the next stores false and hides it. The mark follows the value just
    // written.
    const bool hide = !settings->getBoolForKey(page_->settingsKey, false);
    settings->setBoolForKey(page_->settingsKey, hide);
    if (checkMark_) checkMark_->setVisible(hide);
}

// --- the two pages --------------------------------------------------------------------------------------

ScenePopupBattle* ScenePopupBattle::create() {
    return initialised(new ScenePopupBattle());
}

g2d::Scene* ScenePopupBattle::scene() {
    return sceneWith(create());
}

ScenePopupHellGate* ScenePopupHellGate::create() {
    return initialised(new ScenePopupHellGate());
}

g2d::Scene* ScenePopupHellGate::scene() {
    return sceneWith(create());
}

}  // namespace KRV
