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
/// scale, position and rotation about the view axis. On a UI object under a canvas the shape is where the
/// element is drawn: its canvas-tree placement (design pixels) is mapped to world units through the canvas
/// and its camera (see Canvas::WorldPositionOf), so world bodies meet screen elements where they are seen.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Shift of the shape from the object's origin, local units.
    Vector2 offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    /// Contact filtering with Box2D's category and mask bits: `layer` is the bits this collider is
    /// (its category), `mask` the bits it meets. Two colliders meet, as triggers and as solids, only when
    /// each one's layer shares a bit with the other's mask. Defaults: layer 0x0001, mask 0xFFFF (everything
    /// meets everything). Changing them while touching ends the touch quietly; a pair let through again
    /// while overlapping reports a new enter.
    uint16_t layer() const { return m_Layer; }
    void SetLayer(uint16_t categoryBits);
    uint16_t mask() const { return m_Mask; }
    void SetMask(uint16_t maskBits);
    bool ShouldCollide(const Collider2D& other) const {
        return (m_Layer & other.m_Mask) != 0 && (other.m_Layer & m_Mask) != 0;
    }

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
    void ApplyFilter();

    Vector2 m_Offset{0, 0};
    bool m_IsTrigger = true;
    uint16_t m_Layer = 0x0001;
    uint16_t m_Mask = 0xFFFF;
    uint32_t m_ShapeVersion = 1;
    mutable uint32_t m_LocalShapeVersion = 0;
    mutable LocalShape m_LocalShape;
    PhysicsWorld* m_World = nullptr;  // while registered
    std::unique_ptr<ColliderState> m_State;
    mutable uint64_t m_BodyVersion = 0;  // the scene's tree version m_Body was found at
    mutable Rigidbody2D* m_Body = nullptr;
};

}  // namespace engine
