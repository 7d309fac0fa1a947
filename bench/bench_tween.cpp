// Cost of the tween step: many running tweens advanced one frame, and the churn of short tweens that start
// and finish all the time. Steady play must allocate nothing; every benchmark reports its allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"


#include "bench/support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr float STEP = 1.0f / 60.0f;

class Tint : public Component {
public:
    Color color;
};

/// 1,000 endless tweens of the kinds a busy screen runs: moves, scales, added rotations and colours.
void BM_Advance1000Tweens(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = scene.CreateGameObject("o");
        Transform& t = o.transform();
        const float d = 0.5f + 0.001f * static_cast<float>(i);
        switch (i % 4) {
            case 0: Tweens::LocalMove(t, {1, 2, 0}, d).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::Scale(t, 1.5f, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack); break;
            case 2: Tweens::LocalRotate(t, {0, 0, -90}, d, RotateMode::AddLocal).SetLoops(-1, LoopType::Incremental); break;
            default: {
                Tint& tint = o.AddComponent<Tint>();
                Tweens::Color(tint, [&tint] { return tint.color; }, [&tint](Color c) { tint.color = c; }, Color{1, 0, 0, 1}, d)
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
    }
    TweenManager& tweens = scene.System<TweenManager>();
    scene.Tick(STEP);  // sets the frame step the tween step reads
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchsupport::AllocationCount();
        tweens.OnTweens();
        allocations += benchsupport::AllocationCount() - before;
    }
    state.counters["tweens"] = tweens.ActiveCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Tweens);

/// 100 endless sequences of 10 added rotations each (1,000 nested tweens), like many rings turning.
void BM_Advance100SequencesOf10Steps(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene.CreateGameObject("ring");
        Sequence seq = Tweens::NewSequence(o);
        for (int k = 0; k < 10; ++k)
            seq.Append(Tweens::LocalRotate(o.transform(), {0, 0, -36}, 0.1f, RotateMode::AddLocal).SetEase(Ease::InOutSine));
        seq.SetLoops(-1, LoopType::Incremental);
    }
    TweenManager& tweens = scene.System<TweenManager>();
    scene.Tick(STEP);
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchsupport::AllocationCount();
        tweens.OnTweens();
        allocations += benchsupport::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance100SequencesOf10Steps);

/// Every frame 20 short punches start while others finish: the pools hand back the finished ones.
void BM_ShortTweensStartingAndFinishing(benchmark::State& state) {
    Scene scene;
    std::vector<Transform*> targets;
    for (int i = 0; i < 200; ++i) targets.push_back(&scene.CreateGameObject("o").transform());
    TweenManager& tweens = scene.System<TweenManager>();
    size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 20; ++k) {
            Tweens::PunchScale(*targets[next], {0.5f, 0.5f, 0.5f}, 0.15f, 4, 1.0f);
            next = (next + 1) % targets.size();
        }
        scene.Tick(STEP);
    };
    for (int i = 0; i < 60; ++i) frame();  // fill the pools
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchsupport::AllocationCount();
        frame();
        allocations += benchsupport::AllocationCount() - before;
    }
    state.counters["tweens"] = tweens.ActiveCount();
    state.counters["pooled_objects"] = tweens.AllocatedCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShortTweensStartingAndFinishing);

}  // namespace
