#pragma once

#include "engine/services/AnalyticsService.h"

#include <string>

namespace TarvelFramework {

/// A custom analytics event: a name and the data it builds at the moment it is posted.
class AnalyticsBaseEvent {
public:
    explicit AnalyticsBaseEvent(std::string eventKey) : m_EventKey(std::move(eventKey)) {}
    virtual ~AnalyticsBaseEvent() = default;

    /// Whether the event has anything worth sending now.
    virtual bool ShouldPostEvent() { return true; }
    /// Rebuilds m_EventData and returns it. The base returns it unchanged.
    virtual const engine::AnalyticsData& EventData() { return m_EventData; }

    std::string m_EventKey;
    engine::AnalyticsData m_EventData;
};

}  // namespace TarvelFramework
