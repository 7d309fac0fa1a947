/*
 * Puts the launch intent in the process-wide notification service and the authored data in a
 * manager on a persistent object.
 */
#include "framework/notifications/NotificationsScene.h"

#include "engine/core/GameObject.h"
#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationManager.h"

namespace Corlen {

engine::Ref<NotificationManager> NotificationsScene::Build(engine::Scene& scene,
                                                          std::shared_ptr<const NotificationsData> data,
                                                          std::optional<std::string> launchIntent) {
    // Comes before the null check, so the service gets the intent even when no manager is made.
    engine::NotificationService::Instance().SetLaunchIntentArgument(std::move(launchIntent));
    if (!data) return nullptr;
    engine::GameObject& object = scene.CreateGameObject("Notifications");
    object.SetDontDestroyOnLoad(true);
    auto& manager = object.AddComponent<NotificationManager>();
    // InitManager returns early without this data, so it must be set before Awake runs.
    manager.m_NotificationsData = std::move(data);
    return &manager;
}

}  // namespace Corlen
