#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { transform().RotateZ(1.0f); }
};

// One frame of a scene with nothing in it: the fixed cost of the frame order.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

// A frame walking many small components, as a busy gameplay scene does.
void BM_FrameWithComponents(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateGameObject("o").AddComponent<Spinner>();
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

}  // namespace
