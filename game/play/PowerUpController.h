#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace TarvelFramework {

/// One power-up of the gameplay screen: its count of items and the rules of use. A click with items uses
/// one and runs OnPowerupActivated; a click without offers the power-up's rewarded ad (popup m_PopupID),
/// whose completion is expected to call EarnItems. Counts live in memory only.
///
/// What a click leads to is the view's to say (m_ClickChoice: the ad-loading message, the offer, or the
/// use), and the view shows the count and the button as this raises them (OnItemsChanged, OnInteractable).
/// A press while the power-up cannot start (m_CanActivate says no: its last use still in effect, nothing to
/// act on) spends nothing and does nothing.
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

    // Run time.
    /// Items left; never below 0.
    int m_TotalItems = 0;
    /// What a use activates; set by the gameplay.
    std::function<void()> OnPowerupActivated;
    /// Whether a use would activate anything now; set by the gameplay. Without one, always.
    std::function<bool()> m_CanActivate;
    /// The view's decision of a click, told the items, the analytics key, the offer's popup key and the use
    /// to run; set by the view. Without one a click with items uses one.
    std::function<void(int counter, const std::string& eventName, std::int32_t popupId, const std::function<void()>& use)>
        m_ClickChoice;

    /// Every click, before its decision (its sound).
    engine::CallbackList<> OnClicked;
    /// The count to show, and whether it was recharged (counted up) or set.
    engine::CallbackList<int, bool> OnItemsChanged;
    /// The button may be pressed (true) or not.
    engine::CallbackList<bool> OnInteractable;
    /// The recharge failed: the view shows the error.
    engine::CallbackList<> OnError;

    int TotalItems() const { return m_TotalItems; }
    bool Interactable() const { return m_Interactable; }

    /// The button's click (authored binding).
    void ButtonClick();
    /// Uses one item; the action of a click with items.
    void UseItem();
    /// Count = m_InitialValue, shown at once.
    void ResetValues();
    /// Count = `count` (0 when below), shown at once: the count a player kept from an earlier run.
    void SetItems(int count);
    /// Count += m_InitialValue, shown with the count-up (the target of the power-up popup's completed ad).
    void EarnItems();
    void ButtonInterectable(bool value);
    /// Disables the button and drops a cooldown still running, so the button stays disabled until the
    /// gameplay enables it again (a wave's end until the next wave is up, a restart, the screen's binding).
    void DisableUntilEnabled();
    /// The target of the power-up popup's failed ad: its view shows the framework's "GENERIC_ERROR".
    void ShowErrorPopup();

private:
    /// Run after the cooldown.
    void EnableButton();

    bool m_Interactable = true;
};

}  // namespace TarvelFramework
