/*
 * Holds the process-wide focus, pause and quit state and the queue of focus and pause events.
 * Queued events change the state only when TakeEvents drains them; SendFocus and SendPause drain
 * the queue too, add their own event last and deliver the whole batch to the scene.
 */
#include "engine/platform/Application.h"

#include "engine/core/Scene.h"
#include "engine/platform/PlatformEvents.h"

namespace engine {

std::vector<Application::Event> Application::s_Events;
bool Application::s_QuitRequested = false;
bool Application::s_Focused = true;
bool Application::s_Paused = false;
bool Application::s_Headless = true;

const std::string& Application::identifier() {
    static const std::string id = "com.ringshot.game";
    return id;
}

void Application::TakeEvents(std::vector<Event>& out) {
    out.clear();
    // Swapping with the emptied vector leaves the queue empty, so an event queued during delivery
    // waits for the next drain.
    out.swap(s_Events);
    // Later events win: focus lost then regained in one batch leaves s_Focused true.
    for (const auto& e : out) {
        if (e.kind == EventKind::Focus) s_Focused = e.value;
        else s_Paused = e.value;
    }
}

namespace {
void Deliver(Scene& scene, const std::vector<Application::Event>& events) { PlatformEvents::Deliver(scene, events); }
// Using the application state links in the platform's delivery of it.
[[maybe_unused]] const bool s_PlatformInstalled = PlatformEvents::Install();
}  // namespace

void Application::SendFocus(Scene& scene, bool focused) {
    std::vector<Event> events;
    TakeEvents(events);
    events.push_back({EventKind::Focus, focused});
    // TakeEvents ran before this event was added, so the state must be set by hand, and before
    // delivery so that handlers read the new value.
    s_Focused = focused;
    Deliver(scene, events);
}

void Application::SendPause(Scene& scene, bool paused) {
    std::vector<Event> events;
    TakeEvents(events);
    events.push_back({EventKind::Pause, paused});
    s_Paused = paused;
    Deliver(scene, events);
}

// The headless setting survives a reset.
void Application::Reset() {
    s_Events.clear();
    s_QuitRequested = false;
    s_Focused = true;
    s_Paused = false;
}

}  // namespace engine
