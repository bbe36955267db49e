// A device that has played the start road to home, and input-script lines played on it frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/PopupDialog.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptPlayer.h"
#include "host/server/DemoWorld.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/HostHarness.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/TempFolder.h"
#include "ui/Localization.h"
#include "ui/TableView.h"

namespace krvtest {

class StartRoadFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        bootDevice(KRV_SOURCE_DIR "/host/desktop/tour/start.script");
        if (HasFatalFailure()) return;
        harness_->server().withWorld([this](krvserver::DemoWorld& world) { prepareWorld(world); });
        ASSERT_TRUE(harness_->runUntil([this] { return harness_->host().scriptFinished(); }, 1000));
        ASSERT_EQ(harness_->host().scriptFailure(), "");
    }

    // A device with host settings of its own (an offer wall, ...).
    virtual void adjustOptions(HostHarness::Options& /*options*/) {}
    // Changes the demo world before the game first talks to it (a fixture world of the test's own).
    virtual void prepareWorld(krvserver::DemoWorld& /*world*/) {}

    // The app closed and started again on the same device (its folders, so its settings and world
    // file), booted along the stored account's road to home; the caller waits for what it needs.
    void restartOnSameDevice() {
        harness_.reset();
        bootDevice(KRV_SOURCE_DIR "/host/desktop/demo_home.script");
    }

    // Boots the game on this fixture's device folders with the script.
    void bootDevice(const std::string& scriptFile) {
        HostHarness::Options options;
        options.writableDir = device_.file("writable");
        options.installDir = device_.file("app");
        options.scriptFile = scriptFile;
        adjustOptions(options);
        harness_ = std::make_unique<HostHarness>(options);
        ASSERT_TRUE(harness_->boot()) << harness_->error();
    }

    // Plays the lines to their end; the failure, or "".
    std::string play(const std::string& lines, int maxFrames = 1200) {
        std::string error;
        auto script = krvhost::InputScript::parse(lines, error);
        if (!script) return error;
        krvhost::ScriptPlayer player(std::move(*script), harness_->host());
        for (int i = 0; i < maxFrames && !player.failed() && !player.finished(); ++i) {
            player.beforeFrame();
            harness_->runFrames(1);
        }
        return player.finished() ? player.failure() : "unfinished: " + player.failure();
    }

    // A member of the world's player profile, read or set between frames.
    int worldInt(const char* member) {
        int value = 0;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { value = world.state().profile[member].asInt(); });
        return value;
    }
    void setWorldInt(const char* member, int value) {
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { world.state().profile[member] = value; });
    }

    // The first usable button showing the caption; null when none.
    g2d::Node* usableButton(const std::string& caption) const {
        for (const auto& button : krvhost::ScreenQuery::buttonsShowing(caption))
            if (button.usable) return button.node;
        return nullptr;
    }
    // Taps the usable button with the localised caption; false when none shows.
    bool closeDialogWith(const char* group, const char* key) {
        g2d::Node* button = usableButton(vu::text(group, key));
        if (button == nullptr) return false;
        harness_->tapNode(button);
        harness_->runFrames(10);
        return true;
    }
    // The texts of every open dialog on the running scene, the screen's own and the scene's.
    std::vector<std::string> dialogTexts() const {
        std::vector<std::string> texts;
        g2d::Node* scene = g2d::Director::getInstance()->getRunningScene();
        for (g2d::Node* parent : {harness_->runningScreen(), scene})
            for (g2d::Node* child : parent->getChildren())
                if (auto* dialog = dynamic_cast<KRV::PopupDialog*>(child); dialog && dialog->isOpen())
                    for (const std::string& text : textsOf(dialog)) texts.push_back(text);
        return texts;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The list row index of the first row showing the text, from row `from` on; -1 when none.
    static int rowShowing(vu::TableView* list, const std::string& text, int from = 0) {
        for (int i = from; i < list->childrenCount(); ++i)
            if (showsText(list->childAtIndex(i), text)) return i;
        return -1;
    }

    TempFolder device_;
    std::unique_ptr<HostHarness> harness_;
};

}  // namespace krvtest
