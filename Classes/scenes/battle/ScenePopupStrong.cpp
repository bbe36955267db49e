/*
 * Shows a fixed list of advice, each piece with a button that opens the screen where it can be
 * followed. onEnter() loads the sheets and then pushes a title row, a header and an illustration
 * row for each piece, and a closing row. One index counted from 0 ties it together: it selects the
 * layout in adviceOf(), forms the text keys after adding 1, and travels as the GO button's tag to
 * cbBtnGO(), which picks the target screen. CLOSE and the back key return to the previous page.
 */
#include "scenes/battle/ScenePopupStrong.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/ScreenScene.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/economy/SceneSummon.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

constexpr float kWidth = 320;
constexpr float kRowGap = 5;
constexpr int kButtonPriority = -128;

using vu::text;

struct Picture {
    const char* file;
    float x;
    float y;
};

// One illustration row: its height and the frames placed in it, measured from the row's lower left
// corner.
struct Advice {
    float height;
    std::vector<Picture> pictures;
};

// k must lie in 0 to kAdviceCount - 1, as it indexes the array unchecked. The order has to match
// the cases in cbBtnGO() and the TITLE_ and INFO_ texts. The table is built once, on the first
// call, and the returned reference stays valid.
const Advice& adviceOf(int k) {
    static const Advice advice[ScenePopupStrong::kAdviceCount] = {
        {90, {{"banner_img_0.png", 80, 32}, {"start_banner_6.png", 160, 32}, {"banner_img_1.png", 240, 32}}},
        {130,
         {{"banner_img_2.png", 55, 52},
          {"banner_img_3.png", 70, 25},
          {"banner_img_5.png", 160, 52},
          {"banner_img_2.png", 265, 52},
          {"banner_img_4.png", 280, 25},
          {"banner_img_8.png", 100, 52},
          {"start_banner_6.png", 220, 52}}},
        {130,
         {{"banner_img_6.png", 55, 52},
          {"banner_img_6.png", 160, 52},
          {"banner_img_7.png", 265, 52},
          {"banner_img_8.png", 107, 52},
          {"start_banner_6.png", 213, 52}}},
        {90, {{"stone_main_hole.png", 85, 30}, {"stone_0.png", 85, 30}}},
        {100, {}},
    };
    return advice[k];
}

// The size is set at once because the callers place their content by the row's height.
vu::TableNode* newRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    return row;
}

}  // namespace

ScenePopupStrong* ScenePopupStrong::create() {
    return initialisedScreen(new ScenePopupStrong(), kName);
}

g2d::Scene* ScenePopupStrong::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    if (ScenePopupStrong* page = create()) {
        scene->addChild(page);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    }
    GameData::getInstance()->setPrevPage(kName, 0);
    return scene;
}

