#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace TarvelFramework {

/// The per-button component for rewarded ads: shows its placement and raises the authored lists for a
/// completed, skipped or failed ad that it asked for itself.
class BaseAdsController : public engine::Component {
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

    /// Asks the ad service for `m_AdID`; the outcome arrives later through the finish callback.
    virtual void ShowRewardAds();
};

}  // namespace TarvelFramework
