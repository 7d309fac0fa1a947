#include "app/SceneAssembly.h"

#include <chrono>

#include "engine/platform/DataDirectory.h"
#include "framework/ads/GameConfiguration.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BasePopupState.h"
#include "framework/core/BaseState.h"
#include "framework/ui/BaseUIManager.h"

namespace app {

namespace {
// Windowed steps are measured; a stall (dragging the window, a debugger) must not throw the game forward.
constexpr float kMaxFrameStep = 0.1f;  // seconds
}  // namespace

bool SceneAssembly::Build(engine::Scene& scene, const Options& options) {
    m_Options = options;
    if (!options.dataDir.empty()) engine::DataDirectory::Set(options.dataDir);

    auto config = std::make_shared<TarvelFramework::GameConfiguration>();
    config->m_ScoreAnalyticsList = {"SCORE", "LEVEL"};

    {
    engine::Scene::CreationScope pass(scene);
    m_Framework = TarvelFramework::FrameworkScene::Build(scene, config);
    auto& gm = *m_Framework.gameManager;

    engine::GameObject& uiRoot = scene.CreateUIObject("UI");
    gm.m_BaseUiManager = &uiRoot.AddComponent<TarvelFramework::BaseUIManager>();

    using TarvelFramework::StatesType;
    // The screens of the states come with the UI; until then each state runs without one.
    gm.AddState(std::make_unique<TarvelFramework::BaseState>(StatesType::HOME_STATE, engine::Prefab{}));
    auto& playing = gm.AddState(
        std::make_unique<TarvelFramework::BaseCoreGamePlayStateState>(StatesType::PLAYING_STATE, engine::Prefab{}));
    playing.m_InitialLives = 3;
    gm.AddState(std::make_unique<TarvelFramework::BasePopupState>(StatesType::SETTINGS_STATE, engine::Prefab{}));
    gm.AddState(std::make_unique<TarvelFramework::BaseState>(StatesType::GAME_LOST_STATE, engine::Prefab{}));
    gm.AddState(std::make_unique<TarvelFramework::BaseState>(StatesType::LEVEL_COMPLETED_STATE, engine::Prefab{}));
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

void SceneAssembly::AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary) {
    if (!m_Screenshot.Finish(scene)) m_ExitStatus = 1;
    auto figures = TarvelFramework::FrameworkScene::ReadFigures();
    summary["state"] = figures.state;
    summary["level"] = figures.level;
    summary["highest_level"] = figures.highestLevel;
}

}  // namespace app
