#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdTypes.h"
#include "engine/ui/UiEvent.h"

namespace TarvelFramework {

/// The per-button component for rewarded ads: shows its placement and raises the authored lists for a
/// completed, skipped or failed ad that it asked for itself. It hears every ad that ends: with
/// m_ChangeTimeScale it gives game time back after any of them.
class BaseAdsController : public engine::Component, public engine::IAdServiceListener {
public:
    /// Freeze game time while its ad plays.
    bool m_ChangeTimeScale = false;
    /// The placement ("KeepPlaying", "Hurricane", "AddMoreBalls"); authored or set by the ad popup.
    std::string m_AdID;
    engine::UiEvent<> OnAdFailed;
    engine::UiEvent<> OnAdSkipped;
    engine::UiEvent<> OnAdCompleted;
    /// This controller asked for the ad that is playing.
    bool m_MyAddClicked = false;

    /// Asks the ad service for `m_AdID`; the outcome arrives later through the finish callback, on a later
    /// frame. While this controller's own ad is under way a new request is ignored, so one ad never
    /// answers twice and a second press cannot lose the first ad's reward.
    virtual void ShowRewardAds();

    /// Registers with the ad service on the first frame; leaves it when destroyed.
    void Start() override;
    void OnDestroy() override;

    void OnAdReady(const std::string&) override {}
    void OnAdError(const std::string&) override {}
    void OnAdStart(const std::string&) override {}
    void OnAdFinish(const std::string& placementId, engine::AdShowResult result) override;

private:
    /// The placement asked for (m_AdID may be changed by the ad popup while the ad plays).
    std::string m_RequestedAdID;
};

}  // namespace TarvelFramework
