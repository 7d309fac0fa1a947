/*
 * Measures the cost of a physics step while bubbles fly up through a turning ring of eight sector
 * pieces. One benchmark plays a small fixed scene and reports trigger entries, another grows the
 * bubble count from 10 to 10,000, and a third runs the same growing field directly on Box2D as a
 * baseline. Each builds its world before the timed loop, then steps it and sends bubbles that pass
 * the top back to the bottom, so the load stays steady. The field formulas of the two scaling
 * benchmarks must stay equal, or their times no longer compare.
 */
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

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

// Counts the trigger entries reported to the object it sits on. Nothing resets the count, so a
// reader has to divide it by the number of steps.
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
        // Each piece has the same outline, 42° wide, and gets its place from its own rotation.
        // Piece 1 is turned by 45° and so covers 24° to 66°, which leaves a 3° gap to each
        // neighbour.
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
        // The staggered start runs from (-2.5, -5) for bubble 0 to (2.5, 2.5) for bubble 5, so the
        // bubbles cross the ring at different moments instead of all in one step.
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
        // The ring and the spikes are moved before Step(), so that each step works on this
        // iteration's poses.
        ring.transform().SetEulerAngles({0, 0, ringAngle});
        for (int i = 0; i < 4; ++i) {
            // Spikes sit a quarter turn apart on a circle of radius 3.4. With their own radius of
            // 0.25 they reach in to 3.15, clear of the ring's outer edge at 2.8, so they can meet
            // bubbles but not the ring.
            float a = (orbitAngle + 90.0f * i) * Mathf::Deg2Rad;
            spikes[i]->SetPosition({3.4f * std::cos(a), 3.4f * std::sin(a)});
        }
        world.Step();
        for (Rigidbody2D* rb : bubbles) {
            Transform& t = rb->transform();
            // Wraps the bubble to the bottom in its own lane. At 0.5 units a step (30 units/s, 60
            // steps/s) the 10 units take about 20 steps, so entries keep coming however long the
            // run lasts.
            if (t.position().y > 5.0f) t.SetPosition({t.position().x, -5.0f});
        }
    }
    int entries = 0;
    // Only the bubbles' counters are summed. The pieces carry counters too, and adding those would
    // count a meeting of bubble and piece from both sides.
    for (Rigidbody2D* rb : bubbles) entries += rb->GetComponent<Counter>()->entries;
    state.counters["entries/step"] = benchmark::Counter(entries, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepRingBubblesSpikes);

}  // namespace

namespace {

// N bubbles in flight over a field that grows with N (the same density), against the eight pieces of a
// turning ring: how the trigger search grows with the number of bodies. Beside it, a bare Box2D world of
// the same bodies as sensors.
void BM_TriggerSearchNBubbles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    GameObject& ring = scene.CreateGameObject("ring");
    for (int i = 0; i < 8; ++i) {
        GameObject& piece = scene.CreateGameObject("piece", &ring.transform());
        piece.transform().SetLocalEulerAngles({0, 0, 45.0f * i});
        piece.AddComponent<PolygonCollider2D>().SetPoints(Sector(2.5f, 2.8f, -21.0f, 21.0f, 6));
        piece.AddComponent<Counter>();
    }
    // The area is 9 square units per bubble whatever n is: 100 bubbles get a side of 30, and
    // 10,000 get a side of 300.
    const float side = 3.0f * std::sqrt(static_cast<float>(n));
    std::vector<Rigidbody2D*> bubbles;
    for (int i = 0; i < n; ++i) {
        GameObject& bubble = scene.CreateGameObject("bubble");
        // The fractional parts of i times a constant spread the bubbles evenly without a random
        // generator, so every run starts the same. For n = 100, bubble 1 gets x = 0.618 * 30 - 15,
        // about 3.54.
        const float x = std::fmod(static_cast<float>(i) * 2.6180339f, 1.0f) * side - side * 0.5f;
        const float y = std::fmod(static_cast<float>(i) * 0.7548776f, 1.0f) * side - side * 0.5f;
        bubble.transform().SetPosition({x, y});
        auto& rb = bubble.AddComponent<Rigidbody2D>();
        rb.SetGravityScale(0.0f);
        rb.SetVelocity({0, 30});
        bubble.AddComponent<CircleCollider2D>().SetRadius(0.35f);
        bubbles.push_back(&rb);
    }
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 12.0f;
        ring.transform().SetEulerAngles({0, 0, angle});
        world.Step();
        for (Rigidbody2D* rb : bubbles) {
            Transform& t = rb->transform();
            if (t.position().y > side * 0.5f) t.SetPosition({t.position().x, -side * 0.5f});
        }
    }
    state.SetComplexityN(n);
}
// Runs n = 10, 100, 1,000 and 10,000. The multiplier has to be set before Range(), which uses it
// to pick the steps; Complexity() then fits a growth curve to the n given by SetComplexityN().
BENCHMARK(BM_TriggerSearchNBubbles)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_BareBox2dNBubbles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    b2BodyDef ringDef;
    ringDef.type = b2_kinematicBody;
    // 720°/s in radians, about 12.57, which gives the same 12° per step of 1/60 s as the engine
    // benchmark.
    ringDef.angularVelocity = 12.0f * 60.0f * 3.14159265f / 180.0f;
    b2Body* ringBody = world.CreateBody(&ringDef);
    for (int i = 0; i < 8; ++i) {
        // One body carries all eight sectors, so each sector's angle goes into its outline rather
        // than into a rotation of its own.
        const std::vector<Vector2> outline = Sector(2.5f, 2.8f, 45.0f * i - 21.0f, 45.0f * i + 21.0f, 6);
        // The ring sector as the quads between its arcs (convex pieces, as our collider splits it).
        const size_t half = outline.size() / 2;
        // Point k on one arc faces point size - 1 - k on the other, because the outline runs out
        // along one arc and back along the other. With 14 points, quad 0 takes points 0, 1, 12 and
        // 13, and the loop makes six quads.
        for (size_t k = 0; k + 1 < half; ++k) {
            b2Vec2 quad[4] = {{outline[k].x, outline[k].y}, {outline[k + 1].x, outline[k + 1].y},
                              {outline[outline.size() - 2 - k].x, outline[outline.size() - 2 - k].y},
                              {outline[outline.size() - 1 - k].x, outline[outline.size() - 1 - k].y}};
            b2PolygonShape shape;
            shape.Set(quad, 4);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            // CreateFixture() copies the shape, so the local polygon may go out of scope here.
            ringBody->CreateFixture(&fd);
        }
    }
    const float side = 3.0f * std::sqrt(static_cast<float>(n));
    std::vector<b2Body*> bubbles;
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(std::fmod(static_cast<float>(i) * 2.6180339f, 1.0f) * side - side * 0.5f,
                         std::fmod(static_cast<float>(i) * 0.7548776f, 1.0f) * side - side * 0.5f);
        def.linearVelocity.Set(0, 30);
        b2Body* b = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.35f;
        b2FixtureDef fd;
        fd.shape = &circle;
        // Sensors report overlaps but push nothing, so bubbles keep their speed through the ring
        // and each other.
        fd.isSensor = true;
        b->CreateFixture(&fd);
        bubbles.push_back(b);
    }
    for (auto _ : state) {
        world.Step(1.0f / 60.0f, 8, 3);
        // Bubbles are moved only after Step() has returned, since Box2D does not allow
        // SetTransform() while the world is stepping.
        for (b2Body* b : bubbles)
            if (b->GetPosition().y > side * 0.5f) b->SetTransform({b->GetPosition().x, -side * 0.5f}, 0.0f);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_BareBox2dNBubbles)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
