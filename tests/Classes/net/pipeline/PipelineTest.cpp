/*
 * Follows single requests from construction to the end of their connector. The tests build a
 * request, let a frame start it, answer the id the host was given and let another frame dispatch
 * the reply, then look at the journal, the queue, the alert flag and the connector counts. Besides
 * the plain path they cover replies that open the network alert, the two choices of that alert,
 * and receivers that vanish, throw or are null. Frames are stepped by hand, so each check falls at
 * a known point between two steps.
 */
#include <memory>
#include <stdexcept>

#include "net/ResourceDocu.h"
#include "platform/engine/layer/Layer.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace pipelinetest {
namespace {

// Has to equal the default path of request(), because the first test compares the sent path with
// it.
const std::string kPath = "/vobrkdnn11/test/call";
const std::string kOk = R"({"error":"","data":{"gold":5}})";
// Error "0" marks a lost request: it opens the alert and reaches no receiver, unlike other error
// texts, which are dispatched.
const std::string kLost = R"({"error":"0"})";

class PipelineTest : public PipelineFixture {
  protected:
    void SetUp() override {
        // The base comes first, since the screen needs the reset engine and the loaded texts.
        PipelineFixture::SetUp();
        screen_ = showScreen();
    }
    // Builds, lets it start, and returns the id the host was given.
    int started(const std::string& body, Receiver* first, Receiver* second = nullptr) {
        // The frame run here also dispatches replies that are already queued, so a test that wants
        // several replies in one frame starts its requests before delivering. Reading the last
        // sent id is right because one request is started per call.
        request(body, first, second);
        frame();
        return host_.lastSent().id;
    }

