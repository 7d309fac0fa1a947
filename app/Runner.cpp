#include "app/Runner.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AppSettings.h"
#include "app/ContentChecks.h"
#include "app/ContentRoot.h"
#include "app/PageHooks.h"
#include "app/ProcessState.h"
#include "app/ProgramRun.h"
#include "app/automation/AutomationSession.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replay.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/FrameLoop.h"

namespace app {

namespace {

/// A run as the frame loop drives it. It lives on the heap: in a browser the frames come after Run has
/// returned.
struct RunState {
    explicit RunState(const Options& options) : run(options) {}
    ProgramRun run;
    std::unique_ptr<replay::Recorder> recorder;

    /// One frame, or false once the run is over (quit asked, or its last counted frame played).
    bool Frame() {
        if (run.QuitRequested()) return false;
        if (run.options().frames >= 0 && run.frames() >= run.options().frames) return false;
        run.Frame();
        return true;
    }
    /// Ends the run: the recording closed, the summary printed when asked. The process's exit status.
    int Finish() {
        PageHooks::Reset();
        const bool recorded = !recorder || recorder->Close(run);
        nlohmann::ordered_json summary = run.Finish();
        const int status = recorded ? run.ExitStatus() : 1;
        if (run.options().summary) std::cout << summary.dump() << std::endl;
        return status;
    }
};

}  // namespace

void BackgroundReport::BeginRun() { engine::Application::QueueFocus(true); }

void BackgroundReport::AfterFrame() {
    using engine::Application;
    // Some window managers leave a minimised window focused; it is still a game the player has left.
    if (Application::isPaused() && Application::isFocused() && !m_FocusLostByMinimise) {
        // The flag records that this focus loss was made here, so it is queued once per minimise
        // and taken back when the window is restored.
        Application::QueueFocus(false);
        m_FocusLostByMinimise = true;
    } else if (!Application::isPaused() && m_FocusLostByMinimise) {
        // Focus may already have come back by itself, in which case no second gain is queued.
        if (!Application::isFocused()) Application::QueueFocus(true);
        m_FocusLostByMinimise = false;
    }
}

void BackgroundReport::EndRun(engine::Scene& scene) {
    // Leaving is delivered at once, without another frame: focus lost, then quit, as a closed window does.
    // A window that had already lost focus has said so.
    if (engine::Application::isFocused()) engine::Application::SendFocus(scene, false);
    scene.SendApplicationQuit();
    // Whatever quitting wrote is on disk, and its result heard, before the program goes.
    engine::FileWriter::Main().Drain();
}

int Run(const Options& options) {
    // Whatever an earlier run in this process left behind (a game before this one), this run starts as the
    // first one of a fresh process does.
    ResetProcessState();
    if (options.checkContent) {
        const ContentLocation content = FindContent();
        if (content.root.empty()) {
            std::fprintf(stderr, "%s\n", content.problem.c_str());
            return 2;
        }
        auto problems = CheckContent(content.root);
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", engine::PrintableLine(p).c_str());
        if (!problems.empty()) return 2;
        std::printf("content OK\n");
        return 0;
    }
    if (!options.replay.empty()) return replay::Replay(options);

    Options runOptions = options;
    std::unique_ptr<replay::Recorder> recorder;
    if (!options.record.empty()) {
        recorder = replay::Recorder::Open(runOptions);
        if (!recorder) return 1;
    }
    auto state = std::make_shared<RunState>(runOptions);
    ProgramRun& run = state->run;
    run.TimeFrames();
    if (!run.Start()) return run.ExitStatus();
    state->recorder = std::move(recorder);
    if (state->recorder) {
        state->recorder->Started(run);
        run.Observe(state->recorder.get());
    }
    PageHooks::Attach(&run.assembly(), [state] { return state->run.Summary(); });
    if (options.automation) {
        automation::AutomationSession session(run, std::cin, std::cout);
        session.Run();
        return state->Finish();
    }
    return engine::FrameLoop::Run(
        AppSettings::FrameStep(), [state] { return state->Frame(); }, [state] { return state->Finish(); },
        [state] { state->run.Pace(); });
}

}  // namespace app
