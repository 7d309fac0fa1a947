/*
 * Combines the object's transform with an optional mirror and hands the shape, colour and material
 * to the painter.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

namespace engine {

void SpriteRenderer::Render(Painter& painter) {
    Affine2 model = Affine2::FromTransform(transform());
    // As the right-hand factor, the flip applies before the object's rotation.
    if (m_FlipX || m_FlipY) model = model * Affine2::Scaling({m_FlipX ? -1.0f : 1.0f, m_FlipY ? -1.0f : 1.0f});
    painter.DrawSprite(m_Sprite, model, m_Color, activeMaterial());
}

}  // namespace engine
