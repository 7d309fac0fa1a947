#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace TarvelFramework {

/// The gameplay screen's overlay: the settings button and the motivation phrase. Every time it shows, the
/// phrase resets to ":D".
class CoreGamePlayUI : public engine::Component {
public:
    engine::Ref<engine::Button> m_SettingsButton;
    engine::Ref<engine::Text> m_MotivationText;

    /// Shows ":D"; subscribes the settings button the first time only, so one click opens the settings
    /// once however often the overlay was shown.
    void OnEnable() override;
    void OnDestroy() override;
    /// The label shows `phrase` and is active exactly when `enable`.
    void ShowMotivationPhrase(const std::string& phrase, bool enable);
    /// Changes to the settings state.
    void OpenSettings();

private:
    engine::Ref<engine::Button> m_Subscribed;
    engine::UiEvent<>::ListenerId m_Listener = 0;
};

}  // namespace TarvelFramework
