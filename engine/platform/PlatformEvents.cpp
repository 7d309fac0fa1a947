/*
 * Runs the platform's share of each frame for a scene: ended URL openers are collected, queued
 * input becomes current, file-writer results are handed over, and then the queued focus and pause
 * events go to the scene. Input is therefore already this frame's when those events are sent.
 */
#include "engine/platform/PlatformEvents.h"

#include "engine/core/Scene.h"
#include "engine/platform/FileWriter.h"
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
    FileWriter::Main().Deliver();
    Application::TakeEvents(m_Events);
    if (!m_Events.empty()) Deliver(*m_Scene, m_Events);
}

void PlatformEvents::Deliver(Scene& scene, const std::vector<Application::Event>& events) {
    for (const auto& e : events) {
        if (e.kind == Application::EventKind::Focus) {
            scene.SendApplicationFocus(e.value);
            if (!e.value) FileWriter::Main().Drain();
        } else {
            scene.SendApplicationPause(e.value);
        }
    }
}

bool PlatformEvents::Install() {
    // The function-local static runs the registration once, so repeated calls add no second
    // system.
    static const bool installed = [] {
        Scene::AddStandardSystem([](Scene& scene) { scene.System<PlatformEvents>(); });
        return true;
    }();
    return installed;
}

// Whatever uses the input or the application state links this file in, and with it the delivery.
[[maybe_unused]] static const bool s_Installed = PlatformEvents::Install();

}  // namespace engine
