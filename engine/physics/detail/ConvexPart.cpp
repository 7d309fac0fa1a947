/*
 * Measures convex parts and finds when two moving ones first touch. The sweep search places both
 * parts at later and later moments and asks for their gap each time, reusing one simplex cache.
 * Both `reach` values must already be set for the current step, since the bound on the speed of
 * approach is built from them.
 */
#include "engine/physics/detail/ConvexPart.h"

#include <cfloat>
#include <cmath>

#include "engine/physics/PhysicsSettings.h"

namespace engine {

b2DistanceProxy ConvexPart::Proxy() const {
    b2DistanceProxy proxy;
    proxy.Set(vertices, count, radius);
    return proxy;
}

b2AABB ConvexPart::Bounds(const b2Transform& xf) const {
    // Starts inverted so that the first vertex sets both corners.
    b2Vec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
    for (int i = 0; i < count; ++i) {
        b2Vec2 v = b2Mul(xf, vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
    }
    b2Vec2 r(radius, radius);
    return {lo - r, hi + r};
}

float ConvexPart::Reach(b2Vec2 center) const {
    float reach = 0.0f;
    for (int i = 0; i < count; ++i) reach = std::max(reach, (vertices[i] - center).Length());
    return reach;
}

b2Vec2 ConvexPart::ClosestPoint(b2Vec2 p) const {
    if (IsCircle()) {
        b2Vec2 d = p - vertices[0];
        float len = d.Length();
        if (len <= radius) return p;
        return vertices[0] + (radius / len) * d;
    }
    bool inside = true;
    float best = FLT_MAX;
    b2Vec2 bestPoint = p;
    for (int i = 0; i < count; ++i) {
        b2Vec2 a = vertices[i], b = vertices[(i + 1) % count];
        b2Vec2 e = b - a;
        // With counter-clockwise vertices, a point right of any edge is outside.
        if (b2Cross(e, p - a) < 0.0f) inside = false;
        float len2 = e.LengthSquared();
        // Clamping keeps the nearest point on the edge: for (0,0) to (4,0) and p = (5,1), 20 / 16
        // is cut to 1, giving (4,0).
        float s = len2 > 0.0f ? b2Clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        b2Vec2 q = a + s * e;
        float d2 = b2DistanceSquared(p, q);
        if (d2 < best) {
            best = d2;
            bestPoint = q;
        }
    }
    return inside ? p : bestPoint;
}

float ConvexPart::Gap(const ConvexPart& a, const b2Transform& xa, const ConvexPart& b, const b2Transform& xb,
                      b2SimplexCache& cache) {
    b2DistanceInput input;
    input.proxyA = a.Proxy();
    input.proxyB = b.Proxy();
    input.transformA = xa;
    input.transformB = xb;
    // The radii are subtracted by hand so that overlap can show as a negative gap: circles of
    // radius 1 with centres 1.5 apart give -0.5.
    input.useRadii = false;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance - a.radius - b.radius;
}

bool ConvexPart::FirstTouch(const ConvexPart& a, const b2Sweep& sa, const ConvexPart& b, const b2Sweep& sb, float& t) {
    // Any point of a part moves at most |centre travel| + |turn| × reach over the step.
    b2Vec2 travel = (sb.c - sb.c0) - (sa.c - sa.c0);
    float bound = travel.Length() + std::fabs(sa.a - sa.a0) * a.reach + std::fabs(sb.a - sb.a0) * b.reach;
    b2SimplexCache cache;
    // An empty cache is required before the first distance query; later ones start from the
    // previous result.
    cache.count = 0;
    float at = 0.0f, closest = FLT_MAX, closestAt = 0.0f;
    for (int i = 0; i < PhysicsSettings::MaxSweepIterations; ++i) {
        b2Transform xa, xb;
        sa.GetTransform(&xa, at);
        sb.GetTransform(&xb, at);
        float gap = Gap(a, xa, b, xb, cache);
        if (gap <= PhysicsSettings::ContactTolerance) {
            t = at;
            return true;
        }
        if (gap < closest) {
            closest = gap;
            closestAt = at;
        }
        // With practically no relative motion, the gap at the start holds for the whole step.
        if (bound <= 1e-9f) return false;
        // A gap of 2 with a bound of 8 allows a jump of 0.25 of the step.
        at += gap / bound;
        if (at > 1.0f) return false;
    }
    // Still creeping along a hair's breadth away: count it as touching where they came closest.
    t = closestAt;
    return true;
}

}  // namespace engine
