/*
 * Runs the request pipeline against a fake host and a freshly reset engine. A request built here
 * is started by the frame loop and lands in the host's record; the test answers its id through
 * deliver, and a later frame hands the reply to the receivers, which write into one shared
 * journal. Set-up clears the global state first and then wires in the host, the log sink and the
 * frame hand-off. Replies and log lines can come from other threads, so the host's record, the
 * reply queue and the log are read under their locks.
 */
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "app/LibraryReset.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/SceneBase.h"
#include "net/HttpCallbackDelegate.h"
#include "net/HttpConnector.h"
#include "net/JNIController.h"
#include "net/JNISend.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/jni/JavaVM.h"
#include "platform/jni/JniSupport.h"
#include "platform/jni/MethodRegistry.h"
#include "platform/jni/PlatformLog.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace pipelinetest {

// The host side of the bridge, played by the test: records every host call and the requests it was
// asked to POST. Safe from any thread.
class FakeHost {
  public:
    // The id stays 0 when nothing was sent, which tells the empty result of lastSent from a
    // started request.
    struct Sent {
        std::string path;
        std::string body;
        int id = 0;
    };

    // The handlers keep a plain pointer to this object, so it has to outlive their registration;
    // the fixture resets the registry in TearDown, before its members are destroyed.
    void install() {
        auto& registry = jni::MethodRegistry::getInstance();
        registry.registerStatic(
            JNISend::kHostClass, "sendHttps", "(Ljava/lang/String;Ljava/lang/String;II)V",
            [this](jni::Env&, const std::vector<jni::Value>& args) {
                std::lock_guard<std::mutex> lock(mutex_);
                // The arguments follow the signature: path, body, request id and a last int that
                // is not recorded.
                sent_.push_back({args[0].asString()->utf8, args[1].asString()->utf8, args[2].asInt()});
                calls_.push_back("sendHttps");
                return jni::Value();
            });
        // For these calls just the name is recorded, so a test can count them but not see the text
        // given to showEditbox.
        for (const auto& [name, signature] :
             std::vector<std::pair<const char*, const char*>>{{"facebookConnect", "()V"},
                                                              {"facebookLogout", "()V"},
                                                              {"showMarketReview", "()V"},
                                                              {"showEditbox", "(Ljava/lang/String;)V"},
                                                              {"ndkFinish", "()V"}}) {
            registry.registerStatic(
                JNISend::kHostClass, name, signature,
                [this, name = std::string(name)](jni::Env&, const std::vector<jni::Value>&) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    calls_.push_back(name);
                    return jni::Value();
                });
        }
    }

    // Returns a copy made under the lock, so a test can walk it while further calls are being
    // recorded.
    std::vector<Sent> sent() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sent_;
    }
    Sent lastSent() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sent_.empty() ? Sent{} : sent_.back();
    }
    size_t callCount(const std::string& name) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), name));
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    std::vector<std::string> calls_;
};

// A receiver that writes what it got into a shared journal, so tests can check the order.
class Receiver : public HttpCallbackDelegate {
  public:
    struct Got {
        std::string who;
        std::string error;
        Json::Value data;
    };
    // The journal is held by reference: receivers given the same vector share one order of
    // entries, and the vector must outlive them.
    Receiver(std::string name, std::vector<Got>& journal) : name_(std::move(name)), journal_(journal) {}

    void ncbReply(const std::string& error, const Json::Value& data) {
        journal_.push_back({name_, error, data});
    }
    // Leaves no journal entry, so what the journal holds after a throw comes from other receivers.
    void ncbThrow(const std::string&, const Json::Value&) { throw std::runtime_error("boom"); }

  private:
    std::string name_;
    std::vector<Got>& journal_;
};

// Library and engine fresh for each test, a fake host, the hand-off attached to the frame loop and a
// screen with a reply pump on stage.
class PipelineFixture : public ::testing::Test {
  protected:
    static constexpr double kNow = 1400000000;

    void SetUp() override {
        // Has to come first, because the steps below set up the registry, the platform log and the
        // JNI controller, which this call resets.
        resetAll();
        g2d::Clock::setFixedTime(kNow);
        g2d::FileUtils::getInstance()->setWritablePath(folder_.file(""));
        jni::PlatformLog::setQuiet(true);
        jni::JniSupport::setJavaVM(jni::JavaVM::getInstance());
        host_.install();
        // The sink captures this fixture and may be called off the game thread, hence the lock and
        // the removal in TearDown.
        ZRLog::setSink([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.emplace_back(line);
        });
        vu::Localization::instance()->loadLocalizationText(kTexts);
        JNIController::sharedJNIcontroller()->attachToFrameLoop();
    }
    void TearDown() override {
        // Runs while the sink is still in place, so lines logged during the reset go to log_,
        // which is still alive here.
        resetAll();
        ZRLog::resetSink();
        g2d::Clock::useSystemTime();
    }

