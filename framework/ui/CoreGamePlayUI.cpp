/*
 * Runs the gameplay overlay: enabling it resets the phrase and connects the settings button to the
 * settings state. m_Subscribed and m_Listener record which button holds the listener and under
 * which id, so OnEnable can move the subscription and OnDestroy can end it.
 */
#include "framework/ui/CoreGamePlayUI.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"

namespace TarvelFramework {

void CoreGamePlayUI::OnEnable() {
    ShowMotivationPhrase(":D", true);
    // The subscription follows the button: a button swapped in later is subscribed, the old one let go.
    if (m_SettingsButton && m_SettingsButton != m_Subscribed) {
        if (m_Subscribed) m_Subscribed->onClick.RemoveListener(m_Listener);
        m_Listener = m_SettingsButton->onClick.AddListener([self = engine::Ref<CoreGamePlayUI>(this)] {
            if (self) self->OpenSettings();
        });
        // Remembered so that the next OnEnable recognises the button and adds no second listener.
        m_Subscribed = m_SettingsButton;
    }
}

void CoreGamePlayUI::OnDestroy() {
    // The button may outlive this overlay, so its listener is taken off here.
    if (m_Subscribed) m_Subscribed->onClick.RemoveListener(m_Listener);
}

void CoreGamePlayUI::ShowMotivationPhrase(const std::string& phrase, bool enable) {
    if (!m_MotivationText) return;
    m_MotivationText->SetText(phrase);
    m_MotivationText->gameObject().SetActive(enable);
}

void CoreGamePlayUI::OpenSettings() {
    if (BaseGameManager* manager = BaseGameManager::Instance()) manager->ChangeState(StatesType::SETTINGS_STATE);
}

}  // namespace TarvelFramework
