#pragma once

// Internal to engine/physics (not included by its public headers).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

/// Where a collider's or body's transform lies in the simulation, which works in world units. A plain
/// object's world values are used as they are; a UI object under a canvas is seen where the camera shows
/// it, through the canvas's map onto the world, so a collider on a screen element is met where the element
/// is drawn.
struct Placement {
    bool mapped = false;
    CanvasWorldMap map;

    static Placement Of(const Transform& t) {
        Placement p;
        if (t.IsRect()) p.mapped = Canvas::WorldMapFor(t, p.map);
        return p;
    }
    Vector3 Point(Vector3 treePoint) const { return mapped ? map.ToWorld(treePoint) : treePoint; }
    /// Extra scale of lengths (world units per unit of the transform's own world).
    float Scale() const { return mapped ? map.scale : 1.0f; }

    /// The transform's pose in the simulation: its position and rotation as the simulation sees them.
    void Read(const Transform& t, Vector3& position, Quaternion& rotation) const {
        position = t.position();
        rotation = t.rotation();
        if (mapped) Map(position, rotation);
    }
    /// Puts the transform where the simulation says (position and/or angle in radians).
    void Write(Transform& t, const Vector3* position, const float* angle) const;

private:
    void Map(Vector3& position, Quaternion& rotation) const;
};

}  // namespace engine
