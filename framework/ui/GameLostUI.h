#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ads/BaseAdsController.h"

namespace TarvelFramework {

/// The game-lost screen's controls. Continue plays the rewarded ad of m_Ads (or continues at once when
/// there is no ad controller); give up goes home.
class GameLostUI : public engine::Component {
public:
    engine::Ref<engine::Button> m_RestartLevelButton;
    engine::Ref<engine::Button> m_GiveUpButton;
    /// The rewarded-ad controller; the one on the same object when none is set.
    engine::Ref<BaseAdsController> m_Ads;

    void Awake() override;
    void Start() override;
    /// Asks m_Ads for its rewarded ad; a press while that ad is still showing is ignored.
    void ShowAds();
    /// The ad failed: "GENERIC_ERROR" when an ad of m_Ads's placement could be shown, else "ADS_LOADING_ERROR".
    void ShowErrorPopup();
    /// The ad was closed early: "AD_SKIPPED" (nothing went wrong; the continue needs the whole video).
    void ShowSkippedPopup();
    /// Back to playing, then OnRewardAdsCompleted for the listeners.
    void RewardAdsCompleted();
    /// Saves, maybe an interstitial, OnRestartGame for the listeners, then home.
    void RestartGame();
};

}  // namespace TarvelFramework
