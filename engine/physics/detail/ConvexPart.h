#pragma once

// Internal to engine/physics (not included by its public headers): Box2D types appear here.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include "engine/core/Math.h"

namespace engine {

/// One convex piece of a collider, in the space of the frame that carries it (a body, or the collider's own
/// placement). A circle is one vertex (its centre) with a radius; a polygon is 3..8 counter-clockwise
/// vertices and no radius. Unlike Box2D's shapes it has no skin: its outline is exact.
struct ConvexPart {
    b2Vec2 vertices[b2_maxPolygonVertices];
    int count = 0;
    float radius = 0.0f;
    /// World bounds of everything the part covered during the current step.
    b2AABB swept{};
    /// Largest distance of a vertex from the frame's centre of turning, this step.
    float reach = 0.0f;
    /// What `reach` was measured from, and the last bounds worked out with the pose they were for: the
    /// start of a step is usually the end of the one before.
    b2Vec2 reachCenter{0, 0};
    bool reachKnown = false;
    b2Transform boundsPose{};
    b2AABB boundsAtPose{};
    bool boundsKnown = false;

    bool IsCircle() const { return count == 1; }
    b2DistanceProxy Proxy() const;
    b2AABB Bounds(const b2Transform& xf) const;
    /// Bounds(xf), reusing the last answer when `xf` is the same pose.
    b2AABB BoundsAt(const b2Transform& xf) {
        if (!boundsKnown || xf.p.x != boundsPose.p.x || xf.p.y != boundsPose.p.y || xf.q.s != boundsPose.q.s ||
            xf.q.c != boundsPose.q.c) {
            boundsAtPose = Bounds(xf);
            boundsPose = xf;
            boundsKnown = true;
        }
        return boundsAtPose;
    }
    /// Sets `reach` for turning about `center` (measured again only when the centre moves).
    void ReachFrom(b2Vec2 center) {
        if (!reachKnown || center.x != reachCenter.x || center.y != reachCenter.y) {
            reach = Reach(center);
            reachCenter = center;
            reachKnown = true;
        }
    }
    /// Largest distance of a vertex from `center` (how far a turn can carry the part).
    float Reach(b2Vec2 center) const;
    /// Nearest point of the part (given in world space) to `p`; `p` itself when inside.
    b2Vec2 ClosestPoint(b2Vec2 p) const;

    /// Gap between the outlines of two placed parts; zero or negative when they overlap.
    static float Gap(const ConvexPart& a, const b2Transform& xa, const ConvexPart& b, const b2Transform& xb,
                     b2SimplexCache& cache);
    /// First moment in [0, 1] of the step at which the two parts, each moving along its sweep (about the
    /// centre their `reach` was measured from), touch.
    /// Conservative advancement: the gap can shrink no faster than a bound on the relative speed of any two
    /// points, so stepping ahead by gap / bound never jumps over a contact, however fast or thin the parts.
    static bool FirstTouch(const ConvexPart& a, const b2Sweep& sa, const ConvexPart& b, const b2Sweep& sb, float& t);
};

inline bool Overlaps(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
           b.lowerBound.y <= a.upperBound.y;
}

}  // namespace engine
