#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace engine {
class RenderSystem;
}

namespace app {

/// `--screenshot FILE --at-frame N`: writes frame N (counting from 1; 0 also means the first) as a PNG.
/// Headless runs render off-screen with SDL's software renderer, and only for that frame; windowed runs
/// read the window's own frame (or an off-screen one when no window renderer is attached by then).
class ScreenshotCapture {
public:
    /// Before the first frame. An empty path turns the capture off. `width` × `height` is the size of an
    /// off-screen frame (0: the default window size).
    void Begin(engine::Scene& scene, const std::string& path, int atFrame, bool headless, int width = 0, int height = 0);
    /// After each frame, with the number of frames run so far.
    void AfterFrame(engine::Scene& scene, int framesRun);
    /// At the end of the run: false (and logged) when the screenshot was asked for but not written.
    bool Finish(engine::Scene& scene);

private:
    void Request(engine::Scene& scene);
    /// The scene's render system, given an off-screen backend when it has none.
    engine::RenderSystem& EnsureBackend(engine::Scene& scene);
    std::string m_Path;
    int m_AtFrame = -1;
    bool m_Headless = false;
    bool m_Requested = false;
    int m_Width = 0, m_Height = 0;
};

}  // namespace app
