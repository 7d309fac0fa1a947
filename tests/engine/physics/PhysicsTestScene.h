/*
 * Shared fixture for the physics tests: it builds objects, bodies and colliders in a headless
 * scene and records trigger entries as text. Objects made through Object() or Bubble() carry a
 * TriggerLog that writes to the fixture's one log, so a test can compare the order of events
 * across objects. Tests build the scene, advance it, then compare the log.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/HeadlessScene.h"

namespace physicstest {

/// Writes "self>other" for every trigger entry its object receives (and "self:Update" when asked).
class TriggerLog : public engine::Component {
public:
    // Not owned; while it is null nothing is written, but onEnter still runs.
    std::vector<std::string>* log = nullptr;
    bool logUpdates = false;
    // Runs after the entry is written, so a handler that disables its own object still leaves its
    // line in the log.
    std::function<void(engine::Collider2D&)> onEnter;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (log) log->push_back(name() + ">" + other.name());
        if (onEnter) onEnter(other);
    }
    void Update() override {
        if (log && logUpdates) log->push_back(name() + ":Update");
    }
};

/// A headless scene with helpers that build bodies and colliders the way the game's templates do.
class PhysicsScene : public testsupport::HeadlessScene {
protected:
    engine::PhysicsWorld& world() { return scene().System<engine::PhysicsWorld>(); }

    engine::GameObject& Object(const std::string& name, engine::Vector2 position, engine::Transform* parent = nullptr) {
        auto& go = scene().CreateGameObject(name, parent);
        go.transform().SetPosition(position);
        auto& rec = go.AddComponent<TriggerLog>();
        rec.log = &log;
        return go;
    }
    // Gravity is off, so a body keeps to the velocity it is given; a test that needs falling sets
    // the scale afterwards.
    engine::Rigidbody2D& Body(engine::GameObject& go, engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto& rb = go.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(type);
        rb.SetGravityScale(0.0f);
        return rb;
    }
    // Leaves the trigger flag at its default, as Box() does. Tests that need solid shapes call
    // SetIsTrigger(false).
    engine::CircleCollider2D& Circle(engine::GameObject& go, float radius) {
        auto& c = go.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(radius);
        return c;
    }
    engine::BoxCollider2D& Box(engine::GameObject& go, engine::Vector2 size) {
        auto& c = go.AddComponent<engine::BoxCollider2D>();
        c.SetSize(size);
        return c;
    }
    /// A dynamic circle without gravity, moving at `velocity`.
    engine::GameObject& Bubble(const std::string& name, engine::Vector2 position, engine::Vector2 velocity,
                               float radius = 0.2f) {
        auto& go = Object(name, position);
        Body(go).SetVelocity(velocity);
        Circle(go, radius);
        return go;
    }

    // Grows until a test clears it, which tests do to separate the phases of a run.
    std::vector<std::string> log;
};

}  // namespace physicstest
