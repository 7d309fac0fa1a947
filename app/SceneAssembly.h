#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ScreenshotCapture.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Scene.h"
#include "engine/content/ContentLoader.h"
#include "engine/platform/Window.h"
#include "framework/core/FrameworkScene.h"

namespace app {

/// Builds the authored scene (managers, screens, templates), opens the window for windowed runs and feeds
/// the run's figures to the summary.
class SceneAssembly {
public:
    ~SceneAssembly();
    /// Checks the content, then assembles everything inside one creation pass. False when the program must
    /// not start (status 2): the problems have been written to stderr.
    bool Build(engine::Scene& scene, const Options& options);
    /// Real seconds since the previous frame, clamped, for windowed runs.
    float MeasureFrameStep();
    /// Windowed runs: sleeps off what is left of a 60 Hz frame (a software renderer has no vsync).
    void PaceFrame();
    /// After each frame: screenshots, autoplay bookkeeping.
    void AfterFrame(engine::Scene& scene, int frame);
    /// Adds the game's fields to the one-line summary.
    void AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary);
    /// Before the scene goes: hands the renderer back and closes the window.
    void Shutdown(engine::Scene& scene);
    int ExitStatus() const { return m_ExitStatus; }

private:
    void BuildFramework(engine::Scene& scene);
    bool OpenWindow(engine::Scene& scene);

    Options m_Options;
    TarvelFramework::FrameworkObjects m_Framework;
    ScreenshotCapture m_Screenshot;
    /// Every content file, parsed once by the checks and read from here by whatever builds on it.
    std::unique_ptr<engine::ContentLoader> m_Content;
    engine::SoundLibrary m_Sounds;
    std::unique_ptr<engine::Window> m_Window;
    int m_ExitStatus = 0;
    double m_LastTicks = -1.0;
    double m_FrameStart = -1.0;
};

}  // namespace app
