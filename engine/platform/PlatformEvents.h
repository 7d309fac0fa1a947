#pragma once

#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/platform/Application.h"

namespace engine {

class Scene;

/// Brings the platform into the frame (step 1): makes the input queued since the last frame this frame's
/// (`Input::BeginFrame`) and delivers the queued application focus and pause events to the scene, after the
/// window pump has run and before UI pointer dispatch, and collects the URL openers that have ended. Every scene gets one when it is made (so the scene
/// itself needs nothing from the platform); making it also clears the input and application state.
///
/// It also hands the frame thread the results of the background file writer (`FileWriter::Main()`), and
/// drains the writer once the scene has heard that focus is lost: a game in the background may be ended
/// without another word, so what it wrote must be on disk by then.
class PlatformEvents : public SceneSystem {
public:
    PlatformEvents();
    void OnDeliverInput() override;
    /// The focus and pause events delivered in this frame, in order (a recording keeps them).
    const std::vector<Application::Event>& delivered() const { return m_Events; }

    /// Sends `events` to the scene in order, draining the file writer after each focus loss.
    static void Deliver(Scene& scene, const std::vector<Application::Event>& events);

    /// Registers the system with every scene made from now on (done when the platform is linked in).
    static bool Install();

private:
    std::vector<Application::Event> m_Events;  // reused each frame
};

}  // namespace engine
