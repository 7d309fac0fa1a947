/*
 * Switches one shared overlay on together with the animation chosen by the power-up's name, and
 * switches everything off again through a single call.
 */
#include "game/view/PowerupEffectController.h"

#include "game/play/PowerUpKind.h"

void PowerupEffectController::InitBombPowerUp() {
    if (m_Image) m_Image->SetEnabled(true);
    if (m_BombEffect) m_BombEffect->Play();
}

void PowerupEffectController::InitSlowDownPowerUp() {
    if (m_Image) m_Image->SetEnabled(true);
    if (m_SlowDownEffect) m_SlowDownEffect->Play();
}

// Stops both animations, so the caller need not know which power-up was running.
void PowerupEffectController::EndPowerup() {
    if (m_Image) m_Image->SetEnabled(false);
    if (m_SlowDownEffect) m_SlowDownEffect->Stop(true);
    if (m_BombEffect) m_BombEffect->Stop(true);
}

// Starting an effect leaves the other one playing; only EndPowerup stops them.
void PowerupEffectController::InitPowerUp(const std::string& kind) {
    if (kind == PowerUpNames::bomb)
        InitBombPowerUp();
    else if (kind == PowerUpNames::slowdown)
        InitSlowDownPowerUp();
    else if (m_Image)
        m_Image->SetEnabled(true);
}
