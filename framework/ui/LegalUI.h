#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/LegalDescriptor.h"

#include <memory>

namespace engine {
class Button;
}

namespace TarvelFramework {

/// The legal links of the settings screen: the privacy policy opens the terms page (or its popup offline),
/// the licence and credits open their popups. Absent buttons are skipped.
class LegalUI : public engine::Component {
public:
    static constexpr const char* LICENSE_POPUP = "LICENSE";
    static constexpr const char* CREDITS_POPUP = "CREDITS";

    std::shared_ptr<LegalDescriptor> m_LegalDescriptor;
    engine::Ref<engine::Button> m_PrivacyPolicyButton;
    engine::Ref<engine::Button> m_LicenseButton;
    engine::Ref<engine::Button> m_CreditsButton;

    void OpenPrivacyPolicy();
    void OpenLicense();
    void OpenCredits();

    void Start() override;
};

}  // namespace TarvelFramework
