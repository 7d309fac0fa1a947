#include "engine/render/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSettings.h"

namespace engine {

TextRenderer::TextRenderer() {
    // Sizes of a world unit or so would be laid out from far too coarse font metrics.
    m_Label.SetLayoutFloor(RenderSettings::kTextLayoutSize);
    m_Label.SetFontSize(RenderSettings::kDefaultWorldTextSize);
}

void TextRenderer::Render(Painter& painter) {
    Color c = m_Color;
    if (const Material* m = activeMaterial()) {
        Color k = m->GetColor(Material::kColor);
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    if (c.a <= 0.0f || m_Label.text().empty()) return;
    const Rect box{-m_Pivot.x * m_BoxSize.x, -m_Pivot.y * m_BoxSize.y, m_BoxSize.x, m_BoxSize.y};
    m_Label.Draw(painter, box, Affine2::FromTransform(transform()), c);
}

}  // namespace engine
