/*
 * Reports current scores under names copied from the configuration at construction; the values are
 * fetched through Game whenever the data is built, so one event object can be posted repeatedly.
 */
#include "framework/analytics/AnalyticsLevelMetrics.h"

#include "framework/core/GameConfiguration.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

AnalyticsLevelMetrics::AnalyticsLevelMetrics(std::string eventKey) : AnalyticsBaseEvent(std::move(eventKey)) {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (manager && manager->m_GameConfiguration) m_ScoreKeys = manager->m_GameConfiguration->m_ScoreAnalyticsList;
}

const engine::AnalyticsData& AnalyticsLevelMetrics::EventData() {
    // Fields from an earlier build are dropped first, so the data holds just this build's values.
    m_EventData.Clear();
    for (const std::string& key : m_ScoreKeys) m_EventData.Set("CURRENT_" + key, Game::GetScoreElement(key).m_Score);
    return m_EventData;
}

}  // namespace TarvelFramework
