#pragma once

#include "framework/analytics/AnalyticsBaseEvent.h"

namespace TarvelFramework {

/// How many ads of one placement ran to their end in this run ("ADS_WATCHED").
class AnalyticsAdsCounterEvent : public AnalyticsBaseEvent {
public:
    using AnalyticsBaseEvent::AnalyticsBaseEvent;
    void IncreaseCounter() { ++m_Counter; }
    const engine::AnalyticsData& EventData() override {
        m_EventData.Clear();
        m_EventData.Set("ADS_WATCHED", m_Counter);
        return m_EventData;
    }

    int m_Counter = 0;
};

}  // namespace TarvelFramework
