#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

class TriggerWorld : public PhysicsScene {};

// A world of triggers moves its bodies without Box2D's step; it must move them exactly as that step would.
TEST_F(TriggerWorld, BodiesMoveBitForBitAsInBox2d) {
    struct Case {
        float gravityScale, drag, angularDrag;
        Vector2 velocity;
        float spin;  // degrees/s
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, {0, 0}, 0},        // falling
        {0.3f, 0.7f, 0.2f, {3, 12}, 90},      // thrown, slowed by drag, turning
        {0.0f, 0.0f, 0.0f, {200, 0}, 6000},   // faster and turning faster than one step may carry: capped
    };
    for (const Case& c : cases) {
        GameObject& go = Object("b", {1.5f, -2});
        Rigidbody2D& rb = Body(go);
        rb.SetGravityScale(c.gravityScale);
        rb.SetDrag(c.drag);
        rb.SetAngularDrag(c.angularDrag);
        rb.SetVelocity(c.velocity);
        rb.SetAngularVelocity(c.spin);
        Circle(go, 0.3f);

        b2World bare(b2Vec2(PhysicsSettings::DefaultGravity.x, PhysicsSettings::DefaultGravity.y));
        bare.SetAllowSleeping(false);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(1.5f, -2);
        def.linearVelocity.Set(c.velocity.x, c.velocity.y);
        def.angularVelocity = c.spin * Mathf::Deg2Rad;
        def.linearDamping = c.drag;
        def.angularDamping = c.angularDrag;
        def.gravityScale = c.gravityScale;
        b2Body* body = bare.CreateBody(&def);
        b2MassData mass{rb.mass(), {0, 0}, 0.5f * rb.mass() * PhysicsSettings::DefaultInertiaRadius *
                                               PhysicsSettings::DefaultInertiaRadius};
        body->SetMassData(&mass);

        for (int i = 0; i < 90; ++i) {
            world().Step();
            bare.Step(Time::FixedDeltaTime(), PhysicsSettings::VelocityIterations, PhysicsSettings::PositionIterations);
            ASSERT_EQ(rb.velocity().x, body->GetLinearVelocity().x) << "step " << i;
            ASSERT_EQ(rb.velocity().y, body->GetLinearVelocity().y) << "step " << i;
            ASSERT_EQ(go.transform().position().x, body->GetPosition().x) << "step " << i;
            ASSERT_EQ(go.transform().position().y, body->GetPosition().y) << "step " << i;
        }
        scene().DestroyImmediate(go);
    }
}

// Past a handful of colliders the pairs come from a grid: every pair that meets is found once, also with a
// collider wide enough to be paired with everyone.
TEST_F(TriggerWorld, ManyBodiesEachMeetWhatTheyTouchOnce) {
    constexpr int kBubbles = 80;
    for (int i = 0; i < kBubbles; ++i) {
        const Vector2 at{static_cast<float>(i % 20) * 3.0f, static_cast<float>(i / 20) * 3.0f};
        Bubble("bubble" + std::to_string(i), at, {0, 0.5f}, 0.4f);
        Box(Object("box" + std::to_string(i), at + Vector2{0, 0.6f}), {0.5f, 0.3f});
    }
    Box(Object("floor", {28.5f, 0.3f}), {1000.0f, 0.1f});  // through the first row only, wider than the grid takes
    Frames(30);
    std::set<std::string> seen(log.begin(), log.end());
    EXPECT_EQ(seen.size(), log.size()) << "no pair reported twice";
    for (int i = 0; i < kBubbles; ++i) {
        const std::string b = "bubble" + std::to_string(i);
        EXPECT_TRUE(seen.count(b + ">box" + std::to_string(i))) << b;
        EXPECT_EQ(seen.count(b + ">floor"), i < 20 ? 1u : 0u) << b;
        EXPECT_FALSE(seen.count(b + ">box" + std::to_string(i + 1))) << b << " is three units from its neighbour";
    }
}

}  // namespace
