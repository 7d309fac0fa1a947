#pragma once

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace app {

/// The desktop form of the game going to the background and coming back, told to the scene through
/// `engine::Application` like any other focus change.
class BackgroundReport {
public:
    /// The game is in front when it starts: focus gained, delivered in the first frame.
    static void BeginRun();
    /// After each frame: a minimised window that kept its focus reports focus lost (in the next frame) as
    /// well as the pause; restoring it reports focus back.
    void AfterFrame();
    /// The run ends (the window was closed, or a headless run reached its last frame): a scene that still has
    /// focus hears focus lost at once, then every component gets OnApplicationQuit; then the file writer is
    /// drained.
    static void EndRun(engine::Scene& scene);

private:
    bool m_FocusLostByMinimise = false;
};

/// Runs the program as the options say and returns the process exit status. Every run starts from the
/// process reset (ResetProcessState), so runs one after another in one process start equal.
int Run(const Options& options);

}  // namespace app
