#pragma once

#include <memory>

#include "engine/platform/Window.h"

namespace engine {
class Scene;
}

namespace app {

struct Options;

/// The program's window with its renderer and audio device, for windowed runs.
class GameWindow {
public:
    /// Opens the window (of the size `options` ask for, if any), attaches it to the scene's event pump,
    /// gives the scene's renderer a backend for it and opens the audio device. False, having said why on
    /// stderr, when no window can be shown.
    bool Open(engine::Scene& scene, const Options& options);
    /// Hands the renderer back and closes the window; nothing when none is open.
    void Close(engine::Scene& scene);

private:
    std::unique_ptr<engine::Window> m_Window;
};

}  // namespace app
