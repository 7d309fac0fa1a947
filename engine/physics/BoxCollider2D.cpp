/*
 * Stores a width and height and hands the base one rectangle centred on the origin, corners
 * counter-clockwise; an unchanged size keeps the built shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cassert>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    assert(size.x >= 0.0f && size.y >= 0.0f && "BoxCollider2D::SetSize: width and height are lengths, give 0 or more");
    if (size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildLocalShape(LocalShape& shape) const {
    Vector2 h = m_Size * 0.5f;
    shape.pieces.push_back({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
}

}  // namespace engine
