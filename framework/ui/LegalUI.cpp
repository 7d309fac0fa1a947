/*
 * Connects up to three legal buttons to their targets: the privacy policy goes through the shared
 * descriptor, while licence and credits ask Game for a popup by identifier.
 */
#include "framework/ui/LegalUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void LegalUI::Start() {
    engine::Ref<LegalUI> self(this);
    if (m_PrivacyPolicyButton) m_PrivacyPolicyButton->onClick.AddListener([self] {
        if (self) self->OpenPrivacyPolicy();
    });
    if (m_LicenseButton) m_LicenseButton->onClick.AddListener([self] {
        if (self) self->OpenLicense();
    });
    if (m_CreditsButton) m_CreditsButton->onClick.AddListener([self] {
        if (self) self->OpenCredits();
    });
}

void LegalUI::OpenPrivacyPolicy() {
    // The policy shares the terms page, so one address serves both; with no descriptor the click
    // only logs an error.
    if (m_LegalDescriptor) m_LegalDescriptor->OpenTermsOfUse();
    else engine::Log::Error("[LegalUI] No legal descriptor is set: the privacy policy cannot be opened");
}

void LegalUI::OpenLicense() { Game::ShowPopup(LICENSE_POPUP); }

void LegalUI::OpenCredits() { Game::ShowPopup(CREDITS_POPUP); }

}  // namespace TarvelFramework
