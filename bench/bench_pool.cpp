#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/Pool.h"
#include "framework/core/PoolObject.h"

#include <vector>

namespace {

using namespace TarvelFramework;

// Taking a burst of bubbles out of a filled pool and putting them back, the launcher's steady rhythm.
// The pool never grows here, so the loop creates and frees no object.
void BM_PoolSpawnDespawn(benchmark::State& state) {
    engine::Scene scene;
    Pool* pool = nullptr;
    {
        engine::Scene::CreationScope pass(scene);
        engine::Prefab bubble = engine::Prefab::Of<PoolObject>("Bubble", [](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& o = s.CreateGameObject("Bubble");
            o.AddComponent<PoolObject>();
            return o;
        });
        engine::GameObject& first = scene.Instantiate(bubble);
        pool = &scene.CreateGameObject("Bubbles").AddComponent<Pool>();
        pool->m_PoolCounter = 16;
        pool->m_PoolObjects.emplace_back(first.GetComponent<PoolObject>());
    }
    engine::GameObject& launcher = scene.CreateGameObject("Launcher");
    const auto burst = static_cast<std::size_t>(state.range(0));
    std::vector<IPoolObject*> out;
    out.reserve(burst);
    for (auto _ : state) {
        for (std::size_t i = 0; i < burst; ++i) out.push_back(pool->Spawn({0, -3, 0}, {}, &launcher.transform()));
        for (IPoolObject* obj : out) obj->Despawn();
        out.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolSpawnDespawn)->Arg(1)->Arg(8);

}  // namespace
