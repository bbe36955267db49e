/*
 * Drives the game's native bridge and the desktop host as a pair, with the demo server answering
 * behind them. A call goes from the bridge through a registered static method to the host, and its
 * answer returns through the exported Java_com_jni entry points, matched to its request by id.
 * Work meant for the game thread is queued and runs only when a frame is played, so many tests
 * check that nothing has happened before runFrames and that it has afterwards. The last tests also
 * start the whole desktop program and check its exit codes.
 */
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <json/json.h>

#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "host/desktop/DesktopMain.h"
#include "host/desktop/NativeEntries.h"
#include "net/JNIController.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/JniSupport.h"
#include "platform/jni/MethodRegistry.h"
#include "tests/support/HostHarness.h"

namespace {

using krvtest::HostHarness;

const std::string kLoginPath = "/vobrkdnn11/vobrkaccount/account_login";

JNIController* bridge() {
    return JNIController::sharedJNIcontroller();
}

// Each test gets a newly booted harness and its own reply fields, as the framework builds a new
// fixture object for every test.
class HostBridgeTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running on a host that did not boot.
    void SetUp() override { ASSERT_TRUE(harness_.boot()) << harness_.error(); }

    // Sends through the bridge and the host; the reply is handed to the game thread as the
    // connector will do it, and lands in reply_.
    int send(const std::string& path, const std::string& body) {
        return bridge()->sendHttps(path, body, [this](const std::string& text) {
            // The text is captured by value because the callback's reference need not live until
            // the frame that runs this. The counter is raised last, after the text and thread are
            // stored.
            bridge()->postToGameThread([this, text] {
                reply_ = text;
                replyThread_ = std::this_thread::get_id();
                ++replies_;
            });
        });
    }

    HostHarness harness_;
    std::string reply_;
    std::thread::id replyThread_;
    int replies_ = 0;
};

// Follows one login all the way round: the id is pending until the reply, the body reaches the
// server unchanged, and the reply is handled on the thread that plays the frames.
TEST_F(HostBridgeTest, RequestGoesThroughTheHostAndTheReplyComesBackOnTheGameThread) {
    const std::string body = std::string("fhrmdlsgkwk_accountKey=") + krvserver::DemoWorld::kSeedAccountKey +
                             "&fhrmdlsgkwk_language=en&version=VER 2.0.4&res_ver=0";
    jni::Env* env = jni::JniSupport::getEnv();
    // Counted right before and after sending, so that a local reference the bridge forgot to
    // release would show up as a higher count.
    const size_t refsBefore = env->localRefCount();
    const int id = send(kLoginPath, body);
    EXPECT_NE(id, 0);
    EXPECT_EQ(env->localRefCount(), refsBefore);  // the call released what it made

    // Five frames are the limit for the reply; a lost one fails here instead of hanging.
    ASSERT_TRUE(harness_.runUntil([this] { return replies_ > 0; }, 5));
    EXPECT_EQ(replyThread_, std::this_thread::get_id());
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(reply_, root));
    EXPECT_EQ(root["error"].asString(), "");
    EXPECT_FALSE(root["data"]["loginInfo"]["key"].asString().empty());
    EXPECT_FALSE(bridge()->isPending(id));

    const auto requests = harness_.requests();
    // The count is checked fatally because the next lines read the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, kLoginPath);
    EXPECT_EQ(requests[0].body, body);
    // The host's log keeps the call but not the account key.
    const auto calls = harness_.hostCalls();
    // One logged call proves the log was written, so the search below cannot pass on an empty log.
    ASSERT_EQ(harness_.hostCallCount("sendHttps"), 1u);
    for (const auto& call : calls)
        EXPECT_EQ(call.detail.find(krvserver::DemoWorld::kSeedAccountKey), std::string::npos);
}

// An id is good for one answer. Replies to used or unknown ids must neither run the callback again
// nor crash.
TEST_F(HostBridgeTest, SecondRepliesAndUnknownIdsAreDroppedAndAnEmptyReplyStillArrives) {
    int answers = 0;
    const int id = bridge()->sendHttps("/x", "", [&answers](const std::string&) { ++answers; });
    // This callback does not post to the game thread, so waiting for the transport is enough and
    // no frame has to be played.
    ASSERT_TRUE(harness_.host().https().waitIdle(5000));
    ASSERT_EQ(answers, 1);
    jni::Env* env = jni::JniSupport::getEnv();
    jni::jstring text = env->newString("again");
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, id, 1);         // already answered
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, id + 1000, 1);  // never filed
    // Id 0 is not a request either: sending is expected to return something else.
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, 0, 1);
    env->deleteLocalRef(text);
    EXPECT_EQ(answers, 1);

    // A server that answers nothing reaches the library as the empty text of a failed transport.
    harness_.server().setRoute("/silent",
                               [](const std::string&, const krvserver::FormBody&) { return std::string(); });
    // The optional tells a callback that was never run, which leaves it unset, from one that was
    // run with an empty text.
    std::optional<std::string> got;
    bridge()->sendHttps("/silent", "", [&got](const std::string& reply) { got = reply; });
    ASSERT_TRUE(harness_.host().https().waitIdle(5000));
    EXPECT_EQ(got, std::optional<std::string>(""));
    // An empty reply still finishes its request, so nothing stays filed.
    EXPECT_EQ(bridge()->pendingCount(), 0u);
}

