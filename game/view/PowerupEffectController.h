#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "framework/tween/TweenAnimator.h"

/// The screen effect of an active power-up: an overlay image and one animation per power-up.
class PowerupEffectController : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::UiImage> m_Image;
    engine::Ref<Corlen::Tween::TweenAnimator> m_BombEffect;
    engine::Ref<Corlen::Tween::TweenAnimator> m_SlowDownEffect;

    void InitBombPowerUp();
    void InitSlowDownPowerUp();
    /// The effect of the power-up named `kind` (PowerUpNames): its own animation where it has one, the
    /// overlay alone otherwise.
    void InitPowerUp(const std::string& kind);
    /// Hides the overlay and stops both animations (their end callbacks run). Called at every throw and
    /// when a level load or a restart ends an active power-up.
    void EndPowerup();
    /// The overlay is shown.
    bool Active() const { return m_Image && m_Image->enabled(); }
};