void ScenePopupStrong::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Loaded before any row is built, since the rows create their sprites by frame name.
    for (const char* sheet : {"banner.plist", "stone.plist", "notice.plist", "effect.plist", "emblem.plist",
                              "unit.plist", "common.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    if (g2d::Sprite* back = vu::addSprite(this, "back_0.jpg", g2d::Point(160, 240), 0, vu::kAlignCenter))
        back->setScale(2);
    vu::TableView* list = vu::TableView::create();
    list->initWithSize(g2d::Size(kWidth, window.height));
    list->setGap(kRowGap);
    list->setPosition(g2d::Point(0, 0));
    addChild(list, 1);
    vu::TableNode* title = newRow(30);
    vu::addLabel(title, text("POPUP_STRONG", "MAIN_TITLE"), nullptr, 12, g2d::Color3B(255, 127, 0),
                 g2d::Point(160, 15), 1, vu::kAlignCenter);
    list->push_back(title);
    // Two rows for each piece, so with title and closing row the list holds 1 + 5 * 2 + 1 = 12
    // rows.
    for (int k = 0; k < kAdviceCount; ++k) {
        list->push_back(headerRow(k));
        list->push_back(illustrationRow(k));
    }
    vu::TableNode* closing = newRow(60);
    GameData::addBlueButton(closing, text("POPUP_BATTLE", "CLOSE"), this,
                            menu_selector(ScenePopupStrong::cbClose), g2d::Point(160, 30), 1,
                            vu::kAlignCenter, kButtonPriority, true);
    list->push_back(closing);
}

vu::TableNode* ScenePopupStrong::headerRow(int advice) {
    g2d::Sprite* bar = g2d::Sprite::createWithSpriteFrameName("banner_top_bar.png");
    // Without the bar picture the row is 30 high, so the title and the GO button still have a
    // place.
    const float height = bar ? bar->getContentSize().height : 30;
    vu::TableNode* row = newRow(height);
    const float middle = height / 2;
    if (bar) vu::addSprite(row, bar, g2d::Point(160, middle), 0, vu::kAlignCenter);
    // Text keys count from 1 while the index counts from 0: advice 0 reads TITLE_1, advice 4 reads
    // TITLE_5.
    vu::addLabel(row, text("POPUP_STRONG", vu::format("TITLE_%d", advice + 1)), nullptr, 14, vu::kYellow,
                 g2d::Point(100, middle), 1, vu::kAlignCenter);
    if (vu::Button* go = GameData::addBlueButton(
            row, text("POPUP_STRONG", "GO_URL"), this, menu_selector(ScenePopupStrong::cbBtnGO),
            g2d::Point(260, middle), 1, vu::kAlignCenter, kButtonPriority, true))
        go->setTag(advice);
    // The tag set above is the button's link to its advice; cbBtnGO() has nothing else to tell the
    // buttons apart.
    return row;
}

vu::TableNode* ScenePopupStrong::illustrationRow(int advice) {
    const Advice& entry = adviceOf(advice);
    vu::TableNode* row = newRow(entry.height);
    for (const Picture& picture : entry.pictures)
        vu::addSpriteFrame(row, picture.file, g2d::Point(picture.x, picture.y), 1, vu::kAlignCenter);
    // Index 3 shows a stone in its hole at x 85, so the name and effect are written to its right
    // from x 130.
    if (advice == 3) {
        constexpr int kLeft = vu::kAlignLeft | vu::kAlignMiddle;
        vu::addLabel(row, text("STONE", "STONE1_NAME"), nullptr, 13, vu::kYellow, g2d::Point(130, 40), 1,
                     kLeft);
        vu::addLabel(row, text("STONE", "STONE1_EFFECT"), nullptr, 13, vu::kWhite, g2d::Point(130, 20), 1,
                     kLeft);
    }
    // Index 4 has no pictures in the table because its frame name depends on the language: a
    // language type of "en" would give shop_img_goldpack_en.png. The picture is halved when
    // getRetina() is 0.
    if (advice == 4) {
        const GameData* game = GameData::getInstance();
        const std::string pack = vu::format("shop_img_goldpack_%s.png", game->getLanguageType().c_str());
        if (g2d::Sprite* picture = vu::addSpriteFrame(row, pack, g2d::Point(160, 35), 1, vu::kAlignCenter))
            if (game->getRetina() == 0) picture->setScale(0.5f);
    }
    // The text hangs from 3 above the row's top edge, so it follows the row height and stays clear
    // of the pictures lower down.
    vu::addLabelDimention(row, text("POPUP_STRONG", vu::format("INFO_%d", advice + 1)), nullptr, 11,
                          vu::kWhite, g2d::Point(20, entry.height + 3), g2d::Size(280, 30),
                          g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP, 1,
                          vu::kAlignTop | vu::kAlignLeft);
    return row;
}

void ScenePopupStrong::cbBtnGO(g2d::Ref* sender) {
    const auto* button = dynamic_cast<g2d::Node*>(sender);
    // A sender that is not a node gives -1, which matches no case, so nothing happens.
    const int advice = button ? button->getTag() : -1;
    switch (advice) {
        case 0:
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneMyPageItemList", 0));
            break;
        case 1:
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneEnhance", 0));
            break;
        case 2:
            // The menu index is static and keeps its last value, so it is reset before the screen
            // is built.
            SceneInvolve::inxMenu = 0;
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneInvolve", 0));
            break;
        case 3:
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneStone", 0));
            break;
        case 4:
            // As with the menu index above, this static mode is set before scene() creates the
            // screen.
            SceneSummon::mode = 0;
            ZR_ENGINE::ZR_Engine::changeScene(SceneSummon::scene());
            break;
        default:
            break;
    }
}

void ScenePopupStrong::cbClose(g2d::Ref* /*sender*/) {
    GameData::getInstance()->goPrevPage();
}

void ScenePopupStrong::keyBackClicked() {
    cbClose(nullptr);
}

}  // namespace KRV
