/*
 * Checks a particle system in a headless scene in two ways: by its live count and playing state as
 * simulated time passes, and by the pixels its particles leave in an off-screen image. Apart from
 * the play-on-awake test, the tests begin with the quiet system from MakeSystem, switch on what
 * they measure and start it with Play or Emit. Frames and RunFor move time on, while Draw renders
 * the state as it stands, so a pixel check needs a Draw before it.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderParticles : public rendertest::RenderScene {
protected:
    // Gives a system that emits nothing by itself and whose particles stand still at full opacity,
    // which lets the tests compare exact counts and colours. The lifetime of 10 s outlasts the
    // longest run here (2.5 s), so no particle dies unless a test shortens it.
    ParticleSystem& MakeSystem(Vector2 at = {0, 0}) {
        auto& o = scene().CreateGameObject("Burst");
        o.transform().SetPosition(at);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.emission().rateOverTime = 0;
        ps.main().startSpeed = 0;
        ps.main().startLifetime = 10;
        ps.main().startSize = 0.3f;
        ps.lifetime().endAlpha = 1;
        ps.main().playOnAwake = false;
        return ps;
    }
};

TEST_F(RenderParticles, BurstsLifetimeAndDurationDecideWhatIsAliveAndPlaying) {
    auto& ps = MakeSystem();
    // With a lifetime of 0.7 s the first burst dies at 0.7 s and the second at 1.2 s. The checks
    // fall at about 0, 0.5, 0.8, 1.1 and 1.3 s, between these events and the end of emission at
    // 1.0 s.
    ps.emission().bursts = {{0.0f, 12}, {0.5f, 3}};
    ps.main().startLifetime = 0.7f;
    ps.main().duration = 1.0f;
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 12);
    RunFor(0.5f);
    EXPECT_EQ(ps.particleCount(), 15);
    RunFor(0.3f);  // the first burst has died
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_TRUE(ps.isEmitting());
    RunFor(0.3f);  // past the duration: no longer emitting, the last three still alive
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    RunFor(0.2f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderParticles, LoopingRepeatsBurstsAndRateEmitsEvenly) {
    struct Case {
        const char* name;
        bool loop;
        float rate;
        int burst, maxParticles;
        float seconds;
        int expected;
    };
    // The expected counts fit a default duration of one second: within 2.5 s a looping system
    // bursts at 0, 1 and 2 s (3 x 10 = 30), while a rate of 30 without looping stops after one
    // cycle.
    const Case cases[] = {
        {"one burst, no loop", false, 0, 10, 1000, 2.5f, 10},
        {"burst per cycle when looping", true, 0, 10, 1000, 2.5f, 30},
        {"rate over one cycle", false, 30, 0, 1000, 2.5f, 30},
        {"capped", true, 0, 50, 20, 2.5f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ps = MakeSystem();
        ps.main().loop = c.loop;
        ps.main().maxParticles = c.maxParticles;
        ps.emission().rateOverTime = c.rate;
        if (c.burst) ps.emission().bursts = {{0.0f, c.burst}};
        ps.Play();
        RunFor(c.seconds);
        EXPECT_NEAR(ps.particleCount(), c.expected, 1);
        // Removes the system at once so the next case starts alone; ps dangles from here on.
        scene().DestroyImmediate(ps.gameObject());
    }
}

TEST_F(RenderParticles, ParticlesFlyAtTheirSpeedAndFallWithGravity) {
    auto& up = MakeSystem({-2, 0});
    auto& falling = MakeSystem({2, 0});
    for (ParticleSystem* ps : {&up, &falling}) {
        ps->main().startSpeed = 2.0f;
        ps->shape().arc = 0;  // straight along the shape's rotation: up
        ps->main().startColor = {1, 0, 0};
        ps->emission().bursts = {{0.0f, 1}};
        ps->Play();
    }
    // Set after Play but before any frame has run, so gravity acts over the whole flight.
    falling.main().gravityModifier = 1.0f;
    RunFor(0.5f);
    Draw();
    // 2 units/s for 0.5 s; with gravity 1 - 9.81 / 8 = -0.23.
    EXPECT_EQ(PixelAtWorld({-2, 1.0f}), kRed);
    EXPECT_EQ(PixelAtWorld({-2, 0}), kBackground32);
    // The particle is 0.3 wide, so this point lies inside it although its centre is near -0.23.
    EXPECT_EQ(PixelAtWorld({2, -0.2f}), kRed);
    EXPECT_EQ(PixelAtWorld({2, 1.0f}), kBackground32);
}

TEST_F(RenderParticles, StartColourIsTakenWhenAParticleIsBorn) {
    auto& ps = MakeSystem({-2, 0});
    ps.main().startColor = {1, 0, 0};
    // Emit works without Play, and no frame runs before Draw, so both particles are drawn where
    // they were born. The first must keep its place as well as its colour when the system moves.
    ps.Emit(1);
    ps.SetStartColor({0, 0, 1});  // a later effect retints the pooled system
    ps.transform().SetPosition({2, 0});
    ps.Emit(1);
    Draw();
    EXPECT_EQ(PixelAtWorld({-2, 0}), kRed);
    EXPECT_EQ(PixelAtWorld({2, 0}), kBlue);
}

TEST_F(RenderParticles, StopPlayAndChildren) {
    auto& ps = MakeSystem();
    auto& child = scene().CreateGameObject("Sparks");
    child.transform().SetParent(&ps.transform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.main().playOnAwake = false;
    sparks.emission().rateOverTime = 0;
    sparks.emission().bursts = {{0.0f, 4}};
    ps.emission().bursts = {{0.0f, 6}};
    ps.main().loop = true;

    ps.Play();  // with children
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 6);
    EXPECT_EQ(sparks.particleCount(), 4);

    ps.Stop(false);  // stops emitting; what is alive lives on
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    // Longer than one cycle: if the looping system were still emitting, a second burst would have
    // raised the count to 12.
    RunFor(1.5f);
    EXPECT_EQ(ps.particleCount(), 6);

    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    // The clear above left both systems empty, so a zero count for the child shows that this call
    // did not reach it.
    ps.Play(false);
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 6);
    EXPECT_EQ(sparks.particleCount(), 0);
}

TEST_F(RenderParticles, PlayOnAwakePlaysOnEveryActivation) {
    auto& o = scene().CreateGameObject("Effect");
    // Built without MakeSystem, which turns playOnAwake off; this test relies on the default.
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {{0.0f, 5}};
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
    o.SetActive(false);
    // No frame has run since SetActive(false), so deactivation itself must drop the particles.
    EXPECT_EQ(ps.particleCount(), 0);
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(RenderParticles, SeededRunsDrawTheSameParticles) {
    // Each run is a fresh program start with a seed: the shared generator starts again from it.
    auto run = [&](Image& out, uint64_t seed) {
        Random::SetGivenSeed(seed);
        RebuildScene();
        auto& ps = MakeSystem();
        // Ranges make each particle draw its speed and size from the generator, which gives the
        // seed something to change.
        ps.main().startSpeed = {1.0f, 4.0f};
        ps.main().startSize = {0.1f, 0.4f};
        ps.emission().rateOverTime = 60;
        ps.Play();
        RunFor(0.5f);
        ASSERT_TRUE(render().RenderToImage(out));
        scene().DestroyImmediate(ps.gameObject());
    };
    // Walks the bounds of a, so b must be at least as large.
    auto differing = [](const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += !(a.GetPixel(x, y) == b.GetPixel(x, y));
        return n;
    };
    Image first, second, other;
    run(first, 1234);
    run(second, 1234);
    run(other, 77);
    ASSERT_EQ(first.width(), second.width());
    EXPECT_EQ(differing(first, second), 0);
    // The particles really come from the seed (not from a fixed sequence).
    EXPECT_GT(differing(first, other), 0);
}

}  // namespace
