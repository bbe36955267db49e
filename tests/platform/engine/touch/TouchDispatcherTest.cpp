/*
 * Feeds raw finger arrays to the process-wide touch dispatcher and checks which handlers hear
 * about each touch, in what order and with what coordinates. Targeted handlers are asked one touch
 * at a time and may claim it; standard handlers receive the remaining touches of an event as one
 * batch. Both kinds of recorder write to the fixture's log, so a single expected list covers calls
 * across handlers. Other tests change the registrations in the middle of a dispatch. The fixture
 * resets the dispatcher before and after each test.
 */
#include "platform/engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace g2d {
namespace {

using Log = std::vector<std::string>;

// A targeted handler that writes what it receives; claims when told to.
class Recorder : public TargetedTouchDelegate {
  public:
    Recorder(std::string name, Log& log, bool claims = true)
        : name_(std::move(name)), log_(log), claims_(claims) {}
    bool ccTouchBegan(Touch* touch) override {
        log_.push_back(name_ + ":began" + std::to_string(touch->getID()));
        // Runs after the log entry but before the claim is returned, so a test can change
        // registrations while the dispatcher is still waiting for the answer.
        if (onBegan) onBegan();
        return claims_;
    }
    void ccTouchMoved(Touch* touch) override {
        log_.push_back(name_ + ":moved" + std::to_string(touch->getID()));
    }
    void ccTouchEnded(Touch* touch) override {
        log_.push_back(name_ + ":ended" + std::to_string(touch->getID()));
    }
    void ccTouchCancelled(Touch* touch) override {
        log_.push_back(name_ + ":cancelled" + std::to_string(touch->getID()));
    }
    std::function<void()> onBegan;

  private:
    std::string name_;
    Log& log_;
    bool claims_;
};

// Writes one line per batch, not per touch, so the log shows how touches were grouped.
class MultiRecorder : public StandardTouchDelegate {
  public:
    MultiRecorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void ccTouchesBegan(const std::vector<Touch*>& t) override { write("began", t); }
    void ccTouchesMoved(const std::vector<Touch*>& t) override { write("moved", t); }
    void ccTouchesEnded(const std::vector<Touch*>& t) override { write("ended", t); }
    void ccTouchesCancelled(const std::vector<Touch*>& t) override { write("cancelled", t); }

  private:
    void write(const char* phase, const std::vector<Touch*>& touches) {
        std::string line = name_ + ":" + phase;
        // Ids are joined without a separator: touches 2 and 3 in one call give "layer:began23",
        // while two calls would give two lines.
        for (Touch* touch : touches) line += std::to_string(touch->getID());
        log_.push_back(line);
    }
    std::string name_;
    Log& log_;
};

// An engine object handler, to check it is kept alive while a dispatch uses it.
class RefRecorder : public Ref, public TargetedTouchDelegate {
  public:
    explicit RefRecorder(int* destroyed) : destroyed_(destroyed) {}
    ~RefRecorder() override { ++*destroyed_; }
    bool ccTouchBegan(Touch*) override {
        // The hook runs before the counter is raised on purpose of the lifetime test: after the
        // hook has unregistered this object, the next statement still writes to it, so it must not
        // have been freed yet.
        if (onBegan) onBegan();
        ++calls;
        return true;
    }
    std::function<void()> onBegan;
    int calls = 0;

  private:
    int* destroyed_;
};

class TouchDispatcherTest : public ::testing::Test {
  protected:
    // Used to flip y: screen y 400 becomes design y 80.
    static constexpr float kScreenHeight = 480;

    void SetUp() override {
        TouchDispatcher::reset();
        // Screen pixels with y down into points with y up, at the same scale.
        dispatcher().setScreenToDesign([](const Vec2& p) { return Vec2(p.x, kScreenHeight - p.y); });
    }
    // Handlers that were locals of the test body are already gone here, so their registrations
    // must not survive into the next test.
    void TearDown() override { TouchDispatcher::reset(); }

    static TouchDispatcher& dispatcher() { return TouchDispatcher::getInstance(); }
    // Each helper passes the addresses of its own parameters as arrays of length one. Moves
    // default to 12 and begins to 10, so a default move really changes the position.
    static void begin(int id, float x = 10, float y = 10) { dispatcher().handleTouchesBegin(1, &id, &x, &y); }
    static void move(int id, float x = 12, float y = 12) { dispatcher().handleTouchesMove(1, &id, &x, &y); }
    static void end(int id, float x = 12, float y = 12) { dispatcher().handleTouchesEnd(1, &id, &x, &y); }
    static void cancel(int id, float x = 12, float y = 12) {
        dispatcher().handleTouchesCancel(1, &id, &x, &y);
    }
    void tap(int id) {
        begin(id);
        move(id);
        end(id);
    }

