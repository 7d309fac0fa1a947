#include "app/SceneAssembly.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/AppConfiguration.h"
#include "app/AppSettings.h"
#include "app/AutoPlayer.h"
#include "app/ContentChecks.h"
#include "app/ContentRoot.h"
#include "app/KeptProgress.h"
#include "app/FrameworkScreens.h"
#include "app/PopupContent.h"
#include "app/SettingsState.h"
#include "app/StateScreenMarker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/WindowPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/ads/GameConfiguration.h"
#include "framework/ads/GameTimerCounter.h"
#include "framework/audio/AudioManager.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BasePopupState.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/notifications/NotificationsScene.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/PermissionRequest.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/GameLostScreen.h"
#include "framework/ui/LegalDescriptor.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupManagerDescriptor.h"
#include "framework/ui/PopupsConfig.h"
#include "framework/ui/RateAppController.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/BaseScore.h"
#include "framework/core/ScoreIds.h"
#include "game/model/GameContent.h"
#include "game/model/ScoreIds.h"
#include "game/play/GameplayController.h"
#include "game/play/ScoreController.h"

namespace app {

namespace {

void ReportProblems(const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "ringshot: %zu content problem(s); the game does not start\n", problems.size());
}

/// Back opens a window in this state (a question, never a bare change of state).
void SetBack(TarvelFramework::BaseState& state, const char* popupId) {
    state.m_BackBehaviour.m_ImplementBack = true;
    state.m_BackBehaviour.m_BackType = TarvelFramework::BackBehaviour::BackType::POPUP;
    state.m_BackBehaviour.m_PopupID = popupId;
}

/// Starts the analytics service on the first frame when the player allowed analytics in an earlier run.
class AnalyticsStartup : public engine::Component {
public:
    void Start() override {
        if (TarvelFramework::Game::GeneralLoader()->m_AnalyticsEnable) engine::AnalyticsService::Instance().Initialize();
    }
};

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
    if (!m_Game && !LoadContent()) {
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
        m_World = GameWorld::Build(scene, *m_Game);
        WireManagers(scene);
        AddAutoPlayer(scene);
    }
    m_Screenshot.Begin(scene, options.screenshot, options.atFrame, options.headless, options.windowWidth,
                       options.windowHeight);
    return true;
}

bool SceneAssembly::Preload() {
    if (m_Game) return true;
    if (LoadContent()) return true;
    m_ExitStatus = 2;
    return false;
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
    m_Game = GameContent::Load(*m_Content);
    if (!m_Game || !m_Content->report().ok()) {
        ReportProblems(m_Content->report().problems);
        return false;
    }
    return true;
}

