/*
 * Passes the composition to the Painter under the object's current transform, or draws nothing
 * when it is empty or transparent.
 */
#include "engine/render/ComposedSpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

namespace engine {

void ComposedSpriteRenderer::Render(Painter& painter) {
    if (m_Composed.empty() || m_Color.a <= 0.0f) return;
    painter.DrawComposed(m_Composed, Affine2::FromTransform(transform()), m_Color, activeMaterial());
}

}  // namespace engine
