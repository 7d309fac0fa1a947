#pragma once

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ScreenshotCapture.h"
#include "engine/core/Scene.h"
#include "framework/core/FrameworkScene.h"

namespace app {

/// Builds the authored scene (managers, screens, templates) and feeds the run's figures to the summary.
class SceneAssembly {
public:
    /// Assembles everything inside one creation pass. False when the program must not start (status 2).
    bool Build(engine::Scene& scene, const Options& options);
    /// Real seconds since the previous frame, clamped, for windowed runs.
    float MeasureFrameStep();
    /// After each frame: screenshots, autoplay bookkeeping.
    void AfterFrame(engine::Scene& scene, int frame);
    /// Adds the game's fields to the one-line summary.
    void AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary);
    int ExitStatus() const { return m_ExitStatus; }

private:
    Options m_Options;
    TarvelFramework::FrameworkObjects m_Framework;
    ScreenshotCapture m_Screenshot;
    int m_ExitStatus = 0;
    double m_LastTicks = -1.0;
};

}  // namespace app
