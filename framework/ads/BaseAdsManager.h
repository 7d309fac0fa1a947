#pragma once

#include "engine/core/Component.h"

#include <string>

namespace TarvelFramework {

/// Banner, interstitial and rewarded ads. This is the seam the game flow calls; the ad service binding and
/// the timers are built on top of it, and the base shows nothing.
class BaseAdsManager : public engine::Component {
public:
    /// Shows the interstitial when its play-time rule allows.
    virtual void ShowSkippableAds() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    /// The ad service is ready and `adId` can be shown.
    virtual bool CanShowAds(const std::string& adId) {
        (void)adId;
        return false;
    }
    /// An ad has been asked for and has not reported its finish yet (a window that asked for it stays, and
    /// hiding a window must not give game time back while it plays).
    virtual bool IsAdInFlight() const { return false; }
};

}  // namespace TarvelFramework
