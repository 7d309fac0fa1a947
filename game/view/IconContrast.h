#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

/// Keeps an icon readable on the shape it sits on: dark ink over a light colour, white over a dark one,
/// following the shape's colour as it changes (a released piece fading in, a bubble loaded with another
/// colour, a rainbow bubble turning white).
class IconContrast : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::SpriteRenderer> m_Icon;
    /// The shape under the icon, whose colour decides.
    engine::Ref<engine::SpriteRenderer> m_Background;
    engine::Color m_OnDark{1.0f, 1.0f, 1.0f, 0.92f};
    engine::Color m_OnLight{0.10f, 0.08f, 0.18f, 0.78f};

    /// Relative luminance of a colour (sRGB, alpha ignored): 0 for black, 1 for white.
    static float Luminance(engine::Color c);
    /// Of `onDark` and `onLight`, the one with the higher contrast ratio against `background`.
    static engine::Color Pick(engine::Color background, engine::Color onDark, engine::Color onLight);

    void LateUpdate() override;

private:
    // The last choice and what it was made from: the contrast is worked out again only when one changes.
    bool m_Chosen = false;
    engine::Color m_ChosenFor, m_ChosenDark, m_ChosenLight, m_Choice;
};
