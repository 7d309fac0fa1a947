/*
 * Turns a collider's local shape into convex parts in the space of the frame that carries it.
 * Every point takes the same path: offset, transform, canvas placement, then the inverse of the
 * frame's pose.
 */
#include "engine/physics/detail/ColliderState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/Placement.h"

namespace engine {

void ColliderState::BuildParts(const Collider2D& collider, b2Vec2 framePosition, float frameAngle,
                               std::vector<ConvexPart>& out) {
    out.clear();
    const Collider2D::LocalShape& shape = collider.localShape();
    const Transform& t = collider.transform();
    const Vector2 offset = collider.offset();
    const b2Rot frameRotation(frameAngle);
    const Placement place = Placement::Of(t);
    auto toFrame = [&](Vector2 local) {
        Vector3 w = place.Point(t.TransformPoint(Vector3(local + offset)));
        return b2MulT(frameRotation, b2Vec2(w.x, w.y) - framePosition);
    };

    if (shape.circle) {
        Vector3 s = t.lossyScale();
        // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
        // scale (2, -3) becomes 1.5 before the placement's scale.
        float radius = shape.radius * std::max(std::fabs(s.x), std::fabs(s.y)) * place.Scale();
        if (!(radius > 0.0f)) return;
        ConvexPart& part = out.emplace_back();
        part.count = 1;
        part.vertices[0] = toFrame(shape.center);
        part.radius = radius;
        return;
    }
    for (const auto& piece : shape.pieces) {
        // Vertices beyond Box2D's limit would overrun the fixed array of the part.
        int n = std::min(static_cast<int>(piece.size()), b2_maxPolygonVertices);
        if (n < 3) continue;
        ConvexPart part;
        part.count = n;
        for (int i = 0; i < n; ++i) part.vertices[i] = toFrame(piece[static_cast<size_t>(i)]);
        // Measured after the transform, because scale decides both winding and size. This is twice
        // the area, and the sign is ignored when testing for emptiness.
        float area2 = 0.0f;
        for (int i = 0; i < n; ++i) area2 += b2Cross(part.vertices[i], part.vertices[(i + 1) % n]);
        // A mirroring scale turns the winding round; a zero scale leaves nothing to touch.
        if (area2 < 0.0f) std::reverse(part.vertices, part.vertices + n);
        if (std::fabs(area2) <= 1e-10f) continue;
        out.push_back(part);
    }
}

}  // namespace engine
