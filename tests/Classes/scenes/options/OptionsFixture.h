/*
 * Prepares the menu fixture for the settings, support and player-info tests and stands in for the
 * host they call. SetUp registers pictures, loads kTexts and installs static host methods whose
 * handlers write into the fixture's vectors, so a test acts on a page and then reads what reached
 * the host. The search helpers work the other way round: they walk the node tree and find labels,
 * buttons and pictures by what they display. A derived SetUp has to call this one first and can
 * then add its own texts and frames.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/JNISend.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/MethodRegistry.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"

namespace optionstest {

// The menu fixture with the options and support pictures and texts, and a host that records the
// calls these pages make into it (and wipes the store on userDefaultRemove, as the desktop host does).
class OptionsFixture : public menutest::MenuFixture {
  protected:
    // The base fixture is set up first; texts and frames are added on top of it before a test
    // builds a page.
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kTexts);
        for (const char* name :
             {"option_bgm_on.png", "option_bgm_off.png", "option_fx_on.png", "option_fx_off.png",
              "option_hellboss_on.png", "option_hellboss_off.png", "option_emblem_on.png",
              "option_emblem_off.png", "english.png", "korean.png", "chinese.png"})
            addFrame(name, 24, 24);
        addFrame("button_option.png", 60, 30);
        addFrame("button_option_disable.png", 60, 30);
        addFrame("option_box.png", 300, 40);
        addFrame("quest_button.png", 200, 40);
        addFrame("quest_button_ov.png", 200, 40);
        addFrame("quest_button_disable.png", 200, 40);
        addFrame("option_bg.png", 280, 300);
        addFrame("option_alpha.png", 100, 30);
        addFrame("option_select.png", 100, 30);
        addHostCall("userDefaultRemove", "()V",
                    [](const std::vector<jni::Value>&) { g2d::UserDefault::getInstance()->wipe(); });
        // The (Z)V signature promises one boolean, which is why args[0] is read without a size
        // check.
        addHostCall("setPushAccept", "(Z)V", [this](const std::vector<jni::Value>& args) {
            pushAccepts.push_back(args[0].asBoolean());
        });
        addHostCall("copyClipboard", "(Ljava/lang/String;)V", [this](const std::vector<jni::Value>& args) {
            copied.push_back(args[0].asString()->utf8);
        });
        addHostCall("showWeb", "(Ljava/lang/String;)V", [this](const std::vector<jni::Value>& args) {
            webPages.push_back(args[0].asString()->utf8);
        });
        // Registered directly instead of through addHostCall because it has to return a string. It
        // therefore leaves no entry in hostCalls. deviceId is read at the time of the call, so a
        // test may change it beforehand.
        jni::MethodRegistry::getInstance().registerStatic(
            JNISend::kHostClass, "getUUID", "()Ljava/lang/String;",
            [this](jni::Env& env, const std::vector<jni::Value>&) {
                return jni::Value::ofString(env.newString(deviceId));
            });
    }

    // The pictures of the player-info page's rows and buttons.
    static void addInfoFrames() {
        addFrame("box_glass1.png", 300, 80);
        addFrame("myinfo_box.png", 300, 90);
        addFrame("facebook_b_0.png", 90, 30);
        addFrame("facebook_b_0_no.png", 90, 30);
        addFrame("button_blue.png", 80, 30);
        addFrame("button_blue_down.png", 80, 30);
        addFrame("button_blue_small.png", 50, 26);
    }

    // Wraps a handler so that its name is recorded before the body runs. It suits void methods
    // only, since the wrapper returns an empty value whatever the body does. The wrapper captures
    // this, so it may run only while the fixture is alive.
    void addHostCall(const char* name, const char* signature,
                     std::function<void(const std::vector<jni::Value>&)> body) {
        // The name is copied into a std::string because the stored handler outlives this call and
        // the caller's pointer need not.
        jni::MethodRegistry::getInstance().registerStatic(
            JNISend::kHostClass, name, signature,
            [this, name = std::string(name), body](jni::Env&, const std::vector<jni::Value>& args) {
                hostCalls.push_back(name);
                body(args);
                return jni::Value();
            });
    }
    size_t hostCallCount(const std::string& name) const {
        return static_cast<size_t>(std::count(hostCalls.begin(), hostCalls.end(), name));
    }

    // Every label under the node, depth first.
    static void collectLabels(g2d::Node* node, std::vector<g2d::LabelTTF*>& found) {
        // A label is added before its own descendants, and siblings follow child order. The
        // starting node itself is not tested.
        for (g2d::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) found.push_back(label);
            collectLabels(child, found);
        }
    }
    // Needs an exact match of the whole string and returns the first one in depth-first order, or
    // null. When a caption occurs several times on a page, pass a smaller subtree, such as one
    // row, to pick the right one.
    static g2d::LabelTTF* findLabel(g2d::Node* root, const std::string& text) {
        std::vector<g2d::LabelTTF*> labels;
        collectLabels(root, labels);
        for (g2d::LabelTTF* label : labels)
            if (label->getString() == text) return label;
        return nullptr;
    }
    // The button that carries the caption (captions sit on their button or beside it in a group).
    static g2d::Node* buttonWithCaption(g2d::Node* root, const std::string& text) {
        // Returns null when the caption is not found; otherwise the parent is returned without
        // checking that it is a button.
        g2d::LabelTTF* label = findLabel(root, text);
        return label ? label->getParent() : nullptr;
    }
    // Compares against the frame cached under the given name, so that frame has to be registered
    // first. A null node or one that is not a sprite gives false.
    static bool shows(const g2d::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const g2d::Sprite*>(node);
        return sprite &&
               sprite->isFrameDisplayed(g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
    }
    // Tests each child before descending into it and stops at the first match; the root itself is
    // not tested.
    static g2d::Node* findPicture(g2d::Node* root, const std::string& frame) {
        for (g2d::Node* child : root->getChildren()) {
            if (shows(child, frame)) return child;
            if (g2d::Node* inner = findPicture(child, frame)) return inner;
        }
        return nullptr;
    }

    // Names in call order, repeats included, for the methods installed by addHostCall.
    std::vector<std::string> hostCalls;
    std::vector<bool> pushAccepts;
    std::vector<std::string> copied;
    std::vector<std::string> webPages;
    std::string deviceId = "DEV-42";

    // Tests look labels up by these exact English values, so changing one means changing the tests
    // that search for it. The spacing in "BUTTON": { matters too, because ButtonCaptionsTest
    // splices an entry in by searching for that text.
    static constexpr const char* kTexts = R"json({
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"},
                   "NETWORK_CONNECT_WARNING": {"EN": "Network trouble"}},
        "BUTTON": {"ON": {"EN": "On"}, "OFF": {"EN": "Off"}, "RETRY": {"EN": "Retry"},
                   "RELOGIN": {"EN": "Log in again"}},
        "WORLDBOSS": {"WORLDBOSS_NAME_PREFIX": {"EN": "World boss"}},
        "OPTION": {"TITLE": {"EN": "Options"}, "SOUND": {"EN": "Sound"}, "PUSH": {"EN": "Push"},
                   "SOUND_MUSIC": {"EN": "Music"}, "SOUND_SOUND": {"EN": "Effects"},
                   "PUSH_EMBLEM": {"EN": "Emblem notices"}, "LANGUAGE": {"EN": "Language"},
                   "SUPPORT": {"EN": "Support"}, "WITHDRAW": {"EN": "Withdraw"},
                   "WITHDRAW_POPUP1": {"EN": "Leave the game?"}, "WITHDRAW_POPUP2": {"EN": "All is lost."},
                   "ENGLISH": {"EN": "English"}, "KOREA": {"EN": "Korean"}, "CHINA": {"EN": "Chinese"},
                   "CHINA_OLD": {"EN": "Traditional Chinese"},
                   "BTN_COPY_CSCODE": {"EN": "Copy code"}, "BTN_CONTACT_SUPPORT": {"EN": "Contact"},
                   "BTN_CS_INFO": {"EN": "Privacy"},
                   "SUPPORT1": {"EN": "Support"}, "SUPPORT2": {"EN": "Version %s (%d)"},
                   "SUPPORT3": {"EN": "Build %s"}, "SUPPORT11": {"EN": "Code: %s"}}
    })json";
};

}  // namespace optionstest
