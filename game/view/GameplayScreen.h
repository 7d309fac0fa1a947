#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/CongratulationsUI.h"
#include "game/play/PowerUpController.h"
#include "game/play/ScoreController.h"
#include "game/view/PowerupEffectController.h"
#include "game/view/WaveFeedbackComponent.h"

namespace TarvelFramework {

/// The screen of the playing state: the heads-up display the gameplay controller drives, the two power-up
/// buttons (wired to the controller only while the screen is enabled), the throw relay and the life and
/// damage feedback.
///
/// The screen holds the face's picture (and, while shown, its collider) and the controls; the ring, the
/// bubbles and the orbit are world objects. game/README.md ("Screen and world") says where each element
/// lives and how positions pass between the screen and the world.
class GameplayScreen : public BaseScreen {
public:
    static constexpr const char* ALERT_PARAMETER = "Alert";
    static constexpr const char* DAMAGE_TRIGGER = "DamageActive";
    /// Game seconds the face shows its hurt expression after a lost life.
    static constexpr float HURT_SECONDS = 0.8f;

    // Authored.
    engine::Ref<PowerUpController> m_PowerupTime;
    engine::Ref<PowerUpController> m_PowerupBomb;
    engine::Ref<ScoreController> m_ScoreController;
    engine::Ref<CongratulationsUI> m_CongratulationsUI;
    engine::Ref<PowerupEffectController> m_PowerupEffectController;
    engine::Ref<engine::RectTransform> m_LifeUI;
    engine::Ref<engine::Animator> m_LifeUIAnimator;
    engine::Ref<engine::Animator> m_DamageFeedback;
    float m_EarnLifePunchMultiplier = 0.5f;
    /// Seconds.
    float m_EarnLifePunchTime = 1.0f;
    engine::Ref<WaveFeedbackComponent> m_WaveFeedbackComponent;

    // Targets of the screen's controls.
    void ThrowBubble();
    void OpenSettings();
    void LoseGame();
    void LevelCompleted();
    void ShowAds(int id);

    /// Both power-ups back at their initial counts, shown at once (the first level loads).
    void RefreshPowerUpsDisplay();
    void DoLifePunchAnimation();
    void SetLifeUIAlert(bool enabled);
    void DoDamageAnimation();

    // What the gameplay controller asks of the power-up buttons and their effect.
    /// Both buttons usable (a wave is up, a throw went).
    void EnablePowerUps();
    /// Both buttons disabled until EnablePowerUps, a cooldown still running included (a wave ended, the
    /// screen was bound, a restart).
    void DisablePowerUps();
    /// The power-up's screen effect ends (a throw, a level load, a restart).
    void EndPowerUpEffect();

    /// Binds each power-up to its offer: the popup record of its m_PopupID (a PopupAdInfo registered with
    /// the popup manager) recharges it when the ad completes and shows the error when it fails. Runs once,
    /// when the playing state binds the screen; records registered later are not seen.
    void Register() override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace TarvelFramework
