#include "app/SceneAssembly.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/AppSettings.h"
#include "app/AutoPlayer.h"
#include "app/ContentChecks.h"
#include "app/ContentRoot.h"
#include "app/PreviewScene.h"
#include "app/StateScreenMarker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/WindowPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/GameConfiguration.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BasePopupState.h"
#include "framework/core/BaseState.h"
#include "framework/notifications/NotificationsScene.h"
#include "framework/ui/BaseUIManager.h"

namespace app {

namespace {

void ReportProblems(const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "ringshot: %zu content problem(s); the game does not start\n", problems.size());
}

bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Without a display SDL falls back to a driver that shows nothing, and the game would run unseen until
// killed. Asked before SDL starts, so that no library prints its own complaints first.
bool NoDisplay(std::string& why) {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        if (!ShowsNothing(driver)) return false;
        why = std::string("SDL_VIDEODRIVER is ") + driver;
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return false;
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return true;
}

void ReportNoDisplay(const std::string& why) {
    std::fprintf(stderr, "ringshot: no display to show the window on (%s); to run without one, use --headless --frames N\n",
                 why.c_str());
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SceneAssembly::~SceneAssembly() = default;

bool SceneAssembly::Build(engine::Scene& scene, const Options& options) {
    m_Options = options;
    std::string why;
    if (!options.headless && NoDisplay(why)) {
        ReportNoDisplay(why);
        m_ExitStatus = 1;
        return false;
    }
    if (!LoadContent()) {
        m_ExitStatus = 2;
        return false;
    }
    if (!options.dataDir.empty()) engine::DataDirectory::Set(options.dataDir);
    if (!options.headless && !OpenWindow(scene)) {
        m_ExitStatus = 1;
        return false;
    }
    {
        engine::Scene::CreationScope pass(scene);
        m_AutoPlayView = PreviewScene::BuildWorld(scene, m_Sounds);
        WireManagers(scene);
        AddAutoPlayer(scene);
    }
    m_Screenshot.Begin(scene, options.screenshot, options.atFrame, options.headless);
    return true;
}

bool SceneAssembly::LoadContent() {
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
    return true;
}

void SceneAssembly::WireManagers(engine::Scene& scene) {
    // The framework's spine: game, level, score and save managers, consent prompt, analytics.
    auto config = std::make_shared<TarvelFramework::GameConfiguration>();
    config->m_ScoreAnalyticsList = {"SCORE", "LEVEL"};
    m_Framework = TarvelFramework::FrameworkScene::Build(scene, config);
    auto& gm = *m_Framework.gameManager;

    // Screens live under the UI manager's canvas.
    engine::GameObject& uiRoot = scene.CreateUIObject("UI");
    uiRoot.AddComponent<engine::Canvas>();
    gm.m_BaseUiManager = &uiRoot.AddComponent<TarvelFramework::BaseUIManager>();

    // The states and their screens. The game manager enters the first one when the creation pass ends.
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

    Corlen::NotificationsScene::Build(scene, ContentRoot(), m_Options.intent);
    scene.CreateGameObject("ScreenMarker").AddComponent<StateScreenMarker>();
}

void SceneAssembly::AddAutoPlayer(engine::Scene& scene) {
    if (!m_Options.autoplay) return;
    auto& player = scene.CreateGameObject("AutoPlayer").AddComponent<AutoPlayer>();
    player.m_Skill = *m_Options.autoplay;
    player.m_View = m_AutoPlayView;
}

bool SceneAssembly::OpenWindow(engine::Scene& scene) {
    std::string why;
    m_Window = std::make_unique<engine::Window>();
    bool opened = false;
    {
        // SDL's reasons become part of the one line below rather than lines of their own.
        engine::Log::Capture quiet;
        opened = m_Window->Open();
        if (!opened && !quiet.Entries().empty()) why = quiet.Entries().back().message;
    }
    if (opened && ShowsNothing(m_Window->videoDriver())) {
        opened = false;
        why = "SDL fell back to its " + m_Window->videoDriver() + " video driver";
    }
    if (!opened) {
        ReportNoDisplay(why.empty() ? "no window could be opened" : why);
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
    double now = Now();
    float step = m_LastTicks < 0 ? AppSettings::FrameStep() : static_cast<float>(now - m_LastTicks);
    m_LastTicks = now;
    return step > AppSettings::MAX_FRAME_STEP ? AppSettings::MAX_FRAME_STEP : step;
}

void SceneAssembly::PaceFrame() {
    double now = Now();
    if (m_FrameStart >= 0) {
        double left = AppSettings::FrameStep() - (now - m_FrameStart);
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
    summary["marker"] = TarvelFramework::TestAutomatization::AirtestData::ReadMarker(scene);
}

}  // namespace app
