#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

namespace engine {

class Painter;
struct Affine2;

/// Base of everything a Canvas draws (UiImage, Text). It fills its object's RectTransform and is a raycast
/// target for pointer events unless `raycastTarget` is off. Must sit on a UI object (CreateUIObject).
class Graphic : public Component, public IColorTarget {
public:
    Color color() const { return m_Color; }
    void SetColor(Color c) override { m_Color = c; }
    Color GetColor() const override { return m_Color; }

    /// Receives pointer events (and blocks what lies under it). On by default.
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }

    /// The tint of a selectable's state (pressed, disabled), multiplied into the colour when drawn. Kept
    /// apart from the colour so that colour tweens and the pressed look do not fight.
    Color stateTint() const { return m_StateTint; }
    void SetStateTint(Color c) { m_StateTint = c; }

    RectTransform& rectTransform() const;

    /// Whether a world point hits this graphic (inside its rectangle).
    virtual bool Raycast(Vector2 worldPoint) const;

    /// Draws the graphic. `model` maps the object's local space to design space; `groupAlpha` is the product
    /// of the enclosing canvas groups' alphas.
    virtual void DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) = 0;

    /// Colour × state tint × group alpha, as drawn.
    Color DrawColor(float groupAlpha) const;

private:
    Color m_Color = Color::White();
    Color m_StateTint = Color::White();
    bool m_RaycastTarget = true;
};

}  // namespace engine
