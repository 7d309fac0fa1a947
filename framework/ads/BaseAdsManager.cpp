#include "framework/ads/BaseAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "framework/ads/AdsIDs.h"
#include "framework/core/GameConfiguration.h"
#include "framework/ads/GameTimerCounter.h"
#include "framework/ads/HouseAdView.h"
#include "framework/analytics/AnalyticsAdsCounterEvent.h"
#include "framework/analytics/AnalyticsAdsEvent.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/core/BaseGameManager.h"

namespace TarvelFramework {

namespace {
// This build runs on desktops, which the ad network treats like any non-iPhone platform.
constexpr bool kRunningOnIPhone = false;
}  // namespace

const GameConfiguration& BaseAdsManager::Configuration() const {
    if (m_Descriptor) return *m_Descriptor;
    if (BaseGameManager* gm = BaseGameManager::Instance())
        if (gm->m_GameConfiguration) return *gm->m_GameConfiguration;
    static const GameConfiguration defaults;
    return defaults;
}

engine::AdService& BaseAdsManager::Service() const { return scene().System<engine::AdService>(); }

GameTimerCounter* BaseAdsManager::Timer() {
    if (!m_GameTimerCounter) m_GameTimerCounter = scene().FindObjectOfType<GameTimerCounter>(true);
    return m_GameTimerCounter.Get();
}

void BaseAdsManager::Awake() {
    // Registered when created rather than on the first frame, so that the manager is the first to hear
    // every finish: the in-flight count is down before any controller raises its events, and a window
    // that closes on a reward is allowed to.
    Service().AddListener(engine::Ref<engine::IAdServiceListener>(*this, this));
}

void BaseAdsManager::Start() {
    if (m_CreateHouseAdView && !scene().FindObjectOfType<HouseAdView>(true)) HouseAdView::Create(scene());
    InitAds();
    Service().AddListener(engine::Ref<engine::IAdServiceListener>(*this, this));
}

void BaseAdsManager::OnDestroy() {
    if (auto* service = scene().FindSystem<engine::AdService>()) service->RemoveListener(this);
}

void BaseAdsManager::InitAds() {
    engine::AdService& service = Service();
    if (service.IsInitialized()) return;
    const GameConfiguration& config = Configuration();
    service.Initialize(kRunningOnIPhone ? config.m_IPhoneGameID : config.m_AndroidGameID, config.m_TestMode);
}

bool BaseAdsManager::CanShowAds(const std::string& adId) {
    const engine::AdService& service = Service();
    return service.IsInitialized() && service.IsReady(adId);
}

void BaseAdsManager::ShowAd(const std::string& placementId) {
    ++m_AdsInFlight;
    Service().Show(placementId);
}

void BaseAdsManager::ShowSkippableAds() {
    GameTimerCounter* timer = Timer();
    const float played = timer ? timer->m_RealtimeSinceStartup : 0.0f;
    if (!(played > Configuration().m_LevelTimerToShowAds)) return;
    // A second show while one is under way would only fail, and its finish would give game time back
    // while the first ad still plays.
    if (IsAdInFlight()) return;
    if (m_ChangeTimeScale) engine::Time::SetTimeScale(0.0f);
    InitAds();
    ShowAd(AdsIDs::DefaultAds);
}

void BaseAdsManager::ShowBanner() {
    Service().SetBannerPosition(Configuration().m_BannerPosition);
    if (m_BannerRoutine) StopCoroutine(m_BannerRoutine);
    m_BannerRoutine = StartCoroutine(BannerRoutine());
}

void BaseAdsManager::HideBanner() {
    // A banner still waiting for its placement would otherwise appear after it was hidden.
    if (m_BannerRoutine) StopCoroutine(m_BannerRoutine);
    m_BannerRoutine = {};
    Service().HideBanner();
}

engine::Routine BaseAdsManager::BannerRoutine() {
    for (;;) {
        engine::AdService& service = Service();
        if (service.IsReady(AdsIDs::m_BannerID)) {
            service.ShowBanner(AdsIDs::m_BannerID);
            m_BannerRoutine = {};
            co_return;
        }
        co_await engine::WaitForSeconds(m_BannerWaitTimer);
        if (!Service().IsInitialized()) {
            co_await engine::WaitForSeconds(m_BannerWaitTimer);
            InitAds();
        }
    }
}

void BaseAdsManager::OnAdFinish(const std::string& placementId, engine::AdShowResult result) {
    if (m_AdsInFlight > 0) --m_AdsInFlight;
    // Only the last ad under way gives game time back: a failed extra request must not unfreeze the game
    // while the first ad still plays.
    if (m_ChangeTimeScale && m_AdsInFlight == 0) engine::Time::SetTimeScale(1.0f);

    const std::string name = "ads_" + placementId;
    AnalyticsAdsEvent event(name);
    event.AdCompleted(result == engine::AdShowResult::Finished);
    AnalyticsController::PostEvent(event);

    if (result == engine::AdShowResult::Finished) {
        const std::string counterName = name + "_session";
        auto counter = std::dynamic_pointer_cast<AnalyticsAdsCounterEvent>(AnalyticsController::GetEvent(counterName));
        if (!counter) counter = std::make_shared<AnalyticsAdsCounterEvent>(counterName);
        counter->IncreaseCounter();
        AnalyticsController::UpdateEvent(counter);
    }

    if (GameTimerCounter* timer = Timer()) timer->ResetCounter();
}

}  // namespace TarvelFramework
