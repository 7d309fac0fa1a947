// The operations of Game and BaseGameManager that reach the managers above the framework's core: the ads,
// the analytics, the audio and the UI managers. They are declared in framework/core (Game.h,
// BaseGameManager.h), where the states, the bus and every other caller see them without seeing those
// managers; this is the one place that includes them all.
#include "framework/ads/BaseAdsManager.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/analytics/AnalyticsHighScoreSession.h"
#include "framework/analytics/AnalyticsLevelMetrics.h"
#include "framework/analytics/FrameworkAnalyticsEvents.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/Game.h"
#include "framework/core/GameConfiguration.h"
#include "framework/ui/BaseUIManager.h"

namespace TarvelFramework {

namespace {

BaseGameManager* Manager() { return BaseGameManager::Instance(); }

// An empty result covers both a missing game manager and a missing UI manager, so ShowPopup needs
// a single test and otherwise drops the request.
engine::Ref<PopupManager> Popups() {
    BaseGameManager* m = Manager();
    if (!m || !m->m_BaseUiManager) return {};
    return m->m_BaseUiManager->PopupManager();
}

}  // namespace

// --- Game

void Game::ShowPopup(std::int32_t id) {
    if (auto popups = Popups()) popups->ShowPopup(id);
}

void Game::ShowPopup(const std::string& id) {
    if (auto popups = Popups()) popups->ShowPopup(id);
}

void Game::PlayAudioFX(const std::string& audioId, bool /*oneshot*/, float pitch) {
    BaseGameManager* m = Manager();
    if (m && m->m_AudioManager) m->m_AudioManager->PlayAudioFX(audioId, pitch);
}

engine::Ref<engine::AudioSource> Game::GetAudioSource(const std::string& audioId) {
    BaseGameManager* m = Manager();
    // Both arms of the conditional must be expressions, so the empty reference is spelled out with
    // its type; a bare {} would not compile here.
    return m && m->m_AudioManager ? m->m_AudioManager->GetAudioSource(audioId) : engine::Ref<engine::AudioSource>();
}

void Game::StopFX(const std::string& audioId) {
    BaseGameManager* m = Manager();
    if (m && m->m_AudioManager) m->m_AudioManager->StopFX(audioId);
}

bool Game::CanShowAd(const std::string& mAdId) {
    BaseGameManager* m = Manager();
    // The tests run from left to right and stop at the first failure, so the ads manager is asked
    // only when it exists.
    return m && m->m_BaseAdsManager && m->m_BaseAdsManager->CanShowAds(mAdId);
}

// --- BaseGameManager

void BaseGameManager::PostLevelEvent(CoreGameplayListenerManager::LevelEvent event) {
    using LevelEvent = CoreGameplayListenerManager::LevelEvent;
    // Whatever is neither Reached nor Loss is posted as a win, so a new LevelEvent value needs its
    // own branch here.
    const char* name = event == LevelEvent::Reached ? FrameworkAnalyticsEvents::level_reached
                       : event == LevelEvent::Loss  ? FrameworkAnalyticsEvents::level_loss
                                                    : FrameworkAnalyticsEvents::level_win;
    AnalyticsLevelMetrics metrics(name);
    AnalyticsController::PostEvent(metrics);
}

void BaseGameManager::Start() {
    AnalyticsController::UpdateEvent(
        std::make_shared<AnalyticsHighScoreSession>(FrameworkAnalyticsEvents::highscore_session));
    // m_HasBanner defaults to true, so a configuration that leaves it alone gets a banner, while
    // having no configuration at all means none.
    if (m_GameConfiguration && m_GameConfiguration->m_HasBanner) StartCoroutine(BannerRoutine());
}

engine::Routine BaseGameManager::BannerRoutine() {
    co_await engine::NextFrame{};
    // Tested after the one-frame wait rather than before it, because the reference may be set or
    // emptied in the meantime.
    if (m_BaseAdsManager) m_BaseAdsManager->ShowBanner();
}

// The order matters to listeners. The level index is reset before OnRestartGame, so a listener
// that reads the current level in that callback gets the value after the reset. OnRestartGame also
// clears the pause flag and posts the level_loss event, so leaving counts as a loss in the
// analytics. The home state is requested last, once the listeners have been told.
void BaseGameManager::LeaveGame() {
    if (m_BaseAdsManager) m_BaseAdsManager->ShowSkippableAds();
    if (m_BaseLevelManager) m_BaseLevelManager->ResetLevelIndex();
    if (m_ListenerManager) m_ListenerManager->OnRestartGame();
    ChangeState(StatesType::HOME_STATE);
}

// True means the key is used up. An ad in flight takes it first, and the popups are then not
// asked, so one press cannot also act on a popup beneath the ad. Without an ad the popup manager
// decides, and false leaves the key to the caller.
bool BaseGameManager::BackKeyTakenByAdOrPopup() {
    if (m_BaseAdsManager && m_BaseAdsManager->IsAdInFlight()) return true;
    engine::Ref<PopupManager> popups = m_BaseUiManager ? m_BaseUiManager->PopupManager() : engine::Ref<PopupManager>();
    return popups && popups->HandleBackKey();
}

bool BaseGameManager::HasScreenInstance(const engine::Prefab& screenTemplate) {
    return m_BaseUiManager && m_BaseUiManager->HasInstance(screenTemplate);
}

engine::Ref<engine::Component> BaseGameManager::ScreenInstance(const engine::Prefab& screenTemplate) {
    // Empty without a UI manager, in line with HasScreenInstance, which answers false in that
    // case.
    return m_BaseUiManager ? m_BaseUiManager->TemplateInstance(screenTemplate) : engine::Ref<engine::Component>();
}

// Null without a UI manager, so callers must test it. The transform belongs to the UI manager and
// must not be deleted or kept beyond its life.
engine::Transform* BaseGameManager::ScreenParent() { return m_BaseUiManager ? &m_BaseUiManager->transform() : nullptr; }

}  // namespace TarvelFramework
