#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/CongratulationsUI.h"
#include "game/play/PowerUpController.h"
#include "game/play/ScoreController.h"
#include "game/view/FaceView.h"
#include "game/view/PowerupEffectController.h"
#include "game/view/WaveFeedbackComponent.h"

class GameplayController;

namespace TarvelFramework {

/// The screen of the playing state: the heads-up display that shows the gameplay, the power-up buttons, the
/// throw relay and the life and damage feedback. It listens to the gameplay it is wired to (Listen) and
/// shows what it raises: the wave banners, the combo congratulations, the lives' punch and alert, the
/// damage flash and the face's wince, the power-up overlay.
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
    /// Every power-up button, in the order of the power-up table (the two above among them).
    std::vector<engine::Ref<PowerUpController>> m_PowerUps;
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
    /// The face as the screen draws it (winces at a lost life).
    engine::Ref<FaceView> m_FaceView;

    /// The gameplay shown; set by Listen.
    engine::Ref<GameplayController> m_Gameplay;

    /// Shows what `gameplay` raises from now on; the controls' targets act on it.
    void Listen(GameplayController& gameplay);

    // Targets of the screen's controls.
    void ThrowBubble();
    void OpenSettings();
    void LoseGame();
    void LevelCompleted();
    void ShowAds(int id);

    /// Every power-up back at its initial count, shown at once.
    void RefreshPowerUpsDisplay();
    void DoLifePunchAnimation();
    void SetLifeUIAlert(bool enabled);
    /// The damage flash and the face's wince.
    void DoDamageAnimation();
    /// The power-up's screen effect ends (a throw, a level load, a restart).
    void EndPowerUpEffect();

    /// Binds each power-up to its offer: the popup record of its m_PopupID (a PopupAdInfo registered with
    /// the popup manager) recharges it when the ad completes and shows the error when it fails. Runs once,
    /// when the playing state binds the screen; records registered later are not seen.
    void Register() override;

private:
    void ShowCombo(int combo);
};

}  // namespace TarvelFramework
