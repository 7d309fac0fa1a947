#pragma once

#include "engine/services/AdTypes.h"

namespace TarvelFramework {

/// The ad placements the framework knows. Each value is the placement's name with the ad service.
struct AdsIDs {
    /// The banner placement.
    static constexpr const char* m_BannerID = "Banner";
    /// The interstitial shown between levels.
    static constexpr const char* DefaultAds = "DefaultAds";
    /// Rewarded placements for authored controllers.
    static constexpr const char* KeepPlaying = "KeepPlaying";
    static constexpr const char* Hurricane = "Hurricane";
    static constexpr const char* AddMoreBalls = "AddMoreBalls";
};

/// How an ad ended: Failed = 0, Skipped = 1, Finished = 2.
using ShowResult = engine::AdShowResult;

}  // namespace TarvelFramework
