/*
 * Holds a body's settings and passes changes on to the Box2D body whenever one exists, so values
 * set earlier are kept in the fields. Enabling registers the component with the scene's
 * PhysicsWorld, and disabling takes it out again. Mass goes through its own step, because Box2D
 * derives mass from the fixtures and the component's value has to be put back over it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/detail/PhysicsFrame.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::Rigidbody2D()
    : m_Mass(PhysicsSettings::DefaultMass),
      m_Drag(PhysicsSettings::DefaultDrag),
      m_AngularDrag(PhysicsSettings::DefaultAngularDrag),
      m_Frame(std::make_unique<PhysicsFrame>()) {}

// Defined here because destroying the unique_ptr needs the complete PhysicsFrame, which the header
// only declares.
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_BodyType = type;
    // A force still waiting is dropped, so it cannot act after a later switch back to dynamic.
    if (type != RigidbodyType2D::Dynamic) m_PendingForce = {};
    if (b2Body* b = m_Frame->body) {
        b->SetType(type == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody);
        // Must follow SetType, which recomputes the mass from the fixtures; ApplyMass also checks
        // the new type.
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_Simulated = simulated;
    if (b2Body* b = m_Frame->body) b->SetEnabled(simulated);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (b2Body* b = m_Frame->body) b->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    assert(mass > 0.0f && "Rigidbody2D::SetMass: a body needs a mass above 0 kg");
    // Written as a negation so that NaN is refused too, also in builds without asserts.
    if (!(mass > 0.0f)) return;
    m_Mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    m_Drag = drag;
    if (b2Body* b = m_Frame->body) b->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = drag;
    if (b2Body* b = m_Frame->body) b->SetAngularDamping(drag);
}

Vector2 Rigidbody2D::velocity() const {
    if (const b2Body* b = m_Frame->body) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return m_Velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    m_Velocity = velocity;
    if (b2Body* b = m_Frame->body) b->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    float w = m_Frame->body ? m_Frame->body->GetAngularVelocity() : m_AngularVelocity;
    return w * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_AngularVelocity = degreesPerSecond * Mathf::Deg2Rad;
    if (b2Body* b = m_Frame->body) b->SetAngularVelocity(m_AngularVelocity);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (m_BodyType != RigidbodyType2D::Dynamic) return;
    // Forces add up until a step uses them, while an impulse changes the velocity at once: 10 on a
    // 2 kg body adds 5 units/s.
    if (mode == ForceMode2D::Force) m_PendingForce += force;
    else SetVelocity(velocity() + force / m_Mass);
}

void Rigidbody2D::ApplyMass() {
    b2Body* b = m_Frame->body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b2MassData data;
    if (b->GetFixtureList()) {
        // Solid colliders place the centre and shape the inertia; the body's own mass sets the scale.
        b->ResetMassData();
        b->GetMassData(&data);
        // For a fixed shape, inertia grows in proportion to mass: fixtures of 4 kg with inertia 2
        // on a 1 kg body give 0.25 × 2 = 0.5.
        float scale = data.mass > 0.0f ? m_Mass / data.mass : 1.0f;
        data.mass = m_Mass;
        data.I *= scale;
    } else {
        float r = PhysicsSettings::DefaultInertiaRadius;
        data.mass = m_Mass;
        data.center.SetZero();
        // Inertia of a solid disc, ½mr², as there are no fixtures to derive one from.
        data.I = 0.5f * m_Mass * r * r;
    }
    b->SetMassData(&data);
}

void Rigidbody2D::OnEnable() {
    m_World = &scene().System<PhysicsWorld>();
    m_World->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (m_World) m_World->RemoveBody(*this);
    m_World = nullptr;
}

}  // namespace engine
