#include "app/SceneAssembly.h"

#include <chrono>
#include <thread>
#include <cstdio>

#include "app/AutoPlayer.h"
#include "app/ContentChecks.h"
#include "app/ContentRoot.h"
#include "engine/content/ContentLoader.h"
#include "app/PreviewScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/WindowPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Canvas.h"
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
constexpr double kTargetFrameTime = 1.0 / 60.0;  // seconds

void ReportProblems(const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "ringshot: %zu content problem(s); the game does not start\n", problems.size());
}
}  // namespace

SceneAssembly::~SceneAssembly() = default;

bool SceneAssembly::Build(engine::Scene& scene, const Options& options) {
    m_Options = options;
    const ContentLocation location = FindContent();
    if (location.root.empty()) {
        std::fprintf(stderr, "%s\n", location.problem.c_str());
        return false;
    }
    m_Content = std::make_unique<engine::ContentLoader>(location.root);
    if (!RunContentChecks(*m_Content)) {
        ReportProblems(m_Content->report().problems);
        return false;
    }
    // The checks parsed every file; what follows reads the same documents.
    m_Sounds = engine::SoundLibrary::Load(*m_Content);
    engine::LocalizationManager::Main().Load(*m_Content, engine::LocalizationManager::DeviceLanguage(), "i18n");
    if (!m_Content->report().ok()) {
        ReportProblems(m_Content->report().problems);
        return false;
    }
    if (!options.dataDir.empty()) engine::DataDirectory::Set(options.dataDir);

    if (!options.headless && !OpenWindow(scene)) return false;
    BuildFramework(scene);
    m_Screenshot.Begin(scene, options.screenshot, options.atFrame, options.headless);
    return true;
}

void SceneAssembly::BuildFramework(engine::Scene& scene) {
    auto config = std::make_shared<TarvelFramework::GameConfiguration>();
    config->m_ScoreAnalyticsList = {"SCORE", "LEVEL"};

    engine::Scene::CreationScope pass(scene);
    PreviewScene::BuildWorld(scene, m_Sounds);
    m_Framework = TarvelFramework::FrameworkScene::Build(scene, config);
    auto& gm = *m_Framework.gameManager;

    engine::GameObject& uiRoot = scene.CreateUIObject("UI");
    uiRoot.AddComponent<engine::Canvas>();
    gm.m_BaseUiManager = &uiRoot.AddComponent<TarvelFramework::BaseUIManager>();

    using TarvelFramework::StatesType;
    gm.AddState(std::make_unique<TarvelFramework::BaseState>(StatesType::HOME_STATE, PreviewScene::HomeScreen(m_Sounds)));
    auto& playing = gm.AddState(std::make_unique<TarvelFramework::BaseCoreGamePlayStateState>(
        StatesType::PLAYING_STATE, PreviewScene::PlayingScreen(m_Sounds)));
    playing.m_InitialLives = 3;
    playing.m_BackBehaviour.m_ImplementBack = true;
    playing.m_BackBehaviour.m_BackType = TarvelFramework::BackBehaviour::BackType::STATE;
    playing.m_BackBehaviour.m_OnBackState = StatesType::HOME_STATE;
    gm.AddState(std::make_unique<TarvelFramework::BasePopupState>(StatesType::SETTINGS_STATE, engine::Prefab{}));
    gm.AddState(std::make_unique<TarvelFramework::BaseState>(StatesType::GAME_LOST_STATE, engine::Prefab{}));
    gm.AddState(std::make_unique<TarvelFramework::BaseState>(StatesType::LEVEL_COMPLETED_STATE, engine::Prefab{}));

    if (m_Options.autoplay) scene.CreateGameObject("AutoPlayer").AddComponent<AutoPlayer>().m_Skill = *m_Options.autoplay;
}

bool SceneAssembly::OpenWindow(engine::Scene& scene) {
    m_Window = std::make_unique<engine::Window>();
    if (!m_Window->Open()) {
        std::fprintf(stderr, "ringshot: no window could be opened (no display?); try --headless --frames N\n");
        m_Window.reset();
        return false;
    }
    scene.System<engine::WindowPump>().Attach(m_Window.get());
    auto backend = engine::SdlRenderBackend::CreateForWindow(m_Window->handle());
    if (!backend) backend = engine::SdlRenderBackend::CreateForWindow(m_Window->handle(), true);
    if (!backend) {
        std::fprintf(stderr, "ringshot: the window has no renderer\n");
        return false;
    }
    scene.System<engine::RenderSystem>().AttachBackend(std::move(backend));
    scene.System<engine::AudioSystem>().OpenDevice();
    return true;
}

void SceneAssembly::Shutdown(engine::Scene& scene) {
    if (auto* render = scene.FindSystem<engine::RenderSystem>()) render->DetachBackend();
    if (auto* pump = scene.FindSystem<engine::WindowPump>()) pump->Attach(nullptr);
    if (m_Window) m_Window->Close();
}

float SceneAssembly::MeasureFrameStep() {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    float step = m_LastTicks < 0 ? 1.0f / 60.0f : static_cast<float>(now - m_LastTicks);
    m_LastTicks = now;
    return step > kMaxFrameStep ? kMaxFrameStep : step;
}

void SceneAssembly::PaceFrame() {
    using Clock = std::chrono::steady_clock;
    double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (m_FrameStart >= 0) {
        double left = kTargetFrameTime - (now - m_FrameStart);
        if (left > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            now += left;
        }
    }
    m_FrameStart = now;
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
