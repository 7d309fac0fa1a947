/*
 * Turns a collider's local shape into convex parts expressed in the space of a physics frame.
 * BuildParts does it at once from the live transform, while DeferParts records the placement and
 * EnsureParts does the work on first need. Both go through BuildPartsWith and differ only in how a
 * local point climbs to the tree's world and whether a canvas map applies. Only the placement is
 * recorded: the shape and offset are read when the parts are made, so the collider must still
 * exist then.
 */
#include "engine/physics/detail/ColliderState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/Placement.h"

namespace engine {

namespace {

// The parts of `collider` in the space of a frame at `framePosition`, turned by `frameAngle`, with its local
// points taken into the tree's world by `toWorld` and the tree's world into the simulation's by `place`.
template <class ToWorld>
void BuildPartsWith(const Collider2D& collider, b2Vec2 framePosition, float frameAngle, const ToWorld& toWorld,
                    Vector3 lossyScale, const Placement& place, std::vector<ConvexPart>& out) {
    out.clear();
    const Collider2D::LocalShape& shape = collider.localShape();
    const Vector2 offset = collider.offset();
    const b2Rot frameRotation(frameAngle);
    auto toFrame = [&](Vector2 local) {
        Vector3 w = place.Point(toWorld(Vector3(local + offset)));
        // The frame's origin is subtracted before its turn is undone; the other order would rotate
        // about the world origin.
        return b2MulT(frameRotation, b2Vec2(w.x, w.y) - framePosition);
    };

    if (shape.circle) {
        // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
        // scale (2, -3) becomes 1.5 before the placement's scale.
        float radius = shape.radius * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y)) * place.Scale();
        // Written as a negation so that a NaN radius is rejected along with zero.
        if (!(radius > 0.0f)) return;
        ConvexPart& part = out.emplace_back();
        part.count = 1;
        part.vertices[0] = toFrame(shape.center);
        part.radius = radius;
        return;
    }
    for (const auto& piece : shape.pieces) {
        // Vertices past Box2D's limit are dropped, since the part's array has no room for them.
        int n = std::min(static_cast<int>(piece.size()), b2_maxPolygonVertices);
        if (n < 3) continue;
        ConvexPart part;
        part.count = n;
        for (int i = 0; i < n; ++i) part.vertices[i] = toFrame(piece[static_cast<size_t>(i)]);
        // Twice the signed area, positive when counter-clockwise: (0,0), (1,0), (0,1) sums to 1,
        // and mirrored in x to -1, which reverses the order.
        float area2 = 0.0f;
        for (int i = 0; i < n; ++i) area2 += b2Cross(part.vertices[i], part.vertices[(i + 1) % n]);
        // A mirroring scale turns the winding round; a zero scale leaves nothing to touch.
        if (area2 < 0.0f) std::reverse(part.vertices, part.vertices + n);
        if (std::fabs(area2) <= 1e-10f) continue;
        out.push_back(part);
    }
}

}  // namespace

void ColliderState::BuildParts(const Collider2D& collider, b2Vec2 framePosition, float frameAngle,
                               std::vector<ConvexPart>& out) {
    const Transform& t = collider.transform();
    const Placement place = Placement::Of(t);
    BuildPartsWith(collider, framePosition, frameAngle, [&t](Vector3 local) { return t.TransformPoint(local); },
                   t.lossyScale(), place, out);
}

void ColliderState::DeferParts(const Collider2D& collider, b2Vec2 framePosition, float frameAngle) {
    const Transform& t = collider.transform();
    pending.framePosition = framePosition;
    pending.frameAngle = frameAngle;
    pending.lossyScale = t.lossyScale();
    pending.chain.clear();
    // Links go in from the collider upwards, the order in which EnsureParts must apply them.
    for (const Transform* link = &t; link; link = link->parent())
        pending.chain.push_back({link->localPosition(), link->localRotation(), link->localScale()});
    pending.collider = &collider;
    partsPending = true;
}

void ColliderState::EnsureParts() {
    if (!partsPending) return;
    partsPending = false;
    const auto& chain = pending.chain;
    // Transform::TransformPoint's own steps, over the chain as it stood.
    auto toWorld = [&chain](Vector3 p) {
        for (const Transform::Link& link : chain) p = Transform::PlaceInParent(link, p);
        return p;
    };
    // The default placement maps nothing and scales by 1, so a collider under a canvas must use
    // BuildParts instead.
    BuildPartsWith(*pending.collider, pending.framePosition, pending.frameAngle, toWorld, pending.lossyScale,
                   Placement{}, parts);
}

}  // namespace engine
