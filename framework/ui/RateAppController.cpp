#include "framework/ui/RateAppController.h"

#include "engine/core/Time.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void RateAppController::ShowRatePopup() {
    if (!m_RateAppDescriptor) return;
    // Real running time: a run spent behind ads or popups at time scale 0 still counts.
    double due = static_cast<double>(m_RateAppDescriptor->m_TimeToRateInMinutes) * 60.0 * m_TimerMultiplier;
    if (engine::Time::RealtimeSinceStartup() < due || m_RateAppDescriptor->WasAppRated()) return;
    ++m_TimerMultiplier;
    Game::ShowPopup(RATE_POPUP);
}

}  // namespace TarvelFramework
