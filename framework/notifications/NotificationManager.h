#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationsData.h"

namespace Corlen {

/// Schedules the authored reminders while the player is away and clears them when the player is back.
///
/// When created it registers the channels of its notifications with the service (one per channel id, the
/// first seen) and makes one service notification per authored one. Losing focus is a scheduling pass: the
/// previous set is cancelled, then every valid notification is timed, given a freshly drawn body and scheduled,
/// and the runtime set is renewed with copies so the next pass works on fresh objects. Gaining focus cancels
/// everything scheduled, at once or, before the service is initialised, as soon as it is. The launch intent is
/// read on the first enable only.
class NotificationManager : public engine::Component {
public:
    /// The service notifications go to; the process's own unless a test sets another. Not owned.
    engine::NotificationService* m_GameNotificationsManager = &engine::NotificationService::Instance();
    std::shared_ptr<const NotificationsData> m_NotificationsData;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    void InitManager();
    void ScheduleNotifications();
    void CancelNotifications();

    /// The channel registered for a channel asset: its translated name and description, a badge, no lights,
    /// vibration, normal priority, public, the device's vibration pattern.
    static engine::NotificationChannel CreateChannel(const NotificationChannelData& data);
    /// The channels of `data` in first-seen order, one per id.
    static std::vector<engine::NotificationChannel> BuildChannels(const NotificationsData& data);

    /// One slot per authored notification, in order (a slot is empty when the service could not make one);
    /// nullptr before InitManager.
    const std::vector<std::unique_ptr<engine::LocalNotification>>* runtimeNotifications() const {
        return m_RuntimeNotifications ? &*m_RuntimeNotifications : nullptr;
    }

private:
    void CreateNotifications();
    void ReadLaunchIntent();
    engine::Routine CancelWhenInitialized();

    std::optional<std::vector<std::unique_ptr<engine::LocalNotification>>> m_RuntimeNotifications;
    engine::RoutineId m_PendingCancel;
    bool m_LaunchIntentRead = false;
};

}  // namespace Corlen
