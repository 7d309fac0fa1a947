/*
 * Times one PhysicsWorld::Step on a scene built from eight kinematic ring pieces, four orbiting
 * circles and six upward-moving circles. Each iteration poses the ring and the spikes through
 * their transforms, steps the world, then sends bubbles that have left the top back to the bottom,
 * so the load never runs out. Scene::Tick is not called, so the timing holds the step plus this
 * small amount of posing. Counter components add up trigger entries, and the bubbles' totals are
 * reported per step.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

std::vector<Vector2> Sector(float inner, float outer, float fromDeg, float toDeg, int segments) {
    return PolygonCollider2D::RingSectorOutline(inner, outer, fromDeg, toDeg, segments);
}

class Counter : public Component {
public:
    int entries = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++entries; }
};

// The busiest moment of play: the ring turning at full speed, six bubbles in flight through it (one from each
// launch lane, staggered), four spikes in orbit.
void BM_PhysicsStepRingBubblesSpikes(benchmark::State& state) {
    Scene scene;
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    GameObject& ring = scene.CreateGameObject("ring");
    for (int i = 0; i < 8; ++i) {
        GameObject& piece = scene.CreateGameObject("piece", &ring.transform());
        // Pieces sit 45° apart while each outline spans 42° (-21 to 21), which leaves a 3° gap
        // between neighbours.
        piece.transform().SetLocalEulerAngles({0, 0, 45.0f * i});
        piece.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        piece.AddComponent<PolygonCollider2D>().SetPoints(Sector(2.5f, 2.8f, -21.0f, 21.0f, 6));
        piece.AddComponent<Counter>();
    }
    GameObject& orbit = scene.CreateGameObject("orbit");
    std::vector<Transform*> spikes;
    for (int i = 0; i < 4; ++i) {
        GameObject& spike = scene.CreateGameObject("spike", &orbit.transform());
        spike.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        spikes.push_back(&spike.transform());
    }
    std::vector<Rigidbody2D*> bubbles;
    for (int i = 0; i < 6; ++i) {
        GameObject& bubble = scene.CreateGameObject("bubble");
        // Bubble i starts at x = -2.5 + i and y = -5 + 1.5i, so the last one is at (2.5, 2.5) and
        // they reach the ring at different steps.
        bubble.transform().SetPosition({-2.5f + i, -5.0f + 1.5f * i});
        auto& rb = bubble.AddComponent<Rigidbody2D>();
        rb.SetGravityScale(0.0f);
        rb.SetVelocity({0, 30});
        bubble.AddComponent<CircleCollider2D>().SetRadius(0.35f);
        bubble.AddComponent<Counter>();
        bubbles.push_back(&rb);
    }

    float ringAngle = 0.0f, orbitAngle = 0.0f;
    for (auto _ : state) {
        ringAngle += 12.0f;  // 720°/s
        orbitAngle += 1.5f;
        ring.transform().SetEulerAngles({0, 0, ringAngle});
        for (int i = 0; i < 4; ++i) {
            float a = (orbitAngle + 90.0f * i) * Mathf::Deg2Rad;
            spikes[i]->SetPosition({3.4f * std::cos(a), 3.4f * std::sin(a)});
        }
        world.Step();
        for (Rigidbody2D* rb : bubbles) {
            Transform& t = rb->transform();
            // Only y is reset. The bubble keeps its lane and its velocity, so it crosses the ring
            // again and again for as long as the benchmark runs.
            if (t.position().y > 5.0f) t.SetPosition({t.position().x, -5.0f});
        }
    }
    int entries = 0;
    // Counters on the ring pieces are not added in; kAvgIterations divides this sum by the number
    // of steps.
    for (Rigidbody2D* rb : bubbles) entries += rb->GetComponent<Counter>()->entries;
    state.counters["entries/step"] = benchmark::Counter(entries, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepRingBubblesSpikes);

}  // namespace
