/*
 * Supplies a collider with a polygon shape and builds outlines for ring sectors. New points are
 * just stored and announced through ShapeChanged; the cutting happens in the shape builder, which
 * logs a warning on failure but keeps the pieces that could be cut.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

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

std::vector<Vector2> PolygonCollider2D::RingSectorOutline(float innerRadius, float outerRadius, float fromDegrees,
                                                         float toDegrees, int segments) {
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(segments + 1) * 2);
    // Each arc has `segments` + 1 corners: 0 to 90 degrees in 2 segments gives 0, 45, 90 outside,
    // then 90, 45, 0 inside. `segments` is a divisor, so it must be at least 1.
    for (int i = 0; i <= segments; ++i) {
        float a = (fromDegrees + (toDegrees - fromDegrees) * i / segments) * Mathf::Deg2Rad;
        points.push_back({outerRadius * std::cos(a), outerRadius * std::sin(a)});
    }
    for (int i = segments; i >= 0; --i) {
        float a = (fromDegrees + (toDegrees - fromDegrees) * i / segments) * Mathf::Deg2Rad;
        points.push_back({innerRadius * std::cos(a), innerRadius * std::sin(a)});
    }
    return points;
}

}  // namespace engine
