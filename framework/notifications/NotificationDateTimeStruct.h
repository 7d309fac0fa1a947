#pragma once

#include <chrono>
#include <cstdint>

#include "engine/services/NotificationTime.h"

namespace Corlen {

/// A delay or interval of whole days, hours and minutes.
struct NotificationDateTimeStruct {
    int32_t days = 0;
    int32_t hours = 0;
    int32_t minutes = 0;

    /// Now (UTC, `engine::NotificationClock`) plus the days, then the hours, then the minutes.
    engine::UtcTime GetDateFromNow() const;
    /// The same from a given moment.
    engine::UtcTime GetDateFrom(engine::UtcTime from) const;
    /// As a time span of (days, hours, minutes, 0 seconds).
    std::chrono::seconds ToTimeSpan() const;
};

}  // namespace Corlen
