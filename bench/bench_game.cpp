// The game's own frame, headless with the built-in player, beside its floor: a bare Box2D world holding the same
// bodies as sensors, stepped as often.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "bench/support/GameRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/Placement.h"

namespace {

using namespace engine;

// Ten seconds in: home passed, the first wave playing. Then one minute of play: waves, throws, hits, misses,
// banners between waves, as a player sees them.
constexpr int kWarmFrames = 600;
constexpr int kTimedFrames = 3600;

void BM_MidWaveHeadlessFrame(benchmark::State& state) {
    benchsupport::GameRun run;
    if (!run.ok()) {
        state.SkipWithError("the game did not build");
        return;
    }
    run.Frames(kWarmFrames);
    std::vector<double> us;
    us.reserve(kTimedFrames);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run.Frame();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["p50_us"] = benchsupport::Percentile(us, 50);
    state.counters["p99_us"] = benchsupport::Percentile(us, 99);
    state.counters["max_us"] = benchsupport::Percentile(us, 100);
}
BENCHMARK(BM_MidWaveHeadlessFrame)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

struct Pose {
    b2Vec2 p;
    float a;
};

Pose PoseOf(const Transform& t) {
    Vector3 p;
    Quaternion q;
    Placement::Of(t).Read(t, p, q);
    Vector3 right = q * Vector3::Right();
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

/// The game's colliders at one moment as bare Box2D bodies with sensor fixtures: a body per Rigidbody2D (its
/// colliders' parts on it) and one per body-less collider, each with the velocity it had in the game.
struct BareWorld {
    b2World world{b2Vec2(PhysicsSettings::DefaultGravity.x, PhysicsSettings::DefaultGravity.y)};
    struct Start {
        b2Body* body;
        b2Vec2 p, v;
        float a, w;
    };
    std::vector<Start> starts;
    int fixtures = 0;

    /// `before`: where each collider's carrier was one frame earlier.
    BareWorld(Scene& scene, const std::map<const Transform*, Pose>& before) {
        world.SetAllowSleeping(false);
        std::vector<Collider2D*> colliders;
        scene.FindObjectsOfType<Collider2D>(colliders);
        std::vector<const Transform*> carriers;
        for (Collider2D* c : colliders) {
            Rigidbody2D* rb = c->attachedRigidbody();
            carriers.push_back(rb ? &rb->transform() : &c->transform());
        }
        std::map<const Transform*, b2Body*> bodies;
        std::vector<ConvexPart> parts;
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* c = colliders[i];
            if (!c->isActiveAndEnabled()) continue;
            Rigidbody2D* rb = c->attachedRigidbody();
            if (rb && (!rb->isActiveAndEnabled() || !rb->simulated())) continue;
            const Transform* carrier = carriers[i];
            b2Body*& body = bodies[carrier];
            const Pose pose = PoseOf(*carrier);
            if (!body) {
                b2BodyDef def;
                def.type = rb && rb->bodyType() == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
                def.position = pose.p;
                def.angle = pose.a;
                def.allowSleep = false;
                if (rb && rb->bodyType() == RigidbodyType2D::Dynamic) {
                    def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
                    def.angularVelocity = rb->angularVelocity() * Mathf::Deg2Rad;
                    def.gravityScale = rb->gravityScale();
                } else if (auto it = before.find(carrier); it != before.end()) {
                    // What the game moves by hand (the ring, the orbit) moves here at the speed it had.
                    const float h = Time::FixedDeltaTime();
                    def.linearVelocity = (1.0f / h) * (pose.p - it->second.p);
                    def.angularVelocity = std::remainder(pose.a - it->second.a, 2.0f * Mathf::PI) / h;
                }
                body = world.CreateBody(&def);
                starts.push_back({body, def.position, def.linearVelocity, def.angle, def.angularVelocity});
            }
            ColliderState::BuildParts(*c, pose.p, pose.a, parts);
            for (const ConvexPart& part : parts) {
                b2FixtureDef fd;
                fd.isSensor = true;
                b2CircleShape circle;
                b2PolygonShape polygon;
                if (part.IsCircle()) {
                    circle.m_p = part.vertices[0];
                    circle.m_radius = part.radius;
                    fd.shape = &circle;
                } else {
                    polygon.Set(part.vertices, part.count);
                    fd.shape = &polygon;
                }
                body->CreateFixture(&fd);
                ++fixtures;
            }
        }
    }

    void Restart() {
        for (const Start& s : starts) {
            s.body->SetTransform(s.p, s.a);
            s.body->SetLinearVelocity(s.v);
            s.body->SetAngularVelocity(s.w);
        }
    }
};

std::map<const Transform*, Pose> CarrierPoses(Scene& scene) {
    std::map<const Transform*, Pose> poses;
    std::vector<Collider2D*> colliders;
    scene.FindObjectsOfType<Collider2D>(colliders);
    for (Collider2D* c : colliders) {
        Rigidbody2D* rb = c->attachedRigidbody();
        const Transform* carrier = rb ? &rb->transform() : &c->transform();
        poses[carrier] = PoseOf(*carrier);
    }
    return poses;
}

// The bodies of the same timed minute, taken once a second: each moment is stepped for a third of a second
// (then the bubbles are past the ring) and started again, the moments in turn.
void BM_BareBox2dStepOfTheSameBodies(benchmark::State& state) {
    benchsupport::GameRun run;
    if (!run.ok()) {
        state.SkipWithError("the game did not build");
        return;
    }
    run.Frames(kWarmFrames);
    std::vector<std::unique_ptr<BareWorld>> moments;
    for (int second = 0; second < kTimedFrames / 60; ++second) {
        run.Frames(59);
        const auto before = CarrierPoses(run.scene());
        run.Frame();
        moments.push_back(std::make_unique<BareWorld>(run.scene(), before));
    }
    const float h = Time::FixedDeltaTime();
    size_t steps = 0, moment = 0;
    double fixtures = 0, bodies = 0;
    for (auto _ : state) {
        moments[moment]->world.Step(h, PhysicsSettings::VelocityIterations, PhysicsSettings::PositionIterations);
        if (++steps % 20 == 0) {
            state.PauseTiming();
            moments[moment]->Restart();
            moment = (moment + 1) % moments.size();
            state.ResumeTiming();
        }
        fixtures += moments[moment]->fixtures;
        bodies += static_cast<double>(moments[moment]->starts.size());
    }
    state.counters["bodies"] = benchmark::Counter(bodies, benchmark::Counter::kAvgIterations);
    state.counters["fixtures"] = benchmark::Counter(fixtures, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareBox2dStepOfTheSameBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// From nothing to the first frame done, in the process: content read and checked, the scene built, one frame
// run (the process's own start, dynamic loading included, is `ringshot --help`; see bench/README.md).
void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        auto run = std::make_unique<benchsupport::GameRun>();
        run->Frame();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Ten minutes of play (`--headless --autoplay=1 --seed 1 --frames 36000`), every frame timed by the wall clock:
// the frames that save are in it.
void BM_AutoplayRun36000Frames(benchmark::State& state) {
    std::vector<double> us;
    us.reserve(36000);
    for (auto _ : state) {
        state.PauseTiming();
        us.clear();
        auto run = std::make_unique<benchsupport::GameRun>();
        state.ResumeTiming();
        for (int i = 0; i < 36000; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            run->Frame();
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["p50_us"] = benchsupport::Percentile(us, 50);
    state.counters["p99_us"] = benchsupport::Percentile(us, 99);
    state.counters["p99.9_us"] = benchsupport::Percentile(us, 99.9);
    state.counters["max_us"] = benchsupport::Percentile(us, 100);
}
BENCHMARK(BM_AutoplayRun36000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
