/*
 * Draws a TextLabel at an object's transform, laying small text out enlarged. Each style setter
 * goes through SetStyle, which keeps the caller's size in m_Style and gives the label the enlarged
 * one. Render enlarges the box by the same factor and shrinks the matrix to match, so both must
 * use LayoutScale.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSettings.h"

namespace engine {

TextRenderer::TextRenderer() {
    TextStyle s;
    s.size = RenderSettings::kDefaultWorldTextSize;
    SetStyle(s);
}

float TextRenderer::LayoutScale() const {
    const float size = m_Style.size;
    // Zero, negative and already large sizes give 1, so Render can divide by the result.
    return size > 0.0f && size < RenderSettings::kTextLayoutSize ? RenderSettings::kTextLayoutSize / size : 1.0f;
}

void TextRenderer::SetStyle(const TextStyle& style) {
    m_Style = style;
    TextStyle scaled = style;
    scaled.size = style.size * LayoutScale();
    m_Label.SetStyle(scaled);
}

void TextRenderer::SetFontSize(float size) {
    TextStyle s = style();
    s.size = size;
    SetStyle(s);
}

void TextRenderer::SetFontStyle(FontStyle font) {
    TextStyle s = style();
    s.font = font;
    SetStyle(s);
}

void TextRenderer::SetAlignment(TextAlignH h, TextAlignV v) {
    TextStyle s = style();
    s.alignH = h;
    s.alignV = v;
    SetStyle(s);
}

void TextRenderer::Render(Painter& painter) {
    Color c = m_Color;
    if (const Material* m = activeMaterial()) {
        Color k = m->GetColor(Material::kColor);
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    if (c.a <= 0.0f || m_Label.text().empty()) return;
    const float k = LayoutScale();
    // Pivot 0.5 and width 4 span -2 to 2 before scaling by k.
    const Rect box{-m_Pivot.x * m_BoxSize.x * k, -m_Pivot.y * m_BoxSize.y * k, m_BoxSize.x * k, m_BoxSize.y * k};
    m_Label.Draw(painter, box, Affine2::FromTransform(transform()) * Affine2::Scaling({1.0f / k, 1.0f / k}), c);
}

}  // namespace engine
