/*
 * Routes analytics events to the service. Both PostEvent forms end in the same check of the save's
 * analytics switch, so quit events obey it too. The static registry holds shared pointers, so an
 * event can go on changing after it is registered, and its data is built only when it is posted.
 */
#include "framework/analytics/AnalyticsController.h"

#include "engine/core/GameObject.h"
#include "framework/core/Game.h"
#include "framework/save/GeneralLoader.h"

#include <map>
#include <vector>

namespace TarvelFramework {

AnalyticsController::QuitEvents AnalyticsController::m_OnAppQuittingEvents;

void AnalyticsController::UpdateEvent(std::shared_ptr<AnalyticsBaseEvent> value) {
    if (!value) return;
    QuitEvents& r = m_OnAppQuittingEvents;
    auto [it, inserted] = r.events.insert_or_assign(value->m_EventKey, value);
    (void)it;
    // Adding the key only on a first insert keeps it in the order once, so registering A, B and A
    // again posts the newer A, then B.
    if (inserted) r.order.push_back(value->m_EventKey);
}

std::shared_ptr<AnalyticsBaseEvent> AnalyticsController::GetEvent(const std::string& key) {
    const QuitEvents& r = m_OnAppQuittingEvents;
    auto it = r.events.find(key);
    return it == r.events.end() ? nullptr : it->second;
}

void AnalyticsController::PostEvent(const std::string& eventName, const engine::AnalyticsData& eventData) {
    if (!Game::GeneralLoader()->m_AnalyticsEnable) return;
    engine::AnalyticsService::Instance().CustomEvent(eventName, eventData);
}

void AnalyticsController::PostEvent(AnalyticsBaseEvent& baseEvent) {
    // Asked first, so an event with nothing to send does not build its data.
    if (!baseEvent.ShouldPostEvent()) return;
    PostEvent(baseEvent.m_EventKey, baseEvent.EventData());
}

void AnalyticsController::PostQuitEvents() {
    // Copy first: an event building its data must not be able to disturb the walk.
    const QuitEvents snapshot = m_OnAppQuittingEvents;
    for (const std::string& name : snapshot.order)
        if (auto it = snapshot.events.find(name); it != snapshot.events.end() && it->second) PostEvent(*it->second);
}

void AnalyticsController::ClearEvents() { m_OnAppQuittingEvents = QuitEvents{}; }

void AnalyticsController::Awake() {
    ClearEvents();
    if (!gameObject().transform().parent()) gameObject().SetDontDestroyOnLoad(true);
}

void AnalyticsController::OnApplicationQuit() { PostQuitEvents(); }

}  // namespace TarvelFramework
