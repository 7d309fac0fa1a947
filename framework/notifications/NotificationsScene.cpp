#include "framework/notifications/NotificationsScene.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationManager.h"

namespace Corlen {

engine::Ref<NotificationManager> NotificationsScene::Build(engine::Scene& scene,
                                                          const std::filesystem::path& contentRoot,
                                                          std::optional<std::string> launchIntent) {
    engine::ContentLoader loader(contentRoot);
    // Its warnings were written by the content check that runs before the scene is built.
    auto data = NotificationsData::Load(loader);
    if (!data) {
        engine::NotificationService::Instance().SetLaunchIntentArgument(std::move(launchIntent));
        for (const auto& p : loader.report().problems) engine::Log::Error(p);
        return nullptr;
    }
    return Build(scene, std::move(data), std::move(launchIntent));
}

engine::Ref<NotificationManager> NotificationsScene::Build(engine::Scene& scene,
                                                          std::shared_ptr<const NotificationsData> data,
                                                          std::optional<std::string> launchIntent) {
    engine::NotificationService::Instance().SetLaunchIntentArgument(std::move(launchIntent));
    if (!data) return nullptr;
    engine::GameObject& object = scene.CreateGameObject("Notifications");
    object.SetDontDestroyOnLoad(true);
    auto& manager = object.AddComponent<NotificationManager>();
    manager.m_NotificationsData = std::move(data);
    return &manager;
}

}  // namespace Corlen
