/*
 * Converts poses between a transform's own world and the simulation, adding the canvas map's angle
 * on the way in and subtracting it on the way out.
 */
#include "engine/physics/detail/Placement.h"

#include "engine/core/Transform.h"

namespace engine {

void Placement::Map(Vector3& position, Quaternion& rotation) const {
    position = map.ToWorld(position);
    rotation = Quaternion::Euler(0.0f, 0.0f, map.angle) * rotation;
}

// A null position or angle leaves that part of the transform untouched.
void Placement::Write(Transform& t, const Vector3* position, const float* angle) const {
    if (position) {
        Vector3 p = mapped ? map.FromWorld(*position) : *position;
        t.SetPosition(p);
    }
    if (angle) {
        float degrees = *angle * Mathf::Rad2Deg - (mapped ? map.angle : 0.0f);
        t.SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    }
}

}  // namespace engine
