#include "app/ManagerWiring.h"

#include <memory>

#include "app/AppConfiguration.h"
#include "app/CommandLine.h"
#include "app/FrameworkScreens.h"
#include "app/GameScene.h"
#include "app/KeptProgress.h"
#include "app/ProgramContent.h"
#include "app/ProgressNotice.h"
#include "app/SettingsState.h"
#include "app/StateScreenMarker.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/core/GameConfiguration.h"
#include "framework/ads/GameTimerCounter.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BasePopupState.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"
#include "framework/notifications/NotificationsScene.h"
#include "framework/save/GeneralLoader.h"
#include "framework/analytics/PermissionRequest.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/GameLostScreen.h"
#include "framework/ui/LegalDescriptor.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupManagerDescriptor.h"
#include "framework/ui/PopupsConfig.h"
#include "framework/ui/RateAppController.h"

namespace app {

namespace {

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

/// PLAY starts where the player's progress says, or where `--level` asks, and home shows that level when it
/// comes up; the level manager keeps it (it would reset it when it wakes).
void StartAtLevel(engine::Scene& scene, const TarvelFramework::FrameworkObjects& framework, const Options& options) {
    auto& levels = *framework.levelManager;
    levels.m_SaveCurrentLevel = true;
    const int level = KeptProgress::StartLevel(options.level);
    levels.SetCurrentLevel(level);
    TarvelFramework::Game::UpdateScore(TarvelFramework::ScoreIds::LEVEL, level);
    auto& kept = scene.CreateGameObject("KeptProgress").AddComponent<KeptProgress>();
    kept.m_UseKeptCounts = options.level == 0 && level > 1;
}

}  // namespace

TarvelFramework::FrameworkObjects WireManagers(engine::Scene& scene, const ProgramContent& content, const GameWorld& world,
                                               const Options& options) {
    using namespace TarvelFramework;
    // The framework's spine: game, level, score and save managers, consent prompt, analytics.
    const AppConfiguration& config = content.configuration;
    FrameworkObjects framework = FrameworkScene::Build(scene, config.game);
    auto& gm = *framework.gameManager;
    StartAtLevel(scene, framework, options);

    // Analytics start once the player allows them: now, or at start-up when an earlier run was allowed.
    engine::AnalyticsService::Instance().SetDataPrivacyUrl(config.dataPrivacyUrl);
    framework.permissionRequest->OnPermissionAccepted.push_back([] { engine::AnalyticsService::Instance().Initialize(); });
    framework.gameManager->gameObject().AddComponent<AnalyticsStartup>();

    // Sound: effects on a pool of sources, the theme on its own; the saved switches apply on the first frame.
    gm.m_AudioManager = &AudioManager::Create(scene, content.sounds, "Theme");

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
    // A window of another shape than the design area shows the screens' backdrops beside it too, so the
    // bars are never columns of the world's background beside a darker screen.
    uiRoot.AddComponent<engine::Canvas>().SetFillsWindow(true);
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
    // The house banner advertises this game: a click opens its store page, the one the rate prompt opens.
    scene.System<engine::AdService>().settings().clickThroughUrl =
        rate.m_RateAppDescriptor->StoreAddress(engine::Application::identifier());

    // The popup records the checks read; content with problems never gets here.
    auto& records = popupRoot.AddComponent<PopupsConfig>();
    records.m_Popups = content.popups;
    records.BindFrameworkAnswers();
    if (auto rateRecord = std::dynamic_pointer_cast<ConfirmationPopupInfo>(records.Find(PopupIds::RATE_APP))) {
        std::shared_ptr<RateAppDescriptor> descriptor = rate.m_RateAppDescriptor;
        rateRecord->OnConfirm.AddListener([descriptor] { descriptor->RateApp(); });
    }

    // The states and their screens. The game manager enters the first one when the creation pass ends.
    auto legal = std::make_shared<LegalDescriptor>();
    legal->m_TermOfUseURL = config.dataPrivacyUrl;
    auto settingsState = std::make_unique<SettingsState>(FrameworkScreens::Settings(legal));
    SettingsState* settings = settingsState.get();

    auto& home = gm.AddState(std::make_unique<BaseState>(
        StatesType::HOME_STATE, FrameworkScreens::Home([settings] { settings->OpenFromHome(); })));
    SetBack(home, PopupIds::LEAVE_APP);

    auto& playing = gm.AddState(std::make_unique<BaseCoreGamePlayStateState>(StatesType::PLAYING_STATE,
                                                                             world.PlayingScreen(*content.game)));
    playing.m_InitialLives = 3;
    SetBack(playing, PopupIds::LEAVE_GAME);

    gm.AddState(std::move(settingsState));

    auto& lost = gm.AddState(std::make_unique<BasePopupState>(StatesType::GAME_LOST_STATE, GameLostScreen::Template()));
    SetBack(lost, PopupIds::LEAVE_GAME);

    auto& completed = gm.AddState(std::make_unique<BaseState>(StatesType::LEVEL_COMPLETED_STATE,
                                                              FrameworkScreens::LevelCompleted(&rate)));
    SetBack(completed, PopupIds::LEAVE_GAME);

    Corlen::NotificationsScene::Build(scene, content.notifications, options.intent);
    scene.CreateGameObject("ScreenMarker").AddComponent<StateScreenMarker>();
    ProgressNotice::Create(scene);
    return framework;
}

}  // namespace app
