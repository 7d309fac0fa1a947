#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace app {

/// Builders for world objects drawn as procedural shapes: the pieces, bubbles, face, icons and effects of
/// the templates are made from these, so every one of them is drawn and ordered the same way.
class ShapeBuilder {
public:
    /// A world object named `name` under `parent` (a root when null) with a sprite renderer showing
    /// `sprite` in `color`, drawn at sorting order `order` (higher draws later, on top).
    static engine::GameObject& Shape(engine::Scene& scene, const char* name, engine::Transform* parent,
                                     const engine::Sprite& sprite, engine::Color color, int order);
    /// The icon shape of a palette entry, `size` world units across, so colours read without colour vision.
    static engine::Sprite Icon(engine::ShapeKind kind, float size);
    /// A ring sector of a ring of pieces (degrees, counter-clockwise from +x), with its collider outline.
    static engine::GameObject& RingPiece(engine::Scene& scene, const char* name, engine::Transform& ring,
                                         float innerRadius, float outerRadius, float startAngle, float sweepAngle,
                                         engine::Color color, int order);
};

}  // namespace app
