#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How a shown ad ended, as the ad service reports it through the finish callback.
enum class AdShowResult : int {
    Failed = 0,    ///< never shown: not initialised, not ready, another ad on screen, or a forced failure
    Skipped = 1,   ///< closed before its end
    Finished = 2,  ///< watched to its end
};

/// Where the banner strip sits on the screen.
enum class BannerPosition : int {
    TOP_LEFT,
    TOP_CENTER,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
    CENTER,
};

/// What a placement shows.
enum class AdPlacementKind : int {
    Interstitial,  ///< full screen, closable after a few seconds
    Rewarded,      ///< full screen, counts as Finished only when watched to the end
    Banner,        ///< a strip, shown and hidden with the banner operations
};

/// "Failed", "Skipped", "Finished".
std::string_view AdShowResultName(AdShowResult result);
/// "TOP_LEFT" ... "CENTER".
std::string_view BannerPositionName(BannerPosition position);
/// Reads a position name as written above; false (and `out` untouched) for anything else.
bool ParseBannerPosition(std::string_view name, BannerPosition& out);

/// The callbacks of the ad service. They arrive on the main thread, at the start of a frame (frame step 1),
/// never from inside the call that caused them.
class IAdServiceListener {
public:
    virtual ~IAdServiceListener() = default;
    /// `placementId` can be shown now.
    virtual void OnAdReady(const std::string& placementId) = 0;
    /// Something went wrong; a failed show also ends in OnAdFinish with Failed.
    virtual void OnAdError(const std::string& message) = 0;
    /// The ad of `placementId` is on screen.
    virtual void OnAdStart(const std::string& placementId) = 0;
    /// Every show ends in exactly one finish, whatever happened to it.
    virtual void OnAdFinish(const std::string& placementId, AdShowResult result) = 0;
    /// The player clicked the banner of `placementId` (the network has opened the advertiser's page).
    virtual void OnAdClick(const std::string& placementId) { (void)placementId; }
};

}  // namespace engine
