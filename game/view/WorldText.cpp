/*
 * Draws the label at its object's transform, skipping empty or fully transparent text.
 */
#include "game/view/WorldText.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"

void WorldText::Render(engine::Painter& painter) {
    if (m_Label.text().empty() || m_Color.a <= 0.0f) return;
    // The default 8 by 3 box starts at (-4, -1.5).
    const engine::Rect box{-0.5f * m_BoxSize.x, -0.5f * m_BoxSize.y, m_BoxSize.x, m_BoxSize.y};
    m_Label.Draw(painter, box, engine::Affine2::FromTransform(transform()), m_Color);
}
