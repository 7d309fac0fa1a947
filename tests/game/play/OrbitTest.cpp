/*
 * Checks the spikes and rainbows that circle the arena: where a new one is placed, how fast it
 * moves and what removes it. The tests drive the orbital controller directly, without entering the
 * playing state, and read angles and the object list back from it. Removal has two stages, leaving
 * the list and being destroyed, and some tests look at both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

class Orbit : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame();
    }
    OrbitalController& Orbiter() { return *m_Arena.orbit; }
    // Angles come in list order, so comparing them also checks the order in which the places were
    // taken.
    std::vector<float> Angles() {
        std::vector<float> out;
        for (auto& o : Orbiter().m_Objects) out.push_back(o->m_RotationAngle);
        return out;
    }
};

TEST_F(Orbit, NewObjectsTakeTheMiddleOfTheWidestFreeArc) {
    SurfaceCircleWave four = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {}, {1, 1, 1, 1});
    Orbiter().ConfigureWave(four);
    // The first spike takes 0 and the second the opposite side, 180. That leaves two arcs of 180
    // degrees, whose middles are -90 and 90.
    EXPECT_EQ(Angles(), (std::vector<float>{0, 180, -90, 90}));
    // A single object: the next goes opposite it.
    Orbiter().Clear();
    Orbiter().AddSpike(1, 0);
    Orbiter().m_Objects.front()->m_RotationAngle = 30;
    // 30 + 180 = 210; the result is not wrapped into the range from -180 to 180.
    EXPECT_FLOAT_EQ(Orbiter().FindBestPlaceToSpawn(), 210);
    // Names count the objects before them.
    EXPECT_EQ(Orbiter().m_Objects.front()->gameObject().name(), "Spike_0");
}

TEST_F(Orbit, ObjectsCircleAtFiftyDegreesASecondTimesTheirSpeedsAndTheGameplayTimeScale) {
    struct Case {
        float own, wave, timeScale, degreesPerSecond;
    };
    // The factors multiply: 50 * -2 = -100 turns the other way, and 50 * 0.5 * 0.2 = 5.
    for (Case c : {Case{1, 1, 1, 50}, Case{-2, 1, 1, -100}, Case{1, 0.5f, 0.2f, 5}}) {
        // With the orbit emptied, the spike starts at angle 0, so its angle after one second
        // equals the distance turned.
        Orbiter().Clear();
        Frames(1);
        SurfaceCircleWave w = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
        w.m_OrbitalSpeedMultiplier = c.wave;
        Orbiter().ConfigureWave(w);
        OrbitalObject* spike = Orbiter().AddSpike(c.own, 0);
        Controller().m_TimeScale = c.timeScale;
        RunFor(1.0f);
        EXPECT_NEAR(spike->m_RotationAngle, c.degreesPerSecond, 0.01f) << c.own << " " << c.wave << " " << c.timeScale;
        // The place follows the angle (one frame behind it), on the orbit's radius.
        const Vector3 local = spike->transform().localPosition();
        EXPECT_NEAR(std::hypot(local.x, local.y), Orbiter().m_OrbitRadius, 1e-4f);
    }
}

TEST_F(Orbit, RainbowsOutliveWavesButNotLevels) {
    OrbitalObject* rainbow = Orbiter().AddRainbow(0.5f, 40, 0);
    EXPECT_TRUE(rainbow->m_IsRainbow);
    // Only the size of the speed is compared, since its sign, the direction, is left open.
    EXPECT_FLOAT_EQ(std::fabs(rainbow->m_Speed), 0.5f);
    SurfaceCircleWave w = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {}, {1, 1});
    Orbiter().ConfigureWave(w);
    // This removes the wave's two spikes and must leave the rainbow.
    Orbiter().ClearEnemies();
    ASSERT_EQ(Orbiter().m_Objects.size(), 1u);
    EXPECT_EQ(Orbiter().m_Objects.front().Get(), rainbow);
    // The Ref reads as false once the object is destroyed, where the plain pointer would dangle.
    Ref<OrbitalObject> ref = rainbow;
    Orbiter().Clear();
    RunFor(0.3f);
    EXPECT_FALSE(ref);
}

TEST_F(Orbit, ARainbowCollectedWhileGrowingIsGoneAtOnce) {
    OrbitalObject* rainbow = Orbiter().AddRainbow(0.5f, 40, 0);
    Ref<OrbitalObject> ref = rainbow;
    RunFor(0.2f);
    static_cast<OrbitalObjectRainbow*>(rainbow)->Collect();
    // Collecting takes it off the list immediately; the object itself is gone a frame later.
    EXPECT_TRUE(Orbiter().m_Objects.empty());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(m_Arena.score->rainbowsHit(), 1);
}

TEST_F(Orbit, ARainbowLivesItsLifetimeThenShrinksAway) {
    Ref<OrbitalObject> rainbow = Orbiter().AddRainbow(0.5f, 2.0f, 0);
    RunFor(0.55f);
    ASSERT_TRUE(rainbow);
    EXPECT_NEAR(rainbow->transform().localScale().x, 1.0f, 1e-4f);
    // Now 2.55 s after the spawn, and the rainbow still exists: growing and shrinking come on top
    // of its 2 s lifetime. By 3.15 s it must be gone.
    RunFor(2.0f);
    EXPECT_TRUE(rainbow);
    RunFor(0.6f);
    EXPECT_FALSE(rainbow);
    EXPECT_TRUE(Orbiter().m_Objects.empty());
}

}  // namespace
}  // namespace playtest
