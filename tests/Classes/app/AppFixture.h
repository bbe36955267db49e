/*
 * Isolates application tests from one another by clearing process-wide state before and after each
 * one and pointing file lookups at a temporary folder. SetUp prepares folders, clock and start
 * hook but starts nothing. A test therefore writes its files and options first and then calls
 * startGame, because the start reads them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "app/AppEntry.h"
#include "data/model/ModelRegistry.h"
#include "frame/GameData.h"
#include "net/HttpRequestAccount.h"
#include "net/HttpRequestAddress.h"
#include "net/JNIController.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "ui/CallBackDummy.h"
#include "ui/Localization.h"
#include "ui/TableViewScrollBars.h"

// Every process-wide piece the application object touches, fresh for each test, with the writable
// and app folders in a temporary folder and the clock frozen.
class AppFixture : public ::testing::Test {
  protected:
    // A whole number of seconds, so tests can compare it exactly after a cast to an integer.
    static constexpr double kStartTime = 1400000000;

    void SetUp() override {
        // Clearing here as well as in TearDown protects the test from state left by tests that use
        // another fixture.
        resetAll();
        g2d::Clock::setFixedTime(kStartTime);
        std::filesystem::create_directories(folder.file("app/small"));
        std::filesystem::create_directories(folder.file("app/medium"));
        g2d::FileUtils* files = g2d::FileUtils::getInstance();
        files->setWritablePath(folder.file("writable"));
        files->setAppRoot(folder.file("app"));
        KRV::AppEntry::install();
    }
    void TearDown() override {
        resetAll();
        // Without this, later tests in the same process would go on with a frozen clock.
        g2d::Clock::useSystemTime();
    }

    static void resetAll() {
        // The application goes first, while the engine, sound and model singletons it works with
        // are still in place.
        KRV::AppEntry::destroyApplication();
        JNIController::resetForTests();
        ZR_ENGINE::ZR_Engine::reset();
        ZR_ENGINE::ZR_Sound::resetInstance();
        vu::CallBackDummy::resetInstance();
        KRV::GameData::resetInstance();
        g2d::Director::reset();
        g2d::SpriteFrameCache::purge();
        g2d::TextureCache::purge();
        g2d::AudioEngine::reset();
        vu::Localization::resetInstance();
        g2d::UserDefault::reset();
        g2d::FileUtils::destroyInstance();
        analytics::AnalyticsClient::reset();
        ModelRegistry::resetAll();
        HttpRequest::Account::reset();
        HttpRequest::Address::reset();
        vu::TableView::_scrollBarNames = {};
    }

    // The renderer start as the host makes it, then one frame so the first scene runs.
    static void startGame(int width = 640, int height = 960) {
        // The frame size must be known before the start, which derives picture folder and scale
        // from it; the default 640 by 960 gives medium pictures at scale 2.
        g2d::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        KRV::AppEntry::startApplication(width, height);
        g2d::Director::getInstance()->mainLoop(1.0f / 30);
    }

    g2d::testing::TempFolder folder;
};
