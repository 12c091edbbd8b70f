/*
 * Checks when actions and timers on a node take effect, by stepping a manual clock one frame at a
 * time. Each frameAfter call moves the clock and draws one frame, and the director hands the
 * elapsed time to the running actions and the scheduled callbacks. The expected positions and
 * counts follow from adding up those steps, so changing one step shifts every check after it. The
 * later tests of each group cover pausing, cancelling, and callbacks that change what is scheduled
 * while they run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/action/Action.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A node in a running scene without drawing; the engine clock is manual.
struct Headless : enginetest::HeadlessFixture {
    // The base set-up comes first because it supplies the scene. The node joins that running
    // scene, since actions and timers on a node outside one stand still.
    void SetUp() override {
        HeadlessFixture::SetUp();
        node = Node::create();
        scene->addChild(node.get());
        d().drawFrame();  // starts the clock: the first frame has no delta
    }
    static Director& d() { return Director::shared(); }
    // Advances the engine clock, then runs one frame with that delta.
    void frameAfter(double seconds) {
        // The clock moves before the frame is drawn; the other way round, the time would only show
        // up in the following frame.
        clock.advance(seconds);
        d().drawFrame();
    }

    // As a member it is constructed before SetUp runs, so the first frame drawn there already
    // reads the manual clock.
    ScopedManualClock clock;
    RefPtr<Node> node;
};

using engine_Actions = Headless;
using engine_Timers = Headless;

TEST_F(engine_Actions, SequenceOfMovesAndCallsEndsAtTheRightPlaceAtTheRightTime) {
    std::vector<std::pair<int, Vec2>> calls;
    // At 0.5 s the first move is halfway, at 1.0 s it ends and its call runs in the same frame, at
    // 1.25 s the second move is halfway from y 0 to 50, and at 1.5 s everything is done.
    node->runAction(Sequence::create({
        MoveTo::create(1.0f, {100, 0}),
        Call::create([&] { calls.emplace_back(1, node->position()); }),
        MoveTo::create(0.5f, {100, 50}),
        Call::create([&] { calls.emplace_back(2, node->position()); }),
    }));
    // The sequence counts as a single action, however many steps it holds.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frameAfter(0.5);
    EXPECT_EQ(node->position(), Vec2(50, 0));
    EXPECT_TRUE(calls.empty());
    frameAfter(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, Vec2(100, 0));
    frameAfter(0.25);
    EXPECT_EQ(node->position(), Vec2(100, 25));
    frameAfter(0.25);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].second, Vec2(100, 50));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    frameAfter(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(engine_Actions, LongFrameFinishesEverythingDueInOrder) {
    std::vector<int> order;
    node->runAction(Sequence::create({Call::create([&] { order.push_back(1); }), Delay::create(0.2f),
                                      Call::create([&] { order.push_back(2); }), MoveTo::create(0.3f, {10, 10}),
                                      Call::create([&] { order.push_back(3); })}));
    frameAfter(0);  // the leading call runs at once
    EXPECT_EQ(order, std::vector<int>({1}));
    // The steps need 0.5 s in total. Time left over from one step has to carry into the next, or a
    // single long frame would not reach the last call.
    frameAfter(5);
    EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(node->position(), Vec2(10, 10));
}

TEST_F(engine_Actions, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    // Scale starts at 1, so after 0.25 s of 0.5 s it is halfway: 2 towards 3 across and 1.5
    // towards 2 down. The scaling ends at 0.5 s, but the spawn stays running until the move ends
    // at 1 s.
    node->runAction(Spawn::create({MoveTo::create(1.0f, {40, 0}), ScaleTo::create(0.5f, 3.0f, 2.0f)}));
    frameAfter(0.25);
    EXPECT_EQ(node->position(), Vec2(10, 0));
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->scaleY(), 1.5f);
    frameAfter(0.5);
    EXPECT_FLOAT_EQ(node->scaleX(), 3.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frameAfter(0.25);
    EXPECT_EQ(node->position(), Vec2(40, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(engine_Actions, StopAllActionsCancelsPendingCalls) {
    int called = 0;
    node->runAction(Sequence::create({Delay::create(1.0f), Call::create([&] { ++called; })}));
    auto tagged = MoveTo::create(2.0f, {1, 1});
    tagged->setTag(7);
    node->runAction(tagged);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->actionByTag(7), tagged.get());
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    // Two seconds is longer than the 1 s delay, so the call would have run by now had it survived
    // the stop.
    frameAfter(2);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(engine_Actions, CallMayStopItsOwnSequenceAndRemoveItsNode) {
    int after = 0;
    // The lambda captures the fixture, so resetting node here clears the fixture's own reference
    // while the sequence is still being stepped. The reset comes last because the two calls before
    // it go through that pointer.
    node->runAction(Sequence::create({Call::create([&] {
                                          node->stopAllActions();
                                          node->removeFromParent();
                                          node.reset();  // the last reference goes
                                      }),
                                      Call::create([&] { ++after; })}));
    frameAfter(0.1);
    EXPECT_FALSE(node);
    EXPECT_EQ(after, 0);
}

TEST_F(engine_Actions, NodeOutsideARunningSceneWaitsUntilResumed) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(1.0f, {10, 0}));
    frameAfter(0.5);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    // The action manager resumes a target that is not in a running scene.
    d().actionManager().resumeTarget(loose.get());
    // Only the time after the resume counts: half of the 1 s move gives 5, although a full second
    // has passed since the action was added.
    frameAfter(0.5);
    EXPECT_EQ(loose->position(), Vec2(5, 0));
    // Pausing a running node stops its actions until resumed.
    node->runAction(MoveTo::create(1.0f, {10, 0}));
    node->pause();
    frameAfter(0.5);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    node->resume();
    frameAfter(0.5);
    EXPECT_EQ(node->position(), Vec2(5, 0));
}

TEST_F(engine_Timers, OneShotFiresOnceAndACancelledOneNever) {
    int once = 0, cancelled = 0, nextFrame = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.3f, "once");
    node->scheduleOnce([&](float) { ++cancelled; }, 0.3f, "cancelled");
    // A delay of zero means the next frame, not a call from inside scheduleOnce.
    node->scheduleOnce([&](float) { ++nextFrame; }, 0, "next");
    node->unschedule("cancelled");
    EXPECT_TRUE(node->isScheduled("once"));
    EXPECT_FALSE(node->isScheduled("cancelled"));
    frameAfter(0.1);
    EXPECT_EQ(nextFrame, 1);
    EXPECT_EQ(once, 0);
    frameAfter(0.2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    // Runs well past the delay again, to show that neither the spent timers nor the cancelled one
    // come back.
    for (int i = 0; i < 5; ++i) frameAfter(0.3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(nextFrame, 1);
}

TEST_F(engine_Timers, RepeatingTimerKeepsItsIntervalAndCount) {
    std::vector<float> fired;
    // The interval is 0.5 s, with two repeats after a first firing delayed by 1 s. It therefore
    // fires at 1.0, 1.5 and 2.0 s, and the first call reports the whole delay as its elapsed time.
    node->schedule([&](float elapsed) { fired.push_back(elapsed); }, 0.5f, "tick", 2, 1.0f);
    frameAfter(0.5);
    EXPECT_TRUE(fired.empty());  // waits for its delay first
    frameAfter(0.5);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(fired[0], 1.0f);
    frameAfter(0.25);
    frameAfter(0.25);
    frameAfter(0.5);
    ASSERT_EQ(fired.size(), 3u);  // the first firing and two repeats
    EXPECT_FLOAT_EQ(fired[1], 0.5f);
    for (int i = 0; i < 4; ++i) frameAfter(0.5);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(engine_Timers, PauseResumeAndCancelByOwner) {
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 0.1f, "a");
    node->schedule([&](float) { ++b; }, 0.1f, "b");
    frameAfter(0.1);
    EXPECT_EQ(a, 1);
    node->pause();
    frameAfter(0.1);
    frameAfter(0.1);
    EXPECT_EQ(a, 1);
    node->resume();
    // The two paused frames are not made up for, so this frame fires each timer once and brings
    // both counts to 2.
    frameAfter(0.1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    node->unscheduleAll();
    frameAfter(0.1);
    EXPECT_EQ(a + b, 4);
}

TEST_F(engine_Timers, CallbackMayRescheduleItsKeyAndCancelOthers) {
    int first = 0, second = 0, other = 0;
    node->scheduleOnce(
        [&](float) {
            ++first;
            // Both timers are due in this frame, but this one was scheduled first, so it can still
            // cancel the other before its turn.
            node->unschedule("other");
            // Reuses the key of the timer that is firing. The new entry has to survive the old
            // one's removal, and its delay counts from now, so it waits for the next frame.
            node->scheduleOnce([&](float) { ++second; }, 0.1f, "chain");
        },
        0.1f, "chain");
    node->scheduleOnce([&](float) { ++other; }, 0.1f, "other");
    frameAfter(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(other, 0);  // cancelled by the earlier callback in the same frame
    EXPECT_EQ(second, 0);
    frameAfter(0.1);
    EXPECT_EQ(second, 1);
}

TEST_F(engine_Timers, DirectorPauseStopsTimeAndResumeDoesNotCountThePause) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
    d().pause();
    frameAfter(5);
    EXPECT_EQ(fired, 0);
    d().resume();
    frameAfter(5);  // the first frame after a resume has no delta
    EXPECT_EQ(fired, 0);
    frameAfter(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(engine_Timers, RemovedNodeStopsItsTimersAndActions) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "t");
    node->runAction(MoveTo::create(1, {5, 5}));
    // The fixture still holds a reference, so the node can be queried afterwards. It is leaving
    // the scene that clears its timers and actions, not its destruction.
    node->removeFromParent();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("t"));
    frameAfter(1);
    EXPECT_EQ(fired, 0);
}

}  // namespace
