#include "framework/notifications/NotificationDateTimeStruct.h"

namespace Corlen {

engine::UtcTime NotificationDateTimeStruct::GetDateFromNow() const {
    return GetDateFrom(engine::NotificationClock::Now());
}

engine::UtcTime NotificationDateTimeStruct::GetDateFrom(engine::UtcTime from) const {
    // UTC has no daylight-saving jumps, so adding the parts one after the other is plain arithmetic; the
    // calendar (midnight, month and year ends, leap days) comes out of the conversion when it is shown.
    return from + ToTimeSpan();
}

std::chrono::seconds NotificationDateTimeStruct::ToTimeSpan() const {
    return std::chrono::days{days} + std::chrono::hours{hours} + std::chrono::minutes{minutes};
}

}  // namespace Corlen
