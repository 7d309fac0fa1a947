#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

/// The procedural shapes the game draws instead of image files.
enum class ShapeKind : uint8_t {
    None,              // draws nothing
    Rectangle,         // the whole box
    RoundedRectangle,  // the box with corners of `cornerRadius`
    Circle,            // the ellipse inscribed in the box
    Ring,              // a full annulus: outer radius half the box, inner radius `innerRatio` of it
    RingSector,        // part of a ring from `startAngle` over `sweepAngle` degrees (counter-clockwise)
    Polygon,           // regular polygon of `sides` sides, a vertex at the top
    Triangle,          // apex at the top centre, base along the bottom of the box
    Star,              // `sides` points, inner radius `innerRatio` of the outer, a point at the top
    Heart,             // a heart filling the box, tip at the bottom
    Diamond,           // the rhombus through the midpoints of the box's sides
    Cross,             // a plus sign, arm thickness `innerRatio` of the box
};

/// A drawable shape description: what a sprite is in this game. A value type; renderers, icons and UI
/// images hold one. Geometry is in local units (world units for scene renderers, design pixels in the UI):
/// the shape fills a box of `size` whose `pivot` (fractions of the box) sits at the local origin. Radial
/// shapes (circle, ring, ring sector, polygon, star) are centred in the box.
struct Sprite {
    ShapeKind kind = ShapeKind::Rectangle;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    /// Ring and ring sector: inner radius / outer radius. Star: inner / outer radius. Cross: arm thickness / size.
    float innerRatio = 0.5f;
    /// Ring sector: first edge, degrees counter-clockwise from +x, and the angle covered (degrees).
    float startAngle = 0.0f;
    float sweepAngle = 360.0f;
    /// Polygon sides, star points.
    int sides = 5;
    /// Rounded rectangle corner radius (local units; clamped to half the shorter side).
    float cornerRadius = 0.1f;
    /// Vertical two-colour gradient instead of a flat colour: `gradientBottom` at the bottom of the box,
    /// `gradientTop` at the top, their halfway mix at `gradientCenter` (fraction of the height).
    /// A material with "_ColorTop" and "_ColorBottom" (and "_Center") turns it on as well.
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    float gradientCenter = 0.5f;

    /// The box in local coordinates.
    Rect LocalBox() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    bool operator==(const Sprite&) const = default;

    static Sprite Box(Vector2 size) { return Make(ShapeKind::Rectangle, size); }
    static Sprite RoundedBox(Vector2 size, float cornerRadius) {
        Sprite s = Make(ShapeKind::RoundedRectangle, size);
        s.cornerRadius = cornerRadius;
        return s;
    }
    static Sprite Circle(float diameter) { return Make(ShapeKind::Circle, {diameter, diameter}); }
    static Sprite RingShape(float outerRadius, float innerRadius) {
        Sprite s = Make(ShapeKind::Ring, {outerRadius * 2, outerRadius * 2});
        s.innerRatio = outerRadius > 0 ? innerRadius / outerRadius : 0.0f;
        return s;
    }
    /// The ring centre is the local origin.
    static Sprite RingSectorShape(float outerRadius, float innerRadius, float startDegrees, float sweepDegrees) {
        Sprite s = RingShape(outerRadius, innerRadius);
        s.kind = ShapeKind::RingSector;
        s.startAngle = startDegrees;
        s.sweepAngle = sweepDegrees;
        return s;
    }
    static Sprite RegularPolygon(int sides, float diameter) {
        Sprite s = Make(ShapeKind::Polygon, {diameter, diameter});
        s.sides = sides;
        return s;
    }
    static Sprite TriangleShape(Vector2 size) { return Make(ShapeKind::Triangle, size); }
    static Sprite StarShape(int points, float diameter, float innerRatio = 0.45f) {
        Sprite s = Make(ShapeKind::Star, {diameter, diameter});
        s.sides = points;
        s.innerRatio = innerRatio;
        return s;
    }
    static Sprite HeartShape(float size) { return Make(ShapeKind::Heart, {size, size}); }
    static Sprite DiamondShape(Vector2 size) { return Make(ShapeKind::Diamond, size); }
    static Sprite CrossShape(float size, float thickness = 0.34f) {
        Sprite s = Make(ShapeKind::Cross, {size, size});
        s.innerRatio = thickness;
        return s;
    }
    /// A rectangle shaded from `bottom` to `top`.
    static Sprite GradientQuad(Vector2 size, Color bottom, Color top, float center = 0.5f) {
        Sprite s = Make(ShapeKind::Rectangle, size);
        s.gradient = true;
        s.gradientBottom = bottom;
        s.gradientTop = top;
        s.gradientCenter = center;
        return s;
    }

private:
    static Sprite Make(ShapeKind kind, Vector2 size) {
        Sprite s;
        s.kind = kind;
        s.size = size;
        return s;
    }
};

}  // namespace engine
