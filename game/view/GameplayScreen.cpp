/*
 * Relays between the playing screen's widgets and the rest of the game: button presses go out to
 * the gameplay controller or to Game, and display requests come in and pass to the power-up
 * buttons, animators and tweens. The controller is looked up at each use instead of being stored,
 * so a press while there is none does nothing. OnEnable and OnDisable attach and detach the
 * activation callbacks, while the ad listeners added by Register are not removed here.
 */
#include "game/view/GameplayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Log.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupInfo.h"
#include "framework/ui/PopupManager.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"

using namespace engine;

namespace TarvelFramework {

void GameplayScreen::OnEnable() {
    if (m_PowerupTime)
        m_PowerupTime->OnPowerupActivated = [] {
            if (GameplayController* gc = GameplayController::Instance()) gc->PowerUpSlowDown();
        };
    if (m_PowerupBomb)
        m_PowerupBomb->OnPowerupActivated = [] {
            if (GameplayController* gc = GameplayController::Instance()) gc->PowerUpBomb();
        };
}

void GameplayScreen::OnDisable() {
    if (m_PowerupTime) m_PowerupTime->OnPowerupActivated = nullptr;
    if (m_PowerupBomb) m_PowerupBomb->OnPowerupActivated = nullptr;
}

namespace {
// Looks the offer up by the hash of m_PopupID. A missing button or popup manager ends the search
// silently, a missing record with a warning.
void ConnectOffer(const Ref<PowerUpController>& powerUp) {
    if (!powerUp) return;
    BaseGameManager* gm = BaseGameManager::Instance();
    PopupManager* popups = gm && gm->m_BaseUiManager ? gm->m_BaseUiManager->PopupManager().Get() : nullptr;
    if (!popups) return;
    auto found = popups->m_PopupConfigDictionary.find(IdentifierHash(powerUp->m_PopupID));
    // A record of another popup type casts to null and is treated like one that was never
    // registered.
    auto offer = found == popups->m_PopupConfigDictionary.end() ? nullptr : std::dynamic_pointer_cast<PopupAdInfo>(found->second);
    if (!offer) {
        Log::Warning("GameplayScreen: no ad offer \"" + powerUp->m_PopupID + "\" for a power-up");
        return;
    }
    // `powerUp` refers to the screen's own field, so the listeners capture a copy: they run after
    // this function has returned, and their test covers a button that is gone by then.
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
    ConnectOffer(m_PowerupBomb);
    ConnectOffer(m_PowerupTime);
}

void GameplayScreen::ThrowBubble() {
    if (GameplayController* gc = GameplayController::Instance()) gc->ThrowBubble();
}

void GameplayScreen::OpenSettings() { Game::OpenSettings(); }
void GameplayScreen::LoseGame() { Game::LoseGame(); }
void GameplayScreen::LevelCompleted() { Game::LevelCompleted(); }
void GameplayScreen::ShowAds(int id) { Game::ShowPopup(static_cast<std::int32_t>(id)); }

void GameplayScreen::RefreshPowerUpsDisplay() {
    if (m_PowerupBomb) m_PowerupBomb->ResetValues();
    if (m_PowerupTime) m_PowerupTime->ResetValues();
}

void GameplayScreen::DoLifePunchAnimation() {
    if (!m_LifeUI) return;
    // Two changes of the lives close together: the first punch ends before the second starts, so the
    // display never stays off its scale.
    Tweens::Kill(*m_LifeUI, true);
    // With the default multiplier the punch is (0.5, 0.5, 0.5), played over one second.
    Tweens::PunchScale(*m_LifeUI, Vector3::One() * m_EarnLifePunchMultiplier, m_EarnLifePunchTime, 4, 1.0f);
}

void GameplayScreen::SetLifeUIAlert(bool enabled) {
    if (m_LifeUIAnimator) m_LifeUIAnimator->SetBool(ALERT_PARAMETER, enabled);
}

void GameplayScreen::DoDamageAnimation() {
    if (m_DamageFeedback) m_DamageFeedback->SetTrigger(DAMAGE_TRIGGER);
    // The face winces at every lost life.
    if (GameplayController* gc = GameplayController::Instance(); gc && gc->m_FaceController)
        gc->m_FaceController->ShowHurt(HURT_SECONDS);
}

void GameplayScreen::EnablePowerUps() {
    if (m_PowerupBomb) m_PowerupBomb->ButtonInterectable(true);
    if (m_PowerupTime) m_PowerupTime->ButtonInterectable(true);
}

void GameplayScreen::DisablePowerUps() {
    // Not ButtonInterectable(false): this lock has to hold until EnablePowerUps, even when a
    // cooldown runs out in between.
    if (m_PowerupBomb) m_PowerupBomb->DisableUntilEnabled();
    if (m_PowerupTime) m_PowerupTime->DisableUntilEnabled();
}

void GameplayScreen::EndPowerUpEffect() {
    if (m_PowerupEffectController) m_PowerupEffectController->EndPowerup();
}

}  // namespace TarvelFramework
