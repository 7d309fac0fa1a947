/*
 * Makes world objects from procedural sprites. Shape creates the object and its renderer, and
 * RingPiece builds on it by adding a collider from the same radii and angles, so picture and
 * contact agree. Icon only returns a sprite, which the caller still has to draw.
 */
#include "app/templates/ShapeBuilder.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

using namespace engine;

GameObject& ShapeBuilder::Shape(Scene& scene, const char* name, Transform* parent, const Sprite& sprite, Color color,
                                int order) {
    GameObject& o = scene.CreateGameObject(name, parent);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetColor(color);
    r.SetSortingOrder(order);
    return o;
}

Sprite ShapeBuilder::Icon(ShapeKind kind, float size) {
    switch (kind) {
        case ShapeKind::Heart: return Sprite::HeartShape(size);
        case ShapeKind::Star: return Sprite::StarShape(5, size);
        // The narrower proportions apply to the width only; the height remains the full size.
        case ShapeKind::Diamond: return Sprite::DiamondShape({size * 0.8f, size});
        case ShapeKind::Triangle: return Sprite::TriangleShape({size, size * 0.9f});
        case ShapeKind::Cross: return Sprite::CrossShape(size);
        case ShapeKind::Polygon: return Sprite::RegularPolygon(6, size);
        case ShapeKind::RoundedRectangle: return Sprite::RoundedBox({size * 0.85f, size * 0.85f}, size * 0.2f);
        // Any kind without a case of its own, including one added later, becomes a circle.
        default: return Sprite::Circle(size);
    }
}

GameObject& ShapeBuilder::RingPiece(Scene& scene, const char* name, Transform& ring, float innerRadius,
                                    float outerRadius, float startAngle, float sweepAngle, Color color, int order) {
    // The two shape calls order their arguments differently: the sprite takes the outer radius
    // first and a sweep, the outline the inner radius first and an end angle. A start of -21 with
    // a sweep of 42 ends at 21.
    GameObject& piece =
        Shape(scene, name, &ring, Sprite::RingSectorShape(outerRadius, innerRadius, startAngle, sweepAngle), color, order);
    // Six segments per arc keep the collider within a hair of the drawn edge at the ring's sizes.
    piece.AddComponent<PolygonCollider2D>().SetPoints(
        PolygonCollider2D::RingSectorOutline(innerRadius, outerRadius, startAngle, startAngle + sweepAngle, 6));
    return piece;
}

}  // namespace app