    KRV::SceneBase* screen_ = nullptr;
    // Both write into journal_, which belongs to the base class and so exists before these are
    // built.
    Receiver handler_{"handler", journal_};
    Receiver screenReceiver_{"screen", journal_};
};

TEST_F(PipelineTest, StartsOneFrameLaterWithTheVersionSuffixAndCountsOnce) {
    // This version should come back as the res_ver=7 at the end of the sent body.
    HttpRequest::ResourceDocu::inst().setLocalVer(7);
    HttpConnector* connector = request("loginKey=k1&reqseq=12", &handler_, &screenReceiver_);
    // Building the connector neither sends nor counts; both happen in the next frame.
    EXPECT_TRUE(host_.sent().empty());
    EXPECT_EQ(HttpConnector::_requestCount, 0);

    frame();
    ASSERT_EQ(host_.sent().size(), 1u);
    const FakeHost::Sent sent = host_.lastSent();
    EXPECT_EQ(sent.path, kPath);
    EXPECT_EQ(sent.body, "loginKey=k1&reqseq=12&version=VER 2.0.4&res_ver=7");
    EXPECT_EQ(connector->getBody(), "loginKey=k1&reqseq=12");  // the stored body stays bare
    EXPECT_EQ(connector->getMethod(), "POST");
    EXPECT_NE(sent.id, 0);
    EXPECT_EQ(connector->getRequestId(), sent.id);
    EXPECT_TRUE(JNIController::sharedJNIcontroller()->isPending(sent.id));
    EXPECT_EQ(HttpConnector::_requestCount, 1);
}

TEST_F(PipelineTest, WithoutARunningSceneTheRequestIsNeverSentNorCounted) {
    // Takes away the scene that SetUp put on stage.
    g2d::Director::reset();
    request("a=1", &handler_);
    frame(3);
    EXPECT_TRUE(host_.sent().empty());
    EXPECT_EQ(HttpConnector::_requestCount, 0);
}

TEST_F(PipelineTest, AnswerReachesBothReceiversInOrderAndTheConnectorGoes) {
    const int id = started("a=1", &handler_, &screenReceiver_);
    // A non-empty error other than "0" is still a normal reply, and the receivers get both the
    // code and the data.
    deliver(id, R"({"error":"51","data":{"gold":5}})");
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(journal_.empty());  // only the game thread's pump dispatches

    frame();
    ASSERT_EQ(journal_.size(), 2u);
    EXPECT_EQ(journal_[0].who, "handler");
    EXPECT_EQ(journal_[1].who, "screen");
    for (const auto& got : journal_) {
        EXPECT_EQ(got.error, "51");
        EXPECT_EQ(got.data["gold"].asInt(), 5);
    }
    // The connector is destroyed in the same frame that dispatched its reply.
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
    EXPECT_EQ(HttpConnector::_requestCount, 0);
    EXPECT_TRUE(logged("HttpConnector::~HttpConnector() end"));
}

TEST_F(PipelineTest, EnvelopesThatCannotBeDispatchedOpenTheNetworkAlert) {
    struct Case {
        const char* name;
        std::string reply;
        bool dispatched;
        std::string error;
        bool nullData;
    };
    // The rows draw the line between the two outcomes: a reply is dispatched if it is an object
    // whose error member is a string other than "0". Missing data is allowed and arrives as null,
    // while a numeric 0 or a null error counts as unusable.
    const Case cases[] = {
        {"success without data", R"({"error":""})", true, "", true},
        {"error code", R"({"error":"1113","data":[]})", true, "1113", false},
        {"lost", kLost, false, "", false},
        {"not JSON", "<html>502</html>", false, "", false},
        {"array", R"([{"error":""}])", false, "", false},
        {"no error member", R"({"data":{"gold":5}})", false, "", false},
        {"numeric error", R"({"error":0,"data":{}})", false, "", false},
        {"null error", R"({"error":null})", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        // Cleared for each row, so a flag left by an earlier one cannot satisfy the check below.
        KRV::SceneBase::_isVisibleNetworkRetry = false;
        // Shown before each reply because the alert path has to take it down again.
        vu::showLoadingBar(screen_);
        deliver(started("a=1", &handler_, &screenReceiver_), c.reply);
        frame();
        if (c.dispatched) {
            ASSERT_EQ(journal_.size(), 2u);
            EXPECT_EQ(journal_[1].error, c.error);
            EXPECT_EQ(journal_[1].data.isNull(), c.nullData);
            EXPECT_FALSE(KRV::SceneBase::_isVisibleNetworkRetry);
            vu::hideLoadingBar();
        } else {
            EXPECT_TRUE(journal_.empty());
            EXPECT_TRUE(KRV::SceneBase::_isVisibleNetworkRetry);
            EXPECT_FALSE(vu::isVisibleLoadingBar());
            ASSERT_NE(topDialog(), nullptr);
            EXPECT_EQ(topDialog()->getType(), KRV::PopupDialog::kSelect);
            // This also releases the failed connector, which the final live count relies on, and
            // leaves for the title, so the next row needs a new screen.
            topDialog()->cbHander2(nullptr);  // RELOGIN disposes of it
            screen_ = showScreen();
        }
    }
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
}

TEST_F(PipelineTest, TwoRepliesInOneFrameWithTheFirstLostDispatchTheSecondNextFrame) {
    const int first = started("n=1", &handler_);
    const int second = started("n=2", &screenReceiver_);
    // The lost reply ends the pumping for this frame, so the second stays in the queue. The open
    // alert does not hold it back any longer than that: the next frame dispatches it.
    deliver(first, kLost);
    deliver(second, kOk);

    frame();
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(KRV::SceneBase::_isVisibleNetworkRetry);
    EXPECT_EQ(openDialogs(), 1u);
    EXPECT_EQ(topDialog()->getTitle()->getString(), "Notice");
    EXPECT_EQ(queued(), 1u);

    frame();
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].who, "screen");
    EXPECT_EQ(HttpConnector::liveCount(), 1u);  // the alert still holds the lost one
}