    Log log;
};

// One registration order and the began lines it must produce.
struct OrderCase {
    const char* name;
    std::vector<int> priorities;  // in registration order; handler i is named "h<i>"
    Log expected;
};

TEST_F(TouchDispatcherTest, TargetedHandlersRunByPriorityThenNewestFirst) {
    // In the mixed case -229 (h1) comes first and -130 (h3) next; h0 and h2 share -128, so h2,
    // registered later, goes before h0.
    const std::vector<OrderCase> cases = {
        {"lower number first", {0, -10, 5}, {"h1:began0", "h0:began0", "h2:began0"}},
        {"equal: registered last first", {-128, -128, -128}, {"h2:began0", "h1:began0", "h0:began0"}},
        {"mixed", {-128, -229, -128, -130}, {"h1:began0", "h3:began0", "h2:began0", "h0:began0"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's handlers were destroyed at the end of its pass while still
        // registered, so the reset must come before any new touch.
        TouchDispatcher::reset();
        log.clear();
        std::vector<std::unique_ptr<Recorder>> handlers;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            // None of them claims, so swallowing never applies and each handler gets its began
            // line.
            handlers.push_back(std::make_unique<Recorder>("h" + std::to_string(i), log, false));
            dispatcher().addTargetedDelegate(handlers.back().get(), c.priorities[i], true);
        }
        begin(0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatcherTest, SwallowedTouchReachesNoLaterHandler) {
    struct Case {
        bool swallows;
        Log expected;
    };
    // When the first handler claims and swallows, the others miss the whole touch, not just its
    // beginning. Without swallowing, every phase visits first, second and then the layer.
    const std::vector<Case> cases = {
        {true, {"first:began0", "first:moved0", "first:ended0"}},
        {false,
         {"first:began0", "second:began0", "layer:began0", "first:moved0", "second:moved0", "layer:moved0",
          "first:ended0", "second:ended0", "layer:ended0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swallows ? "swallowing" : "not swallowing");
        TouchDispatcher::reset();
        log.clear();
        Recorder first("first", log), second("second", log);
        MultiRecorder layer("layer", log);
        dispatcher().addStandardDelegate(&layer, -1000);  // standard layers come last whatever their number
        dispatcher().addTargetedDelegate(&second, 0, false);
        // Registered after second, yet asked before it, because -10 sorts ahead of 0.
        dispatcher().addTargetedDelegate(&first, -10, c.swallows);
        tap(0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatcherTest, OnlyTheClaimerGetsMovesAndEnd) {
    Recorder claimer("claimer", log, true), passer("passer", log, false);
    MultiRecorder layer("layer", log);
    dispatcher().addTargetedDelegate(&claimer, 0, true);
    // Asked first because of -1, but it refuses the touch. Its swallow flag then has no effect:
    // the touch goes on to the claimer, which swallows it and so keeps it from the layer.
    dispatcher().addTargetedDelegate(&passer, -1, true);
    dispatcher().addStandardDelegate(&layer, 0);
    tap(3);
    EXPECT_EQ(log, (Log{"passer:began3", "claimer:began3", "claimer:moved3", "claimer:ended3"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, StandardLayerGetsTheUnswallowedTouchesOfOneEvent) {
    // Claims only touch 1.
    class ClaimsOne : public TargetedTouchDelegate {
      public:
        bool ccTouchBegan(Touch* touch) override { return touch->getID() == 1; }
    } claimsOne;
    MultiRecorder layer("layer", log);
    dispatcher().addTargetedDelegate(&claimsOne, 0, true);
    dispatcher().addStandardDelegate(&layer, 0);
    int ids[] = {1, 2, 3};
    float xs[] = {1, 2, 3}, ys[] = {1, 2, 3};
    // Touch 1 is claimed and swallowed, so the layer gets 2 and 3 together in a single call, and
    // the same pair again at the end.
    dispatcher().handleTouchesBegin(3, ids, xs, ys);
    dispatcher().handleTouchesEnd(3, ids, xs, ys);
    EXPECT_EQ(log, (Log{"layer:began23", "layer:ended23"}));
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringDispatchWaitsForTheNextTouch) {
    Recorder late("late", log, false);
    Recorder adder("adder", log, false);
    // Priority -100 would put the new handler ahead of the adder, but touch 0 is already being
    // dispatched, so it is first asked for touch 1.
    adder.onBegan = [&] { dispatcher().addTargetedDelegate(&late, -100, true); };
    dispatcher().addTargetedDelegate(&adder, 0, true);
    begin(0);
    // Without this, touch 1 would run the hook and register the late handler a second time.
    adder.onBegan = nullptr;
    begin(1);
    EXPECT_EQ(log, (Log{"adder:began0", "late:began1", "adder:began1"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringDispatchIsNotCalledAgain) {
    Recorder victim("victim", log);
    Recorder remover("remover", log, false);
    MultiRecorder layer("layer", log);
    // The remover sits at -1, ahead of the victim at 0 and the layer, so both are dropped before
    // their turn for this same touch. Neither may be called for its began, its move or its end.
    remover.onBegan = [&] {
        dispatcher().removeTargetedDelegate(&victim);
        dispatcher().removeStandardDelegate(&layer);
    };
    dispatcher().addTargetedDelegate(&victim, 0, true);
    dispatcher().addTargetedDelegate(&remover, -1, true);
    dispatcher().addStandardDelegate(&layer, 0);
    tap(0);
    EXPECT_EQ(log, (Log{"remover:began0"}));
    EXPECT_FALSE(dispatcher().isRegistered(&victim));
}

TEST_F(TouchDispatcherTest, EngineObjectHandlerLivesUntilTheDispatchThatDroppedItEnds) {
    int destroyed = 0;
    auto* handler = new RefRecorder(&destroyed);
    auto* second = new RefRecorder(&destroyed);
    // Not swallowing, so the second handler would be next in line after this one claims.
    dispatcher().addTargetedDelegate(handler, 0, false);
    dispatcher().addTargetedDelegate(second, 1, false);
    // The only outside reference goes now; the dispatcher keeps the handlers.
    handler->release();
    second->release();
    // Drops the running handler and one still waiting for its turn. Both must stay alive until the
    // dispatch ends, so the count is 0 here and 2 once begin has returned.
    handler->onBegan = [&] {
        dispatcher().removeTargetedDelegate(handler);
        dispatcher().removeTargetedDelegate(second);
        EXPECT_EQ(destroyed, 0);
    };
    begin(0);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(TouchDispatcherTest, CancelReachesTheClaimer) {
    Recorder claimer("claimer", log);
    MultiRecorder layer("layer", log);
    // Not swallowing, so the layer follows the touch too and must also hear of the cancel.
    dispatcher().addTargetedDelegate(&claimer, 0, false);
    dispatcher().addStandardDelegate(&layer, 0);
    begin(0);
    cancel(0);
    begin(1);
    // Has the same effect as a cancel from the host: claimer first, then layer. It also forgets
    // the touch, which is why the end that follows finds nothing.
    dispatcher().cancelAllTouches();
    end(1);  // already over: nothing
    EXPECT_EQ(log, (Log{"claimer:began0", "layer:began0", "claimer:cancelled0", "layer:cancelled0",
                        "claimer:began1", "layer:began1", "claimer:cancelled1", "layer:cancelled1"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, BeginForAnIdStillDownCancelsTheOldTouchFirst) {
    Recorder claimer("claimer", log);
    dispatcher().addTargetedDelegate(&claimer, 0, true);
    begin(4);
    // The id is reused with no end in between. The old touch is closed with a cancel before the
    // new one begins, so each began is matched by exactly one cancelled or ended.
    begin(4);
    end(4);
    EXPECT_EQ(log, (Log{"claimer:began4", "claimer:cancelled4", "claimer:began4", "claimer:ended4"}));
}

TEST_F(TouchDispatcherTest, SuspendedDispatchDropsNewTouchesAndCancelsEndingOnes) {
    Recorder claimer("claimer", log);
    dispatcher().addTargetedDelegate(&claimer, 0, true);
    begin(0);
    // Touch 0 is already claimed, so its claimer still has to learn that it is over: the move is
    // dropped and the end arrives as a cancel. Touch 1 began while suspended, so neither its begin
    // nor its end is reported.
    dispatcher().setDispatchEvents(false);
    begin(1);
    move(0);
    end(0);
    end(1);
    dispatcher().setDispatchEvents(true);
    tap(2);
    EXPECT_EQ(log, (Log{"claimer:began0", "claimer:cancelled0", "claimer:began2", "claimer:moved2",
                        "claimer:ended2"}));
}

TEST_F(TouchDispatcherTest, SetPriorityReordersAndKeepsClaims) {
    Recorder a("a", log), b("b", log, false);
    dispatcher().addTargetedDelegate(&a, 0, true);
    dispatcher().addTargetedDelegate(&b, -5, true);
    begin(0);
    // Moves a from 0 to ahead of b while it holds touch 0. The claim survives, so a still gets
    // ended0. For touch 1 a is asked first and swallows it, so b logs nothing.
    dispatcher().setPriority(-10, &a);
    end(0);
    begin(1);
    EXPECT_EQ(log, (Log{"b:began0", "a:began0", "a:ended0", "a:began1"}));
}

TEST_F(TouchDispatcherTest, TouchCarriesDesignAndScreenLocations) {
    std::vector<RefPtr<Touch>> seen;
    class Keeper : public TargetedTouchDelegate {
      public:
        explicit Keeper(std::vector<RefPtr<Touch>>& seen) : seen_(seen) {}
        bool ccTouchBegan(Touch* touch) override {
            // Keeps a reference to the touch itself, not a copy, so the test can read it after
            // later moves.
            seen_.emplace_back(touch);
            return true;
        }

      private:
        std::vector<RefPtr<Touch>>& seen_;
    } keeper(seen);
    dispatcher().addTargetedDelegate(&keeper, 0, true);
    begin(7, 10, 400);
    move(7, 15, 390);
    move(7, 30, 380);
    // One began call, and the kept object follows the moves: the checks below read the state after
    // the second one.
    ASSERT_EQ(seen.size(), 1u);
    Touch* t = seen[0].get();
    EXPECT_EQ(t->getID(), 7);
    // Design y is 480 minus screen y, so 400, 390 and 380 become 80, 90 and 100. The delta spans
    // only the last move: 30 - 15 = 15 and 100 - 90 = 10.
    EXPECT_EQ(t->getStartLocation(), Vec2(10, 80));
    EXPECT_EQ(t->getPreviousLocation(), Vec2(15, 90));
    EXPECT_EQ(t->getLocation(), Vec2(30, 100));
    EXPECT_EQ(t->getDelta(), Vec2(15, 10));
    EXPECT_EQ(t->getLocationInView(), Vec2(30, 380));
    EXPECT_EQ(t->getPreviousLocationInView(), Vec2(15, 390));
    EXPECT_EQ(t->getStartLocationInView(), Vec2(10, 400));
}

TEST_F(TouchDispatcherTest, MalformedHostInputIsIgnored) {
    Recorder claimer("claimer", log);
    dispatcher().addTargetedDelegate(&claimer, 0, true);
    // Holds a repeated id and, for id 2, an x that is not a number.
    int ids[] = {1, 1, 2};
    float nan = std::nanf("");
    float xs[] = {5, 6, nan}, ys[] = {5, 6, 7};
    // A zero or negative count, or a null for any one of the three arrays, makes the whole call do
    // nothing.
    dispatcher().handleTouchesBegin(0, ids, xs, ys);
    dispatcher().handleTouchesBegin(-3, ids, xs, ys);
    dispatcher().handleTouchesBegin(3, nullptr, xs, ys);
    dispatcher().handleTouchesBegin(3, ids, nullptr, ys);
    dispatcher().handleTouchesBegin(3, ids, xs, nullptr);
    EXPECT_TRUE(log.empty());
    // A repeated id in one batch counts once; a touch with no valid place is dropped.
    dispatcher().handleTouchesBegin(3, ids, xs, ys);
    EXPECT_EQ(log, (Log{"claimer:began1"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 1u);
    end(99);  // never began
    // The same arrays again: id 1 moves once despite being listed twice, and id 2 was never
    // accepted, so it stays silent.
    dispatcher().handleTouchesMove(3, ids, xs, ys);
    EXPECT_EQ(log, (Log{"claimer:began1", "claimer:moved1"}));
}

TEST_F(TouchDispatcherTest, FingersBeyondTheLimitAreIgnored) {
    std::vector<int> ids;
    std::vector<float> xs, ys;
    // The batch must hold more fingers than kMaxTouches for this test to mean anything; raise 15
    // if the limit grows to reach it.
    for (int i = 0; i < 15; ++i) {
        ids.push_back(i);
        xs.push_back(1);
        ys.push_back(1);
    }
    dispatcher().handleTouchesBegin(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    EXPECT_EQ(dispatcher().activeTouchCount(), TouchDispatcher::kMaxTouches);
    // Also ends the ids that were turned away; those are ignored and the count still comes back to
    // zero.
    dispatcher().handleTouchesEnd(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

}  // namespace
}  // namespace g2d
