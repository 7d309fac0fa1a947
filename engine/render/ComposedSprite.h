#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

/// One shape of a composed sprite, placed in the composition's local space.
struct SpritePiece {
    Sprite sprite;
    /// Where the piece's own pivot sits, local units of the composition.
    Vector2 position{0, 0};
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    Vector2 scale{1, 1};
    /// The piece's colour; the renderer's or image's colour tints it (multiplied).
    Color color = Color::White();
    bool operator==(const SpritePiece&) const = default;
};

/// A sprite made of several procedural shapes drawn in order, the first at the back: a face with eyes and a
/// mouth (one composition per expression), an icon built from a few shapes. A value type like Sprite.
/// The composition is laid out in a box of `size` whose `pivot` sits at the local origin, the way a single
/// Sprite is; a UI image stretches that box over its rectangle, a scene renderer draws it in local units.
///
///   ComposedSprite face{{3, 3}};
///   face.Add(Sprite::Circle(3), {0, 0}, yellow).Add(Sprite::Circle(0.4f), {-0.5f, 0.3f}, dark) ...
struct ComposedSprite {
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    std::vector<SpritePiece> pieces;

    ComposedSprite() = default;
    explicit ComposedSprite(Vector2 boxSize) : size(boxSize) {}

    /// Appends a piece (drawn over the ones before it); returns the composition for chaining.
    ComposedSprite& Add(const Sprite& sprite, Vector2 position, Color color = Color::White(), float rotation = 0.0f,
                        Vector2 scale = {1, 1}) {
        pieces.push_back({sprite, position, rotation, scale, color});
        return *this;
    }
    /// The box in local coordinates.
    Rect LocalBox() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    bool empty() const { return pieces.empty(); }
    bool operator==(const ComposedSprite&) const = default;
};

}  // namespace engine