TEST_F(PipelineTest, RetryResendsTheIdenticalBodyWithTheFirstTwoReceivers) {
    Receiver third("third", journal_);
    HttpConnector* failed = request("loginKey=k&reqseq=41", &handler_, &screenReceiver_);
    // Three receivers go in, but the retry takes over the first two, handler and screen.
    failed->push_callback(&third, httpcallback_selector(Receiver::ncbReply));
    frame();
    const FakeHost::Sent firstTry = host_.lastSent();
    deliver(firstTry.id, kLost);
    frame();
    ASSERT_NE(topDialog(), nullptr);

    // The failed connector is gone after this call, so the pointer from above must not be used
    // again.
    topDialog()->cbHander1(nullptr);  // RETRY
    EXPECT_FALSE(KRV::SceneBase::_isVisibleNetworkRetry);
    EXPECT_EQ(HttpConnector::_requestCount, 0);  // the old one is gone, the new one not started
    frame();
    ASSERT_EQ(host_.sent().size(), 2u);
    const FakeHost::Sent again = host_.lastSent();
    EXPECT_EQ(again.path, firstTry.path);
    // Equal down to reqseq=41: the retry repeats the old counter value and does not take a new
    // one, while the request id does change.
    EXPECT_EQ(again.body, firstTry.body);
    EXPECT_NE(again.id, firstTry.id);
    EXPECT_EQ(HttpConnector::_requestCount, 1);

    deliver(again.id, kOk);
    frame();
    ASSERT_EQ(journal_.size(), 2u);  // the third receiver is not carried over
    EXPECT_EQ(journal_[0].who, "handler");
    EXPECT_EQ(journal_[1].who, "screen");
}

TEST_F(PipelineTest, ReloginGoesToTheTitleAndCallsNoReceiver) {
    deliver(started("a=1", &handler_, &screenReceiver_), kLost);
    frame();
    topDialog()->cbHander2(nullptr);
    // The scene change takes effect in this frame, so the current layer is looked up after it.
    frame();
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(ZR_ENGINE::ZR_Engine::getCurrentLayer()), nullptr);
    EXPECT_TRUE(journal_.empty());
    EXPECT_FALSE(KRV::SceneBase::_isVisibleNetworkRetry);
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
    EXPECT_EQ(HttpConnector::_requestCount, 0);
}

TEST_F(PipelineTest, EmptyReplyOpensTheAlertNextFrameAndLeavesTheSpinner) {
    vu::showLoadingBar(screen_);
    const int id = started("a=1", &handler_);
    // An empty text never enters the queue. The id is dropped at once and the alert waits for the
    // next frame, and unlike a lost reply this path leaves the spinner showing.
    deliver(id, "");
    EXPECT_EQ(queued(), 0u);
    EXPECT_FALSE(KRV::SceneBase::_isVisibleNetworkRetry);  // nothing on the host's thread
    frame();
    EXPECT_TRUE(KRV::SceneBase::_isVisibleNetworkRetry);
    EXPECT_EQ(openDialogs(), 1u);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    EXPECT_TRUE(journal_.empty());
    EXPECT_FALSE(JNIController::sharedJNIcontroller()->isPending(id));
}

TEST_F(PipelineTest, FailureToHandOverOpensTheAlertAndLeavesNothingPending) {
    // Takes the place of the fake host's handler for the same method, so the hand-over itself
    // fails.
    jni::MethodRegistry::getInstance().registerStatic(
        JNISend::kHostClass, "sendHttps", "(Ljava/lang/String;Ljava/lang/String;II)V",
        [](jni::Env&, const std::vector<jni::Value>&) -> jni::Value {
            throw std::runtime_error("host gone");
        });
    request("a=1", &handler_);
    frame();
    EXPECT_TRUE(logged("exception caught: host gone"));
    EXPECT_EQ(JNIController::sharedJNIcontroller()->pendingCount(), 0u);
    // The first frame tries to send and catches the exception; the alert is seen after this second
    // one.
    frame();
    EXPECT_TRUE(KRV::SceneBase::_isVisibleNetworkRetry);
    EXPECT_EQ(openDialogs(), 1u);
}

