/*
 * Builds a menu page whose body is a single table, filled once from fixed content without any
 * request to the server. scene() wraps the screen from create(), and onEnter lets the base class
 * enter before it makes the table and calls fillList. The rows are pushed in the order in which
 * they are listed. The table pointer doubles as the mark that the page has been built.
 */
#include "scenes/entry/SceneMyPageBattleList.h"

#include "Engine/ZR_Engine.h"
#include "data/UserInfo.h"
#include "frame/PageFactories.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/TableNodeBattle.h"
#include "frame/TableNodePageSelect.h"
#include "frame/TableNodePageTop.h"
#include "frame/TableNodeTabMyPage.h"
#include "platform/engine/scene/Scene.h"
#include "ui/Localization.h"
#include "ui/TableView.h"

namespace KRV {

namespace {

constexpr int kBattleTab = 1;

std::string text(const char* key) {
    return vu::Localization::instance()->getValue("MY_PAGE_BATTLE", key);
}

}  // namespace

SceneMyPageBattleList* SceneMyPageBattleList::create() {
    return initialisedScreen(new SceneMyPageBattleList(), kName);
}

g2d::Scene* SceneMyPageBattleList::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyPageBattleList::scene);
}

void SceneMyPageBattleList::onEnter() {
    SceneTabMenuBase::onEnter();
    // On a second entry the table is still a child of this screen; without this check another one
    // would be laid over it.
    if (list_) return;
    list_ = vu::TableView::create();
    // The height follows the window: 480 high gives a table of 360.
    list_->initWithSize(g2d::Size(320, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 120));
    list_->setPosition(g2d::Point(10, 55));
    list_->setGap(kRowGap);
    addChild(list_);
    fillList();
}

void SceneMyPageBattleList::fillList() {
    // The quest list is whatever screen the page table builds under its name.
    list_->push_back(TableNodeTabMyPage::create(
        text("QUEST_BTN"), text("BATTLE_BTN"), kBattleTab,
        [] { return PageFactories::build("SceneQuest", 0); }, &SceneMyPageBattleList::scene));
    list_->push_back(TableNodePageTop::nodeWithType(0));
    for (int i = 0; i < kOpponentRows; ++i)
        list_->push_back(TableNodeBattle::nodeWithUserInfo(UserInfo::instance()));
    TableNodePageSelect* pages = TableNodePageSelect::create();
    pages->setNowPage(1);
    pages->setMaxPage(1);
    list_->push_back(pages);
}

void SceneMyPageBattleList::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneMyPageBattleList::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    (void)touches;
}

}  // namespace KRV
