#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct PhysicsFrame;

enum class RigidbodyType2D {
    /// Moved by the simulation (gravity, forces, velocity); writes its pose back to its transform.
    Dynamic,
    /// Follows its transform (set the transform to move it); a velocity, if given, moves it too.
    Kinematic,
};

enum class ForceMode2D {
    /// Acts for exactly the next fixed step: the velocity changes by force / mass × step. Newtons.
    Force,
    /// Changes the velocity at once by impulse / mass. Newton-seconds.
    Impulse,
};

/// A body of the 2D simulation. The colliders on its object and on its children belong to it. The body takes
/// part while it is simulated, enabled and on an active object; deactivating its object (or disabling it)
/// takes it out and stops it (velocity and pending force are cleared). Lengths are units, angles degrees.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_BodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_BodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    /// A body that is not simulated does not move, and its colliders report nothing.
    bool simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);

    /// Multiplies the world's gravity for this body (0: no gravity).
    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    /// kg, greater than 0.
    float mass() const { return m_Mass; }
    void SetMass(float mass);
    /// Linear and angular drag, 1/s.
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);

    /// Units/s.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees/s, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Pushes a dynamic body through its centre; kinematic bodies ignore it.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMass();

    RigidbodyType2D m_BodyType = RigidbodyType2D::Dynamic;
    bool m_Simulated = true;
    float m_GravityScale = 1.0f;
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    // The velocity while no Box2D body exists; the body's own once it does.
    Vector2 m_Velocity{0, 0};
    float m_AngularVelocity = 0.0f;  // radians/s
    Vector2 m_PendingForce{0, 0};
    PhysicsWorld* m_World = nullptr;  // while registered
    std::unique_ptr<PhysicsFrame> m_Frame;
};

}  // namespace engine
