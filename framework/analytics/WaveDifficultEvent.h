#pragma once

#include "framework/analytics/AnalyticsBaseEvent.h"

namespace TarvelFramework {

/// The difficulty of the wave a run was lost in ("waveDifficultyID"); not sent without one (−1).
class WaveDifficultEvent : public AnalyticsBaseEvent {
public:
    using AnalyticsBaseEvent::AnalyticsBaseEvent;
    void SetId(int id) { m_WaveDifficultyID = id; }
    bool ShouldPostEvent() override { return m_WaveDifficultyID >= 0; }
    const engine::AnalyticsData& EventData() override {
        m_EventData.Clear();
        m_EventData.Set("waveDifficultyID", m_WaveDifficultyID);
        return m_EventData;
    }

    int m_WaveDifficultyID = -1;
};

}  // namespace TarvelFramework
