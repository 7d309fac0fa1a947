#pragma once

namespace TarvelFramework {

/// The framework's analytics event names. `ads_` and `_session` are a prefix and a suffix around an ad
/// placement ("ads_DefaultAds", "ads_DefaultAds_session").
struct FrameworkAnalyticsEvents {
    static constexpr const char* level_reached = "level_reached";
    static constexpr const char* level_loss = "level_loss";
    static constexpr const char* level_win = "level_win";
    static constexpr const char* highscore_session = "highscore_session";
    static constexpr const char* ads_ = "ads_";
    static constexpr const char* _session = "_session";
};

}  // namespace TarvelFramework