// The last argument decides whether a reply counts. Zero leaves the request filed and its callback
// unrun, and a later reply with another value, here 7, still gets through.
TEST_F(HostBridgeTest, ZeroFlagKeepsTheRequestPending) {
    // Without a registered host method the request is filed but never sent: play the host here.
    jni::MethodRegistry::getInstance().unregisterStatic(krvhost::HostServices::kClass, "sendHttps",
                                                        "(Ljava/lang/String;Ljava/lang/String;II)V");
    std::string got;
    const int id = bridge()->sendHttps("/p", "a=1", [&got](const std::string& t) { got = t; });
    EXPECT_TRUE(bridge()->isPending(id));
    // Confirms that the host took no part, so the replies below are the only ones.
    EXPECT_EQ(harness_.hostCallCount("sendHttps"), 0u);
    jni::Env* env = jni::JniSupport::getEnv();
    jni::jstring text = env->newString("{\"error\":\"\"}");
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, id, 0);
    EXPECT_TRUE(bridge()->isPending(id));
    EXPECT_EQ(got, "");
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, id, 7);
    EXPECT_EQ(got, "{\"error\":\"\"}");
    EXPECT_FALSE(bridge()->isPending(id));
    env->deleteLocalRef(text);
}

// With the host's methods gone, each query has to fall back: the market stays as it was, the
// version is absent, the offer wall counts as off and opening a page does nothing.
TEST_F(HostBridgeTest, MissingHostMethodsAnswerNothingAndAreNotCalled) {
    auto& registry = jni::MethodRegistry::getInstance();
    for (const auto& [name, signature] :
         std::vector<std::pair<std::string, std::string>>{{"getMarketNumver", "()I"},
                                                          {"getVersion", "()Ljava/lang/String;"},
                                                          {"isOfferWallEnabled", "()Z"},
                                                          {"showWeb", "(Ljava/lang/String;)V"}}) {
        registry.unregisterStatic(krvhost::HostServices::kClass, name, signature);
    }
    // Sums the host's own call counts, to be compared before and after rather than with zero.
    const auto callsSoFar = [this] {
        return harness_.hostCallCount("getMarketNumver") + harness_.hostCallCount("getVersion") +
               harness_.hostCallCount("showWeb");
    };
    const size_t before = callsSoFar();  // the start-up asks for the store build and version
    // A known value set beforehand shows that a market number nobody answers leaves it unchanged.
    JNIController::m_marketInfo = 1;
    bridge()->applyMarket();
    EXPECT_EQ(JNIController::m_marketInfo, 1);
    EXPECT_EQ(bridge()->getVersion(), std::nullopt);
    EXPECT_FALSE(bridge()->isOfferWallEnabled());
    bridge()->showWeb("http://example.invalid/");
    EXPECT_TRUE(harness_.services().webPages().empty());
    EXPECT_EQ(callsSoFar(), before);
    // The ones still there answer.
    EXPECT_EQ(bridge()->getUUID(), std::optional<std::string>("desktop-0001"));
}

// Stores 1, 2 and 3 select builds 0, 1 and 2; numbers outside that range, tried here with 4 and 0,
// select build 1.
TEST_F(HostBridgeTest, StoreNumberSelectsTheBuild) {
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 1}, {0, 1}};
    for (const auto& [store, build] : cases) {
        jni::MethodRegistry::getInstance().registerStatic(
            krvhost::HostServices::kClass, "getMarketNumver", "()I",
            [store = store](jni::Env&, const std::vector<jni::Value>&) { return jni::Value::ofInt(store); });
        JNIController::m_marketInfo = 1;
        bridge()->applyMarket();
        EXPECT_EQ(JNIController::m_marketInfo, build) << "store " << store;
    }
}

