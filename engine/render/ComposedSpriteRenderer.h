#pragma once

#include "engine/render/ComposedSprite.h"
#include "engine/render/IColorTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a composed sprite (several shapes, see ComposedSprite) at its object's transform, every piece
/// tinted by the renderer's colour (times the material's "_Color"), so a colour or alpha tween fades the
/// whole composition. Swap the composition to change the look at once (a face's expression).
class ComposedSpriteRenderer : public Renderer, public IColorTarget {
public:
    const ComposedSprite& composedSprite() const { return m_Composed; }
    void SetComposedSprite(const ComposedSprite& composed) { m_Composed = composed; }
    Color color() const { return m_Color; }
    void SetColor(Color c) override { m_Color = c; }
    Color GetColor() const override { return m_Color; }

    void Render(Painter& painter) override;

private:
    ComposedSprite m_Composed;
    Color m_Color = Color::White();
};

}  // namespace engine
