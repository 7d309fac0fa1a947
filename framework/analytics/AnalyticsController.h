#pragma once

#include "engine/core/Component.h"
#include "engine/services/AnalyticsService.h"
#include "framework/analytics/AnalyticsBaseEvent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TarvelFramework {

/// Sends analytics events, and keeps the events to send when the app quits. Nothing reaches the analytics
/// service unless the player allowed analytics (the save's GeneralLoader.m_AnalyticsEnable).
///
/// The quit-time registry is shared by the whole app; creating the component starts it afresh, so events
/// registered before the scene was built are dropped. The component's object survives scene loads.
class AnalyticsController : public engine::Component {
public:
    /// Registers `value` under its m_EventKey to be posted at quit, replacing an event of the same name.
    /// A replaced name keeps its place in the quit-time order (the order names were first registered).
    static void UpdateEvent(std::shared_ptr<AnalyticsBaseEvent> value);
    /// The event registered under `key`, or nullptr.
    static std::shared_ptr<AnalyticsBaseEvent> GetEvent(const std::string& key);
    /// Sends a custom event when analytics are allowed; drops it otherwise.
    static void PostEvent(const std::string& eventName, const engine::AnalyticsData& eventData);
    /// Sends `baseEvent` with the data it builds now, unless its ShouldPostEvent() is false.
    static void PostEvent(AnalyticsBaseEvent& baseEvent);
    /// Posts every registered event, in first-registration order.
    static void PostQuitEvents();
    /// Forgets every registered event.
    static void ClearEvents();

    void Awake() override;
    void OnApplicationQuit() override;

private:
    /// The events to post when the app quits, by name, with the names in the order they were first
    /// registered.
    struct QuitEvents {
        std::map<std::string, std::shared_ptr<AnalyticsBaseEvent>> events;
        std::vector<std::string> order;
    };
    static QuitEvents m_OnAppQuittingEvents;
};

}  // namespace TarvelFramework
