/*
 * Holds the item count of one power-up and passes its changes to the view, m_UI. A click goes to
 * the view first, which may answer it with a popup. Otherwise the view calls back into UseItem,
 * which spends an item, activates the power-up and locks the button for the cooldown.
 */
#include "game/play/PowerUpController.h"

#include "framework/audio/AudioIds.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/PopupIds.h"

namespace TarvelFramework {

namespace {
constexpr const char* kEnableButton = "EnableButton";
}

void PowerUpController::ButtonClick() {
    Game::PlayAudioFX(AudioIds::UI_Button_Size1_Positive, true, 1.0f);
    if (m_UI) m_UI->ButtonClick(m_TotalItems, m_AnalyticsKey, IdentifierHash(m_PopupID), [this] { UseItem(); });
}

void PowerUpController::UseItem() {
    if (m_HandleCooldown) ButtonInterectable(false);
    // The guard keeps a direct call without items from taking the count below 0.
    if (m_TotalItems > 0) --m_TotalItems;
    if (OnPowerupActivated) OnPowerupActivated();
    if (m_UI) m_UI->SetItens(m_TotalItems, false);
    if (m_HandleCooldown) Invoke(kEnableButton, m_CooldownValue, [this] { EnableButton(); });
}

void PowerUpController::ResetValues() {
    m_TotalItems = m_InitialValue;
    if (m_UI) m_UI->SetItens(m_TotalItems, false);
}

void PowerUpController::EarnItems() {
    m_TotalItems += m_InitialValue;
    if (m_UI) m_UI->SetItens(m_TotalItems, true);
}

void PowerUpController::ButtonInterectable(bool value) {
    if (m_UI) m_UI->SetInterectable(value);
}

void PowerUpController::DisableUntilEnabled() {
    // The pending call is found by its name, so UseItem must start it under the same
    // kEnableButton.
    CancelInvoke(kEnableButton);
    ButtonInterectable(false);
}

void PowerUpController::EnableButton() { ButtonInterectable(true); }

void PowerUpController::ShowErrorPopup() { Game::ShowPopup(std::string(PopupIds::GENERIC_ERROR)); }

}  // namespace TarvelFramework
