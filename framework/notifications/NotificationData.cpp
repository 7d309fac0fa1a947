/*
 * Builds local notifications from an authored description in steps that the caller runs.
 * GetNotification makes one with title and channel, the two setters add body and delivery time,
 * and IsNotificationValid judges the result. CloneNotification carries those fields over to a
 * fresh object instead. Body, rule and channel may each be absent.
 */
#include "framework/notifications/NotificationData.h"

#include "engine/services/LocalizationManager.h"

namespace Corlen {

void NotificationData::InitParts(engine::LocalNotification& notification) const {
    if (m_NotificationBodyBase) m_NotificationBodyBase->Init(notification);
    if (m_FireTimeRule) m_FireTimeRule->Init(notification, *this);
}

std::unique_ptr<engine::LocalNotification> NotificationData::GetNotification(
    engine::NotificationService& service) const {
    auto notification = service.CreateNotification();
    if (!notification) return nullptr;
    notification->Title = engine::LocalizationManager::Main().GetTranslation(m_TitleTerm);
    if (m_NotificationChannel) notification->ChannelId = m_NotificationChannel->m_Id;
    // Body and delivery time have not been filled in from this description yet when the Init calls
    // run.
    InitParts(*notification);
    return notification;
}

void NotificationData::SetNotificationBody(engine::LocalNotification& notification) const {
    // Without a body part the text is empty, which IsNotificationValid rejects.
    notification.Body = m_NotificationBodyBase ? m_NotificationBodyBase->GetBody(notification) : std::string();
}

void NotificationData::SetNotificationDeliveryTime(engine::LocalNotification& notification) const {
    if (m_FireTimeRule) notification.DeliveryTime = m_FireTimeRule->GetFireTime(notification, *this);
    else notification.DeliveryTime.reset();
}

bool NotificationData::IsNotificationValid(const engine::LocalNotification* notification) {
    if (!notification || notification->Body.empty()) return false;
    if (!notification->DeliveryTime) return true;
    return *notification->DeliveryTime != engine::UtcTime::min();
}

std::unique_ptr<engine::LocalNotification> NotificationData::CloneNotification(
    engine::NotificationService& service, const engine::LocalNotification& base) const {
    auto copy = service.CreateNotification();
    if (!copy) return nullptr;
    copy->Title = base.Title;
    copy->Body = base.Body;
    copy->ChannelId = base.ChannelId;
    copy->DeliveryTime = base.DeliveryTime;
    // Runs after the copying, so each Init sees the copied fields and anything it sets replaces
    // the value from base.
    InitParts(*copy);
    return copy;
}

bool NotificationData::CompareIntentData(const NotificationIntentData& intentData) const {
    return m_NotificationBodyBase && m_NotificationBodyBase->m_IntentData.id == intentData.id;
}

}  // namespace Corlen