TEST_F(PipelineTest, GoneOrCancelledScreensAreSkippedButTheHandlerStillRuns) {
    // Held by pointer so that it can be destroyed in the middle of the test, while its reply is
    // already queued.
    auto gone = std::make_unique<Receiver>("gone", journal_);
    const int waiting = started("a=1", &handler_, gone.get());
    HttpConnector* kept = request("b=2", &handler_, &screenReceiver_);
    frame();
    const int cancelled = host_.lastSent().id;
    deliver(waiting, kOk);  // queued before the screen goes
    gone.reset();
    // Drops the screen's receiver and keeps the handler, so the count falls from two to one.
    kept->cancelUserCallback();
    EXPECT_EQ(kept->receivers().size(), 1u);
    deliver(cancelled, kOk);

    // Both replies are dispatched in this one frame; neither is lost, so nothing ends the pumping
    // early.
    frame();
    ASSERT_EQ(journal_.size(), 2u);
    EXPECT_EQ(journal_[0].who, "handler");
    EXPECT_EQ(journal_[1].who, "handler");
}

TEST_F(PipelineTest, ReplacedScreenIsNotCalledButItsHandlerIs) {
    // A real screen as receiver: replacing its scene destroys it while its request is pending.
    KRV::SceneBase* first = screen_;
    // Built by hand because request() accepts Receiver objects only, and here the second target is
    // a scene.
    auto* connector = new HttpConnector("api.test", 443, kPath, "a=1", &handler_,
                                        httpcallback_selector(Receiver::ncbReply));
    connector->push_callback(first, httpcallback_selector(KRV::SceneBase::ncbSendLogin));
    frame();
    const int id = host_.lastSent().id;
    showScreen();
    frame();
    // The connector is still waiting for its reply, so it may be read here; the destroyed screen
    // has left its list.
    EXPECT_EQ(connector->receivers().size(), 1u);
    deliver(id, kOk);
    frame();
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].who, "handler");
}

TEST_F(PipelineTest, RepliesWaitWhileNoScreenPumps) {
    const int id = started("a=1", &handler_);
    g2d::Scene* plain = g2d::Scene::create();
    // A bare layer has no reply pump, so the reply stays queued through the five frames below.
    plain->addChild(g2d::Layer::create());
    g2d::Director::getInstance()->replaceScene(plain);
    frame();
    deliver(id, kOk);
    frame(5);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(queued(), 1u);
    showScreen();  // pumps from the frame after it entered
    frame();
    ASSERT_EQ(journal_.size(), 1u);
}

TEST_F(PipelineTest, ThrowingReceiverStopsTheRestHidesTheSpinnerAndFreesTheConnector) {
    // The throwing method comes first, so an empty journal proves that the screen's receiver was
    // not reached.
    auto* connector = new HttpConnector("api.test", 443, kPath, "a=1", &handler_,
                                        httpcallback_selector(Receiver::ncbThrow));
    connector->push_callback(&screenReceiver_, httpcallback_selector(Receiver::ncbReply));
    frame();
    vu::showLoadingBar(screen_);
    deliver(host_.lastSent().id, kOk);
    frame();
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(logged("exception caught: boom"));
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
}

TEST_F(PipelineTest, NullReceiversAreNeverStored) {
    // The three calls cover a null target in the constructor, a null handler and a null target in
    // push_callback.
    HttpConnector* connector = request("a=1", nullptr);
    connector->push_callback(&handler_, nullptr);
    connector->push_callback(nullptr, httpcallback_selector(Receiver::ncbReply));
    EXPECT_TRUE(connector->receivers().empty());
    // A request without receivers is still sent, and its reply still frees the connector.
    frame();
    deliver(host_.lastSent().id, kOk);
    frame();
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
}

}  // namespace
}  // namespace pipelinetest