    // Covers process-wide state, which would otherwise carry over from one test to the next. The
    // clock and the log sink are not part of it; TearDown restores those itself.
    static void resetAll() {
        JNIController::resetForTests();
        g2d::Director::reset();
        KRV::resetLibraryState();
        KRV::SceneBase::resetStatics();
        KRV::PopupDialog::resetStatics();
        vu::resetLoadingBar();
        g2d::Texture2D::resetDefaults();
        g2d::UserDefault::reset();
        jni::MethodRegistry::getInstance().reset();
        jni::PlatformLog::reset();
    }

    // A new scene with a pumping screen, running from the next frame.
    KRV::SceneBase* showScreen() {
        g2d::Scene* scene = g2d::Scene::create();
        KRV::SceneBase* screen = KRV::SceneBase::create();
        scene->addChild(screen);
        g2d::Director* director = g2d::Director::getInstance();
        // After a reset there is no running scene to replace, so the first screen of a test takes
        // the other branch.
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        frame();
        return screen;
    }
    // Steps the main loop by a thirtieth of a second at a time, so frame(3) moves it on by a
    // tenth.
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) g2d::Director::getInstance()->mainLoop(1.0f / 30);
    }

    // A request as a builder makes it: the handler first, then the screen's method.
    HttpConnector* request(const std::string& body, Receiver* first, Receiver* second = nullptr,
                           const std::string& path = "/vobrkdnn11/test/call") {
        // Nobody deletes the connector here: it goes once its reply has been dispatched, so the
        // returned pointer must not be used after that frame.
        auto* connector =
            new HttpConnector("api.test", 443, path, body, first, httpcallback_selector(Receiver::ncbReply));
        if (second) connector->push_callback(second, httpcallback_selector(Receiver::ncbReply));
        return connector;
    }
    // Takes the host's way in for a reply and can be called from any thread; the receivers run
    // later, in a frame.
    static void deliver(int id, const std::string& text, int flag = 1) {
        JNIController::sharedJNIcontroller()->receiveHttps(text.c_str(), id, flag);
    }
    static size_t queued() {
        // Other threads may be adding replies, so the size is read under the mutex that guards the
        // queue.
        ewMutex::inst().lock();
        const size_t size = HttpConnector::_resQ.size();
        ewMutex::inst().unlock();
        return size;
    }
    static KRV::PopupDialog* topDialog() { return KRV::GameData::getInstance()->getTopDialog(); }
    static size_t openDialogs() { return KRV::GameData::getInstance()->getOpenDialogs().size(); }

    // Matches part of a line, so a test need not know what else the line contains.
    bool logged(const std::string& text) const {
        std::lock_guard<std::mutex> lock(logMutex_);
        return std::any_of(log_.begin(), log_.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::vector<std::string> logLines() const {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_;
    }

    // Texts are nested by group, key and language. Tests compare against these values, such as
    // "Notice" as the title of the network alert.
    static constexpr const char* kTexts = R"({
        "COMMON": {"NOTICE": {"EN": "Notice"}, "NETWORK_CONNECT_WARNING": {"EN": "Network trouble"}},
        "BUTTON": {"RETRY": {"EN": "Retry"}, "RELOGIN": {"EN": "Log in again"}},
        "MISSION": {"COMPLETTE_MSG": {"EN": "Done: %s"}, "TITLE3": {"EN": "Hunter"},
                    "TITLE9": {"EN": "Collector"}},
        "WORLDBOSS": {"WORLDBOSS_APPEAR": {"EN": "The world boss is here"}},
        "FACEBOOK": {"FB_FAILPOPUP_TITLE": {"EN": "Could not connect"}},
        "REVIEW_POPUP": {"REVIEW_TITLE": {"EN": "Review"}, "REVIEW_MSG": {"EN": "Like it?"},
                         "REVIEW_BTN1": {"EN": "Never"}, "REVIEW_BTN2": {"EN": "Later"},
                         "REVIEW_BTN3": {"EN": "Review"}}
    })";

    g2d::testing::TempFolder folder_;
    FakeHost host_;
    std::vector<Receiver::Got> journal_;
    // Mutable so that the const readers below and above can lock it.
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace pipelinetest
