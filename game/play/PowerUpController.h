#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/PowerUpUI.h"

namespace TarvelFramework {

/// One power-up of the gameplay screen (the bomb or the slow-down): its count of items and the rules of
/// use. A click with items uses one and runs OnPowerupActivated; a click without offers the power-up's
/// rewarded ad (popup m_PopupID), whose completion is expected to call EarnItems. Counts live in memory only.
class PowerUpController : public engine::Component {
public:
    // Authored.
    /// Items given at a reset and added by a recharge.
    int m_InitialValue = 3;
    /// Lock the button for m_CooldownValue seconds after each use.
    bool m_HandleCooldown = true;
    float m_CooldownValue = 1.0f;
    /// Analytics event posted on each use ("use_bomb").
    std::string m_AnalyticsKey;
    /// Popup offering the recharge ("ADD_BOMB").
    std::string m_PopupID;
    engine::Ref<PowerUpUI> m_UI;

    // Run time.
    /// Items left; never below 0.
    int m_TotalItems = 0;
    /// What a use activates; set by the gameplay screen while it is enabled.
    std::function<void()> OnPowerupActivated;

    int TotalItems() const { return m_TotalItems; }

    /// The button's click (authored binding).
    void ButtonClick();
    /// Uses one item; the action of a click with items.
    void UseItem();
    /// Count = m_InitialValue, shown at once.
    void ResetValues();
    /// Count += m_InitialValue, shown with the count-up (the target of the power-up popup's completed ad).
    void EarnItems();
    void ButtonInterectable(bool value);
    /// Disables the button and drops a cooldown still running, so the button stays disabled until the
    /// gameplay enables it again (a wave's end until the next wave is up, a restart, the screen's binding).
    void DisableUntilEnabled();
    /// The target of the power-up popup's failed ad: the framework's "GENERIC_ERROR".
    void ShowErrorPopup();

private:
    /// Run after the cooldown.
    void EnableButton();
};

}  // namespace TarvelFramework
