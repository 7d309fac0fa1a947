#include "app/ProgramRun.h"

#include <cmath>

#include "app/AppSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace app {

namespace {
// 10.000000521540642 (600 float steps of 1/60 s) reads as 10.0.
double RoundedSeconds(double seconds) {
    const double scale = std::pow(10.0, AppSettings::SUMMARY_SECONDS_DECIMALS);
    return std::round(seconds * scale) / scale;
}
}  // namespace

ProgramRun::ProgramRun(Options options) : ProgramRun(std::move(options), std::make_unique<SceneAssembly>()) {}

ProgramRun::ProgramRun(Options options, std::unique_ptr<SceneAssembly> assembly)
    : m_Options(std::move(options)), m_Assembly(std::move(assembly)) {}

ProgramRun::~ProgramRun() {
    if (m_Started && !m_Finished) Finish();
}

bool ProgramRun::Start() {
    engine::Application::SetHeadless(m_Options.headless);
    if (m_Options.seed) {
        m_Seed = *m_Options.seed;
        engine::Random::SetGivenSeed(m_Options.seed);
    } else {
        engine::Random::SetGivenSeed(std::nullopt);
        m_Seed = engine::Random::ClockSeed() & 0x7fffffffULL;
        engine::Random::InitState(m_Seed);
    }
    m_Scene = std::make_unique<engine::Scene>();
    if (!m_Assembly->Build(*m_Scene, m_Options)) return false;
    m_Started = true;
    if (m_OwnApplicationEvents) BackgroundReport::BeginRun();
    return true;
}

bool ProgramRun::QuitRequested() const { return engine::Application::QuitRequested(); }

void ProgramRun::Frame() {
    float step = m_Options.headless ? AppSettings::FrameStep() : m_Assembly->MeasureFrameStep();
    if (m_Observer) m_Observer->BeforeFrame(m_Frames, step);
    m_Scene->Tick(step);
    if (m_Observer) m_Observer->AfterFrame(*m_Scene, m_Frames);
    ++m_Frames;
    if (m_OwnApplicationEvents) m_Background.AfterFrame();
    m_Assembly->AfterFrame(*m_Scene, m_Frames);
    if (!m_Options.headless) m_Assembly->PaceFrame();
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
    m_Scene.reset();
    return summary;
}

}  // namespace app
