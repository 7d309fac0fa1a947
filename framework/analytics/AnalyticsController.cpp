#include "framework/analytics/AnalyticsController.h"

#include "engine/core/GameObject.h"
#include "framework/core/Game.h"
#include "framework/save/GeneralLoader.h"

#include <map>
#include <vector>

namespace TarvelFramework {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<AnalyticsBaseEvent>> events;
    /// Names in the order they were first registered.
    std::vector<std::string> order;
};

Registry& Quitting() {
    static Registry registry;
    return registry;
}

}  // namespace

void AnalyticsController::UpdateEvent(std::shared_ptr<AnalyticsBaseEvent> value) {
    if (!value) return;
    Registry& r = Quitting();
    auto [it, inserted] = r.events.insert_or_assign(value->m_EventKey, value);
    (void)it;
    if (inserted) r.order.push_back(value->m_EventKey);
}

std::shared_ptr<AnalyticsBaseEvent> AnalyticsController::GetEvent(const std::string& key) {
    const Registry& r = Quitting();
    auto it = r.events.find(key);
    return it == r.events.end() ? nullptr : it->second;
}

void AnalyticsController::PostEvent(const std::string& eventName, const engine::AnalyticsData& eventData) {
    if (!Game::GeneralLoader()->m_AnalyticsEnable) return;
    engine::AnalyticsService::Instance().CustomEvent(eventName, eventData);
}

void AnalyticsController::PostEvent(AnalyticsBaseEvent& baseEvent) {
    if (!baseEvent.ShouldPostEvent()) return;
    PostEvent(baseEvent.m_EventKey, baseEvent.EventData());
}

void AnalyticsController::PostQuitEvents() {
    // Copy first: an event building its data must not be able to disturb the walk.
    const Registry snapshot = Quitting();
    for (const std::string& name : snapshot.order)
        if (auto it = snapshot.events.find(name); it != snapshot.events.end() && it->second) PostEvent(*it->second);
}

void AnalyticsController::ClearEvents() { Quitting() = Registry{}; }

void AnalyticsController::Awake() {
    ClearEvents();
    if (!gameObject().transform().parent()) gameObject().SetDontDestroyOnLoad(true);
}

void AnalyticsController::OnApplicationQuit() { PostQuitEvents(); }

}  // namespace TarvelFramework
