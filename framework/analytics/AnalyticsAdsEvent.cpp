/*
 * Builds the ad event's data afresh on each call, so the level is the one at posting time.
 */
#include "framework/analytics/AnalyticsAdsEvent.h"

#include "framework/core/Game.h"

namespace TarvelFramework {

const engine::AnalyticsData& AnalyticsAdsEvent::EventData() {
    m_EventData.Clear();
    m_EventData.Set("CURRENT_LEVEL", Game::CurrentLevel());
    m_EventData.Set("ADS_COMPLETED", m_AdCompleted);
    return m_EventData;
}

}  // namespace TarvelFramework
