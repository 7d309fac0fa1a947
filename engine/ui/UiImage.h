#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Material;

/// A UI image: a procedural shape (`Sprite`) stretched over its rectangle, tinted by its colour. A filled
/// image shows only `fillAmount` of itself, cut horizontally or vertically (progress bars, timers).
/// (The CPU pixel buffer of the render layer is `engine::Image`; this is the UI component.)
class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    /// Where the filled part starts: Left for horizontal / Bottom for vertical (0), or Right / Top (1).
    enum class FillOrigin { Start, End };

    /// The shape; its own size and pivot are ignored, it fills the rectangle.
    const Sprite& sprite() const { return m_Sprite; }
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }

    Type type() const { return m_Type; }
    void SetType(Type t) { m_Type = t; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    FillOrigin fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin o) { m_FillOrigin = o; }
    /// 0..1 (clamped); only drawn that way when the type is Filled.
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);

    /// The shared material (may be null); see Renderer::material for the own-copy rule.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_SharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This image's own material, copied from the shared one on first use.
    Material& material();

    /// The part of the local rectangle that is drawn (the whole rectangle unless filled).
    Rect VisibleRect() const;

    void DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) override;

private:
    Sprite m_Sprite = Sprite::Box({1, 1});
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    FillOrigin m_FillOrigin = FillOrigin::Start;
    float m_FillAmount = 1.0f;
    std::shared_ptr<Material> m_SharedMaterial;
    std::shared_ptr<Material> m_OwnMaterial;
};

}  // namespace engine
