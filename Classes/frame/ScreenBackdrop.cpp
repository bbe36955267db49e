/*
 * Two free functions that each build one node, attach it to the caller's screen and return it for
 * further adjustment. They keep no state of their own. Both take the window height from the
 * engine's WIN_SIZE, so that has to be set before either is called.
 */
#include "frame/ScreenBackdrop.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV::ScreenBackdrop {

g2d::Sprite* addDimmedBackground(g2d::Node* screen, float width) {
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    g2d::Sprite* background = vu::addSprite(screen, SceneTabMenuBase::kBackground,
                                            g2d::Point(width / 2, height / 2), 0, vu::kAlignCenter);
    // The same value in all three channels darkens the picture without shifting its hue.
    const unsigned char shade = SceneTabMenuBase::kBackgroundTint;
    background->setColor(g2d::Color3B(shade, shade, shade));
    if (GameData::getInstance()->getRetina() == 0) background->setScale(0.5f);
    return background;
}

vu::TableView* addWindowList(g2d::Node* screen, float width, float gap, bool clipped) {
    vu::TableView* list = vu::TableView::create();
    list->initWithSize(g2d::Size(width, ZR_ENGINE::ZR_Engine::WIN_SIZE.height));
    list->setPosition(g2d::Point(0, 0));
    list->setGap(gap);
    if (clipped)
        vu::addClippedList(screen, list, 1);
    else
        screen->addChild(list);
    return list;
}

}  // namespace KRV::ScreenBackdrop
