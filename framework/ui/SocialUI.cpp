/*
 * Attaches a click handler to each button that is set by the time Start runs; the handlers only
 * write to the log.
 */
#include "framework/ui/SocialUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace TarvelFramework {

void SocialUI::Start() {
    // The listeners check this reference on every click, so a button that outlives the component
    // does nothing.
    engine::Ref<SocialUI> self(this);
    if (m_FacebookButton) m_FacebookButton->onClick.AddListener([self] {
        if (self) self->FacebookLogin();
    });
    if (m_GoogleButton) m_GoogleButton->onClick.AddListener([self] {
        if (self) self->GoogleLogin();
    });
    if (m_RankingButton) m_RankingButton->onClick.AddListener([self] {
        if (self) self->OpenRanking();
    });
}

void SocialUI::OpenRanking() { engine::Log::Error("[SocialUI] OpenRanking is not implemented"); }

void SocialUI::FacebookLogin() { engine::Log::Error("[SocialUI] FacebookLogin is not implemented"); }

void SocialUI::GoogleLogin() { engine::Log::Error("[SocialUI] GoogleLogin is not implemented"); }

}  // namespace TarvelFramework
