#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Splits a simple polygon (convex or not, either winding) into convex pieces, as the physics layer needs
/// them: each piece counter-clockwise, with at most `maxVertices` corners, no two corners collinear.
class PolygonDecomposition {
public:
    /// Replaces `out` with the pieces of `points`. Repeated and collinear corners are dropped first.
    /// Returns false when the outline encloses no area (fewer than three usable corners) or crosses itself;
    /// `out` then holds what could be cut before the problem (possibly nothing).
    static bool Decompose(const std::vector<Vector2>& points, std::vector<std::vector<Vector2>>& out,
                          int maxVertices = 8);

    /// Twice the signed area: positive for a counter-clockwise outline.
    static float SignedArea2(const std::vector<Vector2>& points);
};

}  // namespace engine
