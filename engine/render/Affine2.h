#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Used for local → world → window mappings.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Maps a direction (no translation).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// (this ∘ o): applies `o` first, then this.
    bool operator==(const Affine2&) const = default;
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    /// Area scale as a length factor: sqrt(|det|).
    float LinearScale() const;
    Affine2 Inverse() const;

    static Affine2 Identity() { return {}; }
    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise rotation by `degrees`.
    static Affine2 Rotation(float degrees);
    /// Translate · rotate · scale.
    static Affine2 TRS(Vector2 position, float degrees, Vector2 scale);
    /// Local → world map of a transform (its whole parent chain), projected onto the xy plane.
    static Affine2 FromTransform(const Transform& transform);
    /// The local placement of a transform alone (relative to its parent).
    static Affine2 FromLocal(const Transform& transform);
};

}  // namespace engine
