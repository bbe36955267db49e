// A device that has played the start road to home, and input-script lines played on it frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "host/desktop/InputScript.h"
#include "host/desktop/ScriptPlayer.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace krvtest {

class StartRoadFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        HostHarness::Options options;
        options.writableDir = device_.file("writable");
        options.installDir = device_.file("app");
        options.scriptFile = KRV_SOURCE_DIR "/host/desktop/tour/start.script";
        adjustOptions(options);
        harness_ = std::make_unique<HostHarness>(options);
        ASSERT_TRUE(harness_->boot()) << harness_->error();
        harness_->server().withWorld([this](krvserver::DemoWorld& world) { prepareWorld(world); });
        ASSERT_TRUE(harness_->runUntil([this] { return harness_->host().scriptFinished(); }, 1000));
        ASSERT_EQ(harness_->host().scriptFailure(), "");
    }

    // A device with host settings of its own (an offer wall, ...).
    virtual void adjustOptions(HostHarness::Options& /*options*/) {}
    // Changes the demo world before the game first talks to it (a fixture world of the test's own).
    virtual void prepareWorld(krvserver::DemoWorld& /*world*/) {}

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

    TempFolder device_;
    std::unique_ptr<HostHarness> harness_;
};

}  // namespace krvtest