// Answers from the host's side never run inside the call that asked for them or inside the native
// entry. They wait for a frame, which is why each check is made once before it and once after.
TEST_F(HostBridgeTest, HostCallbacksReachTheGameThreadAtTheNextFrame) {
    std::vector<std::string> typed;
    harness_.typeNextText("Ann");
    bridge()->showEditbox("prefill", [&typed](const std::string& text) { typed.push_back(text); });
    EXPECT_TRUE(typed.empty());
    harness_.runFrames(1);  // the host answers between frames; the answer runs in the next one
    harness_.runFrames(1);
    EXPECT_EQ(typed, (std::vector<std::string>{"Ann"}));

    bridge()->showEditbox("keep me", [&typed](const std::string& text) { typed.push_back(text); });
    // Two frames again: one for the host to answer after, one for the answer to run in.
    harness_.runFrames(2);
    EXPECT_EQ(typed.back(), "keep me");  // unscripted: the prefill is accepted

    // Push token: stored on the game thread, not before.
    jni::Env* env = jni::JniSupport::getEnv();
    jni::jstring token = env->newString("push-123");
    Java_com_jni_JNISend_nativeConfirmGCM(env, nullptr, token);
    env->deleteLocalRef(token);
    // The entry has returned and its string is released, yet the setting is still empty, so the
    // queued work must hold its own copy of the token.
    EXPECT_EQ(harness_.settings().getStringForKey("gcm_id"), "");
    harness_.runFrames(1);
    EXPECT_EQ(harness_.settings().getStringForKey("gcm_id"), "push-123");
}

// A cancelled connect must not run the success callback, but it still has to clean up with exactly
// one logout.
TEST_F(HostBridgeTest, SocialNetworkConnectEndsCancelledOnTheDesktop) {
    bool connected = false;
    bridge()->facebookConnect(nullptr, [&connected] { connected = true; });
    harness_.runFrames(2);
    // The desktop answers "cancelled": the name keeps the code, no dialog, the host logs out.
    EXPECT_FALSE(connected);
    EXPECT_EQ(harness_.settings().getStringForKey("facebook_user_name"), "-1");
    EXPECT_EQ(harness_.hostCallCount("facebookConnect"), 1u);
    EXPECT_EQ(harness_.hostCallCount("facebookLogout"), 1u);
    EXPECT_TRUE(KRV::GameData::getInstance()->getOpenDialogs().empty());
}

