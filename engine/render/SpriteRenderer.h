#pragma once

#include "engine/render/IColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws one procedural shape at its object's transform, in its colour (times the material's "_Color").
class SpriteRenderer : public Renderer, public IColorTarget {
public:
    const Sprite& sprite() const { return m_Sprite; }
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }
    Color color() const { return m_Color; }
    void SetColor(Color c) override { m_Color = c; }
    Color GetColor() const override { return m_Color; }
    /// Mirrors the shape about its local axes.
    bool flipX() const { return m_FlipX; }
    bool flipY() const { return m_FlipY; }
    void SetFlipX(bool v) { m_FlipX = v; }
    void SetFlipY(bool v) { m_FlipY = v; }

    void Render(Painter& painter) override;

private:
    Sprite m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false, m_FlipY = false;
};

}  // namespace engine
