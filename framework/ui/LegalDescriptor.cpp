#include "framework/ui/LegalDescriptor.h"

#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void LegalDescriptor::OpenTermsOfUse() const {
    if (engine::NetworkReachability::IsReachable()) {
        if (engine::OpenUrl::Open(m_TermOfUseURL)) return;
        // A page that cannot be opened leaves the player with the same text offline.
        engine::Log::Error("[LegalDescriptor] The terms address could not be opened; showing the terms popup");
    }
    Game::ShowPopup(TERMS_POPUP);
}

}  // namespace TarvelFramework
