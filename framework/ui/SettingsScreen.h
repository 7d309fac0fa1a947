#pragma once

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseScreen.h"

namespace TarvelFramework {

/// The screen of the settings state: the exit button goes back to playing, the home button asks
/// "LEAVE_GAME". The sound switches and legal links are other components placed on it. Giving up is only
/// offered over a running level: opened from home there is nothing to give up (OfferGiveUp).
class SettingsScreen : public BaseScreen {
public:
    engine::Ref<engine::Button> m_ExitButton;
    engine::Ref<engine::Button> m_HomeButton;

    /// Subscribes the two buttons, once for the screen however many states bind it.
    void Register() override;
    /// Shows or hides the home (give up) button; the settings state calls it on each entry.
    void OfferGiveUp(bool offer);

    /// The framework's plain settings screen: title, continue and home buttons; marker "SETTINGS_SCREEN".
    static engine::Prefab Template();

private:
    bool m_Registered = false;
};

}  // namespace TarvelFramework