void SceneAssembly::WireManagers(engine::Scene& scene) {
    using namespace TarvelFramework;
    // The framework's spine: game, level, score and save managers, consent prompt, analytics.
    const AppConfiguration config = AppConfiguration::Load(*m_Content);
    m_Framework = FrameworkScene::Build(scene, config.game);
    auto& gm = *m_Framework.gameManager;
    StartAtLevel(scene);

    // Analytics start once the player allows them: now, or at start-up when an earlier run was allowed.
    engine::AnalyticsService::Instance().SetDataPrivacyUrl(config.dataPrivacyUrl);
    m_Framework.permissionRequest->OnPermissionAccepted.push_back([] { engine::AnalyticsService::Instance().Initialize(); });
    m_Framework.gameManager->gameObject().AddComponent<AnalyticsStartup>();

    // Sound: effects on a pool of sources, the theme on its own; the saved switches apply on the first frame.
    gm.m_AudioManager = &AudioManager::Create(scene, m_Sounds, "Theme");

    // Ads: the banner, the interstitial rationed by playing time, and the rewarded ads' finish.
    engine::GameObject& ads = scene.CreateGameObject("AdsManager");
    auto& timer = ads.AddComponent<GameTimerCounter>();
    auto& adsManager = ads.AddComponent<BaseAdsManager>();
    adsManager.m_Descriptor = config.game;
    adsManager.m_GameTimerCounter = &timer;
    adsManager.m_ChangeTimeScale = true;
    gm.m_BaseAdsManager = &adsManager;

    // Screens live under the UI manager's canvas; windows go on root canvases of their own above them.
    engine::GameObject& uiRoot = scene.CreateUIObject("UI");
    uiRoot.AddComponent<engine::Canvas>();
    auto& ui = uiRoot.AddComponent<BaseUIManager>();
    gm.m_BaseUiManager = &ui;
    engine::GameObject& popupRoot = scene.CreateGameObject("PopupManager");
    auto& popups = popupRoot.AddComponent<PopupManager>();
    popups.m_PopupManagerDescriptor = std::make_shared<PopupManagerDescriptor>(PopupManagerDescriptor::Default());
    ui.m_PopupManager = &popups;

    auto& rate = uiRoot.AddComponent<RateAppController>();
    rate.m_RateAppDescriptor = std::make_shared<RateAppDescriptor>();
    rate.m_RateAppDescriptor->m_StoreHost = config.storeHost;
    rate.m_RateAppDescriptor->m_TimeToRateInMinutes = config.timeToRateInMinutes;

    // The popup records; the checks have already refused content with problems.
    std::vector<std::string> problems;
    auto& records = popupRoot.AddComponent<PopupsConfig>();
    records.m_Popups = LoadPopupContent(m_Content->root(), problems);
    records.BindFrameworkAnswers();
    if (auto rateRecord = std::dynamic_pointer_cast<ConfirmationPopupInfo>(records.Find(PopupIds::RATE_APP))) {
        std::shared_ptr<RateAppDescriptor> descriptor = rate.m_RateAppDescriptor;
        rateRecord->OnConfirm.AddListener([descriptor] { descriptor->RateApp(); });
    }

    // The states and their screens. The game manager enters the first one when the creation pass ends.
    auto legal = std::make_shared<LegalDescriptor>();
    legal->m_TermOfUseURL = config.termsOfUseUrl;
    auto settingsState = std::make_unique<SettingsState>(FrameworkScreens::Settings(legal));
    SettingsState* settings = settingsState.get();

    auto& home = gm.AddState(std::make_unique<BaseState>(
        StatesType::HOME_STATE, FrameworkScreens::Home([settings] { settings->OpenFromHome(); })));
    SetBack(home, PopupIds::LEAVE_APP);

    auto& playing = gm.AddState(std::make_unique<BaseCoreGamePlayStateState>(StatesType::PLAYING_STATE,
                                                                             m_World.PlayingScreen(*m_Game)));
    playing.m_InitialLives = 3;
    SetBack(playing, PopupIds::LEAVE_GAME);

    gm.AddState(std::move(settingsState));

    auto& lost = gm.AddState(std::make_unique<BasePopupState>(StatesType::GAME_LOST_STATE, GameLostScreen::Template()));
    SetBack(lost, PopupIds::LEAVE_GAME);

    auto& completed = gm.AddState(std::make_unique<BaseState>(StatesType::LEVEL_COMPLETED_STATE,
                                                              FrameworkScreens::LevelCompleted(&rate)));
    SetBack(completed, PopupIds::LEAVE_GAME);

    Corlen::NotificationsScene::Build(scene, ContentRoot(), m_Options.intent);
    scene.CreateGameObject("ScreenMarker").AddComponent<StateScreenMarker>();
}

void SceneAssembly::StartAtLevel(engine::Scene& scene) {
    // The level manager keeps its level (it would reset it when it wakes): PLAY starts where the player's
    // progress says, or where --level asks, and home shows that level when it comes up.
    auto& levels = *m_Framework.levelManager;
    levels.m_SaveCurrentLevel = true;
    const int level = KeptProgress::StartLevel(m_Options.level);
    levels.SetCurrentLevel(level);
    TarvelFramework::Game::UpdateScore(TarvelFramework::ScoreIds::LEVEL, level);
    auto& kept = scene.CreateGameObject("KeptProgress").AddComponent<KeptProgress>();
    kept.m_UseKeptCounts = m_Options.level == 0 && level > 1;
}

