#include "engine/physics/PolygonCollider2D.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

namespace {

// Every piece of a ring has the same outline (the pieces differ only in how they are turned), and so does every
// ring of a kind after it: the cut of the last few outlines is kept, so that an outline is cut once, not for
// each collider that has it. An outline matches only bit for bit, so a kept cut is the one Decompose would
// give again.
struct KeptCut {
    std::vector<Vector2> points;
    std::vector<std::vector<Vector2>> pieces;
    bool ok = false;
};
constexpr size_t kKeptCuts = 32;

static_assert(std::is_trivially_copyable_v<Vector2>);

bool SameBits(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) == 0;
}

bool Cut(const std::vector<Vector2>& points, std::vector<std::vector<Vector2>>& out) {
    thread_local std::vector<KeptCut> kept;
    thread_local size_t next = 0;
    for (const KeptCut& k : kept)
        if (SameBits(k.points, points)) {
            out = k.pieces;
            return k.ok;
        }
    const bool ok = PolygonDecomposition::Decompose(points, out);
    if (kept.size() < kKeptCuts) kept.emplace_back();
    KeptCut& slot = kept[next];
    next = (next + 1) % kKeptCuts;
    slot.points = points;
    slot.pieces = out;
    slot.ok = ok;
    return ok;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    assert(points.size() >= 3 && "PolygonCollider2D::SetPoints: an outline needs at least three points");
    m_Points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildLocalShape(LocalShape& shape) const {
    if (!Cut(m_Points, shape.pieces))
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
