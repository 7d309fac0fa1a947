/*
 * Stores a radius and hands the base one circle at the local origin; setting the same radius again
 * leaves the shape version alone.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cassert>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    assert(radius >= 0.0f && "CircleCollider2D::SetRadius: the radius is a length, give a value of 0 or more");
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildLocalShape(LocalShape& shape) const {
    shape.circle = true;
    shape.center = {0, 0};
    shape.radius = m_Radius;
}

}  // namespace engine
