/*
 * Runs ad placements on timers: a placement loads, waits as loaded, is shown, and loads again when
 * its show ends. Initialize starts the loads, and Advance, called from OnInput, moves the load and
 * show clocks. Calls such as Show and ClickBanner do not tell listeners directly; they queue
 * events in m_Pending, which Advance delivers in order as its last step. The ad being shown lives
 * in m_Showing, one at a time, while the banner is separate state that neither blocks a show nor
 * is blocked by one.
 */
#include "engine/services/AdService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"

namespace engine {

std::string_view AdShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed: return "Failed";
        case AdShowResult::Skipped: return "Skipped";
        case AdShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enumerators, which then reads as a failure.
    return "Failed";
}

namespace {
// The order must match the enumerators of BannerPosition, since both functions below convert
// between index and value: "TOP_RIGHT" is entry 2 and parses to the position whose value is 2.
constexpr std::string_view kPositionNames[] = {"TOP_LEFT",     "TOP_CENTER",    "TOP_RIGHT", "BOTTOM_LEFT",
                                               "BOTTOM_CENTER", "BOTTOM_RIGHT", "CENTER"};
}

std::string_view BannerPositionName(BannerPosition position) {
    auto i = static_cast<size_t>(position);
    return i < std::size(kPositionNames) ? kPositionNames[i] : "BOTTOM_CENTER";
}

// The match is exact, case included; with no match `out` keeps what the caller put in it.
bool ParseBannerPosition(std::string_view name, BannerPosition& out) {
    for (size_t i = 0; i < std::size(kPositionNames); ++i)
        if (kPositionNames[i] == name) {
            out = static_cast<BannerPosition>(i);
            return true;
        }
    return false;
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
    // Later calls change nothing, even with another game id or test mode.
    if (m_Initialized) return;
    m_Initialized = true;
    m_GameId = gameId;
    m_TestMode = testMode;
    Log::Info(std::string("[Ads] initialised") + (testMode ? " in test mode" : ""));
    for (const AdPlacement& p : m_Settings.placements) StartLoading(p.id);
}

// The pointer leads into m_Settings.placements, so it holds only while that list is unchanged.
// With duplicate ids the first one wins.
const AdPlacement* AdService::FindPlacement(std::string_view id) const {
    for (const AdPlacement& p : m_Settings.placements)
        if (p.id == id) return &p;
    return nullptr;
}

bool AdService::IsLoaded(std::string_view id) const {
    return std::find(m_Loaded.begin(), m_Loaded.end(), id) != m_Loaded.end();
}

bool AdService::IsReady(std::string_view placementId) const {
    return m_Initialized && FindPlacement(placementId) && IsLoaded(placementId);
}

// Queues the error and then a Failed finish, so a caller waiting for the end of its show still
// gets one. Neither the ad on screen nor the loaded list is touched.
void AdService::Fail(const std::string& placementId, const std::string& message) {
    Log::Info("[Ads] " + placementId + ": " + message);
    m_Pending.push_back({Pending::Kind::Error, placementId, placementId + ": " + message});
    m_Pending.push_back({Pending::Kind::Finish, placementId, {}, AdShowResult::Failed});
}

void AdService::Show(const std::string& placementId) {
    if (!m_Initialized) return Fail(placementId, "the ad service is not initialised");
    const AdPlacement* placement = FindPlacement(placementId);
    if (!placement) return Fail(placementId, "no such placement");
    if (placement->kind == AdPlacementKind::Banner) return Fail(placementId, "a banner placement is shown with ShowBanner");
    if (m_Showing) return Fail(placementId, "another ad is showing");
    if (!IsLoaded(placementId)) return Fail(placementId, "not ready");
    // Checked before the load is used up, so a forced failure leaves the placement ready.
    if (m_Settings.forcedResult == AdShowResult::Failed) return Fail(placementId, "failure forced by the settings");

    // One load serves one show; EndShow asks for the next.
    std::erase(m_Loaded, placementId);
    Showing s;
    s.placementId = placementId;
    s.kind = placement->kind;
    const bool rewarded = placement->kind == AdPlacementKind::Rewarded;
    s.duration = rewarded ? m_Settings.rewardedDuration : m_Settings.interstitialDuration;
    // Never later than the end of the ad: a duration of 5 with a closable time of 8 gives 5.
    s.closableAfter = std::min(s.duration, rewarded ? m_Settings.rewardedClosableAfter : m_Settings.interstitialClosableAfter);
    m_Showing = s;
    m_CloseRequested = false;
    m_Pending.push_back({Pending::Kind::Start, placementId, {}});
}

// Unlike Show, a refusal queues an error without a finish, and success keeps the load, so the same
// banner can be shown again. A second banner replaces the first.
void AdService::ShowBanner(const std::string& placementId) {
    const AdPlacement* placement = FindPlacement(placementId);
    if (!placement || placement->kind != AdPlacementKind::Banner || !IsReady(placementId)) {
        m_Pending.push_back({Pending::Kind::Error, placementId, placementId + ": the banner is not ready"});
        return;
    }
    m_Banner.visible = true;
    m_Banner.placementId = placementId;
}

