/*
 * Tests how physics bodies step, take forces and exchange positions with their transforms. Most
 * tests set up bodies through the fixture's helpers, run whole frames and compare the result with
 * values worked out by hand from the fixed step, kStep. A default frame lasts one step at normal
 * time scale, so frame counts below can be read as step counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

class PhysicsStepping : public PhysicsScene {};

TEST_F(PhysicsStepping, FixedStepsFollowScaledTimeWithACapPerFrame) {
    struct Case {
        float timeScale, frameStep;
        int frames;
        int64_t steps;
    };
    // The expected count is frames × frame time × time scale / kStep, up to the cap: twelve frames
    // of a third of a step hold 4 steps. Each one-second frame of the last row asks for more than
    // the cap allows, so it gives MaxStepsPerFrame.
    const Case cases[] = {
        {1.0f, kStep, 12, 12},
        {2.0f, kStep, 12, 24},       // several steps per frame
        {0.5f, kStep, 12, 6},        // a step every other frame
        {0.0f, kStep, 12, 0},        // nothing while time stands still
        {1.0f, kStep / 3.0f, 12, 4}, // short frames add up
        {1.0f, 1.0f, 2, 2 * PhysicsSettings::MaxStepsPerFrame},
    };
    for (const Case& c : cases) {
        RestartScene();
        Body(Object("body", {0, 0}));
        Time::SetTimeScale(c.timeScale);
        // Steps are counted as a difference, so whatever the world has counted before this point
        // does not matter.
        int64_t before = world().stepCount();
        Frames(c.frames, c.frameStep);
        EXPECT_EQ(world().stepCount() - before, c.steps) << "time scale " << c.timeScale << ", frame " << c.frameStep;
    }
}

TEST_F(PhysicsStepping, TimeBeyondTheCapIsDroppedNotCarriedIntoLaterFrames) {
    Body(Object("body", {0, 0}));
    Frames(1, 1.0f);
    int64_t afterLongFrame = world().stepCount();
    Frames(1);
    // If the rest of the long frame were carried over, this ordinary frame would run several steps
    // instead of one.
    EXPECT_EQ(world().stepCount() - afterLongFrame, 1);
}

class PhysicsBodies : public PhysicsScene {};

TEST_F(PhysicsBodies, ForceActsForExactlyOneStepAndImpulseAtOnce) {
    auto& rb = Body(Object("body", {0, 0}));
    rb.SetMass(2.0f);
    rb.AddForce({120.0f, 0.0f});
    EXPECT_EQ(rb.velocity().x, 0.0f) << "a force waits for the step";
    Frames(1);
    // Force over mass times step: 120 / 2 × 1/60 gives a velocity of 1.
    EXPECT_NEAR(rb.velocity().x, 120.0f / 2.0f * kStep, 1e-5f);
    Frames(3);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f) << "the force is spent after one step";

    rb.AddForce({0.0f, 4.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-6f) << "an impulse changes the velocity at once";

    // A force given while time stands still acts in the first step that runs, once.
    Time::SetTimeScale(0.0f);
    rb.AddForce({-120.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    Time::SetTimeScale(1.0f);
    // The first step takes the waiting force and brings the velocity from 1 to 0. The second shows
    // that the force is spent, since acting again would give -1.
    Frames(2);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsBodies, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
    auto& go = Object("kinematic", {1, 1});
    auto& rb = Body(go, RigidbodyType2D::Kinematic);
    rb.SetGravityScale(1.0f);
    rb.AddForce({100, 0});
    rb.AddForce({100, 0}, ForceMode2D::Impulse);
    Frames(5);
    EXPECT_EQ(rb.velocity(), Vector2(0, 0));
    EXPECT_EQ(go.transform().position(), Vector3(1, 1, 0)) << "gravity does not move a kinematic body";

    go.transform().SetPosition({3, -2, 0});
    go.transform().SetEulerAngles({0, 0, 30});
    Frames(3);
    // Compared exactly, not within a tolerance: even a tiny write-back on each step would add up.
    EXPECT_EQ(go.transform().position(), Vector3(3, -2, 0)) << "the body does not write back and drift";

    rb.SetVelocity({6, 0});
    // Ten steps at speed 6 cover 6 × 10/60 = 1, from x 3 to 4.
    Frames(10);
    EXPECT_NEAR(go.transform().position().x, 4.0f, 1e-4f) << "a velocity moves it, and its transform with it";
    rb.SetVelocity({0, 0});

    // Made dynamic it falls from where its transform put it.
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    Frames(1);
    // The gravity scale set while the body was kinematic takes effect now. The velocity was zeroed
    // before the switch, so x stays at 4.
    EXPECT_LT(go.transform().position().y, -2.0f);
    EXPECT_NEAR(go.transform().position().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsBodies, DynamicBodiesFallWithTheirGravityScaleAndWriteBack) {
    world().SetGravity({0, -10});
    auto& full = Object("full", {0, 0});
    auto& half = Object("half", {1, 0});
    auto& none = Object("none", {2, 0});
    Body(full).SetGravityScale(1.0f);
    Body(half).SetGravityScale(0.5f);
    Body(none).SetGravityScale(0.0f);
    // Sixty steps make one second, so the full body reaches -10 and the half one -5.
    Frames(60);
    EXPECT_NEAR(full.GetComponent<Rigidbody2D>()->velocity().y, -10.0f, 1e-3f);
    EXPECT_NEAR(half.GetComponent<Rigidbody2D>()->velocity().y, -5.0f, 1e-3f);
    // Semi-implicit Euler: after n steps the drop is g h² n (n + 1) / 2.
    EXPECT_NEAR(full.transform().position().y, -10.0f * kStep * kStep * 60 * 61 / 2, 1e-3f);
    EXPECT_NEAR(half.transform().position().y, -5.0f * kStep * kStep * 60 * 61 / 2, 1e-3f);
    EXPECT_EQ(none.transform().position(), Vector3(2, 0, 0));
}

TEST_F(PhysicsBodies, ABodyOutOfTheSimulationStandsStillAndComesBackWhereItsTransformIs) {
    auto& go = Object("body", {0, 0});
    auto& rb = Body(go);
    rb.SetVelocity({6, 0});
    rb.SetSimulated(false);
    Frames(10);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));

    go.transform().SetPosition({0, 5, 0});
    rb.SetSimulated(true);
    Frames(1);
    // One step at speed 6 covers 6/60 = 0.1, counted from the position the transform was given
    // while the body was out.
    EXPECT_NEAR(go.transform().position().x, 0.1f, 1e-5f) << "it keeps its velocity";
    EXPECT_NEAR(go.transform().position().y, 5.0f, 1e-5f);
}

// Unlike SetSimulated(false), which keeps the velocity, deactivating the object clears both the
// velocity and the force still waiting for a step.
TEST_F(PhysicsBodies, DeactivationStopsABodyAndDestructionRemovesIt) {
    auto& go = Object("body", {0, 0});
    auto& rb = Body(go);
    rb.SetVelocity({6, 0});
    rb.AddForce({600, 0});
    go.SetActive(false);
    Frames(5);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));
    go.SetActive(true);
    EXPECT_EQ(rb.velocity(), Vector2(0, 0)) << "a pooled object comes back at rest";
    Frames(5);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0)) << "the pending force went with the deactivation";

    scene().Destroy(go);
    // Destroy is deferred, so frames must run before the object can no longer be found.
    Frames(3);
    EXPECT_EQ(scene().Find("body"), nullptr);
}

TEST_F(PhysicsBodies, SolidCollidersStackWhileTriggersStillReport) {
    world().SetGravity({0, -10});
    auto& floor = Object("floor", {0, 0});
    Box(floor, {10, 1}).SetIsTrigger(false);
    auto& crate = Object("crate", {0, 3});
    Body(crate).SetGravityScale(1.0f);
    Box(crate, {1, 1}).SetIsTrigger(false);
    auto& sensor = Object("sensor", {0, 1.5f});
    // Left as a trigger, it spans y 1.4 to 1.6. The resting crate's top is at 1.5, so the two
    // still overlap at the end.
    Box(sensor, {4, 0.2f});
    RunFor(3.0f);
    // The floor's top is at 0.5 and the crate is half a unit from centre to base, so it rests at
    // 1.0.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f) << "the crate rests on the floor";
    // The sensor contact is logged once from each side, and the solid contact between crate and
    // floor adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"crate>sensor", "sensor>crate"}));
}

}  // namespace
