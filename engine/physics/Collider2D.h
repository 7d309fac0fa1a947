#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
struct ColliderState;

/// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it and
/// moves with that body; one without a body anywhere above is static (it still follows its transform).
/// A collider takes part while it is enabled, its object is active, and its body (if any) is simulated.
///
/// Trigger colliders (the default, and all the game uses) report the moment they begin to overlap another
/// collider as `OnTriggerEnter2D(other)` to every component of their own object and, for a collider on a
/// child of its body, of the body's object too (disabled components included, as in the engines we model,
/// so that a handler can enable itself). There is no exit report. A pair is considered only when at least one side is a
/// dynamic body; colliders of the same body never meet. A solid collider (`SetIsTrigger(false)`) collides
/// physically with other solid ones through Box2D and reports only its trigger overlaps.
///
/// Shapes are given in the object's local space (offset and size in local units) and follow the object's
/// scale, position and rotation about the view axis.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Shift of the shape from the object's origin, local units.
    Vector2 offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    /// The body this collider belongs to (nearest Rigidbody2D on this object or above), or nullptr.
    Rigidbody2D* attachedRigidbody() const;

    /// The point of the shape nearest to `position` (world space), from the collider's current placement;
    /// `position` itself when it lies inside. A shape without area gives its centre.
    Vector2 ClosestPoint(Vector2 position) const;

    /// The shape in the object's local space, before the offset: one circle, or convex pieces.
    struct LocalShape {
        bool circle = false;
        Vector2 center{};
        float radius = 0.0f;
        std::vector<std::vector<Vector2>> pieces;
    };
    const LocalShape& localShape() const;
    /// Changes whenever the offset or the shape of the kind changes.
    uint32_t shapeVersion() const { return m_ShapeVersion; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    /// Fills `shape` (which arrives cleared). Called again after `ShapeChanged`.
    virtual void BuildLocalShape(LocalShape& shape) const = 0;
    /// The kinds call this when their size, radius or points change.
    void ShapeChanged() { ++m_ShapeVersion; }

private:
    friend class PhysicsWorld;

    Vector2 m_Offset{0, 0};
    bool m_IsTrigger = true;
    uint32_t m_ShapeVersion = 1;
    mutable uint32_t m_LocalShapeVersion = 0;
    mutable LocalShape m_LocalShape;
    PhysicsWorld* m_World = nullptr;  // while registered
    std::unique_ptr<ColliderState> m_State;
};

}  // namespace engine