// A call made while no scene runs is dropped, not kept for later: if it were only delayed, the
// final count would be 2 instead of 1.
TEST_F(HostBridgeTest, DelayedCallsRunAtTheNextFrameOnlyWithARunningScene) {
    int runs = 0;
    bridge()->delayCall([&runs] { ++runs; });  // the empty scene is not running before the first frame
    harness_.runFrames(1);
    EXPECT_EQ(runs, 0);
    bridge()->delayCall([&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    harness_.runFrames(1);
    EXPECT_EQ(runs, 1);
}

// Queries from the host are answered at once on the thread that asks, without waiting for a frame.
// They read a hook or values already published, not the live game state.
TEST_F(HostBridgeTest, QueriesAnswerOnTheCallersThreadThroughTheirHooks) {
    // Starts from the hooks in place and replaces one, so the others keep working.
    JNIController::Hooks hooks = bridge()->hooks();
    hooks.localization = [](const std::string& group, const std::string& key) {
        return group == "COMMON" && key == "OK" ? std::string("OK!") : std::string();
    };
    bridge()->setHooks(hooks);
    // The host reads what the game thread published at the start of the last frame.
    AccountModel::inst().maxStamina = 10;
    AccountModel::inst().stamina = 3;
    // Publishes the stamina values set above; without this frame the host would read the earlier
    // ones.
    harness_.runFrames(1);
    std::string text;
    int stamina = -1;
    // A thread of its own plays the host, and it asks for the environment itself instead of
    // borrowing the game thread's.
    std::thread hostThread([&] {
        jni::Env* env = jni::JniSupport::getEnv();
        jni::jstring group = env->newString("COMMON");
        jni::jstring key = env->newString("OK");
        jni::jstring missing = env->newString("NOPE");
        jni::jstring answer = Java_com_jni_JNISend_nativeGetLocalization(env, nullptr, group, key);
        text = answer->utf8;
        jni::jstring empty = Java_com_jni_JNISend_nativeGetLocalization(env, nullptr, group, missing);
        // The separator makes the empty answer visible: "OK!|" shows that the second lookup gave
        // nothing.
        text += "|" + empty->utf8;
        stamina = Java_com_jni_JNISend_nativeGetStaminaTime(env, nullptr);
        for (jni::jobject object : {static_cast<jni::jobject>(group), static_cast<jni::jobject>(key),
                                    static_cast<jni::jobject>(missing), static_cast<jni::jobject>(answer),
                                    static_cast<jni::jobject>(empty)}) {
            env->deleteLocalRef(object);
        }
    });
    // Joining first makes it valid to read the text and stamina that the thread wrote.
    hostThread.join();
    // Drops the test's lambda, so later lookups do not go through it.
    bridge()->setHooks(JNIController::Hooks());
    EXPECT_EQ(text, "OK!|");
    // Seven points are missing, 10 - 3, and 420 is 7 times 60.
    EXPECT_EQ(stamina, 420);
    EXPECT_EQ(Java_com_jni_JNISend_nativeGetHellbossTime(jni::JniSupport::getEnv(), nullptr), 0);
}

// The exit entry marks the host finished, so the run that follows plays no more frames and reports
// the three already played.
TEST_F(HostBridgeTest, ExitEntryEndsTheRun) {
    harness_.runFrames(3);
    Java_com_jni_JNISend_nativeExit(jni::JniSupport::getEnv(), nullptr);
    EXPECT_TRUE(harness_.host().finished());
    const auto summary = harness_.host().run();
    EXPECT_EQ(summary.frames, 3);
    EXPECT_TRUE(summary.finishedByHost);
    EXPECT_EQ(harness_.hostCallCount("ndkFinish"), 1u);
}

// The address the demo world gives the game must be that of the content server started beside it,
// with the port taken from the server and not fixed.
TEST_F(HostBridgeTest, SampleContentFeedsTheContentServerAndTheDemoWorld) {
    if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
    krvserver::ContentServer* content = harness_.host().contentServer();
    ASSERT_NE(content, nullptr);
    int replies = 0;
    Json::Value data;
    bridge()->sendHttps("/vobrkdnn11/vobrkaccount/account_getAddr", "", [&](const std::string& text) {
        Json::Reader().parse(text, data);
        ++replies;
    });
    ASSERT_TRUE(harness_.host().https().waitIdle(5000));
    ASSERT_EQ(replies, 1);
    EXPECT_EQ(data["data"]["resip"].asString(), "127.0.0.1");
    EXPECT_EQ(data["data"]["resport"].asInt(), content->port());
    EXPECT_GT(harness_.host().log().count("note", "demo world"), 0u);
}

// The exit code tells the outcomes apart: 0 for a finished run, 2 for an argument that cannot be
// read and 1 for a content folder that is not there.
TEST(DesktopMainTest, HeadlessRunEndsCleanlyAfterItsFrames) {
    std::ostringstream out;
    EXPECT_EQ(krvhost::runDesktopMain({"--headless", "--frames", "30", "--quiet"}, out), 0);
    EXPECT_NE(out.str().find("30 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 scene switches"), std::string::npos) << out.str();

    std::ostringstream bad;
    EXPECT_EQ(krvhost::runDesktopMain({"--frames", "many"}, bad), 2);
    std::ostringstream missing;
    EXPECT_EQ(krvhost::runDesktopMain({"--headless", "--quiet", "--content", "/nonexistent/krv"}, missing),
              1);
}

}  // namespace

// The activity's push token arrives on the host's thread and is kept, cut to 511 bytes, on the game's.
TEST_F(HostBridgeTest, ActivityPushTokenIsStoredOnTheGameThread) {
    jni::Env* env = jni::JniSupport::getEnv();
    // 600 bytes are longer than the limit, so the stored text shows the cut: 511 are kept and 89
    // dropped.
    const std::string token(600, 't');
    jni::jbyteArray bytes = env->newByteArray(static_cast<jni::jsize>(token.size()));
    env->setByteArrayRegion(bytes, 0, static_cast<jni::jsize>(token.size()),
                            reinterpret_cast<const jni::jbyte*>(token.data()));
    std::thread host([env, bytes] { Java_com_jni_GameActivity_nativePushToken(env, nullptr, bytes); });
    // The entry has fully returned before the check, so an empty setting means the token is
    // waiting for a frame and not that the thread was slow.
    host.join();
    EXPECT_EQ(harness_.settings().getStringForKey("GCMPuchToken", ""), "");
    harness_.runFrames(1);
    EXPECT_EQ(harness_.settings().getStringForKey("GCMPuchToken", ""), std::string(511, 't'));
    env->deleteLocalRef(bytes);
    Java_com_jni_GameActivity_nativePushToken(env, nullptr, nullptr);  // a null array stores an empty text
    harness_.runFrames(1);
    // The default "unset" would come back if nothing had been stored, so the empty text here is
    // one that was really written.
    EXPECT_EQ(harness_.settings().getStringForKey("GCMPuchToken", "unset"), "");
}
