#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A moment in UTC to the second: when a notification is delivered.
using UtcTime = std::chrono::sys_seconds;

/// "2026-12-24T07:41:58Z". Empty for a moment the calendar cannot show (far outside years 1..9999).
std::string FormatUtc(UtcTime time);
/// Reads what FormatUtc writes; nothing for any other text.
std::optional<UtcTime> ParseUtc(std::string_view text);

/// The wall clock notifications are timed by (a documented single instance). Tests pin it to a chosen moment
/// so that delivery times across midnight and month ends can be checked exactly.
class NotificationClock {
public:
    /// The pinned moment, else the system clock's, truncated to the second.
    static UtcTime Now();
    /// Pins the clock; nothing goes back to the system clock.
    static void Pin(std::optional<UtcTime> time);

private:
    static std::optional<UtcTime> s_Pinned;
};

}  // namespace engine
