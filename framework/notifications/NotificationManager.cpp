#include "framework/notifications/NotificationManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/services/LocalizationManager.h"
#include "framework/notifications/NotificationIntentData.h"

namespace Corlen {

engine::NotificationChannel NotificationManager::CreateChannel(const NotificationChannelData& data) {
    auto& texts = engine::LocalizationManager::Main();
    engine::NotificationChannel channel;
    channel.id = data.m_Id;
    channel.name = texts.GetTranslation(data.m_NameTerm);
    channel.description = texts.GetTranslation(data.m_DescriptionTerm);
    channel.importance = static_cast<int>(data.m_Importance);
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.highPriority = false;
    channel.privacy = engine::NotificationPrivacy::Public;
    channel.vibrationPattern.clear();
    return channel;
}

std::vector<engine::NotificationChannel> NotificationManager::BuildChannels(const NotificationsData& data) {
    std::vector<engine::NotificationChannel> channels;
    std::set<std::string, std::less<>> seen;
    for (const auto& n : data.notifications()) {
        const auto& channel = n.notificationChannel();
        if (!channel || !seen.insert(channel->m_Id).second) continue;
        channels.push_back(CreateChannel(*channel));
    }
    return channels;
}

void NotificationManager::Awake() { InitManager(); }

void NotificationManager::InitManager() {
    if (!m_GameNotificationsManager || !m_NotificationsData) return;
    m_GameNotificationsManager->Initialize(BuildChannels(*m_NotificationsData));
    CreateNotifications();
}

void NotificationManager::CreateNotifications() {
    const auto& authored = m_NotificationsData->notifications();
    m_RuntimeNotifications.emplace();
    m_RuntimeNotifications->reserve(authored.size());
    for (const auto& n : authored) m_RuntimeNotifications->push_back(n.GetNotification(*m_GameNotificationsManager));
}

void NotificationManager::OnEnable() { ReadLaunchIntent(); }

void NotificationManager::ReadLaunchIntent() {
    // Once per launch: a reward the intent carries must not come back every time the object is enabled.
    if (m_LaunchIntentRead || !m_GameNotificationsManager) return;
    m_LaunchIntentRead = true;
    NotificationIntentData intent;
    if (auto text = m_GameNotificationsManager->TakeLastNotificationIntent()) {
        std::string error;
        if (!NotificationIntentData::Parse(*text, intent, error)) {
            engine::Log::Warning("[Notifications] The launch intent is ignored: it " + error);
            return;
        }
    }
    if (intent.value.empty()) return;
    engine::Log::Warning("Reward popup not implemented");
}

// Deactivating the object ends its routines; a later focus gain must be able to wait again.
void NotificationManager::OnDisable() { m_PendingCancel = {}; }

void NotificationManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) CancelNotifications();
    else ScheduleNotifications();
}

void NotificationManager::CancelNotifications() {
    if (!m_GameNotificationsManager) return;
    if (m_GameNotificationsManager->Initialized()) {
        m_GameNotificationsManager->CancelAllNotifications();
        return;
    }
    if (!m_PendingCancel) m_PendingCancel = StartCoroutine(CancelWhenInitialized());
}

engine::Routine NotificationManager::CancelWhenInitialized() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        if (m_GameNotificationsManager && m_GameNotificationsManager->Initialized()) break;
    }
    m_PendingCancel = {};
    m_GameNotificationsManager->CancelAllNotifications();
}

void NotificationManager::ScheduleNotifications() {
    if (!m_GameNotificationsManager || !m_GameNotificationsManager->Initialized() || !m_RuntimeNotifications) return;
    auto& service = *m_GameNotificationsManager;
    const auto& authored = m_NotificationsData->notifications();
    auto& runtime = *m_RuntimeNotifications;

    // A pass replaces what the previous one scheduled: blur then minimise, or closing a window that had
    // already lost focus, must not leave every reminder twice.
    service.CancelAllNotifications();

    // The slots were made from the asset the manager woke with; a smaller one set since must not be overrun.
    const std::size_t count = std::min(runtime.size(), authored.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!runtime[i]) continue;
        authored[i].SetNotificationDeliveryTime(*runtime[i]);
        authored[i].SetNotificationBody(*runtime[i]);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (NotificationData::IsNotificationValid(runtime[i].get())) service.ScheduleNotification(*runtime[i]);

    // Fresh objects for the next pass; a slot the service could not fill before is asked for again.
    for (std::size_t i = 0; i < count; ++i)
        runtime[i] = runtime[i] ? authored[i].CloneNotification(service, *runtime[i])
                                : authored[i].GetNotification(service);
}

}  // namespace Corlen
