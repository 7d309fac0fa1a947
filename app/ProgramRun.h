#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "app/SceneAssembly.h"
#include "engine/core/Scene.h"

namespace app {

/// Sees every frame of a run from outside the scene: the recorder, the replayer.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    /// Before frame `frame` (counting from 0) runs with `step` real seconds; may queue input or change the
    /// step.
    virtual void BeforeFrame(int frame, float& step) {
        (void)frame;
        (void)step;
    }
    /// After frame `frame` ran (its input is still the current input).
    virtual void AfterFrame(engine::Scene& scene, int frame) {
        (void)scene;
        (void)frame;
    }
};

/// One run of the game as the program makes it: the seed, the assembled scene and its frames, and the
/// summary at the end. The plain program, the automation protocol, the replays and the simulator's
/// attempts all run through it, so they all start the same way.
class ProgramRun {
public:
    explicit ProgramRun(Options options);
    /// A run whose scene is assembled by `assembly` (one that may have preloaded the content).
    ProgramRun(Options options, std::unique_ptr<SceneAssembly> assembly);
    ~ProgramRun();

    /// Seeds the shared generator and builds the scene. False when the program must not start (the
    /// reason is on stderr); `ExitStatus()` says with what status.
    bool Start();
    /// Runs one frame: the fixed step headless (and where the frame loop spaces the frames itself), the
    /// measured one in a window.
    void Frame();
    /// Between two frames in a window on a desktop: sleeps off what is left of the frame's time.
    void Pace();
    /// Before Start: times each frame's step, for the summary's frame_us_p50, frame_us_p99 and frame_us_max
    /// (in microseconds of wall time). Tools that play many frames for their figures leave it off.
    void TimeFrames() { m_TimeFrames = true; }
    /// Frames run so far.
    int frames() const { return m_Frames; }
    /// The run has been asked to end (the window was closed, the game quit).
    bool QuitRequested() const;
    /// Ends the run as a closed window does (focus lost, quit) and returns the summary. Once.
    nlohmann::ordered_json Finish();
    /// The summary's figures as they stand now, without ending anything.
    nlohmann::ordered_json Summary() const;

    /// At most one; must outlive the run's frames.
    void Observe(FrameObserver* observer) { m_Observer = observer; }
    /// Before Start: focus and minimise events come only from the observer (a replay feeds the recorded
    /// ones), not from the program's own report of them.
    void TakeApplicationEventsFromObserver() { m_OwnApplicationEvents = false; }

    engine::Scene& scene() { return *m_Scene; }
    SceneAssembly& assembly() { return *m_Assembly; }
    const Options& options() const { return m_Options; }
    /// The seed the shared generator started from (given, or drawn from the clock).
    uint64_t seed() const { return m_Seed; }
    int ExitStatus() const { return m_Assembly->ExitStatus(); }

private:
    void AddFrameTimes(nlohmann::ordered_json& summary) const;

    Options m_Options;
    std::unique_ptr<SceneAssembly> m_Assembly;
    std::unique_ptr<engine::Scene> m_Scene;
    BackgroundReport m_Background;
    FrameObserver* m_Observer = nullptr;
    uint64_t m_Seed = 0;
    int m_Frames = 0;
    bool m_TimeFrames = false;
    std::vector<float> m_FrameUs;  // wall time of each frame's step, when timed
    bool m_Started = false, m_Finished = false;
    bool m_OwnApplicationEvents = true;
};

}  // namespace app
