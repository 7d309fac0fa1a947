#include "app/SceneAssembly.h"

#include <chrono>

namespace app {

namespace {
// Windowed steps are measured; a stall (dragging the window, a debugger) must not throw the game forward.
constexpr float kMaxFrameStep = 0.1f;  // seconds
}  // namespace

bool SceneAssembly::Build(engine::Scene& scene, const Options& options) {
    m_Options = options;
    {
        engine::Scene::CreationScope pass(scene);
    }
    m_Screenshot.Begin(scene, options.screenshot, options.atFrame, options.headless);
    return true;
}

float SceneAssembly::MeasureFrameStep() {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    float step = m_LastTicks < 0 ? 1.0f / 60.0f : static_cast<float>(now - m_LastTicks);
    m_LastTicks = now;
    return step > kMaxFrameStep ? kMaxFrameStep : step;
}

void SceneAssembly::AfterFrame(engine::Scene& scene, int frame) { m_Screenshot.AfterFrame(scene, frame); }

void SceneAssembly::AddSummary(engine::Scene& scene, nlohmann::ordered_json&) {
    if (!m_Screenshot.Finish(scene)) m_ExitStatus = 1;
}

}  // namespace app
