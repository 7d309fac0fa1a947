/*
 * Cuts an outline into convex pieces by clipping ears and then merging neighbours. The outline is
 * first cleaned and turned counter-clockwise, because the ear and convexity tests read a positive
 * cross product as a left turn. From there on the pieces are lists of indices into the cleaned
 * points, so that shared edges can be matched exactly; they become coordinates again at the end.
 * An outline that passes the convexity test and has few enough corners skips the cutting.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b, positive when b lies left of the line from o to a:
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// A corner is "straight" when the turn there is below about a micro-radian; such corners only add work.
bool IsStraight(Vector2 a, Vector2 b, Vector2 c) {
    // The cross product equals both edge lengths times the sine of the turn, so comparing it with
    // their product makes the test independent of the outline's size.
    float lengths = (b - a).Magnitude() * (c - b).Magnitude();
    return lengths <= 0.0f || std::fabs(Cross(a, b, c)) <= 1e-6f * lengths;
}

void DropRepeatedAndStraight(std::vector<Vector2>& p) {
    std::vector<Vector2> kept;
    kept.reserve(p.size());
    for (Vector2 v : p)
        if (kept.empty() || (v - kept.back()).SqrMagnitude() > 1e-12f) kept.push_back(v);
    while (kept.size() > 1 && (kept.front() - kept.back()).SqrMagnitude() <= 1e-12f) kept.pop_back();
    // Removing one straight corner can straighten its neighbour (a spike folding back), so repeat.
    bool changed = true;
    while (changed && kept.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < kept.size() && kept.size() >= 3;) {
            size_t n = kept.size();
            if (IsStraight(kept[(i + n - 1) % n], kept[i], kept[(i + 1) % n])) {
                // `i` stays put after an erase, because the next corner has slid into its place.
                kept.erase(kept.begin() + static_cast<long>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    p.swap(kept);
}

bool IsConvex(const std::vector<Vector2>& p, const std::vector<int>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[poly[(i + n - 1) % n]], p[poly[i]], p[poly[(i + 1) % n]]) < 0.0f) return false;
    return true;
}

// Merging can leave a corner in the middle of a straight run; dropping it makes room under the
// corner limit. Three corners are kept in any case.
void DropStraight(const std::vector<Vector2>& p, std::vector<int>& poly) {
    for (size_t i = 0; i < poly.size() && poly.size() > 3;) {
        size_t n = poly.size();
        if (IsStraight(p[poly[(i + n - 1) % n]], p[poly[i]], p[poly[(i + 1) % n]])) poly.erase(poly.begin() + static_cast<long>(i));
        else ++i;
    }
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner touching
// the cut blocks the ear.
bool InsideOrOnTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 q) {
    return Cross(a, b, q) >= 0.0f && Cross(b, c, q) >= 0.0f && Cross(c, a, q) >= 0.0f;
}

// Ear clipping of a counter-clockwise outline.
bool Triangulate(const std::vector<Vector2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    // Each pass clips one corner, so an outline of 6 gives 3 ears here plus the remaining
    // triangle.
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            if (Cross(p[i0], p[i1], p[i2]) <= 0.0f) continue;
            bool blocked = false;
            for (int j : ring) {
                if (j == i0 || j == i1 || j == i2) continue;
                // A corner that coincides with one of the triangle's (an outline touching itself) does not block.
                if (p[j] == p[i0] || p[j] == p[i1] || p[j] == p[i2]) continue;
                if (InsideOrOnTriangle(p[i0], p[i1], p[i2], p[j])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({i0, i1, i2});
            ring.erase(ring.begin() + static_cast<long>(k));
            clipped = true;
        }
        // No ear is left, as can happen when the outline crosses itself. The triangles found so
        // far stay in `tris`.
        if (!clipped) return false;
    }
    // A flat remainder is left out without counting as a failure.
    if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0.0f) tris.push_back(ring);
    return true;
}

// Joins two pieces across their shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<Vector2>& p, const std::vector<int>& a, const std::vector<int>& b, int maxVertices,
              std::vector<int>& merged) {
    size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears as u, v in one and v, u
            // in the other. Pieces {0,1,2} and {0,2,3} share 2-0 and join to {0,1,2,3}.
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            merged.clear();
            for (size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);  // v ... u
            for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);       // after u ... before v
            DropStraight(p, merged);
            return static_cast<int>(merged.size()) <= maxVertices && IsConvex(p, merged);
        }
    }
    return false;
}

}  // namespace

// Shoelace sum: the unit square, counter-clockwise from the origin, gives 0 + 1 + 1 + 0 = 2.
float PolygonDecomposition::SignedArea2(const std::vector<Vector2>& points) {
    float area = 0.0f;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % n];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

bool PolygonDecomposition::Decompose(const std::vector<Vector2>& points, std::vector<std::vector<Vector2>>& out,
                                     int maxVertices) {
    out.clear();
    if (maxVertices < 3) maxVertices = 3;
    std::vector<Vector2> p = points;
    DropRepeatedAndStraight(p);
    if (p.size() < 3) return false;
    if (SignedArea2(p) < 0.0f) std::reverse(p.begin(), p.end());

    std::vector<int> all(p.size());
    std::iota(all.begin(), all.end(), 0);
    if (static_cast<int>(p.size()) <= maxVertices && IsConvex(p, all)) {
        out.push_back(p);
        return true;
    }

    std::vector<std::vector<int>> pieces;
    bool complete = Triangulate(p, pieces);

    // Greedy merging of neighbouring triangles (Hertel-Mehlhorn); few corners, so the quadratic search is fine.
    std::vector<int> merged;
    // The search restarts after each merge, since the indices have shifted and the grown piece may
    // fit an earlier one. It ends because every merge removes a piece.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < pieces.size() && !again; ++i)
            for (size_t j = i + 1; j < pieces.size() && !again; ++j)
                if (TryMerge(p, pieces[i], pieces[j], maxVertices, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    again = true;
                }
    }

    for (const auto& piece : pieces) {
        std::vector<Vector2> poly;
        poly.reserve(piece.size());
        for (int k : piece) poly.push_back(p[k]);
        out.push_back(std::move(poly));
    }
    // False does not mean `out` is empty: pieces cut before the failure are already in it.
    return complete && !out.empty();
}

}  // namespace engine
