#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "game/model/GameContent.h"
#include "app/ScreenshotCapture.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "framework/automation/IAutoPlayView.h"
#include "framework/core/FrameworkScene.h"

namespace app {

/// Builds the authored scene and wires every manager of it, in one place: the content (checked, then
/// loaded), the window, the world, the framework's managers and states, the screens and the built-in
/// player. It also feeds the run's figures to the summary.
///
/// Adding a manager: create it in `WireManagers` (inside the creation pass, before the game manager is
/// enabled) and hand it to whoever needs it there. Adding a summary field: `AddSummary`.
class SceneAssembly {
public:
    ~SceneAssembly();
    /// Checks the content, then assembles everything inside one creation pass. False when the program must
    /// not start; the reason has been written to stderr and `ExitStatus()` is the status to exit with (2 for
    /// content problems, 1 when no window can be shown).
    bool Build(engine::Scene& scene, const Options& options);
    /// Checks and loads the content ahead of Build (which then uses it): a process that builds many
    /// scenes, one in each of its forks, reads the content once. False as Build would be.
    bool Preload();
    /// Real seconds since the previous frame, clamped, for windowed runs.
    float MeasureFrameStep();
    /// Windowed runs: sleeps off what is left of the frame (a software renderer has no vsync).
    void PaceFrame();
    /// After each frame: screenshots, autoplay bookkeeping.
    void AfterFrame(engine::Scene& scene, int frame);
    /// Adds the game's fields to the one-line summary.
    void AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary);
    /// The game's figures of the summary as they stand now, without ending anything.
    void AddFigures(engine::Scene& scene, nlohmann::ordered_json& summary) const;
    /// Before the scene goes: hands the renderer back and closes the window.
    void Shutdown(engine::Scene& scene);
    int ExitStatus() const { return m_ExitStatus; }

    /// Every content file, parsed once by the checks; whatever builds on content reads it from here.
    engine::ContentLoader& content() { return *m_Content; }
    const engine::SoundLibrary& sounds() const { return m_Sounds; }
    /// The game's world once built: the arena, the camera, the built-in player's view and the run's tally.
    const GameWorld& world() const { return m_World; }

private:
    bool LoadContent();
    bool OpenWindow(engine::Scene& scene);
    /// The framework's spine, the UI manager, the states with their screens, and the managers to come.
    void WireManagers(engine::Scene& scene);
    void AddAutoPlayer(engine::Scene& scene);
    /// PLAY starts at the level `--level` asks for, else at the highest level reached.
    void StartAtLevel(engine::Scene& scene);
    /// `--open settings`: opens the settings window once home is up and nothing is over it.
    void OpenAsked();

    Options m_Options;
    std::unique_ptr<engine::ContentLoader> m_Content;
    /// The gameplay's content, read from m_Content once the checks passed; outlives the scene.
    std::unique_ptr<const GameContent> m_Game;
    GameWorld m_World;
    engine::SoundLibrary m_Sounds;
    TarvelFramework::FrameworkObjects m_Framework;
    ScreenshotCapture m_Screenshot;
    std::unique_ptr<engine::Window> m_Window;
    int m_ExitStatus = 0;
    bool m_Opened = false;
    double m_LastTicks = -1.0;
    double m_FrameStart = -1.0;
};

}  // namespace app
