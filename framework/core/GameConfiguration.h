#pragma once

#include "engine/services/AdTypes.h"

#include <string>
#include <vector>

namespace TarvelFramework {

/// Game-wide settings: ads, the continue option and the scores reported to analytics. An authored settings
/// asset, shared by the game manager and the ads manager.
struct GameConfiguration {
    /// The pause flag a granted continue leaves behind: true resumes the level, false reloads it.
    bool m_RewardAdShouldContinueLevel = false;
    /// Seconds of play that must pass before an interstitial.
    float m_LevelTimerToShowAds = 1.0f;
    /// Score names reported by the level and session analytics events, in this order.
    std::vector<std::string> m_ScoreAnalyticsList;
    /// The game's identifier with the ad service, per platform.
    std::string m_AndroidGameID;
    std::string m_IPhoneGameID;
    /// Initialise the ad service in test mode.
    bool m_TestMode = true;
    /// Show a banner from the start.
    bool m_HasBanner = true;
    /// Where the banner sits.
    engine::BannerPosition m_BannerPosition = engine::BannerPosition::BOTTOM_CENTER;
};

}  // namespace TarvelFramework
