/*
 * Turns sprites, textures and ribbons into triangles in window pixels and passes them to a
 * RenderBackend in batches. A shape is outlined in local space, mapped to window points, then
 * emitted as a solid core with a feathered rim; unturned rectangles and whole upright textures
 * skip the triangles and go straight to the backend. Triangles queue up until Flush, which runs
 * before a change of texture, view, backend or clip and before those direct calls, so things
 * appear in the order drawn. Whatever is still queued after the last draw needs a final Flush. The
 * outline, loop, point and normal buffers are scratch space that the next shape overwrites.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;
// Extent of the parametric heart curve used for the heart shape (x in ±16, y from -17 to its top).
constexpr float kHeartMinY = -17.0f;
// The top of the two lobes, not the notch between them: at t = 0 the curve is only at 13 - 5 - 2 -
// 1 = 5, while at t = pi it reaches its minimum, -13 - 5 + 2 - 1 = -17.
constexpr float kHeartMaxY = 11.923057f;
constexpr float kHeartHalfWidth = 16.0f;
// The heart is star-shaped around this point of its curve space, so a fan from it covers it exactly.
constexpr float kHeartFanY = -2.0f;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp
// keeps the result within 0 to 255.
uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// Measures how long the unit x and y axes become and takes the longer, so an unevenly scaled shape
// gets enough segments for its more stretched direction. A scale of (2, 3) gives 3.
float ColumnScale(const Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// Segments for a full circle of `radiusPixels` so that chords stay within the arc tolerance.
int CircleSegments(float radiusPixels) {
    // Besides skipping tiny circles, this keeps the acos argument below between 0 and 1.
    if (radiusPixels <= RenderSettings::kArcTolerancePixels) return RenderSettings::kMinCircleSegments;
    // A chord spanning angle s strays r * (1 - cos(s / 2)) from its arc; this solves for s at the
    // tolerance. With a tolerance of 0.25 and a radius of 100, s is about 0.1414, which gives 45
    // segments before clamping.
    float step = 2.0f * std::acos(1.0f - RenderSettings::kArcTolerancePixels / radiusPixels);
    // For a huge radius the ratio vanishes in float precision and acos returns 0; the lower bound
    // on the step keeps the division finite.
    int n = static_cast<int>(std::ceil(kTwoPi / std::max(step, 1e-3f)));
    return std::clamp(n, RenderSettings::kMinCircleSegments, RenderSettings::kMaxCircleSegments);
}

// A vertical gradient in local coordinates, from y0 up over `height`, so it turns and scales with
// the shape it colours.
struct Gradient {
    bool on = false;
    Color bottom, top;
    float center = 0.5f;
    float y0 = 0, height = 1;

    Color At(float y) const {
        float t = height != 0 ? Mathf::Clamp01((y - y0) / height) : 0.0f;
        // Keeps both divisions below away from zero when the centre is set to 0 or 1.
        float c = Mathf::Clamp(center, 0.001f, 0.999f);
        // Two straight pieces that meet at the halfway mix. With c = 0.25, t = 0.25 gives 0.5 and
        // t = 0.625 gives 0.5 + 0.5 * 0.375 / 0.75 = 0.75.
        float s = t < c ? 0.5f * t / c : 0.5f + 0.5f * (t - c) / (1.0f - c);
        return Color::Lerp(bottom, top, s);
    }
};

}  // namespace

// How the inside of an outline is filled: a fan from an inner point (convex and star-shaped outlines), a fan
// from the first vertex, a strip between the two arcs of a ring sector or of a full ring, or two rows of
// quads (a gradient rectangle).
enum class Painter::FillMode : uint8_t { Fan, VertexFan, Strip, RingStrip, Rows };

// Only the backend's address is kept, so it must outlive its use here. The reserved buffers keep
// their capacity when cleared, which saves allocations while drawing.
Painter::Painter(RenderBackend& backend) : m_Backend(&backend) {
    m_Vertices.reserve(4096);
    m_Indices.reserve(8192);
    m_Outline.reserve(512);
    m_WindowPoints.reserve(512);
    m_Normals.reserve(512);
}

// Queued triangles still go to the previous backend, so that one must be alive when this is
// called.
void Painter::SetBackend(RenderBackend& backend) {
    Flush();
    m_Backend = &backend;
}

// Queued vertices and pushed clips are already in window pixels, so a new view affects only later
// draws and pushes.
void Painter::SetView(const Affine2& spaceToWindow) {
    Flush();
    m_View = spaceToWindow;
}

// A batch has a single texture, and Flush passes on m_Texture, so the old batch must go out before
// the member changes. An empty id stands for untextured triangles.
void Painter::Use(TextureId texture) {
    if (texture == m_Texture) return;
    Flush();
    m_Texture = texture;
}

// Returns the vertex's index within the current batch. Flush empties the vertex list, so an index
// must not be kept across a Flush or a Use that changes the texture.
int Painter::AddVertex(Vector2 p, Color c, Vector2 uv) {
    RenderVertex v;
    v.x = p.x;
    v.y = p.y;
    v.r = Channel(c.r);
    v.g = Channel(c.g);
    v.b = Channel(c.b);
    v.a = Channel(c.a);
    v.u = uv.x;
    v.v = uv.y;
    m_Vertices.push_back(v);
    return static_cast<int>(m_Vertices.size()) - 1;
}

void Painter::AddTriangle(int i0, int i1, int i2) {
    m_Indices.push_back(i0);
    m_Indices.push_back(i1);
    m_Indices.push_back(i2);
}

void Painter::Flush() {
    // Vertices that no triangle refers to are dropped without a backend call or a batch being
    // counted.
    if (m_Indices.empty()) {
        m_Vertices.clear();
        return;
    }
    m_Backend->DrawTriangles(m_Vertices.data(), static_cast<int>(m_Vertices.size()), m_Indices.data(),
                             static_cast<int>(m_Indices.size()), m_Texture);
    m_Stats.batches++;
    m_Stats.triangles += static_cast<int>(m_Indices.size() / 3);
    m_Vertices.clear();
    m_Indices.clear();
}

// --- outlines ---

void Painter::TessellateOutline(const Sprite& s, const Rect& box, float pixelScale, float gradientCenter) {
    // Fills m_Outline in local coordinates and chooses the fill mode and loops that EmitShape
    // reads. Outer outlines must run counter-clockwise with y up, because EmitShape derives the
    // outward direction from that order. A negative gradientCenter means no gradient, and only the
    // plain rectangle uses the value.
    m_Outline.clear();
    m_Loops.clear();
    m_FillMode = FillMode::Fan;
    const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
    const float rx = box.width * 0.5f, ry = box.height * 0.5f;
    // The box centre serves as the fan point unless a shape below sets another one.
    m_FanCenter = {cx, cy};
    auto arc = [&](float ox, float oy, float ax, float ay, float a0, float a1, int n, bool includeLast) {
        // Points on an ellipse arc from a0 to a1 (radians), n segments.
        int last = includeLast ? n : n - 1;
        // Closed loops leave out the last point because it would coincide with the first. If a1 is
        // less than a0 the arc runs clockwise, which the inner edges of rings rely on.
        for (int i = 0; i <= last; ++i) {
            float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            m_Outline.push_back({ox + ax * std::cos(a), oy + ay * std::sin(a)});
        }
    };
    // Uses the larger half extent in pixels, so the long side of an ellipse stays smooth as well.
    const int full = CircleSegments(std::max(std::fabs(rx), std::fabs(ry)) * pixelScale);

    switch (s.kind) {
        case ShapeKind::None:
            // Leaves the outline empty, and EmitShape stops when it finds fewer than three points.
            return;
        case ShapeKind::Rectangle:
            if (gradientCenter >= 0.0f) {
                // Left and right columns with a row at the gradient's centre, so the kink is exact.
                float ym = box.y + box.height * Mathf::Clamp(gradientCenter, 0.0f, 1.0f);
                // A centre of 0 or 1 puts the middle row on an edge and repeats points; EmitShape
                // copes with the zero-length sides. The order must match the indices used for
                // FillMode::Rows.
                m_Outline.push_back({box.x, box.y});
                m_Outline.push_back({box.x + box.width, box.y});
                m_Outline.push_back({box.x + box.width, ym});
                m_Outline.push_back({box.x + box.width, box.y + box.height});
                m_Outline.push_back({box.x, box.y + box.height});
                m_Outline.push_back({box.x, ym});
                m_FillMode = FillMode::Rows;
            } else {
                m_Outline.push_back({box.x, box.y});
                m_Outline.push_back({box.x + box.width, box.y});
                m_Outline.push_back({box.x + box.width, box.y + box.height});
                m_Outline.push_back({box.x, box.y + box.height});
                m_FillMode = FillMode::VertexFan;
            }
            break;
        case ShapeKind::RoundedRectangle: {
            // The radius is held to half the shorter side, or opposite corners would overlap: a
            // 100 by 40 box with radius 30 gets 20.
            float r = std::min({s.cornerRadius, std::fabs(rx), std::fabs(ry)});
            if (r <= 0.0f) {
                Sprite plain = s;
                plain.kind = ShapeKind::Rectangle;
                // The nested call clears and refills everything, including the loop, so there is
                // nothing left to add afterwards.
                TessellateOutline(plain, box, pixelScale, -1.0f);
                return;
            }
            int n = std::max(2, CircleSegments(r * pixelScale) / 4);
            float x0 = box.x + r, x1 = box.x + box.width - r, y0 = box.y + r, y1 = box.y + box.height - r;
            const float q = Mathf::PI * 0.5f;
            // Corners go bottom right, top right, top left, bottom left. Each arc includes both
            // its ends, so the straight sides arise from joining one arc to the next.
            arc(x1, y0, r, r, -q, 0, n, true);
            arc(x1, y1, r, r, 0, q, n, true);
            arc(x0, y1, r, r, q, 2 * q, n, true);
            arc(x0, y0, r, r, 2 * q, 3 * q, n, true);
            break;
        }
        case ShapeKind::Circle:
            arc(cx, cy, rx, ry, 0, kTwoPi, full, false);
            break;
        case ShapeKind::Ring:
        case ShapeKind::RingSector: {
            // Staying below 1 keeps some thickness between the outer and inner edges.
            float inner = Mathf::Clamp(s.innerRatio, 0.0f, 0.999f);
            float sweep = s.kind == ShapeKind::Ring ? 360.0f : s.sweepAngle;
            float start = s.kind == ShapeKind::Ring ? 0.0f : s.startAngle;
            // A negative sweep becomes the same sector walked forwards: start 90 and sweep -30
            // turn into start 60 and sweep 30. This keeps the outline counter-clockwise.
            if (sweep < 0) {
                start += sweep;
                sweep = -sweep;
            }
            if (sweep <= 0.0f) return;
            if (sweep >= 360.0f) {
                // A full turn without a hole is just a disc, filled by the default fan.
                if (inner <= 0.0f) {
                    arc(cx, cy, rx, ry, 0, kTwoPi, full, false);
                    break;
                }
                // Outer loop counter-clockwise, the hole clockwise: the filled region is always on the left.
                arc(cx, cy, rx, ry, 0, kTwoPi, full, false);
                // The outer edge and the hole are separate loops, each closing on itself, so no
                // feathered edge runs between them. Both have `full` points, which the ring strip
                // needs for pairing.
                m_Loops.push_back({0, full});
                arc(cx, cy, rx * inner, ry * inner, kTwoPi, 0, full, false);
                m_Loops.push_back({full, full});
                m_FillMode = FillMode::RingStrip;
                return;
            }
            // The sector takes its share of the full circle's segments: 48 for a full turn and a
            // sweep of 90 degrees give 12.
            int n = std::max(1, static_cast<int>(std::ceil(full * sweep / 360.0f)));
            float a0 = start * Mathf::Deg2Rad, a1 = (start + sweep) * Mathf::Deg2Rad;
            if (inner <= 0.0f) {
                // The centre becomes vertex 0, from which the vertex fan starts, so slices wider
                // than 180 degrees are covered as well.
                m_Outline.push_back({cx, cy});
                arc(cx, cy, rx, ry, a0, a1, n, true);
                m_FillMode = FillMode::VertexFan;
                break;
            }
            // Both arcs have n + 1 points and the inner one runs back, so they form one closed
            // outline whose halves the strip can pair up.
            arc(cx, cy, rx, ry, a0, a1, n, true);
            arc(cx, cy, rx * inner, ry * inner, a1, a0, n, true);
            m_FillMode = FillMode::Strip;
            break;
        }
        case ShapeKind::Polygon: {
            int n = std::max(3, s.sides);
            for (int i = 0; i < n; ++i) {
                // The first corner points straight up.
                float a = Mathf::PI * 0.5f + kTwoPi * static_cast<float>(i) / static_cast<float>(n);
                m_Outline.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
            }
            break;
        }
        case ShapeKind::Triangle:
            m_Outline.push_back({box.x, box.y});
            m_Outline.push_back({box.x + box.width, box.y});
            m_Outline.push_back({cx, box.y + box.height});
            m_FanCenter = {cx, box.y + box.height / 3.0f};
            break;
        case ShapeKind::Star: {
            // Outer and inner corners alternate, so n points need 2n vertices: a five-pointed star
            // has 10, spaced 36 degrees apart.
            int n = std::max(2, s.sides);
            float inner = Mathf::Clamp(s.innerRatio, 0.05f, 1.0f);
            for (int i = 0; i < 2 * n; ++i) {
                float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
                float k = (i % 2 == 0) ? 1.0f : inner;
                m_Outline.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
            }
            break;
        }
        case ShapeKind::Heart: {
            int n = std::max(24, full);
            // Scales the curve so that its extent fills the box exactly: hx of ±16 lands on the
            // side edges, and the lowest and highest hy land on the bottom and top.
            float sx = box.width / (2.0f * kHeartHalfWidth), sy = box.height / (kHeartMaxY - kHeartMinY);
            auto map = [&](float hx, float hy) { return Vector2{cx + hx * sx, box.y + (hy - kHeartMinY) * sy}; };
            // The curve runs clockwise with rising t; walk it backwards for a counter-clockwise outline.
            for (int i = 0; i < n; ++i) {
                float t = -kTwoPi * static_cast<float>(i) / static_cast<float>(n);
                float st = std::sin(t);
                float hx = 16.0f * st * st * st;
                float hy = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
                m_Outline.push_back(map(hx, hy));
            }
            m_FanCenter = map(0.0f, kHeartFanY);
            break;
        }
        case ShapeKind::Diamond:
            m_Outline.push_back({cx, box.y});
            m_Outline.push_back({box.x + box.width, cy});
            m_Outline.push_back({cx, box.y + box.height});
            m_Outline.push_back({box.x, cy});
            break;
        case ShapeKind::Cross: {
            // innerRatio sets the thickness of the arms relative to the box. On an 80 by 80 box,
            // 0.25 gives hw = 10 and so arms 20 wide; 1 fills the whole box.
            float t = Mathf::Clamp(s.innerRatio, 0.05f, 1.0f);
            float hw = rx * t, hh = ry * t;
            float l = box.x, r = box.x + box.width, b = box.y, tp = box.y + box.height;
            const Vector2 pts[12] = {{cx - hw, b},       {cx + hw, b},  {cx + hw, cy - hh}, {r, cy - hh},
                                     {r, cy + hh},       {cx + hw, cy + hh}, {cx + hw, tp}, {cx - hw, tp},
                                     {cx - hw, cy + hh}, {l, cy + hh},  {l, cy - hh},      {cx - hw, cy - hh}};
            m_Outline.insert(m_Outline.end(), pts, pts + 12);
            break;
        }
    }
    // Shapes that registered no loops of their own are one closed loop over all their points.
    if (m_Loops.empty()) m_Loops.push_back({0, static_cast<int>(m_Outline.size())});
}

// --- emission ---

void Painter::EmitShape(const Sprite& sprite, const Rect& box, const Affine2& toWindow, Color tint,
                        const Material* material) {
    const float pixelScale = ColumnScale(toWindow);
    Gradient grad;
    // A material gradient wins over the sprite's own, but only when both its end colours are set;
    // one alone is ignored here.
    if (material && material->HasColor(Material::kColorTop) && material->HasColor(Material::kColorBottom)) {
        grad.on = true;
        grad.bottom = material->GetColor(Material::kColorBottom);
        grad.top = material->GetColor(Material::kColorTop);
        grad.center = material->GetFloat(Material::kCenter, 0.5f);
    } else if (sprite.gradient) {
        grad.on = true;
        grad.bottom = sprite.gradientBottom;
        grad.top = sprite.gradientTop;
        grad.center = sprite.gradientCenter;
    }
    grad.y0 = box.y;
    grad.height = box.height;
    // A true result means the rectangle has been dealt with, even if no pixel was drawn. False
    // means it is turned and must go through the triangles below.
    if (sprite.kind == ShapeKind::Rectangle &&
        FillAxisAligned(box, toWindow, tint, grad.on, grad.bottom, grad.top, grad.center))
        return;
    TessellateOutline(sprite, box, pixelScale, grad.on ? grad.center : -1.0f);
    const int n = static_cast<int>(m_Outline.size());
    if (n < 3) return;
    auto colorAt = [&](Vector2 local) { return grad.on ? Mul(grad.At(local.y), tint) : tint; };

    // Window positions and miter normals per outline vertex. The local outline has the filled region on
    // its left; a mirroring map (the y flip of the view) puts it on the right.
    m_WindowPoints.resize(static_cast<size_t>(n));
    // Both arrays run parallel to m_Outline, and EmitFeather reads them again after the fill.
    m_Normals.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) m_WindowPoints[static_cast<size_t>(i)] = toWindow.Apply(m_Outline[static_cast<size_t>(i)]);
    const float orient = toWindow.Determinant() >= 0 ? 1.0f : -1.0f;
    // The fade is centred on the true edge: solid vertices move in by half the feather, and
    // EmitFeather puts the transparent ones half a feather outside.
    const float half = RenderSettings::kFeatherPixels * 0.5f;
    // Shapes only a few pixels across are not inset, or their two sides would cross.
    const bool inset = std::min(std::fabs(box.width), std::fabs(box.height)) * pixelScale > 4.0f * half;

    for (const Loop& loop : m_Loops) {
        for (int k = 0; k < loop.count; ++k) {
            int i = loop.begin + k;
            Vector2 p = m_WindowPoints[static_cast<size_t>(i)];
            // Neighbours wrap within their own loop, so the first point of a ring's hole looks
            // back to the hole's last point and not to the outer edge.
            Vector2 prev = m_WindowPoints[static_cast<size_t>(loop.begin + (k + loop.count - 1) % loop.count)];
            Vector2 next = m_WindowPoints[static_cast<size_t>(loop.begin + (k + 1) % loop.count)];
            Vector2 e0 = (p - prev).Normalized(), e1 = (next - p).Normalized();
            // Coincident points give an edge without direction; it borrows the direction of the
            // other edge so that the normal stays usable.
            if (e0.SqrMagnitude() == 0.0f) e0 = e1;
            if (e1.SqrMagnitude() == 0.0f) e1 = e0;
            // Turns each edge direction by a quarter to the right, away from the filled side: with
            // y up, a bottom edge running (1, 0) gets the normal (0, -1).
            Vector2 n0{e0.y * orient, -e0.x * orient}, n1{e1.y * orient, -e1.x * orient};
            Vector2 m = (n0 + n1).Normalized();
            // At a hairpin the two normals cancel out, so one of them is used instead.
            if (m.SqrMagnitude() == 0.0f) m = n1;
            float d = Vector2::Dot(m, n1);
            // d is the cosine of half the turn, and moving the corner by 1 / d shifts both edges
            // by the full distance. A right angle has d = 0.707 and needs 1.414; the limit stops
            // sharp tips from shooting out.
            float miter = d > 1.0f / RenderSettings::kMiterLimit ? 1.0f / d : RenderSettings::kMiterLimit;
            m_Normals[static_cast<size_t>(i)] = m * miter;
        }
    }

    // Opaque (inset) outline vertices first: index base + i. Feather vertices follow per loop.
    const int base = static_cast<int>(m_Vertices.size());
    for (int i = 0; i < n; ++i) {
        Vector2 p = m_WindowPoints[static_cast<size_t>(i)];
        if (inset) p -= m_Normals[static_cast<size_t>(i)] * half;
        // The colour is sampled at the original outline point, not at the inset one.
        AddVertex(p, colorAt(m_Outline[static_cast<size_t>(i)]));
    }

    switch (m_FillMode) {
        case FillMode::Fan: {
            // The centre is appended after the n outline vertices, so base + i still refers to
            // outline point i.
            int c = AddVertex(toWindow.Apply(m_FanCenter), colorAt(m_FanCenter));
            for (int i = 0; i < n; ++i) AddTriangle(c, base + i, base + (i + 1) % n);
            break;
        }
        case FillMode::VertexFan:
            for (int i = 1; i + 1 < n; ++i) AddTriangle(base, base + i, base + i + 1);
            break;
        case FillMode::Strip: {
            // Outer arc 0..h-1, inner arc h..n-1 backwards: outer k pairs with inner n-1-k.
            int h = n / 2;
            for (int k = 0; k + 1 < h; ++k) {
                // With n = 6, outer 0, 1, 2 pair with inner 5, 4, 3; the first quad therefore
                // joins 0 and 1 to 5 and 4.
                int o0 = base + k, o1 = base + k + 1, i0 = base + n - 1 - k, i1 = base + n - 2 - k;
                AddTriangle(o0, o1, i1);
                AddTriangle(o0, i1, i0);
            }
            break;
        }
        case FillMode::RingStrip: {
            int h = n / 2;
            for (int k = 0; k < h; ++k) {
                // Unlike a sector, the ring has to close, so the last quad wraps to the start.
                // With h = 4, outer 0 pairs with vertex 4 and outer 1 with vertex 7.
                int k1 = (k + 1) % h;
                int o0 = base + k, o1 = base + k1;
                // The hole runs backwards from the same start angle: outer k pairs with inner (h - k) % h.
                int i0 = base + h + (h - k) % h, i1 = base + h + (h - k1) % h;
                AddTriangle(o0, o1, i1);
                AddTriangle(o0, i1, i0);
            }
            break;
        }
        case FillMode::Rows:
            // bl 0, br 1, rm 2, tr 3, tl 4, lm 5.
            AddTriangle(base + 0, base + 1, base + 2);
            AddTriangle(base + 0, base + 2, base + 5);
            AddTriangle(base + 5, base + 2, base + 3);
            AddTriangle(base + 5, base + 3, base + 4);
            break;
    }

    // Has to follow the fill vertices, since the feather copies their colours and shares their
    // indices.
    for (const Loop& loop : m_Loops) EmitFeather(base, loop);
}

// Draws an unturned rectangle directly in whole pixels, without feathering. Returns false, with
// nothing drawn, when the map turns or skews, and true otherwise.
bool Painter::FillAxisAligned(const Rect& box, const Affine2& m, Color tint, bool gradient, Color bottom, Color top,
                              float center) {
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
    Vector2 p0 = m.Apply({box.x, box.y}), p1 = m.Apply({box.x + box.width, box.y + box.height});
    // Edges go to the nearest pixel boundary: crisp, and a half-covered pixel is covered by one side only.
    int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x))), x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y))), y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    // A box that rounds to no pixels still counts as handled, so EmitShape does not draw it as
    // triangles.
    if (x1 <= x0 || y1 <= y0) return true;
    // The direct backend calls below would otherwise overtake triangles queued earlier and end up
    // beneath them.
    Flush();
    if (!gradient) {
        m_Backend->FillRect({x0, y0, x1 - x0, y1 - y0}, tint);
        m_Stats.batches++;
        return true;
    }
    Gradient g;
    g.on = true;
    g.bottom = bottom;
    g.top = top;
    g.center = center;
    g.y0 = box.y;
    g.height = box.height;
    const Affine2 inv = m.Inverse();
    // Only the rows inside the current clip are filled.
    int rowBegin = y0, rowEnd = y1;
    if (!m_Clips.empty()) {
        rowBegin = std::max(rowBegin, m_Clips.back().y);
        rowEnd = std::min(rowEnd, m_Clips.back().y + m_Clips.back().h);
    }
    // Returns before the key is touched, so a gradient that is clipped away for a while keeps its
    // texture.
    if (rowEnd <= rowBegin) return true;
    // Opaque and the same as last time: the rows, made once into a texture, are copied (without blending)
    // while nothing changes. A gradient that changes colour every frame (a background in its cycle) keeps
    // to the row fills, which cost less than making a texture each frame.
    const PixelRect rows{x0, rowBegin, x1 - x0, rowEnd - rowBegin};
    // Holds everything the row colours depend on, including the inverse map, since a shift of less
    // than a pixel can change colours within the same pixel rectangle. A single key is kept, so
    // two different gradients drawn in turn do not count as repeats.
    const GradientKey key{rows, bottom, top, tint, center, box.y, box.height, inv};
    const bool again = key == m_GradientKey;
    m_GradientKey = key;
    if (!again) m_Gradient.Reset();
    // The first draw of a gradient uses row fills, and only an identical second one builds the
    // texture. Translucent gradients stay with the fills, because the texture copy does not blend.
    if (!again || bottom.a * tint.a < 1.0f || top.a * tint.a < 1.0f) {
        // Rows that come out as the same 8-bit colour are one fill: the same pixels in far fewer calls.
        int runStart = rowBegin;
        Color runColor;
        Color32 runKey{};
        // Runs one step past the last row so that the final run is filled too. For rows 0 to 2
        // coloured A, A, B, step 2 fills two rows of A and step 3 fills one row of B.
        for (int y = rowBegin; y <= rowEnd; ++y) {
            Color c;
            Color32 key{};
            if (y < rowEnd) {
                // Samples at the middle of the pixel row. The x passed in does not matter, because
                // the map has no turn or skew.
                float localY = inv.Apply({0.0f, static_cast<float>(y) + 0.5f}).y;
                c = Mul(g.At(localY), tint);
                key = Color32::From(c);
            }
            const bool same = y > rowBegin && y < rowEnd && key.r == runKey.r && key.g == runKey.g &&
                              key.b == runKey.b && key.a == runKey.a;
            if (same) continue;
            if (y > rowBegin) m_Backend->FillRect({x0, runStart, x1 - x0, y - runStart}, runColor);
            runStart = y;
            runColor = c;
            runKey = key;
        }
        // Counts as one batch, however many fills it took.
        m_Stats.batches++;
        return true;
    }
    if (!m_Gradient.ValidFor(*m_Backend)) {
        m_Gradient.Reset();
        m_GradientPixels.Resize(rows.w, rows.h);
        for (int y = rowBegin; y < rowEnd; ++y) {
            float localY = inv.Apply({0.0f, static_cast<float>(y) + 0.5f}).y;
            const Color32 c = Color32::From(Mul(g.At(localY), tint));
            // Row 0 of the image is the first visible row, rowBegin, not the top of the box.
            uint8_t* row = m_GradientPixels.data() + static_cast<size_t>(y - rowBegin) * m_GradientPixels.pitch();
            for (int x = 0; x < rows.w; ++x) {
                row[4 * x + 0] = c.r;
                row[4 * x + 1] = c.g;
                row[4 * x + 2] = c.b;
                // Both end colours are fully opaque after tinting whenever this point is reached.
                row[4 * x + 3] = 255;
            }
        }
        if (TextureId id = m_Backend->CreateOpaqueTexture(rows.w, rows.h, m_GradientPixels.data()))
            m_Gradient = Texture(*m_Backend, id, rows.w, rows.h);
    }
    // Drawn with white because the tint is already in the pixels.
    if (m_Gradient.id()) m_Backend->DrawTextureRect(m_Gradient.id(), rows, Color::White());
    m_Stats.batches++;
    return true;
}

// Expects the loop's solid vertices to start at firstVertex, and m_WindowPoints and m_Normals to
// still hold the same shape.
void Painter::EmitFeather(int firstVertex, const Loop& loop) {
    // A ring of quads from each opaque outline vertex out to a transparent copy one feather width away.
    const float half = RenderSettings::kFeatherPixels * 0.5f;
    const int outer = static_cast<int>(m_Vertices.size());
    for (int k = 0; k < loop.count; ++k) {
        int i = loop.begin + k;
        const RenderVertex& in = m_Vertices[static_cast<size_t>(firstVertex + i)];
        Vector2 p = m_WindowPoints[static_cast<size_t>(i)] + m_Normals[static_cast<size_t>(i)] * half;
        // Copied before the push_back, which may move the vertex storage and leave `in` dangling.
        RenderVertex v = in;
        v.x = p.x;
        v.y = p.y;
        // Only alpha drops to zero. Keeping the colour makes the edge fade out without shifting
        // towards black.
        v.a = 0;
        m_Vertices.push_back(v);
    }
    for (int k = 0; k < loop.count; ++k) {
        // The last quad wraps to the loop's first vertex, which closes the rim.
        int k1 = (k + 1) % loop.count;
        int a = firstVertex + loop.begin + k, b = firstVertex + loop.begin + k1;
        int oa = outer + k, ob = outer + k1;
        AddTriangle(a, b, ob);
        AddTriangle(a, ob, oa);
    }
}

void Painter::DrawSprite(const Sprite& sprite, const Affine2& model, Color color, const Material* material) {
    DrawSprite(sprite, sprite.LocalBox(), model, color, material);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& box, const Affine2& model, Color color,
                         const Material* material) {
    if (sprite.kind == ShapeKind::None) return;
    Color tint = color;
    if (material) {
        // Properties that were never set read as white and so leave the tint unchanged.
        tint = Mul(tint, material->GetColor(Material::kColor));
        tint = Mul(tint, material->GetColor(Material::kOpacityBG));
    }
    bool gradient = sprite.gradient ||
                    (material && material->HasColor(Material::kColorTop) && material->HasColor(Material::kColorBottom));
    if (tint.a <= 0.0f && !gradient) return;
    // Comes before any vertex is added, since a texture change flushes and would discard the
    // indices being built.
    Use({});
    EmitShape(sprite, box, m_View * model, tint, material);
}

void Painter::DrawComposed(const ComposedSprite& composed, const Affine2& model, Color color, const Material* material) {
    // Pieces are drawn in list order, later ones on top. Each gets the material separately, so a
    // material gradient spans each piece's own box and not the whole composition.
    for (const SpritePiece& piece : composed.pieces)
        DrawSprite(piece.sprite, model * Affine2::TRS(piece.position, piece.rotation, piece.scale), Mul(piece.color, color),
                   material);
}

void Painter::DrawComposed(const ComposedSprite& composed, const Rect& box, const Affine2& model, Color color,
                           const Material* material) {
    const Rect own = composed.LocalBox();
    // An empty composition has no size to scale from, and the division below would be by zero.
    if (own.width == 0.0f || own.height == 0.0f) return;
    // The composition's own box onto `box`: scale, then move its corner onto the box's corner.
    const Vector2 k{box.width / own.width, box.height / own.height};
    // With an own box from -1 to 1 and a target from 10 to 16, k is 3 and the offset is 10 + 3 =
    // 13, so -1 maps to 10 and 1 to 16.
    const Affine2 fit{k.x, 0, 0, k.y, box.x - own.x * k.x, box.y - own.y * k.y};
    DrawComposed(composed, model * fit, color, material);
}

void Painter::FillRect(const Rect& rect, const Affine2& model, Color color) {
    if (color.a <= 0.0f) return;
    Use({});
    Sprite box = Sprite::Box({rect.width, rect.height});
    // Position and size come from `rect`; the sprite only supplies the shape.
    EmitShape(box, rect, m_View * model, color, nullptr);
}

void Painter::DrawTexture(const Texture& texture, const Rect& box, const Affine2& model, Color tint, const Rect& uv) {
    if (!texture.id() || tint.a <= 0.0f) return;
    Affine2 m = m_View * model;
    // The view flips y, so a negative m.d is the upright case here.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0 && uv.x == 0 && uv.y == 0 &&
        uv.width == 1 && uv.height == 1) {
        // Unturned, unmirrored and whole: a straight copy, which a software renderer does far faster.
        Vector2 p0 = m.Apply({box.x, box.y + box.height}), p1 = m.Apply({box.x + box.width, box.y});
        int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
        int x1 = static_cast<int>(std::lround(p1.x)), y1 = static_cast<int>(std::lround(p1.y));
        if (x1 > x0 && y1 > y0) {
            Flush();
            m_Backend->DrawTextureRect(texture.id(), {x0, y0, x1 - x0, y1 - y0}, tint);
            m_Stats.batches++;
        }
        return;
    }
    // Selected before the vertices are added, because a flush in between would invalidate their
    // indices.
    Use(texture.id());
    // v runs down the texture while local y runs up: the box's top edge takes the uv rectangle's top row.
    int i0 = AddVertex(m.Apply({box.x, box.y}), tint, {uv.x, uv.y + uv.height});
    int i1 = AddVertex(m.Apply({box.x + box.width, box.y}), tint, {uv.x + uv.width, uv.y + uv.height});
    int i2 = AddVertex(m.Apply({box.x + box.width, box.y + box.height}), tint, {uv.x + uv.width, uv.y});
    int i3 = AddVertex(m.Apply({box.x, box.y + box.height}), tint, {uv.x, uv.y});
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void Painter::DrawRibbon(const Vector2* points, const float* widths, const Color* colors, int count,
                         const Affine2& model) {
    if (count < 2) return;
    Use({});
    const Affine2 m = m_View * model;
    const float scale = m.LinearScale();
    const float half = RenderSettings::kFeatherPixels * 0.5f;
    m_WindowPoints.clear();
    m_Normals.clear();  // reused as (width, index) pairs: x = half width in pixels, y = source index
    // Drops points less than half a pixel from the last one kept (0.25 is the squared distance),
    // as such short steps give no reliable direction. The stored source index still finds the
    // right colour afterwards.
    for (int i = 0; i < count; ++i) {
        Vector2 p = m.Apply(points[i]);
        if (!m_WindowPoints.empty() && (p - m_WindowPoints.back()).SqrMagnitude() < 0.25f) continue;
        m_WindowPoints.push_back(p);
        m_Normals.push_back({widths[i] * scale * 0.5f, static_cast<float>(i)});
    }
    const int n = static_cast<int>(m_WindowPoints.size());
    if (n < 2) return;
    int prevBase = -1;
    for (int k = 0; k < n; ++k) {
        Vector2 p = m_WindowPoints[static_cast<size_t>(k)];
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // joints; at the two ends the clamped index leaves just the one adjoining segment.
        Vector2 a = m_WindowPoints[static_cast<size_t>(std::max(0, k - 1))];
        Vector2 b = m_WindowPoints[static_cast<size_t>(std::min(n - 1, k + 1))];
        Vector2 t = (b - a).Normalized();
        Vector2 nrm{-t.y, t.x};
        float hw = m_Normals[static_cast<size_t>(k)].x;
        Color c = colors[static_cast<int>(m_Normals[static_cast<size_t>(k)].y)];
        // A ribbon thinner than the feather fades instead of shrinking below a pixel.
        float core = hw - half;
        Color coreColor = c;
        if (core < 0.0f) {
            // With a feather of 1 pixel, half is 0.5; a half width of 0.25 then gives half the
            // alpha and a core of zero width.
            coreColor.a *= std::max(0.0f, hw / half);
            core = 0.0f;
        }
        Color edge = c.WithAlpha(0.0f);
        // Four vertices lie across the ribbon: clear edge, core, core, clear edge. The fade is one
        // whole feather wide, centred on the nominal edge.
        int base = AddVertex(p + nrm * (core + 2 * half), edge);
        AddVertex(p + nrm * core, coreColor);
        AddVertex(p - nrm * core, coreColor);
        AddVertex(p - nrm * (core + 2 * half), edge);
        if (prevBase >= 0) {
            // Joins this row to the previous one with three quads: fade, core and fade.
            for (int j = 0; j < 3; ++j) {
                AddTriangle(prevBase + j, prevBase + j + 1, base + j + 1);
                AddTriangle(prevBase + j, base + j + 1, base + j);
            }
        }
        prevBase = base;
    }
}

// --- clipping ---

void Painter::PushClip(const Rect& r) {
    // All four corners are mapped because the view may turn the rectangle; the clip is then the
    // upright box around them.
    Vector2 c[4] = {m_View.Apply({r.x, r.y}), m_View.Apply({r.x + r.width, r.y}),
                    m_View.Apply({r.x + r.width, r.y + r.height}), m_View.Apply({r.x, r.y + r.height})};
    Rect box = Rect::Enclosing(c, 4);
    PixelRect pr{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)), 0, 0};
    // Rounds both edges and subtracts, so that the right edge lands on its own nearest pixel. From
    // 0.4 with width 1.2 the edges are 0 and 2, giving 2, where rounding the width alone would
    // give 1.
    pr.w = static_cast<int>(std::lround(box.x + box.width)) - pr.x;
    pr.h = static_cast<int>(std::lround(box.y + box.height)) - pr.y;
    if (!m_Clips.empty()) {
        const PixelRect& o = m_Clips.back();
        int nx0 = std::max(pr.x, o.x), ny0 = std::max(pr.y, o.y);
        int nx1 = std::min(pr.x + pr.w, o.x + o.w), ny1 = std::min(pr.y + pr.h, o.y + o.h);
        // Each clip is stored already cut down by the one below it, so the top entry alone is the
        // effective clip. Rectangles that do not overlap give a size of zero, not a negative one.
        pr = {nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0)};
    }
    // Queued triangles belong to the old clip and must be drawn before it changes.
    Flush();
    m_Clips.push_back(pr);
    ApplyClip();
}

void Painter::PopClip() {
    assert(!m_Clips.empty() && "Painter::PopClip without a PushClip; pair them");
    // With asserts compiled out, an unmatched pop does nothing.
    if (m_Clips.empty()) return;
    Flush();
    m_Clips.pop_back();
    ApplyClip();
}

// Null lifts clipping altogether. The pointer leads into m_Clips, so it must not be relied on
// after the next push or pop.
void Painter::ApplyClip() { m_Backend->SetClip(m_Clips.empty() ? nullptr : &m_Clips.back()); }

}  // namespace engine
