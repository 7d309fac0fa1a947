#include "engine/platform/PlatformEvents.h"

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/OpenUrl.h"

namespace engine {

PlatformEvents::PlatformEvents() {
    Input::Reset();
    Application::Reset();
}

void PlatformEvents::OnDeliverInput() {
    OpenUrl::CollectFinished();
    Input::BeginFrame();
    Application::TakeEvents(m_Events);
    if (m_Events.empty()) return;
    for (const auto& e : m_Events) {
        if (e.kind == Application::EventKind::Focus) m_Scene->SendApplicationFocus(e.value);
        else m_Scene->SendApplicationPause(e.value);
    }
}

bool PlatformEvents::Install() {
    static const bool installed = [] {
        Scene::AddStandardSystem([](Scene& scene) { scene.System<PlatformEvents>(); });
        return true;
    }();
    return installed;
}

// Whatever uses the input or the application state links this file in, and with it the delivery.
[[maybe_unused]] static const bool s_Installed = PlatformEvents::Install();

}  // namespace engine
