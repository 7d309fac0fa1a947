#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The scene's 2D simulation (`scene.System<PhysicsWorld>()`, created by the first body or collider).
/// Each frame it runs as many fixed steps of `Time::FixedDeltaTime()` as the frame's scaled time adds up
/// to (none while the time scale is 0, at most `PhysicsSettings::MaxStepsPerFrame`). One step:
///  1 kinematic bodies and body-less colliders take the pose of their transforms; a dynamic body whose
///    transform was set by hand is placed there; pending forces are applied;
///  2 Box2D steps; dynamic (and moving kinematic) bodies write their pose back to their transforms;
///  3 every pair that began to touch during the step is found: each moving pair is swept over the step,
///    so a fast body cannot pass through a thin or turning collider unnoticed;
///  4 those entries are delivered as OnTriggerEnter2D, in the order the contacts began (ties in the order
///    the colliders were first enabled). Nothing is delivered from inside Box2D.
class PhysicsWorld final : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// Units/s².
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    /// Runs one fixed step at once, deliveries included (the frame calls it from OnPhysics).
    void Step();
    /// Fixed steps run since the world was created.
    int64_t stepCount() const;

    void OnPhysics(float scaledDelta) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
