#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/services/AdTypes.h"

namespace engine {

/// One placement as the ad network's dashboard knows it.
struct AdPlacement {
    std::string id;
    AdPlacementKind kind = AdPlacementKind::Interstitial;
};

/// The stand-in's own tunables (what a real network decides on its servers). Seconds of unscaled time.
struct AdServiceSettings {
    /// Time a placement takes to become ready after initialisation, and again after each show ends.
    float loadDelay = 1.5f;
    /// Length of an interstitial, and when its close control appears.
    float interstitialDuration = 5.0f;
    float interstitialClosableAfter = 3.0f;
    /// Length of a rewarded ad, and when its close control appears (closing before the end is Skipped).
    float rewardedDuration = 8.0f;
    float rewardedClosableAfter = 3.0f;
    /// When set, every show ends this way instead of running to its end: Failed reports at once (next
    /// frame) without showing anything, Skipped closes the ad as soon as its close control appears.
    /// Finished here means "no forcing". Headless runs use it to take the other paths.
    std::optional<AdShowResult> forcedResult;
    /// The advertiser's page a click on the banner opens (for the house ad, the game's own store page);
    /// empty opens nothing.
    std::string clickThroughUrl;
    /// The placements the game may show; anything else fails.
    std::vector<AdPlacement> placements = {
        {"Banner", AdPlacementKind::Banner},         {"DefaultAds", AdPlacementKind::Interstitial},
        {"KeepPlaying", AdPlacementKind::Rewarded},  {"Hurricane", AdPlacementKind::Rewarded},
        {"AddMoreBalls", AdPlacementKind::Rewarded},
    };
};

/// The local stand-in for the outside ad network, one per scene (`scene.System<AdService>()`).
///
/// Service operations (what game code may use): Initialize, IsInitialized, IsReady, Show, SetBannerPosition,
/// ShowBanner, HideBanner, and listener registration for the four callbacks of IAdServiceListener.
///
/// The network's clock is unscaled time: it advances in frame step 1 by the frame's unscaled step, so an ad
/// runs on while the game's time scale is 0. Every callback is delivered there too, on the main thread and
/// never from inside the call that caused it, and every Show ends in exactly one OnAdFinish: a show before
/// initialisation, of an unready or unknown placement, or while another ad is on screen reports Failed on
/// the next frame. A shown ad ends Finished when it runs to its end, Skipped when its close control is used
/// before that. The house ad and the banner are drawn by the framework's view (framework/ads/HouseAdView),
/// which reads `CurrentShow` and `Banner` and presses `Close`; without a view (headless runs) ads still run
/// their length and finish.
class AdService : public SceneSystem {
public:
    // --- service operations ---

    /// Starts the service; placements become ready `loadDelay` later. Later calls change nothing.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return m_Initialized; }
    /// Initialised, the placement is known, loaded and not on screen now.
    bool IsReady(std::string_view placementId) const;
    /// Shows a full-screen placement (see the class comment for how it ends).
    void Show(const std::string& placementId);
    void SetBannerPosition(BannerPosition position) { m_Banner.position = position; }
    /// Shows the banner strip for a banner placement that is ready; otherwise reports an error.
    void ShowBanner(const std::string& placementId);
    /// Hides the banner; it keeps its placement and comes back with ShowBanner.
    void HideBanner() { m_Banner.visible = false; }
    /// Registers a listener (once); it is skipped once its component is destroyed, and should be removed
    /// in the component's OnDestroy.
    void AddListener(Ref<IAdServiceListener> listener);
    void RemoveListener(const IAdServiceListener* listener);

    // --- the stand-in's own machinery ---

    AdServiceSettings& settings() { return m_Settings; }
    const AdServiceSettings& settings() const { return m_Settings; }
    bool testMode() const { return m_TestMode; }
    const std::string& gameId() const { return m_GameId; }

    /// The full-screen ad on screen now.
    struct Showing {
        std::string placementId;
        AdPlacementKind kind = AdPlacementKind::Interstitial;
        float elapsed = 0.0f;       ///< seconds shown
        float duration = 0.0f;      ///< seconds until it ends on its own
        float closableAfter = 0.0f; ///< seconds until the close control appears
        bool CanClose() const { return elapsed >= closableAfter; }
        float Remaining() const { return duration > elapsed ? duration - elapsed : 0.0f; }
    };
    /// The ad on screen, or nullptr.
    const Showing* CurrentShow() const { return m_Showing ? &*m_Showing : nullptr; }
    /// The close control of the ad on screen. False (nothing happens) when there is none or it is not
    /// closable yet. The ad ends Skipped, reported on the next advance.
    bool Close();

    struct BannerState {
        bool visible = false;
        std::string placementId;
        BannerPosition position = BannerPosition::BOTTOM_CENTER;
    };
    const BannerState& Banner() const { return m_Banner; }
    /// A click on the banner strip, as a real network takes it: counted, the advertiser's page
    /// (settings().clickThroughUrl) opened, OnAdClick told on the next advance. False when no banner shows.
    bool ClickBanner();
    /// Clicks on the banner since the service was made.
    int BannerClicks() const { return m_BannerClicks; }

    /// Listeners registered whose components still exist.
    size_t ListenerCount() const;

    /// Moves the network's clock on and delivers what is due (frame step 1 does this with the frame's
    /// unscaled step).
    void Advance(float seconds);
    void OnInput() override;

private:
    struct Pending {
        enum class Kind { Ready, Error, Start, Finish, Click } kind;
        std::string placementId;
        std::string message;
        AdShowResult result = AdShowResult::Failed;
    };
    struct Loading {
        std::string placementId;
        float remaining = 0.0f;
    };

    const AdPlacement* FindPlacement(std::string_view id) const;
    bool IsLoaded(std::string_view id) const;
    void Fail(const std::string& placementId, const std::string& message);
    void EndShow(AdShowResult result);
    void StartLoading(const std::string& placementId);
    void Deliver(const Pending& event);

    AdServiceSettings m_Settings;
    bool m_Initialized = false;
    bool m_TestMode = false;
    std::string m_GameId;
    std::vector<std::string> m_Loaded;
    std::vector<Loading> m_Loading;
    std::optional<Showing> m_Showing;
    bool m_CloseRequested = false;
    BannerState m_Banner;
    int m_BannerClicks = 0;
    std::vector<Pending> m_Pending;
    std::vector<Pending> m_Delivering;
    std::vector<Ref<IAdServiceListener>> m_Listeners;
};

}  // namespace engine
