#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AppSettings.h"
#include "app/ContentRoot.h"
#include "app/PageHooks.h"
#include "app/ProcessState.h"
#include "app/SceneAssembly.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SdlLibrary.h"

namespace app {

namespace {
// 10.000000521540642 (600 float steps of 1/60 s) reads as 10.0.
double RoundedSeconds(double seconds) {
    const double scale = std::pow(10.0, AppSettings::SUMMARY_SECONDS_DECIMALS);
    return std::round(seconds * scale) / scale;
}

/// The wall time of each frame step, for the summary's frame_us_* figures.
class FrameTimes {
public:
    explicit FrameTimes(int frames) { m_Us.reserve(frames > 0 ? static_cast<size_t>(frames) : 36000); }
    template <class F>
    void Time(F&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        m_Us.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    /// Nearest-rank percentile in microseconds, to a tenth; 0 without frames.
    double Percentile(double p) {
        if (m_Us.empty()) return 0.0;
        const size_t rank = std::min(m_Us.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(m_Us.size())));
        std::nth_element(m_Us.begin(), m_Us.begin() + static_cast<std::ptrdiff_t>(rank), m_Us.end());
        return std::round(m_Us[rank] * 10.0) / 10.0;
    }

private:
    std::vector<float> m_Us;
};
}  // namespace

/// One run of the game, from its first frame to its summary.
struct RunState {
    Options options;
    uint64_t seed = 0;
    std::unique_ptr<engine::Scene> scene;
    SceneAssembly assembly;
    BackgroundReport background;
    std::unique_ptr<FrameTimes> times;
    int frame = 0;

    bool Frame();
    void Pace();
    int Finish();
    nlohmann::ordered_json Summary();
};

void BackgroundReport::BeginRun() { engine::Application::QueueFocus(true); }

void BackgroundReport::AfterFrame() {
    using engine::Application;
    // Some window managers leave a minimised window focused; it is still a game the player has left.
    if (Application::isPaused() && Application::isFocused() && !m_FocusLostByMinimise) {
        Application::QueueFocus(false);
        m_FocusLostByMinimise = true;
    } else if (!Application::isPaused() && m_FocusLostByMinimise) {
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
    engine::Application::SetHeadless(options.headless);
    // A window is coming: SDL's libraries load while the content is read.
    if (!options.headless) engine::SdlLibrary::OpenAhead();
    uint64_t seed = options.seed.value_or(0);
    if (options.seed) engine::Random::SetGivenSeed(options.seed);
    else {
        engine::Random::SetGivenSeed(std::nullopt);
        seed = engine::Random::ClockSeed() & 0x7fffffffULL;
        engine::Random::InitState(seed);
    }

    // The run's state lives on the heap: in a browser the frames come after Run has returned.
    auto run = std::make_shared<RunState>();
    run->options = options;
    run->seed = seed;
    run->scene = std::make_unique<engine::Scene>();
    run->times = std::make_unique<FrameTimes>(options.frames);
    if (!run->assembly.Build(*run->scene, run->options)) return run->assembly.ExitStatus();

    BackgroundReport::BeginRun();
    PageHooks::Attach(&run->assembly, [run] { return run->Summary(); });
    return engine::FrameLoop::Run(
        AppSettings::FrameStep(), [run] { return run->Frame(); }, [run] { return run->Finish(); },
        [run] { run->Pace(); });
}

bool RunState::Frame() {
    if (engine::Application::QuitRequested()) return false;
    if (options.frames >= 0 && frame >= options.frames) return false;
    const bool fixed = options.headless || engine::FrameLoop::PacesFrames();
    float step = fixed ? AppSettings::FrameStep() : assembly.MeasureFrameStep();
    times->Time([&] { scene->Tick(step); });
    ++frame;
    background.AfterFrame();
    assembly.AfterFrame(*scene, frame);
    return true;
}

void RunState::Pace() {
    if (!options.headless && !engine::FrameLoop::PacesFrames()) assembly.PaceFrame();
}

nlohmann::ordered_json RunState::Summary() {
    nlohmann::ordered_json summary;
    summary["frames"] = frame;
    summary["seconds"] = RoundedSeconds(engine::Time::GameTime());
    summary["seed"] = seed;
    assembly.AddSummary(*scene, summary);
    summary["frame_us_p50"] = times->Percentile(50);
    summary["frame_us_p99"] = times->Percentile(99);
    summary["frame_us_max"] = times->Percentile(100);
    return summary;
}

int RunState::Finish() {
    BackgroundReport::EndRun(*scene);
    assembly.Shutdown(*scene);

    PageHooks::Reset();
    nlohmann::ordered_json summary = Summary();
    int status = assembly.ExitStatus();
    scene.reset();
    if (options.summary) {
        std::cout << summary.dump() << std::endl;
    }
    return status;
}

}  // namespace app
