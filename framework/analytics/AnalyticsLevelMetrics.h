#pragma once

#include "framework/analytics/AnalyticsBaseEvent.h"

#include <string>
#include <vector>

namespace TarvelFramework {

/// The saved current value of every configured score, as "CURRENT_" + name, in the configured order.
class AnalyticsLevelMetrics : public AnalyticsBaseEvent {
public:
    /// Copies the game configuration's m_ScoreAnalyticsList (empty without a configuration).
    explicit AnalyticsLevelMetrics(std::string eventKey);
    const engine::AnalyticsData& EventData() override;

    std::vector<std::string> m_ScoreKeys;
};

}  // namespace TarvelFramework
