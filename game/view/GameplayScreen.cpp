/*
 * Passes what the gameplay raises to the parts of the screen, and the presses of its controls back
 * to the gameplay or to Game. Register ties the power-ups to their ad offers, and Listen
 * subscribes to the gameplay's events. Handlers reach the gameplay through m_Gameplay, and each
 * screen part is checked before use, so a screen without one simply skips that feedback.
 */
#include "game/view/GameplayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupInfo.h"
#include "framework/ui/PopupManager.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"
#include "game/play/PowerUpKind.h"

using namespace engine;

namespace TarvelFramework {

void GameplayScreen::Listen(GameplayController& gameplay) {
    m_Gameplay = &gameplay;
    GameplayEvents& events = gameplay.Events();
    events.waveStarted.Add(*this, [this](int level, int wave, int waves) {
        if (!m_WaveFeedbackComponent) return;
        FaceController* face = m_Gameplay ? m_Gameplay->m_FaceController.Get() : nullptr;
        // The counter is looked up at each wave, so one that FaceView::Attach puts on the face
        // after Listen is still found.
        m_WaveFeedbackComponent->ShowNextWaveText(face ? face->m_SliderCounter.Get() : nullptr, level, wave, waves);
    });
    events.hit.Add(*this, [this](int combo, int) { ShowCombo(combo); });
    events.comboReset.Add(*this, [this] { ShowCombo(0); });
    events.livesChanged.Add(*this, [this](int lives) {
        // Going from 2 lives to 1 punches and raises the alert; from 1 to 0 lowers the alert
        // without a punch; from 1 back to 2 punches and lowers it.
        if (lives > 0) DoLifePunchAnimation();
        SetLifeUIAlert(lives == 1);
    });
    events.lifeLost.Add(*this, [this] { DoDamageAnimation(); });
    // Sent on every throw, with or without a power-up running, so the effect controller must
    // accept an end that had no start.
    events.thrown.Add(*this, [this] { EndPowerUpEffect(); });
    events.playCleared.Add(*this, [this] { EndPowerUpEffect(); });
    events.powerUpStarted.Add(*this, [this](const PowerUpKind& kind) {
        if (m_PowerupEffectController) m_PowerupEffectController->InitPowerUp(kind.m_Name);
    });
}

void GameplayScreen::ShowCombo(int combo) {
    const GameSettings* settings = m_Gameplay ? m_Gameplay->m_GameSettings : nullptr;
    if (m_CongratulationsUI && settings) m_CongratulationsUI->ExecuteFeedback(combo, settings->m_FeedbackDescriptors);
}

namespace {
void ConnectOffer(const Ref<PowerUpController>& powerUp) {
    if (!powerUp) return;
    BaseGameManager* gm = BaseGameManager::Instance();
    PopupManager* popups = gm && gm->m_BaseUiManager ? gm->m_BaseUiManager->PopupManager().Get() : nullptr;
    if (!popups) return;
    auto found = popups->m_PopupConfigDictionary.find(IdentifierHash(powerUp->m_PopupID));
    // A record of another kind casts to null and gets the same warning as a missing one.
    auto offer = found == popups->m_PopupConfigDictionary.end() ? nullptr : std::dynamic_pointer_cast<PopupAdInfo>(found->second);
    if (!offer) {
        Log::Warning("GameplayScreen: no ad offer \"" + powerUp->m_PopupID + "\" for a power-up");
        return;
    }
    // The listeners hold their own copy of the reference, not the caller's, and test it when the
    // ad ends, as the power-up may be gone by then.
    Ref<PowerUpController> target = powerUp;
    offer->m_AdCompleted.AddListener([target] {
        if (target) target->EarnItems();
    });
    offer->m_AdFailed.AddListener([target] {
        if (target) target->ShowErrorPopup();
    });
}
}  // namespace

void GameplayScreen::Register() {
    BaseScreen::Register();
    // Each pass adds new listeners to the offers, so a second one would make a single ad call
    // EarnItems twice.
    for (const auto& powerUp : m_PowerUps) ConnectOffer(powerUp);
}

void GameplayScreen::ThrowBubble() {
    if (m_Gameplay) m_Gameplay->ThrowBubble();
}

// These four go straight to Game, so unlike ThrowBubble they work before Listen has set a
// gameplay.
void GameplayScreen::OpenSettings() { Game::OpenSettings(); }
void GameplayScreen::LoseGame() { Game::LoseGame(); }
void GameplayScreen::LevelCompleted() { Game::LevelCompleted(); }
void GameplayScreen::ShowAds(int id) { Game::ShowPopup(static_cast<std::int32_t>(id)); }

void GameplayScreen::RefreshPowerUpsDisplay() {
    for (const auto& powerUp : m_PowerUps)
        if (powerUp) powerUp->ResetValues();
}

void GameplayScreen::DoLifePunchAnimation() {
    if (!m_LifeUI) return;
    // Two changes of the lives close together: the first punch ends before the second starts, so the
    // display never stays off its scale.
    Tweens::Kill(*m_LifeUI, true);
    Tweens::PunchScale(*m_LifeUI, Vector3::One() * m_EarnLifePunchMultiplier, m_EarnLifePunchTime, 4, 1.0f);
}

void GameplayScreen::SetLifeUIAlert(bool enabled) {
    if (m_LifeUIAnimator) m_LifeUIAnimator->SetBool(ALERT_PARAMETER, enabled);
}

void GameplayScreen::DoDamageAnimation() {
    if (m_DamageFeedback) m_DamageFeedback->SetTrigger(DAMAGE_TRIGGER);
    // The face winces at every lost life.
    if (m_FaceView) m_FaceView->ShowHurt(HURT_SECONDS);
}

void GameplayScreen::EndPowerUpEffect() {
    if (m_PowerupEffectController) m_PowerupEffectController->EndPowerup();
}

}  // namespace TarvelFramework
