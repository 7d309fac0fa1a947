/*
 * Checks the geometry behind 2D colliders in three groups: nearest-point queries on circle, box
 * and polygon colliders under moved, turned and scaled objects, the cutting of outlines into
 * convex pieces, and the pieces a polygon collider holds once its outline is set. The first and
 * last groups run on the scene fixture, because a collider lives on a game object; the middle one
 * calls PolygonDecomposition directly. Expected values come from hand-worked positions or from a
 * separate even-odd point test, not from the code under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PolygonDecomposition.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

class PhysicsClosestPoint : public PhysicsScene {};

TEST_F(PhysicsClosestPoint, GivesTheNearestPointOfTheShapeInWorldSpaceOrThePointItselfInside) {
    // An L: the square 0..2 with its top-right quarter cut away, on a rotated, scaled, shifted parent.
    auto& parent = scene().CreateGameObject("parent");
    parent.transform().SetPosition({10, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& lObject = scene().CreateGameObject("L", &parent.transform());
    auto& l = lObject.AddComponent<PolygonCollider2D>();
    l.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Example: the outline point (2, 1) becomes (1, 0) after the offset, (2, 0) after the scale,
    // (0, 2) after the quarter turn and (10, 2) after the shift. The inner corner (1, 1) lands on
    // the object's origin, world (10, 0).
    l.SetOffset({-1, -1});  // centred on the object; with the parent: local (x, y) → world (10 − 2y, 2x)

    auto& circleObject = scene().CreateGameObject("circle");
    circleObject.transform().SetPosition({0, 5});
    circleObject.transform().SetLocalScale({1, 3, 1});
    auto& circle = circleObject.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetOffset({1, 0});  // centre (1, 5), radius 1.5 (the larger scale)

    auto& boxObject = scene().CreateGameObject("box");
    boxObject.transform().SetEulerAngles({0, 0, 45});
    auto& box = boxObject.AddComponent<BoxCollider2D>();
    box.SetSize({2, 2});

    // Half the diagonal of the 2 × 2 box. Turned by 45° its corners lie on the axes at distance
    // √2, and the edge facing (2, 2) has its middle at (√2/2, √2/2).
    const float d = std::sqrt(2.0f);
    struct Case {
        const char* what;
        Collider2D* collider;
        Vector2 query, expected;
    };
    // The two notch queries differ in which arm is closer: (9.2, 0.5) is 0.5 from y = 0 but 0.8
    // from x = 10, while (9.7, 1.5) is 0.3 from x = 10 and 1.5 from y = 0. Taking the nearest
    // point of just one convex piece would fail one of them.
    const Case cases[] = {
        {"circle outside", &circle, {5, 5}, {2.5f, 5}},
        {"circle inside", &circle, {1.2f, 5.5f}, {1.2f, 5.5f}},
        {"box corner", &box, {0, 3}, {0, d}},
        {"box edge", &box, {2, 2}, {d / 2, d / 2}},
        {"box inside", &box, {0.3f, -0.2f}, {0.3f, -0.2f}},
        // In world space the L is x 10..12 by y −2..2 and x 8..10 by y −2..0; its notch is x 8..10 by y 0..2.
        {"L inside an arm", &l, {11, -1}, {11, -1}},
        {"L in the notch, nearer one arm", &l, {9.2f, 0.5f}, {9.2f, 0.0f}},
        {"L in the notch, nearer the other arm", &l, {9.7f, 1.5f}, {10.0f, 1.5f}},
        {"L beyond the far end", &l, {13, -3}, {12, -2}},
    };
    for (const Case& c : cases) {
        Vector2 p = c.collider->ClosestPoint(c.query);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
    }
}

class PhysicsPolygonDecomposition : public ::testing::Test {};

// Even-odd rule: counts the edges crossed by a ray from p towards +x. The height test comes first,
// so a horizontal edge is skipped before the division by b.y - a.y could be a division by zero.
bool PointInPolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % n];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

TEST_F(PhysicsPolygonDecomposition, CutsAnyOutlineIntoSmallConvexPiecesThatCoverItExactly) {
    std::vector<Vector2> sector, star, comb;
    for (int i = 0; i <= 10; ++i) {
        float a = (20.0f + 5.0f * i) * Mathf::Deg2Rad;
        sector.push_back({2.75f * std::cos(a), 2.75f * std::sin(a)});
    }
    // The inner arc runs backwards, so the 22 points form one closed outline that does not cross
    // itself.
    for (int i = 10; i >= 0; --i) {
        float a = (20.0f + 5.0f * i) * Mathf::Deg2Rad;
        sector.push_back({2.5f * std::cos(a), 2.5f * std::sin(a)});
    }
    for (int i = 0; i < 10; ++i) {
        // Odd corners sit at radius 0.4, well inside the chord between their neighbours, which
        // makes five reflex corners.
        float a = i * 36.0f * Mathf::Deg2Rad, r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    comb = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        const char* what;
        std::vector<Vector2> points;
    };
    // The last outline is convex already but has ten corners, more than the eight a piece may
    // have, so it must still be cut.
    const Case cases[] = {
        {"ring sector", sector},
        {"star", star},
        {"comb", comb},
        {"clockwise L with a repeated and a straight corner",
         {{0, 2}, {1, 2}, {1, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}},
        {"large convex outline", {{0, 0}, {4, -1}, {7, 0}, {9, 2}, {10, 5}, {9, 8}, {7, 10}, {4, 11}, {0, 10}, {-2, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vector2>> pieces;
        ASSERT_TRUE(PolygonDecomposition::Decompose(c.points, pieces)) << c.what;
        float area = 0.0f;
        for (const auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u) << c.what;
            ASSERT_LE(piece.size(), 8u) << c.what;
            for (size_t i = 0, n = piece.size(); i < n; ++i) {
                Vector2 a = piece[i], b = piece[(i + 1) % n], e = piece[(i + 2) % n];
                // The cross product of two successive edges must be strictly positive: each corner
                // turns left, so a straight or repeated corner in a piece fails as well as a
                // reflex one.
                EXPECT_GT((b.x - a.x) * (e.y - b.y) - (b.y - a.y) * (e.x - b.x), 0.0f) << c.what << ": a reflex corner";
            }
            area += PolygonDecomposition::SignedArea2(piece);
        }
        // The absolute value is needed because the L is given clockwise, while the pieces are
        // required to run counter-clockwise.
        EXPECT_NEAR(area, std::fabs(PolygonDecomposition::SignedArea2(c.points)), 1e-3f) << c.what;
        // Covered exactly: every sample inside the outline is in a piece, every sample outside in none.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vector2 p : c.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        for (int i = 1; i < 40; ++i)
            for (int j = 1; j < 40; ++j) {
                // The fractions 0.37 and 0.61 keep samples off the whole-number edges of the comb
                // and the L, where a point on a border could count for two pieces or none.
                Vector2 q{minX + (maxX - minX) * (i + 0.37f) / 40, minY + (maxY - minY) * (j + 0.61f) / 40};
                int in = 0;
                for (const auto& piece : pieces) in += PointInPolygon(piece, q);
                // A count of 2 would mean overlapping pieces and 0 a gap, both of which could hide
                // from the area sum if they cancelled out.
                EXPECT_EQ(in, PointInPolygon(c.points, q) ? 1 : 0) << c.what << " at " << q.x << ", " << q.y;
            }
    }
}

TEST_F(PhysicsPolygonDecomposition, RefusesOutlinesWithoutArea) {
    std::vector<std::vector<Vector2>> pieces;
    // Four points that run out and back along y = x; the outline below has just two distinct
    // corners.
    EXPECT_FALSE(PolygonDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}, {1, 1}}, pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(PolygonDecomposition::Decompose({{0, 0}, {1, 0}, {1, 0}}, pieces));
}

class PhysicsPolygonOutline : public PhysicsScene {};

// Outlines a collider meets again are not cut again: whatever order they come in, a collider gets the pieces
// its own outline cuts into, and an outline without area stays refused.
TEST_F(PhysicsPolygonOutline, EveryColliderGetsThePiecesOfItsOwnOutlineWhateverWasCutBefore) {
    auto pieces = [](const std::vector<Vector2>& points) {
        std::vector<std::vector<Vector2>> out;
        PolygonDecomposition::Decompose(points, out);
        return out;
    };
    // The return type is spelled out because a deduced one would drop the reference and yield a
    // copy of the component.
    auto collider = [&](const std::vector<Vector2>& points) -> PolygonCollider2D& {
        auto& c = scene().CreateGameObject("outline").AddComponent<PolygonCollider2D>();
        c.SetPoints(points);
        return c;
    };
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Shares the corner count and the first four corners with l, so recognising an outline by
    // those alone would hand back the wrong pieces.
    const std::vector<Vector2> lMoved{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2.5f}, {0, 2.5f}};
    const std::vector<Vector2> flat{{0, 0}, {1, 1}, {2, 2}};

    auto& first = collider(l);
    EXPECT_EQ(first.localShape().pieces, pieces(l));
    EXPECT_EQ(collider(l).localShape().pieces, pieces(l));
    EXPECT_EQ(collider(lMoved).localShape().pieces, pieces(lMoved));
    first.SetPoints(lMoved);
    EXPECT_EQ(first.localShape().pieces, pieces(lMoved));
    // The second round meets an outline that was refused before; the refusal has to hold then too.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(collider(flat).localShape().pieces.empty());
    // Many other outlines in between, then the first again.
    for (int i = 0; i < 40; ++i) {
        // Widths 3 to 42, so all forty outlines differ.
        const float w = 3.0f + static_cast<float>(i);
        const std::vector<Vector2> box{{0, 0}, {w, 0}, {w, 1}, {0, 1}};
        EXPECT_EQ(collider(box).localShape().pieces, pieces(box)) << w;
    }
    EXPECT_EQ(collider(l).localShape().pieces, pieces(l));
}

}  // namespace
