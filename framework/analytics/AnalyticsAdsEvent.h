#pragma once

#include "framework/analytics/AnalyticsBaseEvent.h"

namespace TarvelFramework {

/// One finished ad: the current level and whether the ad ran to its end.
class AnalyticsAdsEvent : public AnalyticsBaseEvent {
public:
    using AnalyticsBaseEvent::AnalyticsBaseEvent;
    void AdCompleted(bool value) { m_AdCompleted = value; }
    const engine::AnalyticsData& EventData() override;

    bool m_AdCompleted = false;
};

}  // namespace TarvelFramework
