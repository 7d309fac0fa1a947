/*
 * Reads the level anew on each call, so a reused event does not repeat an old one.
 */
#include "framework/analytics/AnalyticsLevelIDEvent.h"

#include "framework/core/Game.h"

namespace TarvelFramework {

const engine::AnalyticsData& AnalyticsLevelIDEvent::EventData() {
    m_EventData.Clear();
    m_EventData.Set("CURRENT_LEVEL", Game::CurrentLevel());
    return m_EventData;
}

}  // namespace TarvelFramework
