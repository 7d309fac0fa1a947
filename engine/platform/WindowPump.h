#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DesignSpace.h"
#include "engine/core/SceneSystem.h"

union SDL_Event;

namespace engine {

class Window;

/// Frame step 1 of a windowed run: drains SDL's event queue and turns it into the engine's input and
/// application events. Mouse and touch become pointer down/up/move at a design-space position (through the
/// window's letterbox), Space and the other game keys become key events, Escape and the platform back key are
/// `KeyCode::Escape`, focus changes become `OnApplicationFocus`, minimise/restore `OnApplicationPause`, and
/// closing the window asks the loop to quit (`Application::Quit`; the loop then sends OnApplicationQuit).
/// Without an attached open window it does nothing and touches no SDL state.
class WindowPump : public SceneSystem {
public:
    /// The window whose events are read (nullptr detaches). It must outlive the pump or be detached first.
    void Attach(Window* window);

    void OnPlatformEvents() override;

    /// Translates one SDL event. Public so that tests can feed events without a window.
    void HandleEvent(const SDL_Event& event);
    /// The window size pointer positions are mapped from (set by Attach and by resize events).
    void SetWindowSize(int width, int height);
    const Letterbox& letterbox() const { return m_Letterbox; }

private:
    int PointerIdForFinger(int64_t fingerId, bool create);
    void ReleaseFinger(int64_t fingerId);

    Window* m_Window = nullptr;
    Letterbox m_Letterbox = Letterbox::Fit(DesignSpace::kDefaultWindowWidth, DesignSpace::kDefaultWindowHeight);
    bool m_Minimised = false;
    bool m_MouseHeld = false;
    // Fingers get small pointer ids (1, 2, ...) for as long as they touch; the mouse is pointer 0.
    std::vector<int64_t> m_Fingers;
};

}  // namespace engine
