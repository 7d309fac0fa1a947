/*
 * Drives one run from seeding to summary. Start sets the shared random and headless state and has
 * the assembly build the scene, Frame ticks that scene once, and Finish sends the closing events,
 * collects the figures and destroys the scene. Callers go through Start, then Frame and Pace in
 * turn, then Finish, which does its work once and only after a successful Start; the destructor
 * calls it for a run left open.
 */
#include "app/ProgramRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/AppSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameLoop.h"

namespace app {

namespace {
// 10.000000521540642 (600 float steps of 1/60 s) reads as 10.0.
double RoundedSeconds(double seconds) {
    const double scale = std::pow(10.0, AppSettings::SUMMARY_SECONDS_DECIMALS);
    return std::round(seconds * scale) / scale;
}

/// Nearest-rank percentile of the frame times in microseconds, to a tenth; 0 without frames.
double Percentile(std::vector<float> us, double p) {
    if (us.empty()) return 0.0;
    // The clamp matters at p = 100: with 200 samples the product is 200, one past the end, so
    // index 199, the slowest frame, is used.
    const size_t rank = std::min(us.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(us.size())));
    // Reorders the samples, so the vector is taken by value and m_FrameUs stays untouched.
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(rank), us.end());
    return std::round(us[rank] * 10.0) / 10.0;
}
}  // namespace

ProgramRun::ProgramRun(Options options) : ProgramRun(std::move(options), std::make_unique<SceneAssembly>()) {}

ProgramRun::ProgramRun(Options options, std::unique_ptr<SceneAssembly> assembly)
    : m_Options(std::move(options)), m_Assembly(std::move(assembly)) {}

ProgramRun::~ProgramRun() {
    // A failed Start leaves m_Started false, so a scene that was not fully built gets no focus or
    // quit events here.
    if (m_Started && !m_Finished) Finish();
}

bool ProgramRun::Start() {
    engine::Application::SetHeadless(m_Options.headless);
    if (m_Options.seed) {
        m_Seed = *m_Options.seed;
        engine::Random::SetGivenSeed(m_Options.seed);
    } else {
        engine::Random::SetGivenSeed(std::nullopt);
        // The mask keeps a drawn seed within 0 to 2147483647; the masked value both seeds the
        // generator and goes into the summary.
        m_Seed = engine::Random::ClockSeed() & 0x7fffffffULL;
        engine::Random::InitState(m_Seed);
    }
    m_Scene = std::make_unique<engine::Scene>();
    if (m_TimeFrames) m_FrameUs.reserve(m_Options.frames > 0 ? static_cast<size_t>(m_Options.frames) : 36000);
    if (!m_Assembly->Build(*m_Scene, m_Options)) return false;
    m_Started = true;
    if (m_OwnApplicationEvents) BackgroundReport::BeginRun();
    return true;
}

bool ProgramRun::QuitRequested() const { return engine::Application::QuitRequested(); }

void ProgramRun::Frame() {
    const bool fixed = m_Options.headless || engine::FrameLoop::PacesFrames();
    float step = fixed ? AppSettings::FrameStep() : m_Assembly->MeasureFrameStep();
    if (m_Observer) m_Observer->BeforeFrame(m_Frames, step);
    if (m_TimeFrames) {
        const auto start = std::chrono::steady_clock::now();
        m_Scene->Tick(step);
        m_FrameUs.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
    } else {
        m_Scene->Tick(step);
    }
    if (m_Observer) m_Observer->AfterFrame(*m_Scene, m_Frames);
    // The count rises between the hooks: for the first frame the observer is given 0 and the
    // assembly 1.
    ++m_Frames;
    if (m_OwnApplicationEvents) m_Background.AfterFrame();
    m_Assembly->AfterFrame(*m_Scene, m_Frames);
}

void ProgramRun::Pace() {
    if (!m_Options.headless && !engine::FrameLoop::PacesFrames()) m_Assembly->PaceFrame();
}

nlohmann::ordered_json ProgramRun::Finish() {
    nlohmann::ordered_json summary;
    if (m_Finished || !m_Started) return summary;
    m_Finished = true;
    BackgroundReport::EndRun(*m_Scene);
    m_Assembly->Shutdown(*m_Scene);
    summary["frames"] = m_Frames;
    summary["seconds"] = RoundedSeconds(engine::Time::GameTime());
    summary["seed"] = m_Seed;
    m_Assembly->AddSummary(*m_Scene, summary);
    AddFrameTimes(summary);
    // Last, because the quit events, the shutdown and the figures above all still use the scene.
    m_Scene.reset();
    return summary;
}

nlohmann::ordered_json ProgramRun::Summary() const {
    nlohmann::ordered_json summary;
    if (!m_Scene) return summary;
    summary["frames"] = m_Frames;
    summary["seconds"] = RoundedSeconds(engine::Time::GameTime());
    summary["seed"] = m_Seed;
    // AddFigures rather than AddSummary, which would also finish the screenshot and could change
    // the exit status.
    m_Assembly->AddFigures(*m_Scene, summary);
    AddFrameTimes(summary);
    return summary;
}

void ProgramRun::AddFrameTimes(nlohmann::ordered_json& summary) const {
    if (!m_TimeFrames) return;
    summary["frame_us_p50"] = Percentile(m_FrameUs, 50);
    summary["frame_us_p99"] = Percentile(m_FrameUs, 99);
    summary["frame_us_max"] = Percentile(m_FrameUs, 100);
}

}  // namespace app
