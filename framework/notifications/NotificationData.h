#pragma once

#include <memory>
#include <string>

#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationBodyBase.h"
#include "framework/notifications/NotificationChannelData.h"
#include "framework/notifications/NotificationFireTimeBase.h"

namespace Corlen {

/// One authored notification (a settings asset): a localised title, how its body is produced, when it fires
/// and the channel it is posted on. Several notifications may share a channel object.
class NotificationData {
public:
    std::string m_TitleTerm;
    std::shared_ptr<NotificationBodyBase> m_NotificationBodyBase;
    std::shared_ptr<NotificationFireTimeBase> m_FireTimeRule;
    std::shared_ptr<NotificationChannelData> m_NotificationChannel;

    const std::shared_ptr<NotificationChannelData>& notificationChannel() const { return m_NotificationChannel; }
    const std::shared_ptr<NotificationBodyBase>& notificationBodyBase() const { return m_NotificationBodyBase; }

    /// A new service notification titled with the translation of `m_TitleTerm`, on this channel, with the
    /// body's and the rule's Init run on it; nullptr when the service could not make one.
    std::unique_ptr<engine::LocalNotification> GetNotification(engine::NotificationService& service) const;
    /// Draws the body.
    void SetNotificationBody(engine::LocalNotification& notification) const;
    /// Sets the delivery time from the rule.
    void SetNotificationDeliveryTime(engine::LocalNotification& notification) const;
    /// False for no notification or an empty body; true without a delivery time; otherwise true unless the
    /// delivery time is the earliest representable moment (the rule's "never").
    static bool IsNotificationValid(const engine::LocalNotification* notification);
    /// A fresh service notification with the title, body, channel and delivery time of `base`, and the body's
    /// and rule's Init run on it; nullptr when the service could not make one.
    std::unique_ptr<engine::LocalNotification> CloneNotification(engine::NotificationService& service,
                                                                 const engine::LocalNotification& base) const;
    /// Whether the body's intent carries the same id.
    bool CompareIntentData(const NotificationIntentData& intentData) const;

private:
    void InitParts(engine::LocalNotification& notification) const;
};

}  // namespace Corlen
