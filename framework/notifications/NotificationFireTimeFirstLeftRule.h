#pragma once

#include "framework/notifications/NotificationFireTimeBase.h"

namespace Corlen {

/// Meant for the player's first departure after a short session. It has no delivery time yet: it answers the
/// earliest representable moment, which makes its notification invalid, so it is never scheduled.
class NotificationFireTimeFirstLeftRule : public NotificationFireTimeBase {
public:
    NotificationDateTimeStruct m_NotificationDelay;
    /// Seconds; carried by the content, not used yet.
    float m_MaxPlayerSessionToSendNotificaitonInSeconds = 0.0f;

    void Init(engine::LocalNotification&, const NotificationData&) override {}
    engine::UtcTime GetFireTime(engine::LocalNotification&, const NotificationData&) override {
        return engine::UtcTime::min();
    }
};

}  // namespace Corlen
