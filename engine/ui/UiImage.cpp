/*
 * Draws a sprite over a UI rectangle, either whole or cut to a fraction of it. For a partial fill,
 * DrawGraphic takes the part to keep from VisibleRect, carries its corners through the model
 * transform and clips the painter around them. Drawing uses the image's own material once
 * material() has made one, else the shared one.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/render/Affine2.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"

namespace engine {

void UiImage::SetFillAmount(float amount) { m_FillAmount = Mathf::Clamp01(amount); }

// Dropping the own copy makes the new shared material take effect at once. A reference obtained
// from material() must not be used after this call.
void UiImage::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_SharedMaterial = std::move(material);
    m_OwnMaterial.reset();
}

Material& UiImage::material() {
    if (!m_OwnMaterial) m_OwnMaterial = m_SharedMaterial ? std::make_shared<Material>(*m_SharedMaterial) : std::make_shared<Material>();
    return *m_OwnMaterial;
}

Rect UiImage::VisibleRect() const {
    Rect r = rectTransform().rect();
    if (m_Type != Type::Filled) return r;
    if (m_FillMethod == FillMethod::Horizontal) {
        float w = r.width * m_FillAmount;
        // End keeps the far edge in place: a width of 200 filled to 0.25 gives w = 50, so x moves
        // by 150.
        if (m_FillOrigin == FillOrigin::End) r.x += r.width - w;
        r.width = w;
    } else {
        float h = r.height * m_FillAmount;
        if (m_FillOrigin == FillOrigin::End) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

void UiImage::DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) {
    if (m_Sprite.kind == ShapeKind::None) return;
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0.0f) return;
    Rect box = rectTransform().rect();
    const Material* mat = m_OwnMaterial ? m_OwnMaterial.get() : m_SharedMaterial.get();
    if (m_Type != Type::Filled || m_FillAmount >= 1.0f) {
        painter.DrawSprite(m_Sprite, box, model, c, mat);
        return;
    }
    if (m_FillAmount <= 0.0f) return;
    // The shape keeps its full size and is cut: a bar fills up instead of squashing.
    Rect visible = VisibleRect();
    Vector2 corners[4] = {model.Apply(visible.min()), model.Apply({visible.x, visible.y + visible.height}),
                          model.Apply(visible.max()), model.Apply({visible.x + visible.width, visible.y})};
    painter.PushClip(Rect::Enclosing(corners, 4));
    painter.DrawSprite(m_Sprite, box, model, c, mat);
    painter.PopClip();
}

}  // namespace engine
