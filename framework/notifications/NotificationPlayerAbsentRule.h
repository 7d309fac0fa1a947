#pragma once

#include "framework/notifications/NotificationFireTimeBase.h"

namespace Corlen {

/// Fires a fixed delay after the player left.
class NotificationPlayerAbsentRule : public NotificationFireTimeBase {
public:
    /// Content refuses a delay of zero, below zero, or beyond a year.
    NotificationDateTimeStruct m_NotificationDelay;

    void Init(engine::LocalNotification&, const NotificationData&) override {}
    engine::UtcTime GetFireTime(engine::LocalNotification&, const NotificationData&) override {
        return m_NotificationDelay.GetDateFromNow();
    }
};

}  // namespace Corlen
