#include "engine/platform/Application.h"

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
    out.swap(s_Events);
    for (const auto& e : out) {
        if (e.kind == EventKind::Focus) s_Focused = e.value;
        else s_Paused = e.value;
    }
}

void Application::Reset() {
    s_Events.clear();
    s_QuitRequested = false;
    s_Focused = true;
    s_Paused = false;
}

}  // namespace engine
