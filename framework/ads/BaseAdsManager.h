#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/AdTypes.h"

#include <memory>
#include <string>

namespace engine {
class AdService;
}

namespace TarvelFramework {

class GameTimerCounter;
struct GameConfiguration;

/// Banner, interstitial and rewarded ads: initialises the ad service, shows the banner and the interstitial
/// (rationed by the playing-time counter), and turns every finished ad into analytics. It listens to every
/// ad that ends, whoever asked for it. Rewarded ads are asked for by BaseAdsController, through ShowAd.
class BaseAdsManager : public engine::Component, public engine::IAdServiceListener {
public:
    /// Initialises the ad service (when it is not yet) with the game's identifier and test flag.
    virtual void InitAds();
    /// Shows the interstitial "DefaultAds" when more playing time than the configuration's
    /// m_LevelTimerToShowAds has passed since the last ad, and no other ad is under way.
    virtual void ShowSkippableAds();
    /// Puts the banner where the configuration says and shows it as soon as its placement is ready.
    virtual void ShowBanner();
    /// Hides the banner (and gives up waiting for it).
    virtual void HideBanner();
    /// The ad service is initialised and `adId` is ready.
    virtual bool CanShowAds(const std::string& adId);
    /// An ad has been asked for and has not reported its finish yet (a window that asked for it stays, and
    /// hiding a window must not give game time back while it plays). It is false again before any
    /// listener hears the finish.
    virtual bool IsAdInFlight() const { return m_AdsInFlight > 0; }

    /// Asks the ad service for `placementId` and counts it in flight until its finish arrives. Every show
    /// of the game goes through here.
    void ShowAd(const std::string& placementId);

    /// The configuration in use: m_Descriptor, else the game manager's, else a default one.
    const GameConfiguration& Configuration() const;
    /// The scene's ad service.
    engine::AdService& Service() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnAdReady(const std::string&) override {}
    void OnAdError(const std::string&) override {}
    void OnAdStart(const std::string&) override {}
    void OnAdFinish(const std::string& placementId, engine::AdShowResult result) override;

    // Authored.
    std::shared_ptr<GameConfiguration> m_Descriptor;
    /// Freeze game time while an interstitial plays.
    bool m_ChangeTimeScale = false;
    /// The playing-time counter; when empty, the first one in the scene is used.
    engine::Ref<GameTimerCounter> m_GameTimerCounter;
    /// Seconds between two looks at whether the banner can be shown.
    float m_BannerWaitTimer = 1.0f;
    /// On the first frame, build the house ad view when the scene has none (headless runs too: it costs
    /// a few objects and nothing is drawn).
    bool m_CreateHouseAdView = true;

private:
    engine::Routine BannerRoutine();
    GameTimerCounter* Timer();

    int m_AdsInFlight = 0;
    engine::RoutineId m_BannerRoutine;
};

}  // namespace TarvelFramework
