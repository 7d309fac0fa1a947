#include "engine/physics/PolygonCollider2D.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    assert(points.size() >= 3 && "PolygonCollider2D::SetPoints: an outline needs at least three points");
    m_Points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildLocalShape(LocalShape& shape) const {
    if (!PolygonDecomposition::Decompose(m_Points, shape.pieces))
        Log::Warning("PolygonCollider2D on '" + name() + "': the outline encloses no area or crosses itself");
}

}  // namespace engine
