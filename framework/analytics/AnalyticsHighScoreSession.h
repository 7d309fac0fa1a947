#pragma once

#include "framework/analytics/AnalyticsBaseEvent.h"

#include <string>
#include <vector>

namespace TarvelFramework {

/// The highest value of every configured score reached in this run, as "HIGH_" + name; sent at quit, and
/// only when some score changed in the run.
class AnalyticsHighScoreSession : public AnalyticsBaseEvent {
public:
    /// Copies the game configuration's m_ScoreAnalyticsList (empty without a configuration).
    explicit AnalyticsHighScoreSession(std::string eventKey);
    bool ShouldPostEvent() override;
    const engine::AnalyticsData& EventData() override;

    std::vector<std::string> m_ScoreKeys;
};

}  // namespace TarvelFramework
