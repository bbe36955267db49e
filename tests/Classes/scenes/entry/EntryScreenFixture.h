// The notices and the home screen on the menu frame's fixture: the host calls they make recorded,
// their pictures as plain frames of known sizes and replies handed to the request they answer.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "net/JNISend.h"
#include "platform/jni/MethodRegistry.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"

namespace entrytest {

// Tests derive from this, enter a screen and then read what it did: host calls through hostCalls
// and hostCallsNamed, requests through answer and lastBody.
class EntryScreenFixture : public menutest::MenuFixture {
  protected:
    // text keeps the last string argument and numbers the last int array. Plain integer arguments
    // are not stored, so hideNewsBanner leaves just its name here.
    struct HostCall {
        std::string name;
        std::string text;
        std::vector<int> numbers;
    };

    // A derived fixture calls this before its own set-up. The recorders are in place before a test
    // enters a screen, so calls made while the screen is being built are caught too.
    void SetUp() override {
        MenuFixture::SetUp();
        recordHostCalls();
        // One size does for these pictures, because the tests compare which frame is shown and
        // where nodes stand, not the artwork.
        for (const char* name : {"notice_1.png",
                                 "topic_sub.png",
                                 "button_x_original.png",
                                 "button_x_original_down.png",
                                 "quest_button.png",
                                 "quest_button_ov.png",
                                 "button_back1.png",
                                 "button_back1_down.png",
                                 "page_arrow.png",
                                 "page_arrow_down.png",
                                 "spliter.png",
                                 "main_side_btn_bg.png",
                                 "main_side_btn_bg_down.png",
                                 "main_side_btn_bg_mini.png",
                                 "tutobox.png",
                                 "game_center_icon.png",
                                 "popup_ui_2.png",
                                 "button_blue.png",
                                 "button_blue_down.png",
                                 "button_green_small.png",
                                 "button_green_small_down.png"}) {
            addFrame(name, 60, 24);
        }
        // Each mode gets a normal and a pressed picture: "hell_open" becomes
        // main_btn_hell_open.png and main_btn_hell_open_down.png.
        for (const char* mode : {"hell", "hell_open", "quest", "devil", "battle"}) {
            addFrame(std::string("main_btn_") + mode + ".png", 70, 70);
            addFrame(std::string("main_btn_") + mode + "_down.png", 70, 70);
        }
        for (const char* badge :
             {"main_btn_hell_boss.png", "main_btn_hell_in.png", "main_btn_quest_new.png",
              "num_stat_colon.png", "hand_click_0.png", "hand_click_1.png", "hand_click_2.png"})
            addFrame(badge, 10, 10);
    }

    // Every host call the screens make, in order.
    std::vector<HostCall> hostCalls() const {
        // The list is copied under the lock, so the caller can walk its copy while further calls
        // are still being appended.
        std::lock_guard<std::mutex> lock(callsMutex_);
        return calls_;
    }
    // Filters a copy taken by hostCalls, keeping the order of the calls. The result is empty when
    // the name was not called.
    std::vector<HostCall> hostCallsNamed(const std::string& name) const {
        std::vector<HostCall> found;
        for (const HostCall& call : hostCalls())
            if (call.name == name) found.push_back(call);
        return found;
    }

    // Answers the last request sent to the path; false when none was sent.
    bool answer(const std::string& path, const std::string& reply) {
        frame();  // a request starts on the frame after it was made
        const auto sent = host_.sent();
        // Searched from the newest back: when a path was requested twice, the later request gets
        // the reply.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->path != path) continue;
            deliver(it->id, reply);
            // One more frame runs before returning, so a test can check the reply's effect
            // straight away.
            frame();
            return true;
        }
        return false;
    }
    // Runs a frame first for the same reason as answer. An empty result can mean no request to the
    // path or a request with an empty body.
    std::string lastBody(const std::string& path) {
        frame();
        const auto sent = host_.sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->path == path) return it->body;
        return "";
    }

    // Also false for a null node, a node that is not a sprite, or a name missing from the frame
    // cache, so a misspelt picture name fails an expectation instead of matching.
    static bool showsFrame(const g2d::Node* node, const std::string& name) {
        const auto* sprite = dynamic_cast<const g2d::Sprite*>(node);
        g2d::SpriteFrame* frame = g2d::SpriteFrameCache::getInstance()->spriteFrameByName(name);
        return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
    }

  private:
    // Registers a recorder for each method under its class, name and JNI signature; all three have
    // to agree with the call the game makes. The recorders hold a pointer to this fixture and
    // write into its list, so they depend on it being alive.
    void recordHostCalls() {
        auto& registry = jni::MethodRegistry::getInstance();
        // Builds one recorder per method. The name is captured as a std::string, so each recorder
        // owns its copy.
        const auto record = [this](const char* name) {
            return [this, name = std::string(name)](jni::Env&, const std::vector<jni::Value>& args) {
                HostCall call{name, "", {}};
                for (const jni::Value& arg : args) {
                    // Each argument is tried as a string and as an int array. A later one of the
                    // same kind overwrites the earlier.
                    if (arg.asString() != nullptr) call.text = arg.asString()->utf8;
                    if (jni::jintArray values = arg.asIntArray())
                        call.numbers.assign(values->values.begin(), values->values.end());
                }
                // The lock is taken after the arguments are read, so it covers just the append.
                std::lock_guard<std::mutex> lock(callsMutex_);
                calls_.push_back(call);
                // The five signatures all end in V, so there is no result to hand back.
                return jni::Value();
            };
        };
        registry.registerStatic(JNISend::kHostClass, "showWeb", "(Ljava/lang/String;)V", record("showWeb"));
        registry.registerStatic(JNISend::kHostClass, "hideNewsBanner", "(II)V", record("hideNewsBanner"));
        registry.registerStatic(JNISend::kHostClass, "startCheckFreeGem", "(Ljava/lang/String;)V",
                                record("startCheckFreeGem"));
        registry.registerStatic(JNISend::kHostClass, "showAchievement", "([I)V", record("showAchievement"));
        registry.registerStatic(JNISend::kHostClass, "setAchievement", "([I)V", record("setAchievement"));
    }

    // Mutable because hostCalls is const and still has to lock it.
    mutable std::mutex callsMutex_;
    std::vector<HostCall> calls_;
};

}  // namespace entrytest
