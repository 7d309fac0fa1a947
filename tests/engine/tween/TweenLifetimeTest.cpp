#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

class Label : public Component {
public:
    float value = 0.0f;
};

class TweenLifetime : public testsupport::HeadlessScene {
protected:
    TweenManager& manager() { return scene().System<TweenManager>(); }
};

struct DestroyCase {
    const char* name;
    bool destroyComponentOnly;  // destroy the tweened component, not its object
    bool destroyParent;         // destroy the parent of the tweened object
};

TEST_F(TweenLifetime, DestroyingTheTargetItsObjectOrAParentKillsItsTweensWithoutCompleting) {
    const DestroyCase cases[] = {
        {"the object", false, false},
        {"the component", true, false},
        {"a parent", false, true},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene().CreateGameObject("parent");
        GameObject& object = scene().CreateGameObject("child", &parent.transform());
        Label& label = object.AddComponent<Label>();
        int calls = 0;
        Tween onLabel = Tweens::Value(label, 0, 1, [&](float v) { label.value = v; }, 1.0f).OnComplete([&] { ++calls; });
        Tween onTransform = Tweens::Scale(object.transform(), 2.0f, 1.0f).OnComplete([&] { ++calls; });
        Tween sequence = Tweens::NewSequence(parent)
                             .AppendInterval(0.1f)
                             .Append(Tweens::LocalMove(object.transform(), {1, 0, 0}, 1.0f))
                             .AppendCallback([&] { ++calls; });
        RunFor(0.5f);
        if (c.destroyComponentOnly) scene().Destroy(label);
        else scene().Destroy(c.destroyParent ? parent : object);
        Frames(1);
        EXPECT_FALSE(onLabel.IsActive());
        // Destroying only the label leaves the transform's tweens alone.
        EXPECT_EQ(onTransform.IsActive(), c.destroyComponentOnly);
        EXPECT_EQ(sequence.IsActive(), c.destroyComponentOnly);
        RunFor(2.0f);
        EXPECT_EQ(calls, c.destroyComponentOnly ? 2 : 0);
        manager().KillAll();
    }
}

TEST_F(TweenLifetime, KillByTargetEndsOnlyThatTargetsTweensWithOrWithoutCompleting) {
    GameObject& object = scene().CreateGameObject("o");
    Transform& t = object.transform();
    int completed = 0;
    Tweens::LocalMove(t, {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(t, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween onObject = Tweens::Value(object, 0, 1, [](float) {}, 1.0f);
    RunFor(0.25f);
    // Exactly the target: the object's own tween is not one of its transform's.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(t.localPosition(), (Vector3{4, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(onObject.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));

    Tweens::LocalMove(t, {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    RunFor(0.5f);
    const Vector3 halfway = t.localPosition();
    EXPECT_EQ(Tweens::Kill(t), 1);
    RunFor(1.0f);
    EXPECT_EQ(t.localPosition(), halfway);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenLifetime, KillingFromInsideCallbacksIsSafe) {
    GameObject& object = scene().CreateGameObject("o");
    Transform& t = object.transform();
    std::vector<std::string> log;

    // A tween that kills itself from the update of its last step: its completion never runs.
    Tween self;
    self = Tweens::LocalMove(t, {1, 0, 0}, 0.0f).OnUpdate([&] {
        log.push_back("update");
        self.Kill();
    }).OnComplete([&] { log.push_back("self completed"); });
    // The same from the end of its last pass.
    Tween looping;
    looping = Tweens::LocalMove(t, {1, 0, 0}, 0.05f).SetLoops(2).OnStepComplete([&] {
        if (looping.CompletedLoops() == 2) looping.Kill();
    }).OnComplete([&] { log.push_back("looping completed"); });

    // A tween that asks, from its start, to be completed: it completes once, after the callback returns.
    Tween eager;
    eager = Tweens::Scale(t, 2.0f, 1.0f).OnStart([&] { eager.Kill(true); }).OnComplete([&] { log.push_back("eager completed"); });

    // A tween whose completion kills everything on the target, itself included, and starts a new one. The
    // callback owns heap data it reads after the kill, so a tween recycled too early shows under ASan.
    Label& label = object.AddComponent<Label>();
    const std::string chained = "chained, and a name long enough to live on the heap";
    Tweens::Value(label, 0, 1, [&](float v) { label.value = v; }, 0.1f).OnComplete([&log, &label, chained] {
        Tweens::Kill(label);
        Tweens::Value(label, 5, 6, [&label](float v) { label.value = v; }, 0.1f);
        log.push_back(chained);
    });

    // A sequence killed by one of its own timeline callbacks: nothing after it runs.
    Tween seq;
    seq = Tweens::NewSequence(object)
              .AppendCallback([&] { seq.Kill(); })
              .AppendCallback([&] { log.push_back("after kill"); })
              .OnComplete([&] { log.push_back("sequence completed"); });

    RunFor(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "eager completed", chained}));
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(label.value, 6.0f);
    EXPECT_EQ(manager().ActiveCount(), 0);
}

TEST_F(TweenLifetime, ADestroyedTargetNeverSeesItsTweensCallbacksEvenWhenDestroyedMidStep) {
    GameObject& object = scene().CreateGameObject("o");
    Label& label = object.AddComponent<Label>();
    int late = 0;
    // The first tween's update destroys the object at once; the second, on the same object, is stepped after.
    Tweens::Value(object, 0, 1, [&](float) { scene().DestroyImmediate(object); }, 1.0f);
    Tweens::Value(label, 0, 1, [&](float) { ++late; }, 1.0f).OnComplete([&] { ++late; });
    Frames(3);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(manager().ActiveCount(), 0);
}

TEST_F(TweenLifetime, FinishedTweensAreRecycledAndOldHandlesCannotReachTheirSuccessors) {
    Transform& t = scene().CreateGameObject("o").transform();
    Tween first = Tweens::LocalMove(t, {1, 0, 0}, 0.1f);
    RunFor(0.2f);
    EXPECT_FALSE(first.IsActive());
    const int made = manager().AllocatedCount();

    for (int round = 0; round < 20; ++round) {
        Tween next = Tweens::LocalMove(t, {0, 0, 0}, 0.1f);
        first.Kill();  // the stale handle may share the pooled slot; it must not touch the new tween
        first.Pause();
        EXPECT_TRUE(next.IsPlaying());
        RunFor(0.2f);
        EXPECT_FALSE(next.IsActive());
        first = next;
    }
    EXPECT_EQ(manager().AllocatedCount(), made);

    // Handles outlive their scene harmlessly.
    Tween survivor = Tweens::Scale(t, 2.0f, 1.0f);
    RestartScene();
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill(true);
    EXPECT_EQ(survivor.Duration(), 0.0f);
}

}  // namespace
