/*
 * Coroutines are started on a component in a headless scene, the scene is advanced by a number of
 * frames or seconds, and counters or frame numbers show when each one resumed. Time moves in steps
 * of 1/60 s, so half a second is 30 frames. The tests also pin down what ends a routine: its own
 * completion, a stop request, or its owner being deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

class Host : public Component {};

class Routines : public testsupport::HeadlessScene {
protected:
    // Creates the owner on first use and returns the same one afterwards. The pointer is not reset
    // on destruction, so a test must not call this once its host has been destroyed.
    Host& host() {
        if (!m_Host) m_Host = &scene().CreateGameObject("host").AddComponent<Host>();
        return *m_Host;
    }
    Host* m_Host = nullptr;
};

// The counter is held by reference across the wait, so it has to outlive the routine.
Routine WaitScaled(float s, int& done) {
    co_await WaitForSeconds(s);
    ++done;
}
Routine WaitReal(float s, int& done) {
    co_await WaitForSecondsRealtime(s);
    ++done;
}

TEST_F(Routines, ScaledWaitsStopUnderTimeScaleZeroWhileRealTimeWaitsFinish) {
    int scaled = 0, real = 0;
    host().StartCoroutine(WaitScaled(0.5f, scaled));
    host().StartCoroutine(WaitReal(0.5f, real));
    Time::SetTimeScale(0.0f);
    RunFor(2.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    // Scaled time stood still during the pause, so the full 0.5 s is still to run.
    RunFor(0.5f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(Routines, WaitForSecondsFinishesOnTheFrameItsTimeIsReached) {
    int done = 0;
    host().StartCoroutine(WaitScaled(0.5f, done));  // started before frame 1: deadline 0.5 s
    // 29 frames come to about 0.483 s, just short of the deadline; the 30th reaches it.
    Frames(29);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
}

Routine Steps(std::vector<int>& seen) {
    seen.push_back(static_cast<int>(Time::FrameCount()));
    co_await NextFrame{};
    seen.push_back(static_cast<int>(Time::FrameCount()));
    co_await WaitForEndOfFrame{};
    seen.push_back(static_cast<int>(Time::FrameCount()));
    co_await NextFrame{};
    seen.push_back(static_cast<int>(Time::FrameCount()));
}

TEST_F(Routines, RunsAtOnceThenResumesAtEachWaitsPlace) {
    std::vector<int> seen;
    Frames(1);
    host().StartCoroutine(Steps(seen));  // between frames 1 and 2
    Frames(3);
    // The first part runs inside StartCoroutine, while the count is still 1. Frame 2 then resumes
    // it twice, once for NextFrame and once at its end, and frame 3 finishes it.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
}

// Ticks once when started and once per frame from then on, so the count shows how many frames it
// lived through.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(Routines, EndWhenTheOwnerIsDeactivatedOrDestroyedButNotWhenOnlyDisabled) {
    int a = 0;
    host().StartCoroutine(Forever(a));
    Frames(2);
    host().SetEnabled(false);
    Frames(2);
    // One tick at the start, two while enabled and two while disabled.
    EXPECT_EQ(a, 5);  // still running while only the component is disabled
    host().SetEnabled(true);
    host().gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(a, 5);
    host().gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(a, 5);  // deactivation ended it for good

    int b = 0;
    auto& other = scene().CreateGameObject("other").AddComponent<Host>();
    other.StartCoroutine(Forever(b));
    scene().Destroy(other.gameObject());
    Frames(3);
    EXPECT_EQ(b, 2);  // the frame it was destroyed in still ran it once
    EXPECT_EQ(scene().RunningRoutineCount(), 0u);
}

// After the stop request the body still runs on to its next wait, but must not be resumed from
// there.
Routine StopsItself(Host& h, int& after) {
    co_await NextFrame{};
    h.StopAllCoroutines();
    co_await NextFrame{};
    ++after;
}

TEST_F(Routines, StoppingFromInsideItselfIsSafe) {
    int after = 0;
    host().StartCoroutine(StopsItself(host(), after));
    Frames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene().RunningRoutineCount(), 0u);
}

Routine Child(std::vector<int>& order) {
    order.push_back(1);
    co_await NextFrame{};
    order.push_back(2);
}
// The child starts within the same call, so 0 and 1 are recorded before any frame. When it ends in
// frame 1, the parent carries on in that same frame and adds 3.
Routine Parent(std::vector<int>& order) {
    order.push_back(0);
    co_await Child(order);
    order.push_back(3);
    co_await WaitUntil([&order] { return order.size() > 10; });
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirstAndWaitUntilHoldsUntilTrue) {
    std::vector<int> order;
    host().StartCoroutine(Parent(order));
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    Frames(5);
    EXPECT_EQ(scene().RunningRoutineCount(), 1u);
    // Growing the list to 11 entries makes the awaited condition true, and the next frame ends the
    // routine.
    order.resize(11);
    Frames(1);
    EXPECT_EQ(scene().RunningRoutineCount(), 0u);
}

// Unlike a coroutine, a delayed call still fires while its object is inactive: 0.3 s pass, more
// than the 0.25 s delay.
TEST_F(Routines, InvokeSurvivesDeactivationAndEndsWithCancelOrDestruction) {
    int fired = 0;
    host().Invoke("EnableButton", 0.25f, [&] { ++fired; });
    host().gameObject().SetActive(false);
    EXPECT_TRUE(host().IsInvoking("EnableButton"));
    RunFor(0.3f);
    EXPECT_EQ(fired, 1);

    host().Invoke("CallCompleteAction", 0.1f, [&] { ++fired; });
    host().CancelInvoke("CallCompleteAction");
    RunFor(0.2f);
    EXPECT_EQ(fired, 1);

    host().InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++fired; });
    scene().Destroy(host().gameObject());
    RunFor(0.5f);
    EXPECT_EQ(fired, 2);  // ran once in the frame it was destroyed, then never again
}

}  // namespace
