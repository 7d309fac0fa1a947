#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A simple polygon (convex or not, either winding) through `points`, shifted by the offset. It is cut
/// into convex pieces once per change of points; an outline that crosses itself is logged and only the
/// part that could be cut takes part.
class PolygonCollider2D : public Collider2D {
public:
    /// Local units.
    const std::vector<Vector2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);

    /// The outline of a ring sector centred on the local origin: the outer arc from `fromDegrees` to
    /// `toDegrees` (counter-clockwise), then the inner arc back, each in `segments` straight pieces.
    static std::vector<Vector2> RingSectorOutline(float innerRadius, float outerRadius, float fromDegrees,
                                                  float toDegrees, int segments);

protected:
    void BuildLocalShape(LocalShape& shape) const override;

private:
    std::vector<Vector2> m_Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
