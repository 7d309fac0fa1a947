#pragma once

#include "framework/analytics/AnalyticsBaseEvent.h"

namespace TarvelFramework {

/// Carries the current level as "CURRENT_LEVEL".
class AnalyticsLevelIDEvent : public AnalyticsBaseEvent {
public:
    using AnalyticsBaseEvent::AnalyticsBaseEvent;
    const engine::AnalyticsData& EventData() override;
};

}  // namespace TarvelFramework
