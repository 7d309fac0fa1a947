#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Corlen {

class NotificationManager;
class NotificationsData;

/// Adds the reminder notifications to a scene being assembled.
class NotificationsScene {
public:
    /// Reads content/notifications.json below `contentRoot`, hands the command line's launch intent
    /// (`--intent JSON`, nothing when not given) to the notification service and creates a "Notifications"
    /// object, kept across scene loads, with the NotificationManager. Call inside the scene's creation pass.
    /// Content that cannot be read is logged and no manager is made (the content check refuses it first).
    static engine::Ref<NotificationManager> Build(engine::Scene& scene, const std::filesystem::path& contentRoot,
                                                  std::optional<std::string> launchIntent);
    /// As above, with the notifications already read (by the content check); null makes no manager.
    static engine::Ref<NotificationManager> Build(engine::Scene& scene, std::shared_ptr<const NotificationsData> data,
                                                  std::optional<std::string> launchIntent);
};

}  // namespace Corlen
