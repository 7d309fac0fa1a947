#pragma once

/// The game's analytics event names. The power-up buttons take their keys from their own settings.
struct AnalyticsEvents {
    static constexpr const char* use_bomb = "use_bomb";
    static constexpr const char* use_slowdown = "use_slowdown";
    /// Posted when the player gives up during the level's last wave.
    static constexpr const char* lastwave_loss = "lastwave_loss";
};
