/*
 * Collects the run's highest scores for one analytics event. The score names are fixed at
 * construction, while the values are read from the manager's session each time the data is built.
 */
#include "framework/analytics/AnalyticsHighScoreSession.h"

#include "framework/core/GameConfiguration.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/IdentifierHash.h"

namespace TarvelFramework {

AnalyticsHighScoreSession::AnalyticsHighScoreSession(std::string eventKey) : AnalyticsBaseEvent(std::move(eventKey)) {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (manager && manager->m_GameConfiguration) m_ScoreKeys = manager->m_GameConfiguration->m_ScoreAnalyticsList;
}

bool AnalyticsHighScoreSession::ShouldPostEvent() {
    BaseGameManager* manager = BaseGameManager::Instance();
    // An empty session score table means there is nothing to report, so the event is held back.
    return manager && !manager->m_SessionValues.m_SavedScores.empty();
}

const engine::AnalyticsData& AnalyticsHighScoreSession::EventData() {
    m_EventData.Clear();
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager) return m_EventData;
    for (const std::string& key : m_ScoreKeys)
        m_EventData.Set("HIGH_" + key, manager->m_SessionValues.GetElement(IdentifierHash(key)).m_HighestScore);
    return m_EventData;
}

}  // namespace TarvelFramework
