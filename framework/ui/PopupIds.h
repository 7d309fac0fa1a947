#pragma once

namespace TarvelFramework {

/// The framework's popup identifiers; each value equals its name. The game adds its own beside them.
struct PopupIds {
    /// Asked by the settings screen's home button.
    static constexpr const char* LEAVE_GAME = "LEAVE_GAME";
    static constexpr const char* LEAVE_APP = "LEAVE_APP";
    static constexpr const char* GENERIC_ERROR = "GENERIC_ERROR";
    static constexpr const char* ADS_LOADING_ERROR = "ADS_LOADING_ERROR";
    /// A rewarded ad closed before its end: the reward needs the whole video.
    static constexpr const char* AD_SKIPPED = "AD_SKIPPED";
    static constexpr const char* CREDITS = "CREDITS";
    static constexpr const char* TERMS = "TERMS";
    static constexpr const char* LICENSE = "LICENSE";
    static constexpr const char* RATE_APP = "RATE_APP";
    /// The first-run consent prompt; the back key is no answer to it.
    static constexpr const char* PERMISSION = "PERMISSION";
};

}  // namespace TarvelFramework
