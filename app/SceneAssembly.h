#pragma once

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/FramePacing.h"
#include "app/GameScene.h"
#include "app/GameWindow.h"
#include "app/ProgramContent.h"
#include "app/ScreenshotCapture.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "framework/facade/FrameworkScene.h"

namespace app {

/// Builds the program's scene, in this order: the display is there (DisplayCheck), the content is read and
/// checked once (ProgramContent), the window opens (GameWindow), and inside one creation pass the game's
/// world (GameWorld), the framework's managers (ManagerWiring) and the built-in player. Then it runs the
/// frames' extras (screenshots, pacing, FramePacing) and adds the run's figures to the summary (RunSummary).
class SceneAssembly {
public:
    /// Checks the content, then assembles everything inside one creation pass. False when the program must
    /// not start; the reason has been written to stderr and `ExitStatus()` is the status to exit with (2 for
    /// content problems, 1 when no window can be shown).
    bool Build(engine::Scene& scene, const Options& options);
    /// Checks and loads the content ahead of Build (which then uses it): a process that builds many
    /// scenes, one in each of its forks, reads the content once. False as Build would be.
    bool Preload();
    /// Real seconds since the previous frame, clamped, for windowed runs.
    float MeasureFrameStep() { return m_Pacing.MeasureFrameStep(); }
    /// Windowed runs: sleeps off what is left of the frame (a software renderer has no vsync).
    void PaceFrame() { m_Pacing.PaceFrame(); }
    /// After each frame: screenshots, the settings window asked for on the command line.
    void AfterFrame(engine::Scene& scene, int frame);
    /// Adds the game's fields to the one-line summary.
    void AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary);
    /// The game's figures of the summary as they stand now, without ending anything.
    void AddFigures(engine::Scene& scene, nlohmann::ordered_json& summary) const;
    /// Before the scene goes: hands the renderer back and closes the window.
    void Shutdown(engine::Scene& scene) { m_Window.Close(scene); }
    int ExitStatus() const { return m_ExitStatus; }

    const engine::SoundLibrary& sounds() const { return m_Content.sounds; }
    /// The game's world once built: the arena, the camera, the built-in player's view and the run's tally.
    const GameWorld& world() const { return m_World; }

private:
    void AddAutoPlayer(engine::Scene& scene);
    /// `--open`: opens the settings, a popup or an ad once home is up and nothing is over it.
    void OpenAsked();

    Options m_Options;
    /// Outlives the scene: the gameplay reads its content.
    ProgramContent m_Content;
    GameWorld m_World;
    TarvelFramework::FrameworkObjects m_Framework;
    ScreenshotCapture m_Screenshot;
    GameWindow m_Window;
    FramePacing m_Pacing;
    int m_ExitStatus = 0;
    bool m_Opened = false;
};

}  // namespace app
