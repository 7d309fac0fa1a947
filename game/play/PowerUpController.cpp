/*
 * Turns button clicks into uses of a counted item and reports each change of count or button state
 * through callbacks. A click is announced, checked against m_CanActivate, then handed to the
 * view's choice, which receives UseItem as a function to call if it decides on a use. With the
 * cooldown on, a use locks the button and a timer unlocks it.
 */
#include "game/play/PowerUpController.h"

#include "framework/core/IdentifierHash.h"

namespace TarvelFramework {

namespace {
// UseItem starts the timer under this key and DisableUntilEnabled cancels it by the same key, so
// both must use it.
constexpr const char* kEnableButton = "EnableButton";
}

void PowerUpController::ButtonClick() {
    OnClicked.Invoke();
    // With items, a use that would start nothing is no use: the item stays, nothing is posted.
    if (m_TotalItems > 0 && m_CanActivate && !m_CanActivate()) return;
    if (m_ClickChoice)
        m_ClickChoice(m_TotalItems, m_AnalyticsKey, IdentifierHash(m_PopupID), [this] { UseItem(); });
    else if (m_TotalItems > 0)
        UseItem();
}

void PowerUpController::UseItem() {
    if (m_HandleCooldown) ButtonInterectable(false);
    // A view's choice may run the use with no items left; the count then stays at 0.
    if (m_TotalItems > 0) --m_TotalItems;
    if (OnPowerupActivated) OnPowerupActivated();
    OnItemsChanged.Invoke(m_TotalItems, false);
    if (m_HandleCooldown) Invoke(kEnableButton, m_CooldownValue, [this] { EnableButton(); });
}

void PowerUpController::ResetValues() {
    m_TotalItems = m_InitialValue;
    OnItemsChanged.Invoke(m_TotalItems, false);
}

void PowerUpController::SetItems(int count) {
    m_TotalItems = count > 0 ? count : 0;
    OnItemsChanged.Invoke(m_TotalItems, false);
}

void PowerUpController::EarnItems() {
    m_TotalItems += m_InitialValue;
    OnItemsChanged.Invoke(m_TotalItems, true);
}

void PowerUpController::ButtonInterectable(bool value) {
    m_Interactable = value;
    OnInteractable.Invoke(value);
}

void PowerUpController::DisableUntilEnabled() {
    CancelInvoke(kEnableButton);
    ButtonInterectable(false);
}

void PowerUpController::EnableButton() { ButtonInterectable(true); }

void PowerUpController::ShowErrorPopup() { OnError.Invoke(); }

}  // namespace TarvelFramework
