#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/CheckAdsViability.h"

namespace TarvelFramework {

/// The view of one power-up button: the count badge, the ad badge shown without items, the check that the
/// rewarded ad can be shown, and the recharge's count-up. It observes its PowerUpController (Observe): it
/// shows the count and the button's state as the controller raises them, decides what a click leads to, and
/// shows the error of a failed recharge.
///
/// The count-up is a routine of this view and ends when the view's object is deactivated (the gameplay
/// screen hides); the view then shows the count it was last told as soon as it is enabled again, so a
/// recharge cut short never leaves the badge at 0 while the power-up holds items.
class PowerUpController;

class PowerUpUI : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Button> m_Button;
    /// Ad badge, shown when there are no items.
    engine::Ref<engine::RectTransform> m_AdsDisplay;
    /// Count badge, punched during a recharge.
    engine::Ref<engine::RectTransform> m_AmountDisplay;
    /// The count; its parent object is shown only when the count is above 0.
    engine::Ref<engine::Text> m_AmountDisplayText;
    engine::Ref<engine::ParticleSystem> m_PSReward;
    /// Enabled while the power-up has no items and the rewarded ad is not ready yet.
    engine::Ref<CheckAdsViability> m_CheckAdsViability;
    std::string m_VFXEffectAudioKey = "UI_Button_Size1_Positive";

    // Run time.
    /// The count as currently shown.
    int m_Amount = 0;

    /// Shows `controller` from now on and gives it this view's decision of a click.
    void Observe(PowerUpController& controller);

    /// Shows `numberOfItens`; with `didRecharge` it counts up to it from what is shown.
    void SetItens(int numberOfItens, bool didRecharge);
    /// What a click does: the ad-loading message while the ad check runs, the power-up's ad offer (popup
    /// `popupId`) without items, else posts `eventName` and runs `callback`.
    void ButtonClick(int counter, const std::string& eventName, std::int32_t popupId, const std::function<void()>& callback);
    engine::Routine RechargePowerup(int numberOfItens);
    void SetInterectable(bool interectable);

    /// The count the view was last told (where a count-up is heading).
    int TargetAmount() const { return m_TargetAmount; }
    bool Recharging() const { return static_cast<bool>(m_Recharge); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAmount(int amount);
    void SetAdsBadge(bool show);

    int m_TargetAmount = 0;
    engine::RoutineId m_Recharge;
};

}  // namespace TarvelFramework
