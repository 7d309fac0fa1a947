#pragma once

#include "engine/render/ComposedSprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UI image made of several shapes (see ComposedSprite): the composition's box is stretched over the
/// rectangle and every piece is tinted by the image's colour. A face on the screen swaps compositions to
/// change its expression.
class UiComposedImage : public Graphic {
public:
    const ComposedSprite& composedSprite() const { return m_Composed; }
    void SetComposedSprite(const ComposedSprite& composed) { m_Composed = composed; }

    void DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) override;

private:
    ComposedSprite m_Composed;
};

}  // namespace engine
