/*
 * Draws sprites off-screen and compares the pixels that come back with geometry worked out here,
 * apart from the engine's own shape building. The scene tests share the fixture's camera, scene
 * and m_Image: they set up state, call Draw() and then look pixels up, so a change shows in a
 * look-up only after another Draw(). The outline test builds an ideal polygon per shape, maps
 * pixel centres back into the sprite's local space and asks whether they lie inside or close to
 * the edge. The last test uses no scene: it feeds the same triangles to two backends and compares
 * their pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderBackend.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderGeometry : public rendertest::RenderScene {};

// The sector spans radius 2 to 3 and angles 30 to 90 degrees around (1, 2). The samples lie inside
// it, or beyond one of its limits in radius or angle. In the second case all of them turn by 90
// degrees with the object, while the camera's move and zoom must not shift them against the
// sector.
TEST_F(RenderGeometry, RingSectorSitsAtItsAngleAndRadius) {
    struct Case {
        const char* name;
        Vector2 cameraPos;
        float cameraSize;
        float objectRotation;  // degrees; turns the sector with its object
    };
    const Case cases[] = {
        {"default camera", {0, 0}, 9.6f, 0.0f},
        {"moved, zoomed camera and turned object", {1.0f, 1.5f}, 6.0f, 90.0f},
    };
    // Radius and angle (degrees from +x, before the object's turn) relative to the sector's centre.
    struct Sample {
        // The inside samples keep 0.1 units or more from both radii and 5 degrees or more from
        // both straight sides. At 50 window pixels per unit that is about 5 pixels, well clear of
        // the blended edge.
        float radius, angle;
        bool inside;
    };
    const Sample samples[] = {
        {2.5f, 60.0f, true},   {2.1f, 35.0f, true},   {2.9f, 85.0f, true},  {2.5f, 20.0f, false},
        {2.5f, 100.0f, false}, {1.8f, 60.0f, false},  {3.2f, 60.0f, false}, {2.5f, 240.0f, false},
    };
    auto& sector = AddSprite(Sprite::RingSectorShape(3.0f, 2.0f, 30.0f, 60.0f), {1.0f, 2.0f}, Color{1, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera().transform().SetPosition({c.cameraPos.x, c.cameraPos.y, -10.0f});
        camera().SetOrthographicSize(c.cameraSize);
        sector.transform().SetEulerAngles({0, 0, c.objectRotation});
        Draw();
        for (const Sample& s : samples) {
            // Adding the object's turn gives the world angle. For the sample at radius 2.5 and 60
            // degrees with a turn of 90, the angle is 150 and the point is about (-1.17, 3.25).
            float a = (s.angle + c.objectRotation) * Mathf::Deg2Rad;
            Vector2 p{1.0f + s.radius * std::cos(a), 2.0f + s.radius * std::sin(a)};
            Color32 got = PixelAtWorld(p);
            EXPECT_TRUE(Near(got, s.inside ? kRed : kBackground32))
                << "radius " << s.radius << " angle " << s.angle << " got " << Str(got);
        }
    }
}

// Box A covers x from -1 to 1 and box B from -0.5 to 1.5, so x = 0.25 lies in both and takes the
// colour of the upper one. The points -0.8 and 1.3 lie in one box each and show that the lower box
// was drawn as well.
TEST_F(RenderGeometry, SortingOrderDecidesOverlaps) {
    struct Case {
        const char* name;
        int layerA, orderA, layerB, orderB;
        // Creation order matters when layer and order are equal, so that tie is tested both ways
        // round. The last case creates B first with the lower order, where order and creation
        // agree.
        bool createAFirst;
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher order on top", 0, 1, 0, 0, true, true},
        {"lower order below", 0, 0, 0, 1, true, false},
        {"equal order: created later on top", 0, 0, 0, 0, true, false},
        {"equal order: created later on top (other way)", 0, 0, 0, 0, false, true},
        {"layer wins over order", 1, -5, 0, 10, true, true},
        {"negative orders", 0, -1, 0, -2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* a = nullptr;
        SpriteRenderer* b = nullptr;
        if (c.createAFirst) {
            a = &AddSprite(Sprite::Box({2, 2}), {0, 0}, Color{1, 0, 0}, c.orderA, "A");
            b = &AddSprite(Sprite::Box({2, 2}), {0.5f, 0}, Color{0, 0, 1}, c.orderB, "B");
        } else {
            b = &AddSprite(Sprite::Box({2, 2}), {0.5f, 0}, Color{0, 0, 1}, c.orderB, "B");
            a = &AddSprite(Sprite::Box({2, 2}), {0, 0}, Color{1, 0, 0}, c.orderA, "A");
        }
        a->SetSortingLayer(c.layerA);
        b->SetSortingLayer(c.layerB);
        Draw();
        EXPECT_TRUE(Near(PixelAtWorld({0.25f, 0}), c.aOnTop ? kRed : kBlue)) << Str(PixelAtWorld({0.25f, 0}));
        // Both stay visible where they do not overlap.
        EXPECT_TRUE(Near(PixelAtWorld({-0.8f, 0}), kRed));
        EXPECT_TRUE(Near(PixelAtWorld({1.3f, 0}), kBlue));
        // Both boxes go before the next case: leftovers would cover the sample points and take
        // part in the sorting.
        scene().DestroyImmediate(a->gameObject());
        scene().DestroyImmediate(b->gameObject());
    }
}

// The circles coincide, so the centre shows which one is on top. After a drops to order -1, below
// b's 0, it is hidden; switching b off brings it back, which shows that a was still being drawn
// underneath.
TEST_F(RenderGeometry, ChangedSortingOrderTakesEffectOnTheNextFrame) {
    auto& a = AddSprite(Sprite::Circle(2), {0, 0}, Color{1, 0, 0}, 1);
    auto& b = AddSprite(Sprite::Circle(2), {0, 0}, Color{0, 0, 1}, 0);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kRed));
    a.SetSortingOrder(-1);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kBlue));
    b.gameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kRed));
}

// The green box fills the default view of 10.8 x 19.2 units, so green marks the design area in the
// picture and anything beyond it must be a black bar. The window sizes give no bars, bars at the
// sides, bars above and below, and a leftover of half a pixel.
TEST_F(RenderGeometry, LetterboxKeepsTheDesignAspect) {
    struct Case {
        int w, h;
    };
    const Case windows[] = {{540, 960}, {1000, 1000}, {800, 600}, {600, 1600}, {1081, 1920}};
    // A box over the camera's whole view and a circle that must stay round.
    AddSprite(Sprite::Box({10.8f, 19.2f}), {0, 0}, Color{0, 1, 0}, 0);
    AddSprite(Sprite::Circle(4.0f), {0, 0}, Color{1, 0, 0}, 1);
    for (const Case& c : windows) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // A new backend replaces the drawing target for each size, while the sprites stay in the
        // scene and are drawn again.
        AttachOffscreen(c.w, c.h);
        Draw();
        ASSERT_EQ(m_Image.width(), c.w);
        float scale = std::min(c.w / 1080.0f, c.h / 1920.0f);
        float x0 = (c.w - 1080.0f * scale) / 2, y0 = (c.h - 1920.0f * scale) / 2;
        // For 1000 x 1000 the scale is min(0.926, 0.521) = 0.521, the area is 562.5 pixels wide,
        // and x0 and x1 are 218.75 and 781.25. The inner columns tested are then 220 and 779, the
        // bar columns 216 and 783.
        float x1 = x0 + 1080.0f * scale, y1 = y0 + 1920.0f * scale;
        // Two pixels inside the design area's corners: the view box. Two pixels outside, where there are bars: black.
        int l = static_cast<int>(std::floor(x0)) + 2, r = static_cast<int>(std::ceil(x1)) - 3;
        int t = static_cast<int>(std::floor(y0)) + 2, b = static_cast<int>(std::ceil(y1)) - 3;
        for (auto [x, y] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}})
            EXPECT_TRUE(Near(m_Image.GetPixel(x, y), kGreen)) << x << "," << y << " " << Str(m_Image.GetPixel(x, y));
        const Color32 bar{0, 0, 0, 255};
        // Narrower bars are skipped, because a pixel two steps out would be off the picture or on
        // the blended border. At 1081 x 1920 x0 is 0.5, so no bar is tested.
        if (x0 >= 3) {
            EXPECT_EQ(m_Image.GetPixel(static_cast<int>(x0) - 2, c.h / 2), bar);
            EXPECT_EQ(m_Image.GetPixel(static_cast<int>(x1) + 2, c.h / 2), bar);
        }
        if (y0 >= 3) {
            EXPECT_EQ(m_Image.GetPixel(c.w / 2, static_cast<int>(y0) - 2), bar);
            EXPECT_EQ(m_Image.GetPixel(c.w / 2, static_cast<int>(y1) + 2), bar);
        }
        // The circle is as wide as it is tall: 400 design pixels at this scale (edge pixels count by coverage).
        auto red = [&](int x, int y) { return m_Image.GetPixel(x, y).r / 255.0f; };
        int cx = c.w / 2, cy = c.h / 2;
        float width = 0, height = 0;
        // Green and black have no red, so adding up the red shares along a centre line measures
        // the circle, with a half-covered edge pixel counting about a half. The circle is 4 units
        // across at 100 design pixels each, so at scale 0.521 the sum should be near 208.
        for (int x = 0; x < c.w; ++x) width += red(x, cy);
        for (int y = 0; y < c.h; ++y) height += red(cx, y);
        // The software rasteriser puts vertices on whole pixels: allow that on both sides.
        EXPECT_NEAR(width, 400.0f * scale, 1.5f);
        EXPECT_NEAR(height, 400.0f * scale, 1.5f);
    }
}

// --- shapes against an independent outline ---

using Polygon = std::vector<Vector2>;

Vector2 OnEllipse(Vector2 c, Vector2 r, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)};
}

// Appends n + 1 points, both ends included, to whatever the loop already holds, so successive arcs
// are joined by straight edges. With a1 below a0 it walks clockwise. A full turn ends where it
// began, which leaves an edge of almost no length. n must be above zero, as it divides.
void Arc(Polygon& out, Vector2 c, Vector2 r, float a0, float a1, int n) {
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * i / n) * Mathf::Deg2Rad;
        out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
}

// The ideal outlines, in the sprite's local coordinates, as even-odd loops.
std::vector<Polygon> IdealShape(const Sprite& s) {
    // Size and pivot enter the outline through this box alone; the cases below add just their own
    // parameters, such as corner radius, inner ratio and angles.
    Rect b = s.LocalBox();
    Vector2 c = b.center(), r{b.width / 2, b.height / 2};
    std::vector<Polygon> loops(1);
    Polygon& p = loops[0];
    switch (s.kind) {
        case ShapeKind::Rectangle:
            p = {{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
            break;
        case ShapeKind::RoundedRectangle: {
            float k = s.cornerRadius;
            // The four quarter arcs run counter-clockwise from the lower right corner, and the
            // gaps between them become the straight sides. For a centred 3.2 x 2.0 box with radius
            // 0.6 the first arc's centre is (1.0, -0.4).
            Arc(p, {b.x + b.width - k, b.y + k}, {k, k}, -90, 0, 32);
            Arc(p, {b.x + b.width - k, b.y + b.height - k}, {k, k}, 0, 90, 32);
            Arc(p, {b.x + k, b.y + b.height - k}, {k, k}, 90, 180, 32);
            Arc(p, {b.x + k, b.y + k}, {k, k}, 180, 270, 32);
            break;
        }
        case ShapeKind::Circle: Arc(p, c, r, 0, 360, 256); break;
        case ShapeKind::Ring:
            Arc(p, c, r, 0, 360, 256);
            // Growing the vector may move its elements, so p, which refers to loops[0], must not
            // be used after this line. The second loop cuts the hole: a point in it lies inside
            // both loops and so counts as outside.
            loops.emplace_back();
            Arc(loops[1], c, r * s.innerRatio, 0, 360, 256);
            break;
        case ShapeKind::RingSector:
            Arc(p, c, r, s.startAngle, s.startAngle + s.sweepAngle, 128);
            // The inner arc runs backwards, so that the two arcs and their joining edges form one
            // loop that does not cross itself. An end beyond 360, such as 300 + 120 = 420, needs
            // no wrapping because sine and cosine repeat.
            Arc(p, c, r * s.innerRatio, s.startAngle + s.sweepAngle, s.startAngle, 128);
            break;
        case ShapeKind::Polygon:
            // Starting at 90 degrees puts the first corner at the top of the box.
            for (int i = 0; i < s.sides; ++i) p.push_back(OnEllipse(c, r, 90.0f + 360.0f * i / s.sides));
            break;
        case ShapeKind::Triangle: p = {{b.x, b.y}, {b.x + b.width, b.y}, {c.x, b.y + b.height}}; break;
        case ShapeKind::Star:
            // Even steps give the outer tips and odd steps the inner corners. With 5 sides there
            // are 10 points, 36 degrees apart, starting with a tip at the top.
            for (int i = 0; i < 2 * s.sides; ++i)
                p.push_back(OnEllipse(c, r * (i % 2 ? s.innerRatio : 1.0f), 90.0f + 180.0f * i / s.sides));
            break;
        case ShapeKind::Heart:
            // The classic heart curve, fitted to the box.
            for (int i = 0; i < 720; ++i) {
                double t = 2 * M_PI * i / 720;
                double x = 16 * std::pow(std::sin(t), 3);
                // The curve's x runs from -16 to 16, hence the division by 32. Its y is lowest at
                // t = pi, where -13 - 5 + 2 - 1 = -17, so adding 17 puts the tip on the box's
                // bottom edge. The highest y is about 11.92, so dividing by the total height of
                // 28.92 puts the lobes on the top edge.
                double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                p.push_back({c.x + static_cast<float>(x / 32.0 * b.width),
                             b.y + static_cast<float>((y + 17.0) / 28.923057 * b.height)});
            }
            break;
        case ShapeKind::Diamond: p = {{c.x, b.y}, {b.x + b.width, c.y}, {c.x, b.y + b.height}, {b.x, c.y}}; break;
        case ShapeKind::Cross: {
            // innerRatio is the arms' half thickness as a share of the box's half size. At 0.5 in
            // a box 3 wide the upright arm reaches 0.75 to either side of the centre.
            float hw = r.x * s.innerRatio, hh = r.y * s.innerRatio, l = b.x, rt = b.x + b.width, bt = b.y, tp = b.y + b.height;
            p = {{c.x - hw, bt}, {c.x + hw, bt}, {c.x + hw, c.y - hh}, {rt, c.y - hh}, {rt, c.y + hh}, {c.x + hw, c.y + hh},
                 {c.x + hw, tp}, {c.x - hw, tp}, {c.x - hw, c.y + hh}, {l, c.y + hh}, {l, c.y - hh}, {c.x - hw, c.y - hh}};
            break;
        }
        case ShapeKind::None: p.clear(); break;
    }
    return loops;
}

// Counts the edges crossed by a ray from q towards +x, and an odd count means inside. Comparing
// both ends with the same strict test makes a corner at exactly q.y count once where the outline
// passes through, and skips level edges, which would divide by zero. The flag carries over from
// loop to loop, which is what makes holes work. An empty loop is never entered, although size() -
// 1 wraps round.
bool InsideEvenOdd(const std::vector<Polygon>& loops, Vector2 q) {
    bool in = false;
    for (const Polygon& p : loops)
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > q.y) != (p[j].y > q.y) &&
                q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
    return in;
}

// Takes the smallest distance to any edge, in the same units as the loops. Without edges the
// result stays 1e9, so nothing counts as near the outline.
float DistanceToOutline(const std::vector<Polygon>& loops, Vector2 q) {
    float best = 1e9f;
    for (const Polygon& p : loops)
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            Vector2 a = p[j], ab = p[i] - p[j];
            // t is the foot of the perpendicular along the edge, clamped to its ends. For an edge
            // from (0, 0) to (2, 0) and q = (3, 1), 1.5 becomes 1 and the distance is measured to
            // (2, 0). Edges of zero length use their start, as the division would fail.
            float t = ab.SqrMagnitude() > 0 ? Mathf::Clamp01(Vector2::Dot(q - a, ab) / ab.SqrMagnitude()) : 0.0f;
            best = std::min(best, Vector2::Distance(q, a + ab * t));
        }
    return best;
}

TEST_F(RenderGeometry, ShapesCoverExactlyTheirOutline) {
    struct Case {
        const char* name;
        Sprite sprite;
        float rotation;  // degrees
        Vector2 scale;
    };
    Sprite rounded = Sprite::RoundedBox({3.2f, 2.0f}, 0.6f);
    Sprite offPivot = Sprite::Box({2.0f, 1.0f});
    offPivot.pivot = {0.0f, 1.0f};
    Sprite ellipse = Sprite::Circle(3.0f);
    ellipse.size = {3.0f, 1.6f};
    const Case cases[] = {
        {"box", Sprite::Box({3.2f, 2.4f}), 0, {1, 1}},
        {"turned box", Sprite::Box({3.2f, 2.4f}), 30, {1, 1}},
        {"box with corner pivot", offPivot, 0, {1, 1}},
        {"rounded rectangle", rounded, 0, {1, 1}},
        {"circle", Sprite::Circle(3.0f), 0, {1, 1}},
        {"ellipse", ellipse, 0, {1, 1}},
        {"ring", Sprite::RingShape(1.6f, 1.0f), 0, {1, 1}},
        {"ring sector over the wrap", Sprite::RingSectorShape(1.8f, 1.2f, 300.0f, 120.0f), 0, {1, 1}},
        {"mirrored ring sector", Sprite::RingSectorShape(1.8f, 1.2f, 10.0f, 100.0f), 0, {-1, 1}},
        {"hexagon", Sprite::RegularPolygon(6, 3.0f), 0, {1, 1}},
        {"triangle", Sprite::TriangleShape({3.0f, 2.6f}), 0, {1, 1}},
        {"turned triangle", Sprite::TriangleShape({3.0f, 2.6f}), -75, {1, 1}},
        {"star", Sprite::StarShape(5, 3.2f, 0.45f), 0, {1, 1}},
        {"heart", Sprite::HeartShape(3.0f), 0, {1, 1}},
        {"diamond", Sprite::DiamondShape({2.4f, 3.2f}), 0, {1, 1}},
        {"turned diamond", Sprite::DiamondShape({2.4f, 3.2f}), 45, {1, 1}},
        {"cross", Sprite::CrossShape(3.0f), 0, {1, 1}},
        {"scaled star", Sprite::StarShape(4, 1.0f, 0.5f), 10, {3.0f, 2.0f}},
    };
    // One renderer serves all the cases, and this box is replaced before the first Draw(). Its
    // place off the origin, 15 pixels right of and 10 below the picture's centre, makes a lost
    // translation visible.
    auto& r = AddSprite(Sprite::Box({1, 1}), {0.3f, -0.2f}, Color::White());
    const float unit = 50.0f;  // window pixels per world unit at 540 x 960 with the default camera
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.SetSprite(c.sprite);
        r.transform().SetEulerAngles({0, 0, c.rotation});
        r.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        Draw();
        // Taking pixels back to local space lets the ideal outline ignore rotation, mirroring and
        // scale. The inverse exists only while neither scale factor is zero, which holds for the
        // cases above.
        const Affine2 toLocal = Affine2::FromTransform(r.transform()).Inverse();
        const auto ideal = IdealShape(c.sprite);
        int wrong = 0, covered = 0;
        // This block spans 6 x 7.2 world units around the origin, enough for the shapes listed.
        for (int py = 300; py < 660; ++py)
            for (int px = 120; px < 420; ++px) {
                // Half a pixel is added to test the pixel's centre, and y is flipped because rows
                // count downwards. Pixel (285, 490) becomes (0.31, -0.21).
                Vector2 world{(px + 0.5f - 270.0f) / unit, (480.0f - (py + 0.5f)) / unit};
                Vector2 local = toLocal.Apply(world);
                bool inside = InsideEvenOdd(ideal, local);
                Color32 got = m_Image.GetPixel(px, py);
                // A mismatch is excused below when the pixel is close to the outline. That
                // distance is local, so it is multiplied by the smaller scale factor, which never
                // overstates the distance in the window. The costly distance is worked out only
                // for mismatches.
                bool ok = Near(got, inside ? Color32{255, 255, 255, 255} : kBackground32);
                // Pixels near the edge may be blended (the feather is a pixel wide).
                if (!ok && DistanceToOutline(ideal, local) * unit * std::min(std::fabs(c.scale.x), std::fabs(c.scale.y)) < 2.5f)
                    continue;
                covered += inside;
                // The count goes on past three, but just the first three bad pixels of a case are
                // reported one by one.
                if (!ok && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << px << "," << py << " should be " << (inside ? "inside" : "outside")
                                  << ", is " << Str(got);
            }
        EXPECT_EQ(wrong, 0);
        // Guards against a case that passes because its outline is empty. At 2500 pixels per
        // square unit, 500 pixels are 0.2 square units.
        EXPECT_GT(covered, 500);
    }
}

TEST_F(RenderGeometry, EdgesBlendOverOnePixelCentredOnTheTrueEdge) {
    // Radius 50.5 window pixels: the right edge crosses the centre row in the middle of pixel 320.
    AddSprite(Sprite::Circle(2.02f), {0, 0}, Color::White());
    Draw();
    const int row = 480;
    EXPECT_EQ(m_Image.GetPixel(318, row).r, 255);
    EXPECT_EQ(m_Image.GetPixel(322, row), kBackground32);
    Color32 edge = m_Image.GetPixel(320, row);
    // White over a background without red gives about 128 at half coverage. A blend lying wholly
    // inside or wholly outside the true edge would push this pixel towards 0 or 255.
    EXPECT_GT(edge.r, 80) << Str(edge);
    EXPECT_LT(edge.r, 180) << Str(edge);
}

// The centre is the height at which both colours are mixed equally, with a straight blend on
// either side of it. At 0.625, halfway from 0.25 to the top, red has dropped from a half to a
// quarter.
TEST_F(RenderGeometry, GradientMaterialBlendsFromBottomToTopAroundItsCentre) {
    auto& quad = AddSprite(Sprite::Box({10.8f, 19.2f}), {0, 0}, Color::White());
    Material& m = quad.material();
    m.SetColor(Material::kColorBottom, {1, 0, 0});
    m.SetColor(Material::kColorTop, {0, 0, 1});
    m.SetFloat(Material::kCenter, 0.25f);
    Draw();
    struct Sample {
        float heightFraction;
        float red;  // expected red share (blue is the rest)
    };
    const Sample samples[] = {{0.01f, 1.0f}, {0.125f, 0.75f}, {0.25f, 0.5f}, {0.625f, 0.25f}, {0.99f, 0.0f}};
    for (const Sample& s : samples) {
        // The quad fills the view from -9.6 to 9.6, so a fraction of 0.25 is y = -4.8.
        Color32 c = PixelAtWorld({0, -9.6f + 19.2f * s.heightFraction});
        EXPECT_NEAR(c.r / 255.0f, s.red, 0.03f) << s.heightFraction << " " << Str(c);
        EXPECT_NEAR(c.b / 255.0f, 1.0f - s.red, 0.03f) << s.heightFraction << " " << Str(c);
    }
}

// The renderer's colour multiplies the material's: magenta times the shared yellow gives red, and
// magenta times blue later gives blue. Once a has its own copy, changes pass neither from it to
// the shared material nor the other way.
TEST_F(RenderGeometry, OwnMaterialChangesOneRendererSharedMaterialChangesAll) {
    auto shared = std::make_shared<Material>("Piece");
    shared->SetColor(Color{1, 1, 0});
    auto& a = AddSprite(Sprite::Box({1, 1}), {-2, 0}, Color::White());
    auto& b = AddSprite(Sprite::Box({1, 1}), {2, 0}, Color{1, 0, 1});  // colour times "_Color": red
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({-2, 0}), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAtWorld({2, 0}), kRed));

    a.material().SetColor(Color{0, 1, 0});  // a copy of its own from now on
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({-2, 0}), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld({2, 0}), kRed));
    EXPECT_EQ(shared->color(), (Color{1, 1, 0}));

    shared->SetColor(Color{0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({-2, 0}), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld({2, 0}), kBlue));
}

}  // namespace

namespace {

// Opaque triangles are drawn without blending and the rest blended another way, in their order within a
// batch: the picture must be the one of blending every triangle, where opaque and half-transparent ones
// overlap in turn, thin or wide, one colour or shaded. The two ways of blending round a little differently.
TEST(SoftwareTriangles, OpaqueRunsDrawTheSamePictureAsBlendingEveryTriangle) {
    auto v = [](float x, float y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        RenderVertex out;
        out.x = x;
        out.y = y;
        out.r = r;
        out.g = g;
        out.b = b;
        out.a = a;
        return out;
    };
    const std::vector<RenderVertex> vertices = {
        v(2, 2, 200, 0, 0, 128),    v(60, 4, 200, 0, 0, 128),   v(10, 50, 200, 0, 0, 128),    // half see-through
        v(5, 5, 0, 200, 0, 255),    v(55, 30, 0, 0, 200, 255),  v(20, 60, 200, 200, 0, 255),  // opaque, shaded
        v(0, 30, 0, 0, 255, 255),   v(63, 31, 0, 0, 255, 255),  v(0, 33, 0, 0, 255, 255),     // opaque, thin
        v(30, 0, 255, 255, 255, 60), v(63, 63, 255, 255, 255, 60), v(0, 63, 255, 255, 255, 60),  // over them all
        v(40, 10, 10, 20, 30, 255), v(62, 20, 10, 20, 30, 255), v(45, 40, 10, 20, 30, 255),   // opaque on top
    };
    // The indices simply count up, so every three vertices are one triangle and the five are drawn
    // in the order listed, which decides what covers what.
    std::vector<int> indices(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    Image pictures[2];
    for (int blendAll = 0; blendAll < 2; ++blendAll) {
        // A fresh backend for each pass keeps anything from the first picture out of the second.
        auto backend = SdlRenderBackend::CreateOffscreen(64, 64);
        ASSERT_NE(backend, nullptr);
        backend->SetBlendEveryTriangle(blendAll != 0);
        backend->BeginFrame();
        backend->Clear(Color{0.1f, 0.2f, 0.3f, 1.0f});
        backend->DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()), {});
        backend->Present();
        ASSERT_TRUE(backend->ReadPixels(pictures[blendAll]));
    }
    const Image& runs = pictures[0];
    const Image& blended = pictures[1];
    const uint8_t* background = blended.data() + 63 * 4;  // top right: no triangle reaches it
    int touched = 0, worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows are found by pitch, the bytes from one row to the next, which may be more than
            // 64 * 4.
            const uint8_t* a = runs.data() + y * runs.pitch() + x * 4;
            const uint8_t* b = blended.data() + y * blended.pitch() + x * 4;
            // The three colour channels are compared and alpha is left out.
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
            // Counted on the blended picture, so two blank pictures that agree cannot pass. The
            // large white triangle alone covers about 63 * 63 / 2 = 1984 pixels, above the 1500
            // asked for.
            if (std::memcmp(b, background, 4) != 0) ++touched;
        }
    EXPECT_LE(worst, 3);
    EXPECT_GT(touched, 1500);  // the triangles were drawn at all
}

}  // namespace
