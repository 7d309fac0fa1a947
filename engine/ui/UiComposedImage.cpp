/*
 * Hands the composition to the painter with the graphic's draw colour, unless that is fully
 * transparent or the composition is empty.
 */
#include "engine/ui/UiComposedImage.h"

#include "engine/render/Painter.h"

namespace engine {

void UiComposedImage::DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0.0f || m_Composed.empty()) return;
    painter.DrawComposed(m_Composed, rectTransform().rect(), model, c);
}

}  // namespace engine
