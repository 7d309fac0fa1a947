#pragma once

#include "framework/save/RateAppExecutedLoader.h"

#include <memory>
#include <string>

namespace TarvelFramework {

/// The rate prompt's settings: how much running time earns a prompt, the store page to open and the saved
/// flag that stops prompts once the player has rated.
struct RateAppDescriptor {
    /// The saved record's key.
    static constexpr const char* LOADER_KEY = "RateAppExecutedLoader";
    /// The store page: "{host}" is m_StoreHost, "{0}" the application identifier.
    static constexpr const char* AndroidRatingURI = "https://{host}/store/apps/details?id={0}";

    /// Minutes of running time per prompt (the n-th prompt of a run needs n times as many).
    float m_TimeToRateInMinutes = 6.0f;
    /// The store's web host (a host name only, no scheme or path).
    std::string m_StoreHost = "play.google.com";
    /// The saved flag, bound on first use.
    std::shared_ptr<RateAppExecutedLoader> m_RateAppLoader;

    /// Binds m_RateAppLoader to the save's record (a fresh unsaved record without a save manager).
    void BindData();
    bool WasAppRated();
    /// Opens the store page, then marks the app as rated and saves.
    void RateApp();
    /// The store page address for `applicationId` (which is percent-encoded into the query); empty, with an
    /// error logged, when m_StoreHost is not a plain host name.
    std::string StoreAddress(const std::string& applicationId) const;
};

}  // namespace TarvelFramework
