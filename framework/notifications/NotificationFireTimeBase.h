#pragma once

#include <chrono>

#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationDateTimeStruct.h"

namespace Corlen {

class NotificationData;

/// When a notification fires (a settings asset).
class NotificationFireTimeBase {
public:
    virtual ~NotificationFireTimeBase() = default;

    /// Carried by the content; no rule repeats a notification yet.
    NotificationDateTimeStruct m_RepeatInterval;

    /// Called on every notification made for this rule (a new one or a copy).
    virtual void Init(engine::LocalNotification& notification, const NotificationData& notificationData) = 0;
    /// The delivery time, in UTC.
    virtual engine::UtcTime GetFireTime(engine::LocalNotification& notification,
                                        const NotificationData& notificationData) = 0;

    std::chrono::seconds repeatInterval() const { return m_RepeatInterval.ToTimeSpan(); }
};

}  // namespace Corlen