void SceneAssembly::AddAutoPlayer(engine::Scene& scene) {
    if (!m_Options.autoplay) return;
    auto& player = scene.CreateGameObject("AutoPlayer").AddComponent<AutoPlayer>();
    player.m_Skill = *m_Options.autoplay;
    // Seeded from the given seed rather than drawn from the game's generator, so that the game's draws do
    // not depend on whether a player or a recording gives the input.
    const auto given = engine::Random::GivenSeed();
    player.m_Random.Seed(given ? *given ^ 0x6a09e667f3bcc909ULL : engine::Random::ClockSeed());
    player.m_View = m_World.view;
}

bool SceneAssembly::OpenWindow(engine::Scene& scene) {
    std::string why;
    m_Window = std::make_unique<engine::Window>();
    bool opened = false;
    {
        // SDL's reasons become part of the one line below rather than lines of their own.
        engine::Log::Capture quiet;
        engine::Window::Options window;
        if (m_Options.windowWidth > 0 && m_Options.windowHeight > 0) {
            window.width = m_Options.windowWidth;
            window.height = m_Options.windowHeight;
        }
        opened = m_Window->Open(window);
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

void SceneAssembly::AfterFrame(engine::Scene& scene, int frame) {
    if (m_Options.open == "settings" && !m_Opened) OpenAsked();
    m_Screenshot.AfterFrame(scene, frame);
}

void SceneAssembly::OpenAsked() {
    using TarvelFramework::BaseGameManager;
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager || !manager->CurrentState() || !manager->m_BaseUiManager) return;
    // Waits for home, and for whatever window is over it (the consent request) to be answered first.
    if (manager->CurrentState()->m_StateType != TarvelFramework::StatesType::HOME_STATE) return;
    engine::Ref<TarvelFramework::PopupManager> popups = manager->m_BaseUiManager->PopupManager();
    if (popups && popups->AnyPopupVisible()) return;
    manager->m_BaseUiManager->OpenSettings();
    m_Opened = true;
}

void SceneAssembly::AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary) {
    if (!m_Screenshot.Finish(scene)) m_ExitStatus = 1;
    AddFigures(scene, summary);
}

void SceneAssembly::AddFigures(engine::Scene& scene, nlohmann::ordered_json& summary) const {
    auto figures = TarvelFramework::FrameworkScene::ReadFigures();
    summary["state"] = figures.state;
    summary["level"] = figures.level;
    summary["highest_level"] = figures.highestLevel;
    summary["marker"] = TarvelFramework::TestAutomatization::AirtestData::ReadMarker(scene);
    const RunTally tally = m_World.tally ? *m_World.tally : RunTally{};
    summary["throws"] = tally.throws;
    summary["hits"] = tally.hits;
    summary["misses"] = tally.misses;
    const ScoreController* score = m_World.arena.controller ? m_World.arena.controller->m_ScoreController.Get() : nullptr;
    summary["pickups"] = score ? score->rainbowsHit() : 0;
    summary["lives_lost"] = tally.livesLost;
    summary["waves_completed"] = tally.wavesCompleted;
    summary["levels_completed"] = tally.levelsCompleted;
    const TarvelFramework::BaseScore& record = TarvelFramework::Game::GetScoreElement(ScoreIds::SCORE);
    summary["score"] = record.m_Score;
    summary["best_score"] = record.m_HighestScore;
    summary["max_combo"] = score ? score->maxCombo() : 0;
    summary["bombs_used"] = tally.bombsUsed;
    summary["slowdowns_used"] = tally.slowdownsUsed;
    summary["continues"] = tally.continues;
}

}  // namespace app
