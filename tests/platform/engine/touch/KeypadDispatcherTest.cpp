/*
 * Sends back and menu keys through the process-wide keypad dispatcher and compares what the
 * handlers logged with the expected order. Recorders append "name:key" lines to the fixture's log,
 * so one list shows both who was called and when. The fixture resets the dispatcher around each
 * test, so registrations do not leak into the next. The tests also give up the reference that new
 * created, leaving the lifetime to the dispatcher or a RefPtr.
 */
#include "platform/engine/touch/KeypadDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace g2d {
namespace {

class KeyRecorder : public Ref, public KeypadDelegate {
  public:
    KeyRecorder(std::string name, std::vector<std::string>& log, int* destroyed = nullptr)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
    ~KeyRecorder() override {
        if (destroyed_) ++*destroyed_;
    }
    void keyBackClicked() override {
        log_.push_back(name_ + ":back");
        // The hook may unregister this very handler, so no member is touched after it.
        if (onBack) onBack();
    }
    void keyMenuClicked() override { log_.push_back(name_ + ":menu"); }
    std::function<void()> onBack;

  private:
    std::string name_;
    std::vector<std::string>& log_;
    int* destroyed_;
};

class KeypadDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override { KeypadDispatcher::reset(); }
    void TearDown() override { KeypadDispatcher::reset(); }
    static KeypadDispatcher& keypad() { return KeypadDispatcher::getInstance(); }
    std::vector<std::string> log;
};

TEST_F(KeypadDispatcherTest, OnlyTheMostRecentlyEnabledHandlerGetsTheKey) {
    EXPECT_FALSE(keypad().handleBackKey());
    RefPtr<KeyRecorder> older(new KeyRecorder("older", log));
    RefPtr<KeyRecorder> newer(new KeyRecorder("newer", log));
    older->release();
    newer->release();
    keypad().addDelegate(older.get());
    keypad().addDelegate(newer.get());
    keypad().addDelegate(older.get());  // already there: keeps its place
    EXPECT_TRUE(keypad().handleBackKey());
    EXPECT_TRUE(keypad().handleMenuKey());
    // With the newer handler gone, the next back key falls to the older one.
    keypad().removeDelegate(newer.get());
    keypad().handleBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"newer:back", "newer:menu", "older:back"}));
}

TEST_F(KeypadDispatcherTest, HandlerMayDropItselfFromItsOwnCallBack) {
    int destroyed = 0;
    auto* handler = new KeyRecorder("screen", log, &destroyed);
    keypad().addDelegate(handler);
    handler->release();  // the dispatcher holds the last reference
    // If removal freed the handler at once, this lambda would be destroyed while running. The
    // count must still be 0 after the removal and become 1 once handleBackKey has returned.
    handler->onBack = [&] {
        keypad().removeDelegate(handler);
        EXPECT_EQ(destroyed, 0);
    };
    keypad().handleBackKey();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(keypad().handleBackKey());
}

}  // namespace
}  // namespace g2d