bool AdService::ClickBanner() {
    if (!m_Banner.visible) return false;
    ++m_BannerClicks;
    Log::Info("[Ads] " + m_Banner.placementId + ": clicked");
    if (!m_Settings.clickThroughUrl.empty()) OpenUrl::Open(m_Settings.clickThroughUrl);
    m_Pending.push_back({Pending::Kind::Click, m_Banner.placementId, {}});
    return true;
}

// Only records the request; the next Advance ends the show as Skipped.
bool AdService::Close() {
    if (!m_Showing || !m_Showing->CanClose()) return false;
    m_CloseRequested = true;
    return true;
}

void AdService::AddListener(Ref<IAdServiceListener> listener) {
    if (!listener) return;
    std::erase_if(m_Listeners, [](const Ref<IAdServiceListener>& l) { return !l; });
    // Registering the same object twice would tell it every event twice.
    for (const auto& l : m_Listeners)
        if (l.Get() == listener.Get()) return;
    m_Listeners.push_back(std::move(listener));
}

void AdService::RemoveListener(const IAdServiceListener* listener) {
    std::erase_if(m_Listeners, [&](const Ref<IAdServiceListener>& l) { return !l || l.Get() == listener; });
}

size_t AdService::ListenerCount() const {
    return static_cast<size_t>(std::count_if(m_Listeners.begin(), m_Listeners.end(),
                                             [](const Ref<IAdServiceListener>& l) { return static_cast<bool>(l); }));
}

void AdService::StartLoading(const std::string& placementId) {
    if (IsLoaded(placementId)) return;
    // A load already under way keeps its remaining time instead of starting over.
    for (const Loading& l : m_Loading)
        if (l.placementId == placementId) return;
    m_Loading.push_back({placementId, m_Settings.loadDelay});
}

void AdService::EndShow(AdShowResult result) {
    // Copied first, because the reset destroys the string it comes from.
    const std::string placementId = m_Showing->placementId;
    m_Showing.reset();
    m_CloseRequested = false;
    m_Pending.push_back({Pending::Kind::Finish, placementId, {}, result});
    StartLoading(placementId);
}

// Unscaled time keeps ads and loads moving while the game's time scale is 0.
void AdService::OnInput() { Advance(Time::UnscaledDeltaTime()); }

void AdService::Advance(float seconds) {
    if (m_Showing) {
        // A requested close is handled before the clock, so it ends as Skipped even in the frame
        // that would have finished the ad.
        if (m_CloseRequested) {
            EndShow(AdShowResult::Skipped);
        } else {
            m_Showing->elapsed += seconds;
            if (m_Settings.forcedResult == AdShowResult::Skipped && m_Showing->CanClose())
                EndShow(AdShowResult::Skipped);
            else if (m_Showing->elapsed >= m_Showing->duration)
                EndShow(AdShowResult::Finished);
        }
    }

    // A load that ends now is ready for the next frame's callers; the ones still loading stay in order.
    size_t kept = 0;
    // Runs after the show step, so a reload queued by EndShow already loses this frame's seconds:
    // a delay of 1 with a frame of 0.1 leaves 0.9. Unfinished loads are packed to the front in
    // place; with three loads of which the second ends, the third moves to slot 1 and the list
    // shrinks to 2.
    for (size_t i = 0; i < m_Loading.size(); ++i) {
        Loading l = m_Loading[i];
        l.remaining -= seconds;
        if (l.remaining <= 0.0f) {
            m_Loaded.push_back(l.placementId);
            m_Pending.push_back({Pending::Kind::Ready, l.placementId, {}});
        } else {
            m_Loading[kept++] = l;
        }
    }
    m_Loading.resize(kept);

    if (m_Pending.empty()) return;
    // What the listeners cause while being told (a new show from a finish) waits for the next frame.
    m_Delivering.clear();
    // The swap leaves m_Pending free to grow during the callbacks without invalidating the list
    // being walked.
    m_Delivering.swap(m_Pending);
    for (const Pending& e : m_Delivering) Deliver(e);
    m_Delivering.clear();
}

void AdService::Deliver(const Pending& event) {
    // Told from a copy: a listener may register or leave while it is told. One that left (or whose
    // component was destroyed) during this delivery is not told any more.
    const std::vector<Ref<IAdServiceListener>> listeners = m_Listeners;
    for (const auto& ref : listeners) {
        IAdServiceListener* l = ref.Get();
        if (!l) continue;
        bool stillListening = false;
        // Looks in the live list again for each listener, since an earlier callback may have
        // changed it. One added during this event is missing from the copy and is first told of
        // the next event.
        for (const auto& r : m_Listeners)
            if (r.Get() == l) stillListening = true;
        if (!stillListening) continue;
        switch (event.kind) {
            case Pending::Kind::Ready: l->OnAdReady(event.placementId); break;
            // The message already begins with the placement id, which this callback does not
            // receive separately.
            case Pending::Kind::Error: l->OnAdError(event.message); break;
            case Pending::Kind::Start: l->OnAdStart(event.placementId); break;
            case Pending::Kind::Finish: l->OnAdFinish(event.placementId, event.result); break;
            case Pending::Kind::Click: l->OnAdClick(event.placementId); break;
        }
    }
}

}  // namespace engine
