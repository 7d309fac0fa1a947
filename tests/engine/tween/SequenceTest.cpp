/*
 * Checks how sequences lay child tweens and callbacks on one timeline and play them. Each test
 * builds a chain of appended, joined or inserted parts, lets time pass, then compares poses,
 * counters or a log of events with the times worked out by hand. Time comes either from scene
 * frames or from a TweenClock that the test advances itself, which allows a single step to cross
 * several children. Building must be finished before time first passes, since a started sequence
 * accepts no more children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

// Carries its own clock, so a sequence put on that clock moves only when a test calls Advance.
class Ring : public Component {
public:
    TweenClock clock;
};

class Sequences : public testsupport::HeadlessScene {
protected:
    Transform& NewTransform(const char* name = "o") { return scene().CreateGameObject(name).transform(); }
    // Linear easing makes half the time half the distance, which the expected values rely on. The
    // height is read when this is called, and z always goes to 0.
    Tweener<Vector3> MoveX(Transform& t, float x, float seconds) {
        return Tweens::LocalMove(t, {x, t.localPosition().y, 0}, seconds).SetEase(Ease::Linear);
    }
};

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbacksLandWhereTheTimelineSays) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Transform& c = NewTransform("c");
    std::vector<std::string> log;
    // Builds a callback that logs its label with the current frame number. The log is captured by
    // reference and must outlive the sequence; the label is a copied pointer, fine for string
    // literals.
    auto at = [&](const char* what) { return [&log, what] { log.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount())); }; };
    Sequence seq = Tweens::NewSequence(a)
                       .Append(MoveX(a, 1, 1.0f))                                         // 0 .. 1
                       .Join(Tweens::Scale(b, 2.0f, 0.5f).SetEase(Ease::Linear))          // 0 .. 0.5
                       .AppendInterval(0.5f)                                              // 1 .. 1.5
                       .AppendCallback(at("callback"))                                    // 1.5
                       .Append(MoveX(c, 1, 1.0f).SetDelay(0.5f).OnStart(at("c starts")))  // 2 .. 3
                       .InsertCallback(0.25f, at("inserted"))                             // 0.25
                       .OnComplete(at("done"));
    // 1 for the first move, 0.5 for the interval, then 0.5 of delay plus 1 of movement. The joined
    // scale runs alongside the first move and adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    RunFor(0.5f);
    EXPECT_NEAR(a.localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.localScale().x, 2.0f, 1e-6f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(a.localPosition().x, 1.0f);
    // At 1.5 s the last move has been reached but is still in its delay, so c has not moved.
    EXPECT_EQ(c.localPosition().x, 0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(c.localPosition().x, 0.5f, 1e-3f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(c.localPosition().x, 1.0f);
    // Frame numbers are the times multiplied by 60: 0.25 s is frame 15 and 1.5 s is frame 90. The
    // start of c is logged at 2 s, after its delay, not when its slot begins.
    EXPECT_EQ(log, (std::vector<std::string>{"inserted@15", "callback@90", "c starts@120", "done@180"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, AddedRotationsPlayBackToBackEachFromWhereTheLastEnded) {
    // The ring's way of turning: steps that add to the rotation, on its own clock, one big advance crossing
    // from one step into the next.
    Ring& ring = scene().CreateGameObject("ring").AddComponent<Ring>();
    Transform& root = scene().CreateGameObject("root", &ring.transform()).transform();
    root.SetLocalEulerAngles({0, 0, 30});
    int updates = 0, completed = 0;
    Tweens::NewSequence(ring)
        .Append(Tweens::LocalRotate(root, {0, 0, -90}, 1.0f, RotateMode::AddLocal).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }))
        .Append(Tweens::LocalRotate(root, {0, 0, -45}, 0.5f, RotateMode::AddLocal).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }))
        .SetClock(ring.clock)
        .OnComplete([&] { ++completed; });
    RunFor(1.0f);
    // A second of scene frames changes nothing, because the sequence listens to the ring's clock
    // alone.
    EXPECT_NEAR(root.localEulerAngles().z, 30.0f, 1e-4f);
    ring.clock.Advance(1.25f);
    // The advance of 1.25 uses up the first step (-90) and leaves 0.25 of the second's 0.5 s, half
    // of -45. DeltaAngle is needed because the sum, -82.5, may read back as 277.5.
    EXPECT_NEAR(Mathf::DeltaAngle(root.localEulerAngles().z, 30.0f - 90.0f - 22.5f), 0.0f, 1e-3f);
    EXPECT_EQ(updates, 2);  // each step moved once
    ring.clock.Advance(0.25f);
    EXPECT_NEAR(Mathf::DeltaAngle(root.localEulerAngles().z, 30.0f - 135.0f), 0.0f, 1e-3f);
    EXPECT_EQ(updates, 3);  // the finished first step is left alone
    EXPECT_EQ(completed, 1);
    // A finished sequence leaves its clock, so nothing stays behind to be stepped.
    EXPECT_EQ(ring.clock.ActiveCount(), 0);
}

struct SequenceLoopCase {
    LoopType type;
    float atTwoAndAHalf;  // x in the middle of the second pass
    float atEnd;
};

TEST_F(Sequences, LoopsRewindReplayBackwardsOrGoOnFromTheLastPass) {
    // Two moves of one object (0 → 1 → 3), so each pass has to start where the rules say.
    const SequenceLoopCase cases[] = {
        {LoopType::Restart, 0.5f, 3.0f},
        {LoopType::Yoyo, 2.0f, 0.0f},
        {LoopType::Incremental, 3.5f, 6.0f},
    };
    for (const SequenceLoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case gets a new object, so every sequence starts from x = 0.
        Transform& t = NewTransform();
        int passes = 0, firstStepStarts = 0;
        Tweens::NewSequence(t)
            .Append(MoveX(t, 1, 1.0f).OnStart([&] { ++firstStepStarts; }))
            .Append(MoveX(t, 3, 1.0f))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++passes; });
        RunFor(2.5f);
        // Half a second into the second pass, Restart is halfway from 0 to 1 again, Yoyo is
        // halfway back from 3 to 1, and Incremental has added 0.5 to the 3 where the first pass
        // ended.
        EXPECT_NEAR(t.localPosition().x, c.atTwoAndAHalf, 1e-3f);
        RunFor(1.5f);
        EXPECT_NEAR(t.localPosition().x, c.atEnd, 1e-4f);
        EXPECT_EQ(passes, 2);
        // Restart and Incremental begin the first step anew on the second pass. Yoyo only runs it
        // backwards, which does not count as another start.
        EXPECT_EQ(firstStepStarts, c.type == LoopType::Yoyo ? 1 : 2);
    }
}

TEST_F(Sequences, OneLongStepPlaysEveryChildAndCallbackInTimelineOrder) {
    Ring& ring = scene().CreateGameObject("ring").AddComponent<Ring>();
    Transform& t = ring.transform();
    std::vector<std::string> log;
    Tweens::NewSequence(ring)
        .Append(MoveX(t, 1, 0.5f).OnComplete([&] { log.push_back("first x=" + std::to_string(t.localPosition().x)); }))
        .AppendCallback([&] { log.push_back("between"); })
        .Append(MoveX(t, 2, 0.5f).OnStart([&] { log.push_back("second from " + std::to_string(t.localPosition().x)); }))
        .OnComplete([&] { log.push_back("done"); })
        .SetClock(ring.clock);
    // Far longer than the one-second timeline, so both moves and all callbacks fall into a single
    // step.
    ring.clock.Advance(5.0f);
    // The logged positions show that the first move reaches its end value before anything after it
    // runs, and that the second starts from there.
    EXPECT_EQ(log, (std::vector<std::string>{"first x=1.000000", "between", "second from 1.000000", "done"}));
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
}

TEST_F(Sequences, SequencesNestAndCompleteTogether) {
    Transform& t = NewTransform();
    Transform& u = NewTransform("u");
    Sequence inner = Tweens::NewSequence(t).Append(MoveX(t, 1, 0.5f)).Append(MoveX(t, 2, 0.5f));
    int done = 0;
    Sequence outer = Tweens::NewSequence(t).Append(inner).Append(MoveX(u, 5, 1.0f)).OnComplete([&] { ++done; });
    EXPECT_TRUE(inner.IsNested());
    // The inner sequence counts as one child of 1 s, followed by the 1 s move of u.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    RunFor(0.75f);
    // At 0.75 s the inner sequence is halfway through its second move, from 1 to 2.
    EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-3f);
    inner.Kill();  // nested: controlled through the outer sequence only
    EXPECT_TRUE(outer.IsActive());
    // Completing takes every child to its end, including the move of u that had not begun, and
    // runs the completion callback once.
    outer.Complete();
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(u.localPosition().x, 5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, OnlyFreshTweensJoinAndOnlyBeforeTheSequenceStarts) {
    // Mistakes: they assert in debug builds; elsewhere they are logged and leave everything playing as before.
    Log::Capture capture;
    Transform& t = NewTransform();
    Tween running = MoveX(t, 5, 1.0f);
    // Lets the first tween begin, so it no longer counts as fresh when it is offered to the
    // sequence.
    RunFor(0.1f);
    Tween late = MoveX(NewTransform("late"), 5, 1.0f);
    Sequence seq = Tweens::NewSequence(t);
    // With asserts on, the call runs in a child process that must die with this message, so the
    // objects here stay untouched. With NDEBUG it runs in place, and the checks below must hold
    // just the same.
    EXPECT_DEBUG_DEATH(seq.Append(running), "add only fresh tweens");
    EXPECT_FALSE(running.IsNested());
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    seq.AppendInterval(1.0f);
    RunFor(0.1f);
    EXPECT_DEBUG_DEATH(seq.Append(late), "before it starts");
    EXPECT_FALSE(late.IsNested());
    // Only the interval counts; the refused tween has added nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    RunFor(1.0f);
    // The refused tween went on playing by itself: 1.2 s have passed in total, more than its own 1
    // s.
    EXPECT_FLOAT_EQ(t.localPosition().x, 5.0f);
#ifdef NDEBUG
    // Counted only with NDEBUG, where both refused calls run in this process and reach the
    // capture.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Sequence:"), 2);
#endif
}

}  // namespace
