/*
 * Gives the popup tests a running scene with one layer that records calls and touches, and resets
 * the shared singletons and statics around each test. Time moves only when a test asks for frames.
 * Touches go straight to the dispatcher in the same units as node positions, so a test can tap the
 * point that centreOf returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "data/model/ModelRegistry.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "tests/platform/engine/texture/TestFrames.h"
#include "ui/Button.h"
#include "ui/VuLoadingBar.h"

namespace popups {

// Thirty frames make one second, so timed tests can count in frames: frames(15) is half a second.
constexpr float kFrame = 1.0f / 30;

// Counts what reaches it: member calls (with their sender) and touches as a screen layer.
class Recorder : public g2d::Layer {
  public:
    static Recorder* create() {
        auto* layer = new Recorder();
        layer->init();
        return g2d::autoreleased(layer);
    }
    void cbFirst(g2d::Ref* sender) { calls.push_back({1, sender}); }
    void cbSecond(g2d::Ref* sender) { calls.push_back({2, sender}); }
    void cbThird(g2d::Ref* sender) { calls.push_back({3, sender}); }
    // Counts events, not fingers: one event with several touches adds one.
    void ccTouchesBegan(const std::vector<g2d::Touch*>&) override { ++layerTouches; }

    struct Call {
        int which;
        // Kept for comparing only. It doesn't keep the sender alive, so don't follow it later.
        g2d::Ref* sender;
    };
    std::vector<Call> calls;
    int layerTouches = 0;
};

// A running scene whose current layer is a Recorder taking touches itself; pictures and sound
// files the dialogs need, made in a temporary folder; touches given in design points.
class PopupFixture : public ::testing::Test {
  protected:
    // Order matters: the reset comes before anything is made, and the scene is already running
    // when the layer is added, so the layer goes on stage at once.
    void SetUp() override {
        resetAll();
        g2d::FileUtils::getInstance()->addSearchPath(folder.file(""), true);
        // The layout checks in the dialog tests rely on this size of 280 by 220.
        g2d::testing::writeSolidPng(folder, KRV::PopupDialog::kBackgroundImage, 280, 220);
        g2d::testing::writeSolidPng(folder, "loading_circle.png", 40, 40);
        folder.write(KRV::PopupDialog::kOpenSound, "sound");
        for (const char* name :
             {"button_blue.png", "button_blue_down.png", "button_red.png", "button_red_down.png",
              "button_disable.png", "button_green.png", "button_green_down.png", "icon_heart.png"}) {
            addFrame(name, 100, 40);
        }
        scene = g2d::Scene::create();
        g2d::Director::getInstance()->runWithScene(scene);
        frames(1);
        screen = Recorder::create();
        // Lets the layer take touches itself, so a tap that gets past a dialog shows up in
        // layerTouches.
        screen->setTouchEnabled(true);
        scene->addChild(screen);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
        // Screen and design points are made equal: a touch at (160, 240) arrives as (160, 240).
        g2d::TouchDispatcher::getInstance().setScreenToDesign([](const g2d::Vec2& p) { return p; });
    }
    // Runs before the members are destroyed, so the temporary folder still exists during the
    // reset.
    void TearDown() override { resetAll(); }

    static void resetAll() {
        vu::resetLoadingBar();
        KRV::PopupManager::resetInstance();
        KRV::PopupDialog::resetStatics();
        ZR_ENGINE::ZR_Engine::reset();
        ZR_ENGINE::ZR_Sound::resetInstance();
        g2d::resetEngine();
        KRV::GameData::resetInstance();
        KRV::SpriteManager::resetInstance();
        ModelRegistry::resetAll();
    }

    static void addFrame(const std::string& name, int width, int height) {
        g2d::testing::cacheSolidFrame(name, width, height);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) g2d::Director::getInstance()->mainLoop(kFrame);
    }

    // Begin and end differ only in the dispatcher method, so it is passed in. Both use touch id 1,
    // which ties the end to its begin.
    static void touch(void (g2d::TouchDispatcher::*phase)(int, const int[], const float[], const float[]),
                      g2d::Point p) {
        const int ids[] = {1};
        const float xs[] = {p.x};
        const float ys[] = {p.y};
        (g2d::TouchDispatcher::getInstance().*phase)(1, ids, xs, ys);
    }
    static void tap(g2d::Point p) {
        touch(&g2d::TouchDispatcher::handleTouchesBegin, p);
        touch(&g2d::TouchDispatcher::handleTouchesEnd, p);
    }
    // The centre of a button on the screen.
    static g2d::Point centreOf(const vu::Button* button) {
        // The position is given in the parent's coordinates, so the parent has to convert it.
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }

    // A reference to the live list, not a copy: its contents change as dialogs open and close.
    static const std::vector<KRV::PopupDialog*>& openDialogs() {
        return KRV::GameData::getInstance()->getOpenDialogs();
    }

    g2d::testing::TempFolder folder;
    // Neither pointer keeps its object alive. After a scene change they may dangle, so a test must
    // not use them then.
    g2d::Scene* scene = nullptr;
    Recorder* screen = nullptr;
};

}  // namespace popups
